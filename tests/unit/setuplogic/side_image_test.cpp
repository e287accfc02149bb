// Decoding the side image. The JPEG data is made by libjpeg at test time.
#include "setuplogic/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jerror.h>
#include <jpeglib.h>

#include "common/errors.h"
#include "jpeg_fixture.h"
#include "setup_fixture.h"

namespace {


// Left half red, right half blue: 8-pixel blocks of one colour each.
std::vector<uint8_t> RedAndBlue() {
  return EncodeJpeg(16, 8, [](int x, int) { return x < 8 ? TRgb{255, 0, 0} : TRgb{0, 0, 255}; });
}

void ExpectPixel(const TDecodedImage& image, int x, int y, int blue, int green, int red) {
  const size_t at = (static_cast<size_t>(y) * image.Width + x) * 3;
  EXPECT_NEAR(image.Pixels.at(at), blue, 8) << x << "," << y;
  EXPECT_NEAR(image.Pixels.at(at + 1), green, 8) << x << "," << y;
  EXPECT_NEAR(image.Pixels.at(at + 2), red, 8) << x << "," << y;
}

std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

std::string DecodeError(const std::vector<uint8_t>& bytes) {
  TMemoryStream stream(bytes);
  try {
    DecodeJpeg(stream);
  } catch (const EJPEG& e) {
    return e.Message();
  }
  return "decoded";
}

TEST(DecodeJpegTest, GivesRowsTopDownInBlueGreenRedOrder) {
  TMemoryStream stream(RedAndBlue());
  const TDecodedImage image = DecodeJpeg(stream);
  EXPECT_EQ(image.Width, 16);
  EXPECT_EQ(image.Height, 8);
  ASSERT_EQ(image.Pixels.size(), 16u * 8 * 3);
  ExpectPixel(image, 0, 0, 0, 0, 255);
  ExpectPixel(image, 15, 7, 255, 0, 0);
}

TEST(DecodeJpegTest, AGrayPictureComesOutInColourBytes) {
  TMemoryStream stream(EncodeJpeg(8, 16, [](int, int y) { return TRgb{0, static_cast<uint8_t>(y < 8 ? 40 : 200), 0}; }, TJpegMode::Gray));
  const TDecodedImage image = DecodeJpeg(stream);
  ASSERT_EQ(image.Pixels.size(), 8u * 16 * 3);
  ExpectPixel(image, 3, 2, 40, 40, 40);
  ExpectPixel(image, 3, 12, 200, 200, 200);
}

TEST(DecodeJpegTest, ReadsFromTheStreamsPosition) {
  std::vector<uint8_t> bytes = {'j', 'u', 'n', 'k'};
  const std::vector<uint8_t> jpeg = RedAndBlue();
  bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
  TMemoryStream stream(bytes);
  stream.SetPosition(4);
  EXPECT_EQ(DecodeJpeg(stream).Width, 16);
}

TEST(DecodeJpegTest, DataThatIsNoPictureGivesTheDecodersCode) {
  const std::vector<uint8_t> jpeg = RedAndBlue();
  EXPECT_EQ(DecodeError({}), JpegError(JERR_INPUT_EMPTY));
  EXPECT_EQ(DecodeError({'G', 'I', 'F', '8', '9', 'a'}), JpegError(JERR_NO_SOI));
  EXPECT_EQ(DecodeError(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)), JpegError(JERR_NO_IMAGE));
}

TEST(DecodeJpegTest, AHugePictureIsRefusedBeforeItsPixelsAreAllocated) {
  EXPECT_EQ(DecodeError(WithHugeFrame(RedAndBlue())), JpegError(JERR_IMAGE_TOO_BIG));
}

// -- pictures as they come: progressive, cut short, damaged, endless -------------------

// Red with a fine pattern, so that every block carries data of its own.
std::vector<uint8_t> Patterned(TJpegMode mode) {
  return EncodeJpeg(64, 64, [](int x, int y) { return TRgb{static_cast<uint8_t>(240 + ((x ^ y) & 15)), 0, 0}; }, mode);
}

const TRgb kRed{248, 0, 0};
// What libjpeg fills in for blocks it never received: all coefficients 0.
const TRgb kGray{128, 128, 128};

