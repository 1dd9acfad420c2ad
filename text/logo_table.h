#pragma once
#include <string>

namespace text {

// An image named per text slot, with its size in content units held as text.
struct LogoTable {
  std::string t_title;
  std::string t_title_width;
  std::string t_title_height;
};

} // namespace text
