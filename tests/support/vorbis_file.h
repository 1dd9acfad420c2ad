#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// A real Ogg Vorbis file of `seconds` of quiet tone at `rate`, mono, as one logical stream
// with `serial`; two of them one after the other make a chained file.
std::string oggVorbisOf(uint32_t rate, double seconds, uint32_t serial = 1);

} // namespace testing_support