struct TDecodeCase {
  const char* what;
  std::function<std::vector<uint8_t>()> jpeg;
  std::string outcome;  // "decoded", or the error
  int damage = 0;       // DamageCode
  TRgb topLeft{}, bottomRight{};
};

void PrintTo(const TDecodeCase& c, std::ostream* os) { *os << c.what; }

class DecodeJpegCase : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeJpegCase, DecodesAsFarAsThePictureGoes) {
  const TDecodeCase& c = GetParam();
  const std::vector<uint8_t> jpeg = c.jpeg();
  TMemoryStream stream(jpeg);
  TDecodedImage image;
  try {
    image = DecodeJpeg(stream);
  } catch (const EJPEG& e) {
    EXPECT_EQ(e.Message(), c.outcome);
    return;
  }
  ASSERT_EQ(c.outcome, "decoded");
  EXPECT_EQ(image.DamageCode, c.damage);
  ASSERT_EQ(image.Pixels.size(), 64u * 64 * 3);
  ExpectPixel(image, 0, 0, c.topLeft.B, c.topLeft.G, c.topLeft.R);
  ExpectPixel(image, 63, 63, c.bottomRight.B, c.bottomRight.G, c.bottomRight.R);
}

std::vector<uint8_t> ScansInAll(int scans) {
  const std::vector<uint8_t> jpeg = Patterned(TJpegMode::Progressive);
  return WithEmptyScans(jpeg, scans - ScanCount(jpeg));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeJpegCase,
    ::testing::Values(
        TDecodeCase{"Progressive", [] { return Patterned(TJpegMode::Progressive); }, "decoded", 0, kRed, kRed},
        TDecodeCase{"ProgressiveWithAsManyScansAsAllowed", [] { return ScansInAll(kMaxJpegScans); }, "decoded", 0,
                    kRed, kRed},
        // Refused when scan 501 begins, whatever follows.
        TDecodeCase{"ProgressiveWithOneScanTooMany", [] { return ScansInAll(kMaxJpegScans + 1); },
                    JpegError(kJpegTooManyScans)},
        TDecodeCase{"ProgressiveWith50000EmptyScans",
                    [] { return WithEmptyScans(Patterned(TJpegMode::Progressive), 50000); },
                    JpegError(kJpegTooManyScans)},
        // Refused before libjpeg sets aside the coefficients of all its blocks.
        TDecodeCase{"HugeProgressive", [] { return WithHugeFrame(Patterned(TJpegMode::Progressive)); },
                    JpegError(JERR_IMAGE_TOO_BIG)},
        // The blocks that never came are filled in.
        TDecodeCase{"BaselineCutInItsScan", [] { return CutInItsScan(Patterned(TJpegMode::Baseline)); }, "decoded",
                    JWRN_JPEG_EOF, kRed, kGray},
        TDecodeCase{"ProgressiveCutAfterItsFirstScan",
                    [] { return CutAfterFirstScan(Patterned(TJpegMode::Progressive)); }, "decoded", JWRN_JPEG_EOF,
                    kRed, kRed},
        TDecodeCase{"StrayMarkerInTheData", [] { return WithStrayMarker(Patterned(TJpegMode::Baseline)); },
                    "decoded", JWRN_HIT_MARKER, kRed, kGray}),
    [](const auto& info) { return std::string(info.param.what); });

// -- the side image of a setup ----------------------------------------------------------

TEST_F(SetupFixture, TheSideImageComesFromThePackage) {
  SetupJpg = RedAndBlue();
  EXPECT_EQ(Build().LoadSideImage().Width, 16);
}

TEST_F(SetupFixture, TheSideImageBesideTheExecutableStandsIn) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(24, 8, [](int, int) { return TRgb{0, 255, 0}; });
  platform.Files.AddFile("C:\\Setup\\Setup.jpg", jpeg);
  EXPECT_EQ(Build().LoadSideImage().Width, 24);
}

TEST_F(SetupFixture, NoSideImageAnywhereGivesTheOpenError) {
  Build();
  try {
    setup->LoadSideImage();
    FAIL() << "loaded";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"C:\\Setup\\Setup.jpg\". The system cannot find the file specified");
  }
}

}  // namespace
