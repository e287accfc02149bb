// Decoding a JPEG picture, such as the wizard's side image "Setup.jpg".
#pragma once

#include <cstdint>
#include <vector>

class TStream;

// A decoded image: rows top to bottom, 3 bytes per pixel in the order blue,
// green, red (the order of a Windows 24-bit bitmap), no row padding.
struct TDecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
  // 0 when all of the picture's data was there and sound. Otherwise the
  // code of libjpeg's warning (JWRN_...) about the first damage met, data
  // cut short or corrupt: libjpeg has filled in what it could not decode,
  // and only part of the picture is as it was made.
  int DamageCode = 0;
};

// The most scans a picture may have. An ordinary progressive picture has a
// dozen; each scan is a pass over all of the picture's blocks, so a damaged
// file of thousands of empty scans would take minutes to decode. 500 is the
// limit that libjpeg-turbo's TurboJPEG interface sets when asked to limit
// scans, as its benchmark and fuzzers ask.
inline constexpr int kMaxJpegScans = 500;

// The code of the error for a picture with more scans. libjpeg leaves the
// codes from 1000 on to the programs that use it, as its own tools number
// their messages.
inline constexpr int kJpegTooManyScans = 1000;

// The most bytes the decoded pixels may take. The side image is a few
// hundred pixels; a picture that would need more is no side image and is
// refused with libjpeg's JERR_IMAGE_TOO_BIG before anything is allocated for
// it.
inline constexpr uint64_t kMaxJpegPixelBytes = uint64_t{256} << 20;

// Decodes a JPEG image from the stream's position to its end; raises EJPEG
// "JPEG error #<code>" with the decoder's message code when it cannot: a
// libjpeg JERR_ code, JERR_OUT_OF_MEMORY when the pixels cannot be
// allocated, or kJpegTooManyScans. A picture cut short or corrupt inside its
// scans is decoded as far as it goes (see DamageCode).
TDecodedImage DecodeJpeg(TStream& stream);
