// JPEG pictures made by the tests at run time with libjpeg, and the byte
// edits that damage them as files in the wild are damaged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TRgb {
  uint8_t R, G, B;
};

enum class TJpegMode {
  Baseline,
  Gray,         // baseline, one component: the pixels' green
  Progressive,  // libjpeg's simple progression: 10 scans of colour
};

// A JPEG of the picture at the best quality.
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::function<TRgb(int x, int y)>& pixel,
                                TJpegMode mode = TJpegMode::Baseline);

// Any small valid JPEG, for setups that just need one.
std::string SmallJpeg();

// The number of scans (SOS markers) of a JPEG made by EncodeJpeg.
int ScanCount(const std::vector<uint8_t>& jpeg);

// A progressive JPEG with count scans more before its end marker. Each is
// sound and changes nothing: a pass over the first component's AC
// coefficients that skips every block of a picture of up to 32,767 blocks
// with one run of empty blocks, by a Huffman table of its own.
std::vector<uint8_t> WithEmptyScans(std::vector<uint8_t> jpeg, int count);

// Where the entropy-coded data of the first scan begins (after its SOS
// segment), and the offset of the end marker.
size_t FirstScanData(const std::vector<uint8_t>& jpeg);
size_t EndMarker(const std::vector<uint8_t>& jpeg);

// The picture with its frame header (SOF0 or SOF2) made to say 65000 x
// 65000 pixels: a few hundred bytes that would take 12 GB decoded.
std::vector<uint8_t> WithHugeFrame(std::vector<uint8_t> jpeg);
// The only scan of a baseline picture, cut after a quarter of its data.
std::vector<uint8_t> CutInItsScan(const std::vector<uint8_t>& jpeg);
// A progressive picture with its first scan alone: the coarse colour of
// every block.
std::vector<uint8_t> CutAfterFirstScan(const std::vector<uint8_t>& jpeg);
// A restart marker half-way through the data of the first scan of a picture
// that has no restart intervals: the scan's data seems to end there.
std::vector<uint8_t> WithStrayMarker(std::vector<uint8_t> jpeg);
