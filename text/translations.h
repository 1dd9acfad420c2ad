#pragma once
#include "text/slot.h"

#include <string>

namespace engine {
class Engine;
}

namespace text {

// The sixteen interface texts of one slot. Leading and trailing blanks are part
// of the texts; the three sizes are numbers held as text (see asNumber).
struct Translations {
  std::string t_welcome;
  std::string t_welcome_content;
  std::string t_options;
  std::string t_options_content;
  std::string t_two_images;
  std::string t_four_images;
  std::string t_done;
  std::string t_rate_app;
  std::string t_rate_app_content;
  std::string t_reset_data;
  std::string t_reset_data_content;
  std::string t_follow_us;
  std::string t_start;
  std::string t_start_size;
  std::string t_rate_text_size;
  std::string t_reset_text_size;
};

// The texts for the interface language the platform reports. The language is
// fixed for the app's run, so every call gives the same table.
const Translations& translations(const engine::Engine& e);
const Translations& translationsOf(Slot slot);

} // namespace text
