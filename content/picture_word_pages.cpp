/*
 * Builds the ten picture-word page records from a fixed table on first use and looks them up by
 * scene name. Each record joins its row with file names made by the level record helpers and with
 * the rest of the pool as candidates. The rows also chain the pages, each naming the scene that
 * follows it and the delay before it.
 */
#include "content/picture_word_pages.h"

namespace content {
namespace {

// The stem of level category 2, so camel leads to images/img_moreAnimals_camel.png and
// audio/moreAnimals_camel.mp3, the same files those levels use.
constexpr std::string_view kStem = "moreAnimals";

// Not the more-animals levels' order: otter comes after penguin.
constexpr std::array<std::string_view, kPictureWordPageCount> kPool = {
    "camel", "deer", "goat", "gorilla", "rooster", "seal", "snake", "penguin", "otter", "tiger",
};

struct Row {
  // The target must be spelled as in kPool: a key not found there would leave ten candidates
  // instead of nine. Row N must also name the N-th pool key.
  std::string_view word, counter, target;
  int slot, fadeIn, firstPlay;
  std::string_view next;
  int after;
};

// The counters of pages 5 to 10 start with a blank, those of pages 1 to 4 do not.
constexpr std::array<Row, kPictureWordPageCount> kRows = {{
    {" apple", "1/10", "camel", 3, 200, 500, "page_number2", 2500},
    {" bread", "2/10", "deer", 1, 300, 800, "page_number3", 2500},
    {" french fries", "3/10", "goat", 1, 300, 800, "page_number4", 2500},
    {" hot iguana", "4/10", "gorilla", 2, 300, 800, "page_number5", 2500},
    {" ice cream", " 5/10", "rooster", 4, 300, 800, "page_number6", 2500},
    {" seal", " 6/10", "seal", 3, 300, 800, "page_number7", 2500},
    {" snake", " 7/10", "snake", 2, 300, 800, "page_number8", 2500},
    {" penguin", " 8/10", "penguin", 1, 300, 800, "page_number9", 2500},
    {" otter", " 9/10", "otter", 3, 300, 800, "page_number10", 2500},
    {" tiger", " 10/10", "tiger", 4, 300, 800, kPictureWordEndScene, 3000},
}};

std::vector<PictureWordPage> buildAll() {
  std::vector<PictureWordPage> pages;
  pages.reserve(kPictureWordPageCount);
  for (int n = 1; n <= kPictureWordPageCount; ++n) {
    const Row& row = kRows[n - 1];
    PictureWordPage p;
    p.page = n;
    p.sceneName = "page_number" + std::to_string(n);
    p.word = std::string(row.word);
    p.counter = std::string(row.counter);
    p.targetKey = std::string(row.target);
    p.targetImage = pictureFile(kStem, row.target);
    p.targetSound = frenchSoundFile(kStem, row.target);
    // Keeps pool order: page 5, whose target is rooster, gets camel, deer, goat, gorilla, seal,
    // snake, penguin, otter, tiger.
    for (std::string_view key : kPool)
      if (key != row.target)
        p.candidates.push_back(
            {std::string(key), pictureFile(kStem, key), frenchSoundFile(kStem, key)});
    p.targetSlot = row.slot;
    p.layerFadeIn = row.fadeIn;
    p.firstPlayDelay = row.firstPlay;
    p.nextScene = std::string(row.next);
    p.nextDelay = row.after;
    // p is not used again in this pass, so its strings and candidates can be moved out.
    pages.push_back(std::move(p));
  }
  return pages;
}

} // namespace

const std::array<std::string_view, kPictureWordPageCount>& pictureWordPool() {
  return kPool;
}

const std::vector<PictureWordPage>& allPictureWordPages() {
  static const std::vector<PictureWordPage> pages = buildAll();
  return pages;
}

const PictureWordPage* findPictureWordPage(std::string_view sceneName) {
  // Has to bind by reference, since the address of p is returned; a copy would be gone after the
  // loop. The end scene's name matches no page and gives nullptr.
  for (const PictureWordPage& p : allPictureWordPages())
    if (p.sceneName == sceneName)
      return &p;
  return nullptr;
}

} // namespace content
