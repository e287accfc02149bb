// scaling_bench [--rounds N] SCRATCH [files|folders|bundle]...
//
// Runs under Wine (or Windows), as a setup program beside the "Setup.dat"
// it writes itself. It measures the whole installation run (journal, files,
// folders, records, the uninstaller copy) of three shapes of product at two
// sizes each, so that the costs can be seen to grow in step with the work:
//   - a component of N folders of one file each,
//   - a component of N files in one folder,
//   - a bundle of N items of one file each,
// for N = 2,000 and 20,000, each against the same files and folders written
// with plain Windows calls in the same rounds. Under Wine the plain calls
// themselves grow faster than the work (a name that does not exist yet is
// looked for in its whole folder, without regard to case), so the figure
// that shows the setup's own cost is its share: its time over the plain
// calls' time. It prints the times side by side, the shares, the ratio of
// the large to the small setup run, and of the folders to the files (the
// same files, each in a folder of its own). Nothing passes or fails on time.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/path.h"
#include "package/package_writer.h"
#include "host/host_file_stream.h"
#include "win32/win32_platform.h"
#include "setuplogic/setup_installer.h"
#include "support/bench_command_line.h"
#include "support/interleaved_rounds.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoot = "Software\\Setup Scaling Bench";
constexpr const char* kItemsRoot = "Software\\Setup Scaling Bench Items";

enum class Shape { Folders, Files, Bundle };

class TSilentProgress : public IInstallProgress {
 public:
  void SetProgress(int) override {}
  void SetCopyProgress(double) override {}
  void KeepResponsive() override {}
  void SetStatusText(const std::string&) override {}
};

std::string Numbered(const char* prefix, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%05d", prefix, i);
  return name;
}

const char* ShapeName(Shape shape) {
  switch (shape) {
    case Shape::Folders:
      return "one-file folders";
    case Shape::Files:
      return "files in one folder";
    case Shape::Bundle:
      return "bundle items";
  }
  return "";
}

// The package of a shape: small files (a hundred bytes), so that the
// figures show the cost of each file, folder and item rather than of bytes.
std::vector<TPackageItem> Product(Shape shape, int count) {
  const std::string body(100, 'x');
  std::string ini = "[Setup]\r\nProductName=Scaling Bench\r\nRegistryRoot=" + std::string(kRoot) +
                    "\r\nDefaultFolder=Setup Scaling Bench\r\n";
  std::vector<TPackageItem> items;
  if (shape == Shape::Bundle) {
    ini += "IsBundle=1\r\nBundleRegistryRoot=" + std::string(kItemsRoot) +
           "\r\n[Components]\r\n$BundleItem=$ProgramFolder\\$BundleItem\r\n";
    std::string bundleInfo;
    for (int i = 0; i < count; ++i) {
      const std::string name = Numbered("Item", i);
      bundleInfo += name + "=1.0\r\n";
      items.push_back(TPackageItem::Folder(name, {TPackageItem::File("a.dat", body)}));
    }
    items.push_back(TPackageItem::File("BundleInfo.ini", bundleInfo));
  } else {
    ini += "[Components]\r\nMain=$ProgramFolder\r\n";
    TPackageItem main = TPackageItem::Folder("Main");
    for (int i = 0; i < count; ++i) {
      if (shape == Shape::Folders)
        main.Children.push_back(TPackageItem::Folder(Numbered("Folder", i), {TPackageItem::File("a.dat", body)}));
      else
        main.Children.push_back(TPackageItem::File(Numbered("File", i) + ".dat", body));
    }
    items.push_back(std::move(main));
  }
  items.push_back(TPackageItem::File("Setup.ini", ini));
  items.push_back(TPackageItem::File("Setup.lic", "Licence"));
  return items;
}

void WriteSetupData(Platform& platform, Shape shape, int count) {
  TPackageOptions options;
  options.Version.ParseVersion("1.00");
  options.Stamp = 45413.5;
  options.Jobs = 2;
  THostFileStream out(fs::path(ApplicationFolder(platform.Files)) / "Setup.dat", THostFileStream::Mode::Create);
  WritePackage(out, Product(shape, count), options);
  out.Close();
}

void RemoveInstallation(Platform& platform, const fs::path& destination) {
  std::error_code ignored;
  fs::remove_all(destination, ignored);
  for (RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
    platform.Reg.DeleteKey(root, std::string("\\") + kRoot);
    platform.Reg.DeleteKey(root, std::string("\\") + kItemsRoot);
  }
  platform.Reg.DeleteKey(RegistryRoot::LocalMachine,
                         "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Scaling Bench 1.00");
  platform.Reg.DeleteKey(RegistryRoot::LocalMachine,
                         "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Scaling Bench");
}

