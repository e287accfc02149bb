// The plug-in hosts' folders as the registry and the shell give them, and
// which parts of the package hold VST 3 plug-ins.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "common/shell_folder_kinds.h"
#include "setup_fixture.h"

namespace {

// Every registry value these tests arrange lives under the local machine root.
constexpr RegistryRoot kHKLM = RegistryRoot::LocalMachine;

class PluginFolderTest : public SetupFixture {};

// With the fixture's shell reporting its usual common files folder, both plug-in folders are built
// on it: the Pro Tools one adds "Digidesign\DAE\Plug-Ins" and the VST 3 one adds "VST3".
TEST_F(PluginFolderTest, ProToolsAndVst3FoldersLieInCommonFiles) {
  Build();
  EXPECT_EQ(setup->DigiPluginFolder, "C:\\Program Files\\Common Files\\Digidesign\\DAE\\Plug-Ins");
  EXPECT_EQ(setup->Vst3PluginFolder, "C:\\Program Files\\Common Files\\VST3");
}

// Once the shell has no common files folder, the Pro Tools folder is built on the registry's
// CommonFilesDir value ("E:\Common") instead. The VST 3 folder has no such fallback and is left as
// the bare relative name "VST3".
TEST_F(PluginFolderTest, WithoutTheShellsCommonFilesOnlyProToolsFallsBack) {
  platform.ShellServices.RemoveSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::CommonFiles));
  platform.Reg.SetString(kHKLM, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir", "E:\\Common");
  Build();
  EXPECT_EQ(setup->DigiPluginFolder, "E:\\Common\\Digidesign\\DAE\\Plug-Ins");
  EXPECT_EQ(setup->Vst3PluginFolder, "VST3");
}

// Only a non-empty string VstPluginsPath under "Software\Vst" yields a folder. A missing key, a
// missing value, an empty string and an integer value all give "".
TEST_F(PluginFolderTest, TheVst2FolderIsWhatTheRegistryHolds) {
  struct {
    const char* Name;
    std::function<void(TMemoryRegistry&)> Arrange;
    const char* Expected;
  } cases[] = {
      {"no key", [](TMemoryRegistry&) {}, ""},
      {"registered",
       [](TMemoryRegistry& r) { r.SetString(kHKLM, "Software\\Vst", "VstPluginsPath", "D:\\Vst Plugins"); },
       "D:\\Vst Plugins"},
      {"no value", [](TMemoryRegistry& r) { r.AddKey(kHKLM, "Software\\Vst"); }, ""},
      {"empty value", [](TMemoryRegistry& r) { r.SetString(kHKLM, "Software\\Vst", "VstPluginsPath", ""); }, ""},
      {"value of another type",
       [](TMemoryRegistry& r) { r.SetInteger(kHKLM, "Software\\Vst", "VstPluginsPath", 1); }, ""},
  };
  Build();
  for (const auto& c : cases) {
    // Each case gets a registry of its own, so keys arranged for one case never reach the next.
    // Every other fake is shared with the fixture.
    TMemoryRegistry fresh;
    c.Arrange(fresh);
    // The fixture's services are reused with only the registry swapped, so the installer reads
    // each case's registry and nothing else.
    Platform services{platform.Files, fresh, platform.ShellServices, platform.Libs, platform.Boxes, platform.Sys};
    TSetupInstaller s(services);
    EXPECT_EQ(s.VstPluginFolder, c.Expected) << c.Name;
  }
}

// -- Photoshop --------------------------------------------------------------------

struct TPhotoshopKey {
  std::string Name;
  // nullopt means the version key exists but has no PluginPath sub-key, which differs from a
  // sub-key holding an empty string.
  std::optional<std::string> PluginPath;  // nullopt: no PluginPath sub-key
};

struct TPhotoshopCase {
  const char* Name;
  std::vector<TPhotoshopKey> Keys;  // in listing order
  const char* Expected;
};

// Lets gtest print a failing parameter by its case name.
std::ostream& operator<<(std::ostream& out, const TPhotoshopCase& c) { return out << c.Name; }

class PhotoshopTest : public SetupFixture, public testing::WithParamInterface<TPhotoshopCase> {
 protected:
  // The Photoshop page has to be switched on, since without it the registry is not read at all
  // (see WithoutThePhotoshopPageTheRegistryIsNotAsked).
  PhotoshopTest() { SetupIni = std::string(kMinimalIni) + "[Pages]\r\nPhotoshopPluginFolder=1\r\n"; }
};

