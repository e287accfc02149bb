#include "support/side_picture.h"

#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "support/deterministic_random.h"

namespace {

struct TPicture {
  int Width, Height;
  bool Textured;  // the waves and grain of a photograph, else plain gradients
  bool Progressive;
  int Quality;
};

// Soft colour gradients with fine grain: smooth areas alone would compress
// to far less than a photograph, grain alone to far more.
std::vector<unsigned char> Pixels(const TPicture& picture) {
  TDeterministicRandom random(SeedOf("Setup.jpg"));
  const int width = picture.Width, height = picture.Height;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int grain = picture.Textured ? static_cast<int>(random.Below(25)) - 12 : 0;
      const int wave = !picture.Textured ? 0 : ((x * 7 + y * 3) / 40) % 2 == 0 ? 10 : -10;
      const int channels[3] = {40 + y * 160 / height + wave, 70 + x * 120 / width, 200 - y * 150 / height - wave};
      for (int channel : channels) {
        const int value = channel + grain;
        rgb[i++] = static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
      }
    }
  }
  return rgb;
}

// libjpeg's default error handler ends the process, which is acceptable for
// a picture made of fixed, valid parameters.
std::string Encode(const TPicture& picture) {
  std::vector<unsigned char> rgb = Pixels(picture);
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.Width);
  info.image_height = static_cast<JDIMENSION>(picture.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, picture.Quality, TRUE);
  if (picture.Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = rgb.data() + static_cast<size_t>(info.next_scanline) * picture.Width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

}  // namespace

const std::string& SidePictureJpeg() {
  static const std::string bytes = Encode({kSidePictureWidth, kSidePictureHeight, true, false, 90});
  return bytes;
}

std::string ScanFloodJpeg(int width, int height, int emptyScans) {
  std::string bytes = Encode({width, height, false, true, 75});
  bytes.resize(bytes.size() - 2);  // the end marker FF D9, put back last
  // A scan of the first component's AC coefficients 1 to 63 (Ss, Se), first
  // pass (Ah, Al 0), with the Huffman tables of slot 0 that the picture's own
  // scans defined, and no entropy-coded data after its header.
  const char emptyScan[] = {'\xFF', '\xDA', 0, 8, 1, 1, 0, 1, 63, 0};
  bytes.reserve(bytes.size() + static_cast<size_t>(emptyScans) * sizeof emptyScan + 2);
  for (int i = 0; i < emptyScans; ++i) bytes.append(emptyScan, sizeof emptyScan);
  return bytes + "\xFF\xD9";
}
