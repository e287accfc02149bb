/*
 * Support for the setuppack unit tests. It gives a temporary folder that is removed on
 * destruction, and raw byte file I/O. It writes and reads staging trees as maps from a relative
 * path to content, where a trailing '/' marks a folder, so a tree can be laid out, processed and
 * read back in the same form for comparison. It also builds a minimal fake PE stub, and runs the
 * setuppack command in-process with captured output and an environment taken from a map.
 */
#include "setuppack_test_support.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "commands/command_context.h"
#include "commands/run_setuppack.h"
#include "host/host_file_stream.h"

// The name joins two draws from random_device, so separate tests get separate folders.
TTempFolder::TTempFolder() {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("setuppack-test-" + std::to_string(random()) + std::to_string(random()));
  fs::create_directories(path_);
}

// The error_code overload keeps the destructor from throwing, and a folder that cannot be removed
// is left behind silently.
TTempFolder::~TTempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// Parent folders are made first. The single stream check after the write catches a failed open as
// well as a failed write.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + PathText(path));
}

// Binary mode and a rdbuf copy keep the bytes as they are, CRLF and NUL included.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + PathText(path));
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  const std::string text = ReadFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// C++20 clocks map Unix seconds onto the file clock, so a test can set an exact timestamp.
void SetUnixTime(const fs::path& path, int64_t seconds) {
  const auto sys = std::chrono::sys_seconds(std::chrono::seconds(seconds));
  fs::last_write_time(path, std::chrono::file_clock::from_sys(sys));
}

// A key ending in '/' makes only a folder and its content is ignored. Any other key is written as
// a file, with its parent folders made as needed.
void MakeStaging(const fs::path& root, const TStagingFiles& files) {
  fs::create_directories(root);
  for (const auto& [relative, content] : files) {
    const fs::path path = root / fs::path(TTempFolder::Utf8(relative));
    if (!relative.empty() && relative.back() == '/')
      fs::create_directories(path);
    else
      WriteFile(path, content);
  }
}

// The three files a setup needs beside it: the given Setup.ini, a one-line licence and a small
// JPEG.
TStagingFiles SupportFiles(const std::string& setupIni) {
  return {{"Setup.ini", setupIni}, {"Setup.lic", "Licence\r\n"}, {"Setup.jpg", SmallJpeg()}};
}

// For example, version "1.0" and components {"Main"} end with
// "[Components]\r\nMain=$ProgramFolder\\Main\r\n". Lines end in CRLF, and "%d" is kept as written.
std::string SoundSetupIni(const std::string& version, const std::vector<std::string>& components) {
  std::string text = "[Setup]\r\nProductName=Demo\r\nProductVersion=" + version +
                     "\r\nRegistryRoot=Software\\Maker\\Demo\r\nDefaultFolder=Maker\\Demo %d\r\n[Components]\r\n";
  for (const std::string& component : components) text += component + "=$ProgramFolder\\" + component + "\r\n";
  return text;
}


// The inverse of MakeStaging: keys are relative paths with '/' separators, and folders appear as
// key + "/" with empty content.
TStagingFiles ReadTree(const fs::path& root) {
  TStagingFiles tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::u8string generic = entry.path().lexically_relative(root).generic_u8string();
    // The UTF-8 code units are copied byte for byte into a std::string.
    const std::string relative(generic.begin(), generic.end());
    if (entry.is_directory())
      tree[relative + "/"] = "";
    else
      tree[relative] = ReadFile(entry.path());
  }
  return tree;
}

// Writes up to index 244 (152 + 92), so size must exceed 244. Bytes below 512 stay zero, which
// ends "PE" with two zero bytes.
std::vector<uint8_t> FakeStub(size_t size) {
  std::vector<uint8_t> stub(size, 0);
  for (size_t i = 512; i < size; ++i) stub[i] = static_cast<uint8_t>(i * 7 + 3);
  stub[0] = 'M', stub[1] = 'Z';
  stub[0x3C] = 128;
  stub[128] = 'P', stub[129] = 'E';
  // The optional header follows the 4-byte signature and the 20-byte file header, so it starts at
  // 152.
  const size_t optional = 128 + 4 + 20;
  stub[optional] = 0x0B, stub[optional + 1] = 0x01;  // PE32
  // Offset 92 of a PE32 optional header holds the number of data directories.
  stub[optional + 92] = 16;                          // data directories
  return stub;
}

// The lookup returns nullopt for names missing from the map. It holds environment by reference, so
// it is valid only during RunSetuppack.
TToolResult RunTool(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment,
                    const fs::path& toolFolder) {
  std::ostringstream out, err;
  const TCommandContext context{out, err,
                                [&](const std::string& name) -> std::optional<std::string> {
                                  const auto found = environment.find(name);
                                  if (found == environment.end()) return std::nullopt;
                                  return found->second;
                                },
                                toolFolder, false};
  TToolResult result;
  result.Code = RunSetuppack(args, context);
  result.Out = out.str();
  result.Err = err.str();
  return result;
}

std::string Arg(const fs::path& path) { return PathText(path); }
