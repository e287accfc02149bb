#include "setup_check/side_image_check.h"

#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include "common/errors.h"
#include "common/stream.h"
#include "setuplogic/jpeg_decoder.h"

namespace {

const char* const kEmptyFrame = "the setup shows an empty frame where the side image goes";

// The decoder's exceptions carry only text, so the code is recovered by comparing against the
// exact message "JPEG error #<code>".
bool IsJpegError(const std::string& message, int code) { return message == "JPEG error #" + std::to_string(code); }

// Picks the message by error code: too many scans, too large or out of memory, and any other
// failure as not decoding. Each message quotes the decoder's own text.
std::string Refusal(const std::string& message) {
  const std::string said = " (\"" + message + "\")";
  if (IsJpegError(message, kJpegTooManyScans))
    return "the picture has more than " + std::to_string(kMaxJpegScans) + " scans, which the setup refuses" + said +
           " rather than take minutes to decode them: " + kEmptyFrame +
           "; save the picture again as an ordinary JPEG";
  // The limit is shown in whole MB by shifting out 20 bits, so a limit of 1 << 26 bytes reads as
  // 64 MB; any remainder below a MB is dropped.
  if (IsJpegError(message, JERR_IMAGE_TOO_BIG) || IsJpegError(message, JERR_OUT_OF_MEMORY))
    return "the picture is too large for the setup, whose decoder takes pictures of at most " +
           std::to_string(kMaxJpegPixelBytes >> 20) + " MB of pixels" + said + ": " + kEmptyFrame +
           "; make it 150 x 350 pixels, or 300 x 700 for sharp high-resolution displays";
  return "the picture does not decode" + said + ": " + kEmptyFrame;
}

}  // namespace

void CheckSideImage(const std::string& file, std::vector<uint8_t> jpeg, TFindingList& findings) {
  // The bytes move into the stream, so the caller's buffer is not copied.
  TMemoryStream stream(std::move(jpeg));
  TDecodedImage image;
  try {
    image = DecodeJpeg(stream);
  } catch (const EJPEG& e) {
    findings.Warning(file, 0, Refusal(e.Message()));
    return;
  }
  // DamageCode is 0 for a clean decode; any other value is a libjpeg warning code, and
  // JWRN_JPEG_EOF gets its own message.
  const std::string said = " (JPEG warning #" + std::to_string(image.DamageCode) + ")";
  if (image.DamageCode == JWRN_JPEG_EOF)
    findings.Warning(file, 0,
                     "the file ends before the picture does" + said +
                         ": the setup shows the part that is there, and the rest gray (coarse in a progressive "
                         "picture)");
  else if (image.DamageCode != 0)
    findings.Warning(file, 0,
                     "the picture's data is damaged" + said +
                         ": the setup shows the picture only as far as its data decodes, and the rest gray or "
                         "garbled");
}