// The key with the highest major number wins whatever its listing position: of 10.0, 11.0, 8.0 and
// 9.0 it is 11.0, giving "P11". Within one major number the first listed wins, so 12.0 beats 12.1.
// Names with no positive major number ("CS", "0.5") give "". If the newest major version has no
// PluginPath, the result is "" rather than an older version's path.
TEST_P(PhotoshopTest, TakesTheNewestMajorVersionsPluginPath) {
  std::vector<std::string> order;
  for (const TPhotoshopKey& key : GetParam().Keys) {
    const std::string path = "SOFTWARE\\Adobe\\Photoshop\\" + key.Name;
    platform.Reg.AddKey(kHKLM, path);
    if (key.PluginPath) platform.Reg.SetString(kHKLM, path + "\\PluginPath", "", *key.PluginPath);
    order.push_back(key.Name);
  }
  // Pins the order in which sub-keys are listed, so the first-listed rule within one major version
  // is actually exercised.
  platform.Reg.SetSubKeyOrder(kHKLM, "SOFTWARE\\Adobe\\Photoshop", order);
  EXPECT_EQ(Build().PhotoshopPluginFolder, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, PhotoshopTest,
    testing::Values(
        TPhotoshopCase{"HighestNumberNotLastListed",
                       {{"10.0", "P10"}, {"11.0", "P11"}, {"8.0", "P8"}, {"9.0", "P9"}},
                       "P11"},
        TPhotoshopCase{"FirstListedOfOneMajorVersion", {{"12.0", "P12.0"}, {"12.1", "P12.1"}}, "P12.0"},
        TPhotoshopCase{"NamesWithoutAMajorNumber", {{"CS", "Pcs"}, {"0.5", "P0.5"}}, ""},
        TPhotoshopCase{"NoFallbackToAnOlderVersion", {{"12.0", "P12"}, {"13.0", std::nullopt}}, ""},
        TPhotoshopCase{"WholeNumberName", {{"7", "P7"}, {"6.0", "P6"}}, "P7"},
        TPhotoshopCase{"NoVersions", {}, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A PluginPath default value that is an integer counts as no folder.
TEST_F(PluginFolderTest, APluginPathOfAnotherTypeIsNoFolder) {
  SetupIni = std::string(kMinimalIni) + "[Pages]\r\nPhotoshopPluginFolder=1\r\n";
  platform.Reg.SetInteger(kHKLM, "SOFTWARE\\Adobe\\Photoshop\\9.0\\PluginPath", "", 3);
  EXPECT_EQ(Build().PhotoshopPluginFolder, "");
}

TEST_F(PluginFolderTest, WithoutThePhotoshopPageTheRegistryIsNotAsked) {
  platform.Reg.SetString(kHKLM, "SOFTWARE\\Adobe\\Photoshop\\9.0\\PluginPath", "", "P9");
  Build();
  EXPECT_EQ(setup->PhotoshopPluginFolder, "");
  // Calling the finder directly while the page is off must leave the open count unchanged, which
  // proves it returns before opening any key.
  const int opened = platform.Reg.OpenCount();
  setup->FindPhotoshopPluginFolder();
  EXPECT_EQ(platform.Reg.OpenCount(), opened);
  EXPECT_EQ(setup->PhotoshopPluginFolder, "");
}

// -- VST 3 components -------------------------------------------------------------

struct TVst3Case {
  const char* Name;
  bool Bundle;
  std::string ComponentLines;
  std::string Items;  // "BundleInfo.ini" of a bundle
  std::vector<TPackageItem> Package;
  bool Expected;
  // Comma-separated names of the bundle items that carry a VST 3 component. It stays "" when none
  // do, and also when every item does.
  const char* ItemList;
};

std::ostream& operator<<(std::ostream& out, const TVst3Case& c) { return out << c.Name; }

class Vst3Test : public SetupFixture, public testing::WithParamInterface<TVst3Case> {};

TEST_P(Vst3Test, FindsTheItemsWithVst3Components) {
  const TVst3Case& c = GetParam();
  // The substr(9) skips kMinimalIni's leading "[Setup]\r\n" (7 characters plus CR LF), so the
  // bundle keys and the minimal keys end up in one Setup section.
  SetupIni = (c.Bundle ? "[Setup]\r\nIsBundle=1\r\nProductName=Suite\r\nBundleRegistryRoot=Software\\Maker\r\n" : "[Setup]\r\n") +
             std::string(kMinimalIni).substr(9) + "[Components]\r\n" + c.ComponentLines;
  // Only a bundle reads "BundleInfo.ini" for its items.
  if (c.Bundle) BundleInfo = c.Items;
  Components = c.Package;
  TSetupInstaller& s = Build();
  EXPECT_EQ(s.HasVst3Components, c.Expected);
  EXPECT_EQ(s.Vst3ItemList, c.ItemList);
}

// Every bundle item gets a "Program" and a "VST3" component. A package component is named after
// the item and the key, for example "A VST3".
const std::string kPerItem = "$BundleItem Program=$ProgramFolder\r\n$BundleItem VST3=$Vst3PluginFolder\r\n";
const std::string kThreeItems = "A=1.0\r\nB=1.0\r\nC=1.0\r\n";

// A per-item VST3 component counts only when it is non-empty, and only in a bundle. A bundle
// without items has none. A plain setup counts a component whose line holds "$Vst3ProgramFolder",
// but the mark is matched with case, so "$VST3PluginFolder" does not count.
INSTANTIATE_TEST_SUITE_P(
    Components, Vst3Test,
    testing::Values(
        TVst3Case{"FirstAndThirdOfThree",
                  true,
                  kPerItem,
                  kThreeItems,
                  {Component("A VST3"), Component("B Program"), Component("C VST3")},
                  true,
                  "A, C"},
        TVst3Case{"AllThree",
                  true,
                  kPerItem,
                  kThreeItems,
                  {Component("A VST3"), Component("B VST3"), Component("C VST3")},
                  true,
                  ""},
        TVst3Case{"NoneOfThree", true, kPerItem, kThreeItems, {Component("A Program")}, false, ""},
        TVst3Case{"AnEmptyComponentDoesNotCount",
                  true,
                  kPerItem,
                  kThreeItems,
                  {Component("A VST3"), Component("B VST3", "")},
                  true,
                  "A"},
        TVst3Case{"BundleWithoutItems", true, kPerItem, "", {Component("A VST3")}, false, ""},
        TVst3Case{"PlainSetup", false, "Plugin=$Vst3ProgramFolder\\Plug\r\n", "", {Component("Plugin")}, true, ""},
        TVst3Case{"PlainSetupWithAPerItemComponentOnly", false, kPerItem, "", {Component("A VST3")}, false, ""},
        TVst3Case{"TheMarkIsCaseSensitive", false, "Plugin=$VST3PluginFolder\r\n", "", {Component("Plugin")}, false,
                  ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A final ".dll" extension, in any case, becomes ".vst3". Other extensions, extensionless names
// and ".dll" inside a folder name are left as they are. A path under a folder whose name ends in
// ".vst3" (any case) is not touched, while ".vst3x" is not such a folder.
TEST(RenameVst3FileTest, GivesDllsTheVst3Extension) {
  const struct {
    const char* Path;
    const char* Expected;
  } cases[] = {
      {"C:\\Program Files\\Common Files\\VST3\\Foo.DLL", "C:\\Program Files\\Common Files\\VST3\\Foo.vst3"},
      {"C:\\VST3\\Foo.dll", "C:\\VST3\\Foo.vst3"},
      {"C:\\VST3\\Foo.dll.bak", "C:\\VST3\\Foo.dll.bak"},
      {"C:\\VST3\\Foo.vst3", "C:\\VST3\\Foo.vst3"},
      {"C:\\VST3\\Foo", "C:\\VST3\\Foo"},
      {"C:\\Plug.dll\\Foo", "C:\\Plug.dll\\Foo"},
      {"C:\\VST3\\.dll", "C:\\VST3\\.vst3"},
      // Inside a bundle folder nothing is renamed: its binary, its resources.
      {"C:\\VST3\\Synth.vst3\\Contents\\x86_64-win\\Synth.vst3",
       "C:\\VST3\\Synth.vst3\\Contents\\x86_64-win\\Synth.vst3"},
      {"C:\\VST3\\Synth.VST3\\Contents\\Resources\\Helper.dll",
       "C:\\VST3\\Synth.VST3\\Contents\\Resources\\Helper.dll"},
      {"C:\\VST3\\Synth.vst3x\\Helper.dll", "C:\\VST3\\Synth.vst3x\\Helper.vst3"},
  };
  for (const auto& c : cases) {
    std::string path = c.Path;
    TSetupInstaller::RenameVst3File(path);
    EXPECT_EQ(path, c.Expected) << c.Path;
  }
}

}  // namespace
