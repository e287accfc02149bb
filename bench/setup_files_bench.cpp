// setup_files_bench WORK SETUPPACK
//
// The setup files that once took minutes and gigabytes: the side picture of a
// progressive JPEG followed by 50,000 empty scans, decoded natively as the
// setup decodes it and checked by `setuppack check`, and a 52 MB Setup.ini
// of 1.8 million settings lines, whose check is measured for its time and
// its largest resident set. The figures are printed; nothing passes or fails
// on them.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/stream.h"
#include "setuplogic/jpeg_decoder.h"
#include "support/bench_command_line.h"
#include "support/c_file.h"
#include "support/large_setup_ini.h"
#include "support/side_picture.h"
#include "support/throughput_report.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

// The picture users met: 594 KB, most of it the empty scans.
constexpr int kEmptyScans = 50000;
constexpr int kFloodWidth = 3000;
constexpr int kFloodHeight = 3600;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  TCFile file(path, "wb");
  file.WriteAll(bytes.data(), bytes.size());
  file.Close();
}

// A staging folder with the folder Main and the support files given.
fs::path MakeStaging(const fs::path& root, const std::string& setupJpg) {
  fs::remove_all(root);
  fs::create_directories(root / "Main");
  WriteFile(root / "Main" / "Tool.exe", "MZ");
  WriteFile(root / "Setup.ini",
            "[Setup]\r\nProductName=Tool\r\nProductVersion=1.00\r\nRegistryRoot=Software\\Maker\\Tool\r\n"
            "DefaultFolder=Maker\\Tool %d\r\n[Components]\r\nMain=$ProgramFolder\r\n");
  WriteFile(root / "Setup.lic", "Licence\r\n");
  WriteFile(root / "Setup.jpg", setupJpg);
  return root;
}

struct TChildRun {
  int ExitCode = -1;
  double Seconds = 0;
  uint64_t MaxResidentBytes = 0;  // as /usr/bin/time -v reports it
  std::vector<std::string> Output;
};

// Runs the program with its standard output and error in log, and measures
// it as /usr/bin/time does: wall time and the child's rusage.
TChildRun Run(const std::vector<std::string>& args, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  TChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("lost " + args[0]);
  run.Seconds = SecondsSince(start);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.MaxResidentBytes = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
  std::ifstream output(log);
  for (std::string line; std::getline(output, line);) run.Output.push_back(line);
  return run;
}

std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + 500000) / 1000000) + " MB"; }

void PrintRun(const TChildRun& run) {
  std::cout << "  exit code " << run.ExitCode << ", " << run.Seconds << " s, maximum resident set "
            << Megabytes(run.MaxResidentBytes) << "\n";
  for (const std::string& line : run.Output)
    if (line.find("Setup.jpg") != std::string::npos) std::cout << "  | " << line << "\n";
  if (!run.Output.empty()) std::cout << "  | " << run.Output.back() << "\n";
}

void ScanFloodBench(const fs::path& work, const std::string& setuppack) {
  const std::string jpeg = ScanFloodJpeg(kFloodWidth, kFloodHeight, kEmptyScans);
  std::cout << "Side picture: a " << kFloodWidth << " x " << kFloodHeight << " progressive JPEG and "
            << Grouped(kEmptyScans) << " empty scans, " << Grouped(jpeg.size()) << " bytes" << std::endl;

  TMemoryStream stream(std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
  const auto start = std::chrono::steady_clock::now();
  std::string outcome = "decoded";
  try {
    DecodeJpeg(stream);
  } catch (const Exception& e) {
    outcome = e.Message();
  }
  std::cout << "  DecodeJpeg natively: " << SecondsSince(start) << " s (" << outcome << ")" << std::endl;

  const fs::path staging = MakeStaging(work / "scan-flood", jpeg);
  std::cout << "  setuppack check:\n";
  PrintRun(Run({setuppack, "check", staging.string()}, work / "scan-flood.log"));
}

void LargeIniBench(const fs::path& work, const std::string& setuppack) {
  const fs::path staging = MakeStaging(work / "large-ini", SidePictureJpeg());
  const TLargeSetupIni ini = WriteLargeSetupIni(staging / "Setup.ini");
  std::cout << "\nSetup.ini of " << Grouped(ini.Lines) << " lines, " << Grouped(ini.Bytes) << " bytes\n";
  for (const char* command : {"check", "build"}) {
    std::vector<std::string> args = {setuppack, command, staging.string()};
    if (std::string(command) == "build")
      args.insert(args.end(), {"-o", (work / "large-ini.dat").string(), "--data", "--stamp", "2024-01-01T00:00"});
    std::cout << "  setuppack " << command << ":\n";
    const TChildRun run = Run(args, work / (std::string("large-ini-") + command + ".log"));
    PrintRun(run);
    std::cout << "  resident set / Setup.ini: " << static_cast<double>(run.MaxResidentBytes) / ini.Bytes << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmark("setup_files_bench", [&] {
    const TBenchCommandLine line = ParseBenchCommandLine(argc, argv, 1);
    if (line.Operands.size() != 2) {
      std::cerr << "Usage: setup_files_bench WORK SETUPPACK\n";
      return 2;
    }
    const fs::path work = line.Operands[0];
    fs::create_directories(work);
    const std::string setuppack = fs::absolute(line.Operands[1]).string();
    ScanFloodBench(work, setuppack);
    LargeIniBench(work, setuppack);
    return 0;
  });
}
