#include "jpeg_fixture.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

std::vector<uint8_t> EncodeJpeg(int width, int height, const std::function<TRgb(int x, int y)>& pixel,
                                TJpegMode mode) {
  const bool gray = mode == TJpegMode::Gray;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = gray ? 1 : 3;
  info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  if (mode == TJpegMode::Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * info.input_components);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TRgb c = pixel(x, y);
      if (gray) {
        row[x] = c.G;
      } else {
        row[x * 3] = c.R;
        row[x * 3 + 1] = c.G;
        row[x * 3 + 2] = c.B;
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

std::string SmallJpeg() {
  const std::vector<uint8_t> bytes =
      EncodeJpeg(8, 8, [](int x, int y) { return TRgb{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 20), 99}; });
  return std::string(bytes.begin(), bytes.end());
}

// In entropy-coded data a 0xFF byte is always followed by 0x00 or a restart
// marker, so the byte pair FF DA is an SOS marker wherever it stands.
int ScanCount(const std::vector<uint8_t>& jpeg) {
  int count = 0;
  for (size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) ++count;
  return count;
}

size_t FirstScanData(const std::vector<uint8_t>& jpeg) {
  for (size_t i = 0; i + 3 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2 + (size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
  throw std::logic_error("the JPEG has no scan");
}

size_t EndMarker(const std::vector<uint8_t>& jpeg) {
  if (jpeg.size() < 2 || jpeg[jpeg.size() - 2] != 0xFF || jpeg.back() != 0xD9)
    throw std::logic_error("the JPEG does not end with its end marker");
  return jpeg.size() - 2;
}

std::vector<uint8_t> WithHugeFrame(std::vector<uint8_t> jpeg) {
  // FF C0 or FF C2, length, precision, height, width.
  size_t at = 2;
  while (at + 9 < jpeg.size() && !(jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2))) ++at;
  if (at + 9 >= jpeg.size()) throw std::logic_error("the JPEG has no frame header");
  for (const size_t field : {at + 5, at + 7}) {
    jpeg[field] = 0xFD;  // 65000
    jpeg[field + 1] = 0xE8;
  }
  return jpeg;
}

std::vector<uint8_t> CutInItsScan(const std::vector<uint8_t>& jpeg) {
  const size_t data = FirstScanData(jpeg);
  return std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(data + (EndMarker(jpeg) - data) / 4));
}

std::vector<uint8_t> CutAfterFirstScan(const std::vector<uint8_t>& jpeg) {
  size_t at = FirstScanData(jpeg);
  while (!(jpeg.at(at) == 0xFF && jpeg.at(at + 1) == 0xDA)) ++at;
  return std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(at));
}

std::vector<uint8_t> WithStrayMarker(std::vector<uint8_t> jpeg) {
  const size_t data = FirstScanData(jpeg);
  size_t at = data + (EndMarker(jpeg) - data) / 2;
  while (jpeg[at - 1] == 0xFF) ++at;  // not the second byte of a stuffed FF 00
  jpeg[at] = 0xFF;
  jpeg[at + 1] = 0xD0;
  return jpeg;
}

std::vector<uint8_t> WithEmptyScans(std::vector<uint8_t> jpeg, int count) {
  const size_t end = EndMarker(jpeg);
  // DHT, AC table 1: the one code "0" (one code of length 1, none longer),
  // for symbol E0: a run of 2^14 empty blocks plus the 14 bits that follow.
  std::vector<uint8_t> scans = {0xFF, 0xC4, 0, 2 + 1 + 16 + 1, 0x11, 1};
  scans.insert(scans.end(), 15, 0);
  scans.push_back(0xE0);
  // SOS: component 1 with DC table 0 and AC table 1, coefficients 1 to 63,
  // first pass; then "0" and fourteen 1 bits: a run of 32,767 empty blocks.
  const uint8_t scan[] = {0xFF, 0xDA, 0, 8, 1, 1, 0x01, 1, 63, 0, 0x7F, 0xFE};
  for (int i = 0; i < count; ++i) scans.insert(scans.end(), scan, scan + sizeof scan);
  jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(end), scans.begin(), scans.end());
  return jpeg;
}
