// What an installation run takes for its own, and so what its uninstaller
// will remove: the version keys only when they are the product's, the keys
// it makes on the way, and no folder of Windows as a target at all.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/path.h"
#include "package/uninstaller.h"
#include "setup_fixture.h"
#include "silent_progress.h"
#include "setuplogic/messages.h"

namespace {

class RunOwnershipTest : public SetupFixture {
 protected:
  RunOwnershipTest() {
    SetupIni = "[Setup]\r\nProductName=Tool\r\nRegistryRoot=Software\\Maker\\Tool\r\nDefaultFolder=Maker\\Tool\r\n"
               "PersonalizeOwner=Owner\r\n[Components]\r\nMain=$ProgramFolder\r\nVst=$VstPluginFolder\r\n"
               "[RegistrySettings]\r\nPaths\\Program=$ProgramFolder\r\n";
    Components = {Component("Main"), Component("Vst")};
    platform.Files.AddFolder("C:\\Vst");
    platform.Reg.SetString(RegistryRoot::LocalMachine, "Software\\Vst", "VstPluginsPath", "C:\\Vst");
  }

  void InstallAndUninstall() {
    platform.Files.SetExecutablePath("C:\\Setup\\Setup.exe");
    Build();
    TSilentProgress progress;
    setup->Install(progress);
    platform.Files.SetExecutablePath("C:\\Program Files\\Maker\\Tool\\Uninst.exe");
    TUninstaller uninstaller(bundle);
    uninstaller.RemoveAll();
  }
};

// Another program's key of the same name (its "2.0", say) was there before:
// it keeps its values; what the run wrote into it is all that stays of it.
TEST_F(RunOwnershipTest, AVersionKeyOfSomethingElseIsLeftAlone) {
  platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\2.0", "Edition", "other");
  platform.Reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool\\2.0", "Theme", "dark");
  Version = "2.10";
  InstallAndUninstall();
  EXPECT_EQ(platform.Reg.StringValue(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\2.0", "Edition"), "other");
  EXPECT_EQ(platform.Reg.StringValue(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool\\2.0", "Theme"), "dark");
}

// A key that holds the record of this product's earlier installation, or
// the journal of its unfinished run, is the product's.
TEST_F(RunOwnershipTest, AVersionKeyWithThisProductsRecordGoesWithIt) {
  const std::pair<const char*, const char*> records[] = {{"VersionString", "2.00"},
                                                         {"Location", "C:\\Program Files\\Maker\\Tool\\"}};
  for (const auto& [value, text] : records) {
    SCOPED_TRACE(value);
    platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\2.0", value, text);
    platform.Reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool\\2.0", "Theme", "dark");
    InstallAndUninstall();
    EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\2.0"));
    EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool\\2.0"));
  }
}

// A plug-in folder the user chose, a custom folder, a written target:
// whatever leads a component into a drive root or Windows, the run stops
// before it writes anything.
TEST_F(RunOwnershipTest, NoComponentGoesIntoADriveRootOrWindows) {
  platform.ShellServices.SetSpecialFolder(0x24, "C:\\WinNT");  // CSIDL_WINDOWS
  for (const char* folder : {"C:\\", "c:\\winnt\\", "C:\\Program Files\\..\\WINNT"}) {
    SCOPED_TRACE(folder);
    Build();
    setup->VstPluginFolder = folder;
    const std::vector<std::string> filesBefore = platform.Files.AllPaths();
    const std::string registryBefore = platform.Reg.Dump();
    TSilentProgress progress;
    try {
      setup->Install(progress);
      FAIL() << "installed";
    } catch (const ESetupError& error) {
      // The folder as the target names it: a symbol's value loses its backslash.
      EXPECT_EQ(error.Message(), FormatMessageText(message::kSystemFolderTarget, ExcludeDelimiter(folder)));
    }
    EXPECT_EQ(platform.Files.AllPaths(), filesBefore);
    EXPECT_EQ(platform.Reg.Dump(), registryBefore);
  }
}

}  // namespace
