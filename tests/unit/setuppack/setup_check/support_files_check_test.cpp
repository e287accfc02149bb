// The check of the bytes of the setup's support files, judged as the setup
// will judge them: Setup.lic as the licence box shows it, Setup.jpg as the
// setup's own decoder shows it, and NUL bytes in the settings files. Each
// row is a staging folder's top level and every finding it must give.
#include "setup_check/setup_files_check.h"

#include <gtest/gtest.h>

#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include "check_case.h"
#include "setuplogic/jpeg_decoder.h"

namespace {

// Copies the bytes one for one into a std::string, so NUL and high bytes survive into the rows'
// file contents.
std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A 32 by 32 gradient: red rises by 8 a column and green by 8 a row, so x = 31 gives 248 and stays
// within a byte, while blue stays at 90; mode picks a baseline or a progressive encoding.
std::vector<uint8_t> Picture(TJpegMode mode) {
  return EncodeJpeg(32, 32, [](int x, int y) { return TRgb{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 90}; },
                    mode);
}

// A progressive picture of that many scans in all.
std::string PictureOfScans(int scans) {
  // Only the progressive encoding is split into scans, so empty scans can be added to it.
  const std::vector<uint8_t> jpeg = Picture(TJpegMode::Progressive);
  // Adds the difference between the wanted count and the scans the encoder made, so the total is
  // the given count whatever the encoder produced.
  return Bytes(WithEmptyScans(jpeg, scans - ScanCount(jpeg)));
}

std::string Repeated(char c, size_t count) { return std::string(count, c); }

const std::string kLongLine = "Terms " + Repeated('x', 1995);  // 2,001 characters

// Each parameter is one row: a description, a staging folder's top level and the findings it must
// give.
class SupportFilesCheck : public ::testing::TestWithParam<CheckCase> {};

// Every row goes through the same check, so a new case needs only a new row in the table below.
TEST_P(SupportFilesCheck, GivesExactlyTheExpectedFindings) { ExpectExactFindings(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Table, SupportFilesCheck,
    ::testing::ValuesIn(std::vector<CheckCase>{
        // -- Setup.lic -----------------------------------------------------------------
        {"no Setup.lic", Product(Sound(), {}, {"Setup.lic"}), {{"Setup.lic", kError, "no Setup.lic"}}},
        {"an empty licence", Product(Sound(), {{"Setup.lic", "\r\n \r\n"}}),
         {{"Setup.lic", kWarning, "holds no text: the licence page shows an empty box"}}},
        // Windows ends the box's text at the first NUL: nothing after it is
        // shown, so the long line after it goes unreported.
        {"a licence with a NUL byte",
         Product(Sound(), {{"Setup.lic", Ini({"Terms", "", std::string("Part one\0binary", 15), kLongLine, "End"})}}),
         {{"Setup.lic:3", kWarning, "the licence box ends at the NUL byte on this line, as Windows ends a text there: "
                                    "it shows \"Part one\" of the line and none of the 2 lines after it"}}},
        {"a licence saved as UTF-16",
         Product(Sound(), {{"Setup.lic", std::string("\xFF\xFEL\0i\0c\0\r\0\n\0", 12)}}),
         {{"Setup.lic:1", kWarning, "it shows \"\xC3\xBF\xC3\xBEL\" of the line and none of the 2 lines after it; the "
                                    "file is saved as UTF-16"}}},
        {"a licence saved as UTF-8", Product(Sound(), {{"Setup.lic", Ini({"Terms", "Copyright \xC2\xA9 Maker"})}}),
         {{"Setup.lic:2", kWarning, "saved as UTF-8, but the setup reads Windows-1252 (ANSI): \"Copyright \xC2\xA9 "
                                    "Maker\" would show as \"Copyright \xC3\x82\xC2\xA9 Maker\""}}},
        {"a licence with a UTF-8 byte-order mark", Product(Sound(), {{"Setup.lic", "\xEF\xBB\xBFTerms\r\n"}}),
         {{"Setup.lic:1", kWarning, "byte-order mark, which the licence box shows as \"\xC3\xAF\xC2\xBB\xC2\xBF\""}}},
        {"licence lines too long to read",
         Product(Sound(), {{"Setup.lic", Ini({"Terms", kLongLine, Repeated('y', 2000), kLongLine + kLongLine})}}),
         {{"Setup.lic:2", kWarning, "the line is 2001 characters long: the licence box, some 45 characters wide, "
                                    "wraps it into about 45 rows"},
          {"Setup.lic:4", kWarning, "4002 characters long"}}},

        // -- Setup.jpg: refused, the frame stays empty ---------------------------------
        {"Setup.jpg that is no JPEG", Product(Sound(), {{"Setup.jpg", "GIF89a"}}),
         {{"Setup.jpg", kWarning, "the picture does not decode (\"JPEG error #" + std::to_string(JERR_NO_SOI) +
                                      "\"): the setup shows an empty frame where the side image goes"}}},
        {"Setup.jpg cut short before its frame", Product(Sound(), {{"Setup.jpg", SmallJpeg().substr(0, 2)}}),
         {{"Setup.jpg", kWarning, "does not decode (\"JPEG error #"}}},
        {"Setup.jpg with more scans than the setup decodes",
         Product(Sound(), {{"Setup.jpg", PictureOfScans(kMaxJpegScans + 1)}}),
         {{"Setup.jpg", kWarning, "has more than 500 scans, which the setup refuses (\"JPEG error #1000\") rather "
                                  "than take minutes to decode them: the setup shows an empty frame"}}},
        {"Setup.jpg with as many scans as the setup decodes",
         Product(Sound(), {{"Setup.jpg", PictureOfScans(kMaxJpegScans)}}), {}},
        {"Setup.jpg too large to decode",
         Product(Sound(), {{"Setup.jpg", Bytes(WithHugeFrame(Picture(TJpegMode::Progressive)))}}),
         {{"Setup.jpg", kWarning, "too large for the setup, whose decoder takes pictures of at most 256 MB of pixels "
                                  "(\"JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG) + "\"): the setup shows an "
                                  "empty frame"}}},
        {"no Setup.jpg", Product(Sound(), {}, {"Setup.jpg"}),
         {{"Setup.jpg", kWarning, "no Setup.jpg: the setup looks for its side image beside itself and, without it, "
                                  "shows an empty frame"}}},

        // -- Setup.jpg: shown in part --------------------------------------------------
        {"Setup.jpg cut short in its scan",
         Product(Sound(), {{"Setup.jpg", Bytes(CutInItsScan(Picture(TJpegMode::Baseline)))}}),
         {{"Setup.jpg", kWarning, "the file ends before the picture does (JPEG warning #" + std::to_string(JWRN_JPEG_EOF) +
                                      "): the setup shows the part that is there"}}},
        {"progressive Setup.jpg cut short",
         Product(Sound(), {{"Setup.jpg", Bytes(CutAfterFirstScan(Picture(TJpegMode::Progressive)))}}),
         {{"Setup.jpg", kWarning, "the file ends before the picture does"}}},
        {"Setup.jpg with damaged data",
         Product(Sound(), {{"Setup.jpg", Bytes(WithStrayMarker(Picture(TJpegMode::Baseline)))}}),
         {{"Setup.jpg", kWarning, "the picture's data is damaged (JPEG warning #" + std::to_string(JWRN_HIT_MARKER) +
                                      "): the setup shows the picture only as far as its data decodes"}}},

        // -- NUL bytes in the settings files -------------------------------------------
        {"NUL bytes in Setup.ini",
         Product(Sound({"[Complete]", std::string("Message=Thanks\0 a lot", 21), std::string("Readme=\0", 8)})),
         {{"Setup.ini:9", kWarning, "the line holds a NUL byte, where Windows ends every text: the setup loses what "
                                    "follows it wherever it shows or writes the line's text (2 lines hold NUL bytes)"}}},
        {"a NUL byte in BundleInfo.ini",
         Product(kBundleHead + Ini({"[Components]", "Main=$ProgramFolder"}),
                 {{"BundleInfo.ini", Ini({"Pro=1.0", std::string("Li\0te=1.0", 9)})}}),
         {{"BundleInfo.ini:2", kWarning, "the line holds a NUL byte"}}},
    }),
    [](const auto& info) { return CaseName(info.param.what); });

// The kind of file that held a setup's start-up for a minute and a half:
// the check decodes no more of it than the setup does.
TEST(SupportFilesCheck, APictureOf50000EmptyScansIsReportedAsTheSetupRefusesIt) {
  // Far more scans than kMaxJpegScans; this test stays fast only while the check stops decoding at
  // the limit.
  const std::string jpeg = PictureOfScans(50000);
  // The whole check runs on a product whose only flaw is this picture, so any second finding comes
  // from the picture.
  const std::vector<TSetupFinding> findings = CheckSetupFiles(TopLevel(Product(Sound(), {{"Setup.jpg", jpeg}})));
  // Listed prints every finding, so a wrong count shows what was found instead.
  ASSERT_EQ(findings.size(), 1u) << Listed(findings);
  EXPECT_EQ(WhereOf(findings[0]), "Setup.jpg");
  // Only the scan limit part of the message is checked, not its wording around it.
  EXPECT_NE(findings[0].Message.find("more than 500 scans"), std::string::npos) << findings[0].Message;
}

}  // namespace
