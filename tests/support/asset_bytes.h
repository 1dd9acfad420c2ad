#pragma once
// Asset files made byte by byte: headers that declare what a test needs, with little or no
// data behind them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

inline std::string be32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
inline std::string le16(uint32_t v) {
  return {char(v), char(v >> 8)};
}
inline std::string le32(uint32_t v) {
  return le16(v) + le16(v >> 16);
}
inline std::string le64(uint64_t v) {
  return le32(uint32_t(v)) + le32(uint32_t(v >> 32));
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A PNG chunk with its CRC, so a real decoder reads on to the next one.
inline std::string pngChunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char c : body) {
    crc ^= c;
    for (int k = 0; k < 8; ++k)
      crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return be32(uint32_t(data.size())) + body + be32(~crc);
}

// An 8-bit grey PNG that declares w x h pixels and holds five bytes of them: a decoder
// makes room for the whole picture before it finds the data short.
inline std::string pngDeclaring(uint32_t w, uint32_t h) {
  // A zlib stream of one stored block of five zero bytes, with its Adler-32.
  const std::string zlib =
      std::string("\x78\x01\x01\x05\x00\xfa\xff", 7) + std::string(5, '\0') + be32(0x00050001);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         pngChunk("IHDR", be32(w) + be32(h) + std::string("\x08\x00\x00\x00\x00", 5)) +
         pngChunk("IDAT", zlib) + pngChunk("IEND", "");
}

// Mono 8-bit PCM at `rate`: `seconds` of silence in full, or only its header.
inline std::string wavOf(uint32_t rate, double seconds, bool withData = true) {
  const auto bytes = uint32_t(rate * seconds);
  return "RIFF" + le32(36 + bytes) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
         le32(rate) + le16(1) + le16(8) + "data" + le32(bytes) +
         (withData ? std::string(bytes, '\x80') : "");
}

// One Ogg page holding one packet of under 255 bytes.
inline std::string oggPage(uint8_t type, uint64_t granule, uint32_t sequence,
                           const std::string& packet) {
  return "OggS" + std::string(1, '\0') + std::string(1, char(type)) + le64(granule) + le32(0x5eed) +
         le32(sequence) + le32(0) + std::string(1, '\1') + std::string(1, char(packet.size())) +
         packet;
}

} // namespace testing_support
