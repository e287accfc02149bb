#include "test_machine.h"

#include <algorithm>
#include <sstream>

#include "common/shell_folder_kinds.h"
#include "common/text.h"
#include "package/uninstaller.h"
#include "silent_progress.h"

namespace {

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

}  // namespace

std::string TProduct::SetupIni() const {
  return "[Setup]\r\nProductName=" + Name + "\r\nRegistryRoot=Software\\Maker\\" + Name +
         "\r\nDefaultFolder=Maker\\" + Name + "\r\nPersonalizeOwner=Owner\r\n" +
         (Architecture.empty() ? "" : "Architecture=" + Architecture + "\r\n") +
         "[Components]\r\nMain=$ProgramFolder\r\n"
         "[RegistrySettings]\r\nPaths\\Program=$ProgramFolder\r\n"
         "[GlobalRegistrySettings]\r\nHelp=$ProgramFolder\\" + Name + ".exe\r\n"
         "[Shortcuts]\r\nStartMenu=$ProgramFolder\\" + Name + ".exe, Maker\\" + Name + "\r\n" + Extra;
}

TPackageItem TProduct::Main() const {
  TPackageItem main = TPackageItem::Folder("Main", {});
  for (const std::string& file : Files) {
    TPackageItem* level = &main;
    size_t start = 0;
    for (size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', start)) {
      const std::string folder = file.substr(start, slash - start);
      auto it = std::find_if(level->Children.begin(), level->Children.end(),
                             [&](const TPackageItem& child) { return child.Name == folder; });
      if (it == level->Children.end()) {
        level->Children.push_back(TPackageItem::Folder(folder, {}));
        it = level->Children.end() - 1;
      }
      level = &*it;
      start = slash + 1;
    }
    if (start < file.size()) level->Children.push_back(TPackageItem::File(file.substr(start), Name + " " + Version));
  }
  return main;
}

TMachine::TMachine() {
  TFakeShell& shell = platform.ShellServices;
  platform.Files.AddFolder("C:\\Program Files\\Common Files");
  platform.Files.AddFolder("C:\\Users\\Tester\\Documents");
  platform.Files.AddFolder(std::string(kMachinePrograms) + "\\Startup");
  platform.Files.AddFolder("C:\\Setup");
  shell.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::ProgramFiles), "C:\\Program Files");
  shell.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::CommonFiles), "C:\\Program Files\\Common Files");
  shell.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::Documents), "C:\\Users\\Tester\\Documents");
  shell.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::Programs), kMachinePrograms);
  platform.Reg.SetString(RegistryRoot::LocalMachine,
                         "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other 1.0", "DisplayName",
                         "Other 1.0");
  platform.Reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Other", "Keep", "me");
}

std::unique_ptr<TSetupInstaller> TMachine::Start(const TProduct& product) {
  platform.Files.SetExecutablePath("C:\\Setup\\Setup.exe");
  platform.Reg.UseView(WindowsView::Own);
  platform.ShellServices.UseView(WindowsView::Own);
  std::vector<TPackageItem> items{product.Main(), TPackageItem::File("Setup.ini", product.SetupIni()),
                                  TPackageItem::File("Setup.lic", "Licence")};
  items.insert(items.end(), product.ExtraComponents.begin(), product.ExtraComponents.end());
  platform.Files.AddFile("C:\\Setup\\Setup.exe", SetupExecutable(BuildPackage(items, product.Version)));
  return std::make_unique<TSetupInstaller>(bundle);
}

void TMachine::Install(const TProduct& product, const std::string& folder,
                       const std::function<void(TSetupInstaller&)>& prepare) {
  std::unique_ptr<TSetupInstaller> started = Start(product);
  TSetupInstaller& setup = *started;
  setup.SetProgramFolder(folder);
  setup.SelectedShortcuts = setup_shortcut::kStartMenu;
  setup.OwnerName = "Ann";
  if (prepare) prepare(setup);
  TSilentProgress progress;
  setup.Install(progress);
}

bool TMachine::InstallEndedAt(uint64_t write, const TProduct& product, const std::string& folder) {
  struct TKilled {};
  const uint64_t base = platform.Files.Writes();
  TMemoryFileSystem::TContents files;
  TMemoryRegistry registry;
  platform.Files.BeforeWrite = [&](uint64_t number, const std::string&) {
    if (number - base != write) return;
    files = platform.Files.Save();
    registry = platform.Reg;
    throw TKilled{};
  };
  try {
    Install(product, folder);
  } catch (const TKilled&) {
    platform.Files.BeforeWrite = nullptr;
    platform.Files.Restore(files);
    platform.Reg = registry;
    return true;
  }
  platform.Files.BeforeWrite = nullptr;
  return false;
}

void TMachine::Uninstall(const std::string& uninstaller) {
  platform.Files.SetExecutablePath(uninstaller);
  platform.Reg.UseView(WindowsView::Own);
  platform.ShellServices.UseView(WindowsView::Own);
  TUninstaller engine(bundle);
  engine.RemoveAll();
  platform.Files.RemoveFile(uninstaller);
  for (const std::string& folder : engine.DeferredFolders) platform.Files.RemoveFolder(folder);
}

std::string TMachine::State(bool exact) {
  std::ostringstream state;
  for (std::string path : platform.Files.AllPaths()) {
    if (StartsWith(UpperCaseAscii(path), "C:\\SETUP\\")) continue;
    // A folder as the engine made it, with its backslash, or as a test did.
    while (EndsWith(path, "\\\\")) path.pop_back();
    state << path;
    if (exact || !StartsWith(UpperCaseAscii(FileName(path)), "UNINST")) state << " = " << platform.Files.Content(path);
    state << "\n";
  }
  std::istringstream registry(platform.Reg.Dump());
  for (std::string line; std::getline(registry, line);)
    if (exact || line.find("EstimatedSize") == std::string::npos) state << line << "\n";
  return state.str();
}
