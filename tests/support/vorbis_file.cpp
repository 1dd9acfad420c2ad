/*
 * Encodes a 440 Hz sine with libvorbis into an Ogg file held in a string. The headers go first,
 * then samples pass in pieces through blocks and packets to pages, which are appended as they
 * fill. The page marked as end of stream stops the loop.
 */
#include "tests/support/vorbis_file.h"

#include <cmath>
#include <vorbis/vorbisenc.h>

namespace testing_support {

std::string oggVorbisOf(uint32_t rate, double seconds, uint32_t serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, 1, long(rate), 0.0f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, int(serial));

  std::string out;
  ogg_page page;
  auto take = [&](ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), size_t(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), size_t(p.body_len));
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing forces the header pages out, so that audio starts on a fresh page as the format
  // demands.
  while (ogg_stream_flush(&os, &page))
    take(page);

  const long total = long(rate * seconds);
  long done = 0;
  bool ended = false;
  while (!ended) {
    // 2000 samples are fed as 1024, 976 and then 0.
    const long n = std::min(1024L, total - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      for (long i = 0; i < n; ++i)
        buffer[0][i] = 0.1f * float(std::sin(2 * M_PI * 440.0 * double(done + i) / rate));
      vorbis_analysis_wrote(&vd, int(n));
      done += n;
    } else {
      // Zero samples tell the encoder that input is over; without this no end-of-stream page would
      // come.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) {
          take(page);
          ended = ended || ogg_page_eos(&page);
        }
      }
    }
  }
  // Cleared in reverse order of setup, since later states refer to earlier ones.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

} // namespace testing_support
