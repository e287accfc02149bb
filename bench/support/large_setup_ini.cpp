/*
 * Writes the large settings file through TLineWriter. Each line is formatted, given a CRLF ending
 * and added to an in-memory buffer. The buffer goes to disk whenever it reaches 1 MiB, and the
 * writer counts lines and bytes as it goes. WriteLargeSetupIni feeds it the fixed header lines,
 * then three generated sections, then Close, which writes the remainder and returns the totals.
 */
#include "support/large_setup_ini.h"

#include <cstdio>
#include <string>

#include "support/c_file.h"

namespace {

constexpr int kRegistryLines = 800000;
constexpr int kGlobalRegistryLines = 600000;
constexpr int kInstalledFileLines = 400000;

class TLineWriter {
 public:
  explicit TLineWriter(const std::filesystem::path& file) : file_(file, "wb") {}

  void Line(const char* format, int number = 0) {
    char text[128];
    // The number is passed twice so that a format with two %d prints it in both places: i = 5
    // gives "Path\P0000005=$Documents\0000005".
    const int length = std::snprintf(text, sizeof text, format, number, number);
    buffer_.append(text, static_cast<size_t>(length)).append("\r\n");
    ++totals_.Lines;
    // Writing at 1 MiB keeps memory near that size instead of the whole file.
    if (buffer_.size() >= (1 << 20)) Flush();
  }

  TLargeSetupIni Close() {
    // Without this flush the last partial buffer would never reach the file or the Bytes total.
    Flush();
    file_.Close();
    return totals_;
  }

 private:
  void Flush() {
    file_.WriteAll(buffer_.data(), buffer_.size());
    totals_.Bytes += buffer_.size();
    buffer_.clear();
  }

  TCFile file_;
  std::string buffer_;
  TLargeSetupIni totals_;
};

}  // namespace

TLargeSetupIni WriteLargeSetupIni(const std::filesystem::path& file) {
  TLineWriter out(file);
  // These lines take the default number 0, so "Tool %d" is written as "Tool 0".
  for (const char* line : {"[Setup]", "ProductName=Tool", "ProductVersion=1.00", "RegistryRoot=Software\\Maker\\Tool",
                           "DefaultFolder=Maker\\Tool %d", "[Components]", "Main=$ProgramFolder", "[RegistrySettings]"})
    out.Line(line);
  // "#0x10" is written as a string, which the check warns of.
  for (int i = 0; i < kRegistryLines; ++i) out.Line(i % 100 == 0 ? "Voice\\V%07d=#0x%07d" : "Voice\\V%07d=Text %07d", i);
  out.Line("[GlobalRegistrySettings]");
  for (int i = 0; i < kGlobalRegistryLines; ++i) out.Line("Path\\P%07d=$Documents\\%07d", i);
  out.Line("[InstalledFiles]");
  for (int i = 0; i < kInstalledFileLines; ++i) out.Line("1=Data\\F%07d.dat", i);
  return out.Close();
}