// What the file system alone costs for the same shape: the files written
// with plain Windows calls, no journal, record or registry. Under Wine a new
// name costs a scan of its folder (names are looked up without regard to
// case), so this grows faster than the count of files too; the setup's own
// cost is what it adds to this.
void WriteWithPlainCalls(const fs::path& destination, Shape shape, int count) {
  const std::string body(100, 'x');
  CreateDirectoryA(destination.string().c_str(), nullptr);
  for (int i = 0; i < count; ++i) {
    fs::path file;
    if (shape == Shape::Files) {
      file = destination / (Numbered("File", i) + ".dat");
    } else {
      const fs::path folder = destination / Numbered(shape == Shape::Bundle ? "Item" : "Folder", i);
      CreateDirectoryA(folder.string().c_str(), nullptr);
      file = folder / "a.dat";
    }
    HANDLE handle = CreateFileA(file.string().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw Exception("Cannot create " + file.string());
    DWORD written = 0;
    WriteFile(handle, body.data(), static_cast<DWORD>(body.size()), &written, nullptr);
    CloseHandle(handle);
  }
}

struct TShapeTimes {
  double Plain = 0;
  double Setup = 0;
};

// The best times of the plain writes and of the installation run of one
// shape and size, in interleaved rounds.
TShapeTimes TimesOf(Platform& platform, const fs::path& scratch, Shape shape, int count, int rounds) {
  WriteSetupData(platform, shape, count);
  const fs::path destination = scratch / "installed";
  std::unique_ptr<TSetupInstaller> setup;
  const TContender plain{"plain calls", [&] { RemoveInstallation(platform, destination); },
                         [&] { WriteWithPlainCalls(destination, shape, count); },
                         [&] { RemoveInstallation(platform, destination); }};
  const TContender run{ShapeName(shape),
                       [&] {
                         RemoveInstallation(platform, destination);
                         setup = std::make_unique<TSetupInstaller>(platform);
                         setup->SetProgramFolder(destination.string());
                       },
                       [&] {
                         TSilentProgress progress;
                         setup->Install(progress);
                       },
                       [&] {
                         setup.reset();
                         RemoveInstallation(platform, destination);
                       }};
  const std::vector<double> best = BestTimesOfInterleavedRounds({plain, run}, rounds);
  return {best[0], best[1]};
}

void PrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintLine(const char* format, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  std::cout << line << std::flush;
}

int Run(const fs::path& scratch, int rounds, const std::vector<Shape>& shapes) {
  TWin32Platform win32;
  Platform platform = win32.Bundle();
  constexpr int kSmall = 2000, kLarge = 20000;
  fs::create_directories(scratch);
  PrintLine(
      "Installation runs by the shape of the product, against the same files written with plain calls\n"
      "(seconds, best of %d rounds; the setup's share is its time over the plain calls' time)\n"
      "  shape                   plain %5d   setup %5d   share   plain %5d   setup %5d   share   setup %dx\n",
      rounds, kSmall, kSmall, kLarge, kLarge, kLarge / kSmall);
  TShapeTimes largeFiles, largeFolders;
  for (Shape shape : shapes) {
    const TShapeTimes small = TimesOf(platform, scratch, shape, kSmall, rounds);
    const TShapeTimes large = TimesOf(platform, scratch, shape, kLarge, rounds);
    if (shape == Shape::Files) largeFiles = large;
    if (shape == Shape::Folders) largeFolders = large;
    PrintLine("  %-22s %9.2f %11.2f %7.2fx %9.2f %11.2f %7.2fx %8.1fx\n", ShapeName(shape), small.Plain, small.Setup,
              small.Setup / small.Plain, large.Plain, large.Setup, large.Setup / large.Plain, large.Setup / small.Setup);
  }
  PrintLine("Goal: the share at %d within 1.1x of the share at %d (the setup's own cost grows in step with the work)\n",
            kLarge, kSmall);
  if (largeFiles.Setup > 0 && largeFolders.Setup > 0)
    PrintLine("Goal: %d one-file folders within 1.5x of %d files in one folder: now %.2fx (plain calls: %.2fx)\n",
              kLarge, kLarge, largeFolders.Setup / largeFiles.Setup, largeFolders.Plain / largeFiles.Plain);
  fs::remove(fs::path(ApplicationFolder(platform.Files)) / "Setup.dat");
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchCommandLine line = ParseBenchCommandLine(argc, argv, 1);
  std::vector<Shape> shapes;
  bool known = !line.Operands.empty();
  for (size_t i = 1; i < line.Operands.size(); ++i) {
    const std::string name = line.Operands[i].string();
    if (name == "files") shapes.push_back(Shape::Files);
    else if (name == "folders") shapes.push_back(Shape::Folders);
    else if (name == "bundle") shapes.push_back(Shape::Bundle);
    else known = false;
  }
  if (!known) {
    std::cerr << "Usage: scaling_bench [--rounds N] SCRATCH [files|folders|bundle]...\n"
                 "  (writes Setup.dat beside itself; all three shapes when none is named)\n";
    return 2;
  }
  if (shapes.empty()) shapes = {Shape::Files, Shape::Folders, Shape::Bundle};
  return RunBenchmark("scaling_bench", [&] {
    return Run(fs::absolute(line.Operands[0]).make_preferred(), line.Rounds, shapes);
  });
}
