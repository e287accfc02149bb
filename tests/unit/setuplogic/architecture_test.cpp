// A setup as every 64-bit Windows runs it: a 32-bit program under WOW64,
// which sees "Program Files (x86)" and the registry's 32-bit view unless it
// asks for the native ones. An x86 setup keeps to what it sees; an x64 setup
// finds, writes and removes everything on the native side.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/shell_folder_kinds.h"
#include "package/uninstall_items.h"
#include "package/uninstall_record.h"
#include "test_machine.h"

namespace {

constexpr const char* kOwnProgramFiles = "C:\\Program Files (x86)";
constexpr const char* kNativeProgramFiles = "C:\\Program Files";

const TProduct kTool{"Tool", "2.00", {"Tool.exe", "Docs/Manual.txt"}, "[Pages]\r\nPhotoshopPluginFolder=1\r\n"};

TProduct ToolFor(const std::string& architecture) {
  TProduct tool = kTool;
  tool.Architecture = architecture;
  return tool;
}

// A 64-bit Windows with a 64-bit and a 32-bit VST 2 host and Photoshop of
// both kinds, each registered in its own view.
void MakeWow64(TMachine& machine) {
  TMemoryRegistry& registry = machine.platform.Reg;
  registry.ActAsWow64();
  machine.platform.Sys.SetWindows64Bit(true);
  TFakeShell& shell = machine.platform.ShellServices;
  const int programFiles = SpecialFolderCsidl(SpecialFolderKind::ProgramFiles);
  const int commonFiles = SpecialFolderCsidl(SpecialFolderKind::CommonFiles);
  shell.SetSpecialFolder(programFiles, kOwnProgramFiles);
  shell.SetSpecialFolder(commonFiles, std::string(kOwnProgramFiles) + "\\Common Files");
  shell.SetNativeFolder(programFiles, kNativeProgramFiles);
  shell.SetNativeFolder(commonFiles, std::string(kNativeProgramFiles) + "\\Common Files");
  machine.platform.Files.AddFolder(std::string(kOwnProgramFiles) + "\\Common Files");
  // Keys as a 64-bit regedit shows them: the 32-bit view's below Wow6432Node.
  registry.SetString(RegistryRoot::LocalMachine, "Software\\VST", "VstPluginsPath", "C:\\VstPlugins64");
  registry.SetString(RegistryRoot::LocalMachine, "Software\\Wow6432Node\\VST", "VstPluginsPath", "C:\\VstPlugins32");
  registry.SetString(RegistryRoot::LocalMachine, "Software\\Adobe\\Photoshop\\25.0\\PluginPath", "",
                     "C:\\Photoshop 2024\\Plug-ins");
  registry.SetString(RegistryRoot::LocalMachine, "Software\\Wow6432Node\\Adobe\\Photoshop\\12.0\\PluginPath", "",
                     "C:\\Photoshop CS5\\Plug-ins");
  registry.SetString(RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                     kNativeProgramFiles);
  // Windows' list of programs is in both views.
  registry.AddKey(RegistryRoot::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
}

class Wow64Machine : public testing::Test {
 protected:
  Wow64Machine() { MakeWow64(machine); }

 public:
  // The folders the setup proposes, read as the wizard reads them.
  struct TProposal {
    std::string ProgramFolder, Vst2, Vst3, Digi, Photoshop;
    bool operator==(const TProposal&) const = default;
  };
  TProposal Proposed(const TProduct& product) {
    const std::unique_ptr<TSetupInstaller> setup = machine.Start(product);
    return {setup->ProgramFolder, setup->VstPluginFolder, setup->Vst3PluginFolder, setup->DigiPluginFolder,
            setup->PhotoshopPluginFolder};
  }

  TMachine machine;
};

void PrintTo(const Wow64Machine::TProposal& p, std::ostream* os) {
  *os << p.ProgramFolder << " | " << p.Vst2 << " | " << p.Vst3 << " | " << p.Digi << " | " << p.Photoshop;
}

TEST_F(Wow64Machine, EachArchitectureProposesTheFoldersOfItsOwnSide) {
  struct TCase {
    const char* Architecture;
    TProposal Expected;
  };
  const TCase cases[] = {
      {"",
       {"C:\\Program Files (x86)\\Maker\\Tool", "C:\\VstPlugins32", "C:\\Program Files (x86)\\Common Files\\VST3",
        "C:\\Program Files (x86)\\Common Files\\Digidesign\\DAE\\Plug-Ins", "C:\\Photoshop CS5\\Plug-ins"}},
      {"x86",
       {"C:\\Program Files (x86)\\Maker\\Tool", "C:\\VstPlugins32", "C:\\Program Files (x86)\\Common Files\\VST3",
        "C:\\Program Files (x86)\\Common Files\\Digidesign\\DAE\\Plug-Ins", "C:\\Photoshop CS5\\Plug-ins"}},
      {"x64",
       {"C:\\Program Files\\Maker\\Tool", "C:\\VstPlugins64", "C:\\Program Files\\Common Files\\VST3",
        "C:\\Program Files\\Common Files\\Digidesign\\DAE\\Plug-Ins", "C:\\Photoshop 2024\\Plug-ins"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Architecture);
    EXPECT_EQ(Proposed(ToolFor(c.Architecture)), c.Expected);
    // A 64-bit library is called through the 64-bit helper in x64 alone.
    EXPECT_EQ(machine.Start(ToolFor(c.Architecture))->LibraryCalls.Native64, std::string(c.Architecture) == "x64");
  }
}

TEST_F(Wow64Machine, TheNativeProgramFilesComesFromTheRegistrysNativeViewWhenTheEnvironmentLacksIt) {
  machine.platform.ShellServices.RemoveNativeFolder(SpecialFolderCsidl(SpecialFolderKind::ProgramFiles));
  machine.platform.Reg.SetString(RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                 "ProgramFilesDir", "D:\\Programs64");
  machine.platform.Reg.SetString(RegistryRoot::LocalMachine,
                                 "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                                 "D:\\Programs32");
  EXPECT_EQ(Proposed(ToolFor("x64")).ProgramFolder, "D:\\Programs64\\Maker\\Tool");
}

TEST_F(Wow64Machine, AnX64SetupOnA32BitWindowsRefusesBeforeItLooksAtTheMachine) {
  machine.platform.Sys.SetWindows64Bit(false);
  const int opened = machine.platform.Reg.OpenCount();
  const std::string before = machine.State(true);
  try {
    Proposed(ToolFor("x64"));
    FAIL() << "no refusal";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Tool requires a 64-bit version of Windows.");
  }
  EXPECT_EQ(machine.platform.Reg.OpenCount(), opened);
  EXPECT_EQ(machine.State(true), before);
}

// Everything the installation writes below HKLM lies on the setup's side,
// and its uninstaller, a new process in its own view again, removes it there.
TEST_F(Wow64Machine, EachArchitectureWritesItsKeysOnItsSideAndItsUninstallerRemovesThemThere) {
  struct TCase {
    const char* Architecture;
    const char* Folder;
    const char* Software;  // where HKLM\Software of the setup lies, as the native view names it
    const char* OtherSide;
  };
  const TCase cases[] = {
      {"x86", "C:\\Program Files (x86)\\Maker\\Tool", "Software\\Wow6432Node", "Software"},
      {"x64", "C:\\Program Files\\Maker\\Tool", "Software", "Software\\Wow6432Node"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Architecture);
    const std::string before = machine.State(true);
    machine.Install(ToolFor(c.Architecture), c.Folder);
    const TMemoryRegistry& registry = machine.platform.Reg;
    const std::string entry = std::string("\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool 2.00");
    EXPECT_TRUE(registry.KeyExists(RegistryRoot::LocalMachine, c.Software + entry));
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, c.OtherSide + entry));
    EXPECT_EQ(registry.StringValue(RegistryRoot::LocalMachine, std::string(c.Software) + "\\Maker\\Tool\\2.0", "Help"),
              std::string(c.Folder) + "\\Tool.exe");
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, std::string(c.OtherSide) + "\\Maker\\Tool"));
    // HKCU is one for both.
    EXPECT_TRUE(registry.KeyExists(RegistryRoot::CurrentUser, "Software\\Maker\\Tool"));

    const std::string uninstaller = std::string(c.Folder) + "\\Uninst.exe";
    machine.platform.Files.SetExecutablePath(uninstaller);
    const std::vector<std::string> items = ReadUninstallRecord(*OpenUninstallRecord(machine.platform.Files)).Items;
    EXPECT_EQ(!items.empty() && items.front() == kNativeViewItem, std::string(c.Architecture) == "x64");

    machine.Uninstall(uninstaller);
    EXPECT_EQ(machine.State(true), before);
  }
}

}  // namespace

