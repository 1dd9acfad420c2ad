#pragma once
#include <string>

namespace engine {

// At most two decimals, trailing zeros dropped: 146.142 -> "146.14", 1.0 -> "1".
std::string fmtNum(double v);

} // namespace engine
