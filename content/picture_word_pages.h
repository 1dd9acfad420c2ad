#pragma once
// The ten picture-word pages page_number1 ... page_number10: an English word over four animal
// pictures, one of which is the page's target. Each page plays one of these records.

#include "content/level_record.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {

inline constexpr int kPictureWordPageCount = 10;
inline constexpr char kPictureWordEndScene[] = "page_number_end";

// The pages' word keys in page order: page N's target is the N-th key. The pictures and
// recordings are those of the more-animals category.
const std::array<std::string_view, kPictureWordPageCount>& pictureWordPool();

struct PictureWordPage {
  int page = 0;          // 1 to 10
  std::string sceneName; // page_numberN
  std::string word;      // exactly as drawn, blanks included; pages 1 to 5 name no picture
  std::string counter;   // exactly as drawn, blanks included
  std::string targetKey;
  std::string targetImage;
  std::string targetSound;           // the French recording of the target
  std::vector<Candidate> candidates; // the rest of the pool, in pool order
  int targetSlot = 0;                // 1 top left, 2 top right, 3 bottom left, 4 bottom right
  int layerFadeIn = 0;               // ms of the picture layer's fade-in
  int firstPlayDelay = 0;            // ms from creation to the first play of the recording
  std::string nextScene;             // shown after the correct picture is released ...
  int nextDelay = 0;                 // ... this many ms later
};

// All ten pages in page order.
const std::vector<PictureWordPage>& allPictureWordPages();
// The page of a scene name, or nullptr for any other name.
const PictureWordPage* findPictureWordPage(std::string_view sceneName);

} // namespace content