// An x64 run ended at any write leaves its journal, whose keys lie in the
// 64-bit view: the next run into that folder undoes them there, an x64 run
// or the product's x86 setup alike, and what that run installs its
// uninstaller removes.
TEST_F(Wow64Machine, AnX64RunEndedMidwayIsUndoneInItsViewByTheNextRunOfEitherArchitecture) {
  const std::string empty = machine.State(true);
  const std::string folder = "C:\\Program Files\\Maker\\Tool";
  const uint64_t base = machine.platform.Files.Writes();
  machine.Install(ToolFor("x64"), folder);
  const uint64_t writes = machine.platform.Files.Writes() - base;
  machine.Uninstall(folder + "\\Uninst.exe");
  ASSERT_EQ(machine.State(true), empty);

  for (uint64_t killed = 1; killed <= writes; ++killed) {
    for (const char* next : {"x64", "x86"}) {
      SCOPED_TRACE(std::string("ended at write ") + std::to_string(killed) + ", then " + next);
      TMachine copy;
      MakeWow64(copy);
      EXPECT_TRUE(copy.InstallEndedAt(killed, ToolFor("x64"), folder));

      // Into the same folder, where the journal lies.
      const std::string nextFolder = folder;
      copy.Install(ToolFor(next), nextFolder);
      copy.Uninstall(nextFolder + "\\Uninst.exe");
      EXPECT_EQ(copy.State(true), empty);
    }
  }
}

TEST_F(Wow64Machine, TheClapAndAaxFoldersAreThoseOfTheSetupsSide) {
  for (const char* architecture : {"x86", "x64"}) {
    SCOPED_TRACE(architecture);
    const std::string common = std::string(architecture) == "x64" ? "C:\\Program Files\\Common Files"
                                                                  : "C:\\Program Files (x86)\\Common Files";
    const std::unique_ptr<TSetupInstaller> setup = machine.Start(ToolFor(architecture));
    EXPECT_EQ(setup->ExpandPath("$ClapPluginFolder\\Synth.clap", nullptr), common + "\\CLAP\\Synth.clap");
    EXPECT_EQ(setup->ExpandPath("$AaxPluginFolder\\Synth.aaxplugin", nullptr),
              common + "\\Avid\\Audio\\Plug-Ins\\Synth.aaxplugin");
  }
}
