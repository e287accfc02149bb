// The installation run on the memory platform, with the real engine: what it
// writes where, in which order, and what the uninstall record it leaves
// takes away again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "common/date_time.h"
#include "common/errors.h"
#include "common/shell_folder_kinds.h"
#include "common/text.h"
#include "package/uninstaller.h"
#include "setup_fixture.h"
#include "setuplogic/copy_progress.h"

namespace {

// Ends in a backslash so paths below it are built by plain concatenation; Prepare sets the folder
// without one, yet the Location and InstallLocation values come back in exactly this form.
constexpr const char* kProgramFolder = "C:\\Program Files\\Maker\\Tool\\";
constexpr const char* kPrograms = "C:\\Users\\Tester\\Start Menu\\Programs";
constexpr const char* kDesktop = "C:\\Users\\Tester\\Desktop";
constexpr const char* kVstFolder = "C:\\VstPlugins";
constexpr const char* kVst3Folder = "C:\\Program Files\\Common Files\\VST3";
// The product's key below either root: RegistryRoot from kIni, then the major version with .0, so
// Version 2.10 gives 2.0; the bundle test shows 1.23 giving 1.0 the same way.
constexpr const char* kProductKey = "\\Software\\Maker\\Tool\\2.0";
// The list of programs names this product's entry by ProductName and the full Version, Tool 2.10,
// while the bundle test finds its entry under the bare name Suite.
constexpr const char* kUninstallKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool 2.10";

// The progress sink: every call as one event, "P25" or "S Copying files...",
// with a look at the world as each call comes.
class TRecordingProgress : public IInstallProgress {
 public:
  // Milestones become events such as P25, so a whole run compares as one vector of strings.
  void SetProgress(int percent) override { Add("P" + std::to_string(percent)); }
  // Recorded apart from the events: the tests of small products see the
  // milestones only.
  void SetCopyProgress(double percent) override {
    // Copy percents are fractional and come many times per mebibyte; they stay out of Events so
    // the exact-sequence checks see only milestones and status texts.
    Copy.push_back(percent);
    if (OnCopy) OnCopy(percent);
  }
  // Only counted; CopyProgressTest asks for at least one call per 64 KiB block written.
  void KeepResponsive() override { ++KeptResponsive; }
  void SetStatusText(const std::string& text) override { Add("S " + text); }

  // Every milestone and status text, in the order the run reported them.
  std::vector<std::string> Events;
  // Runs right after the event is stored, while the run is still inside its progress call, so a
  // test can look at files and registry at that very moment.
  std::function<void(const std::string&)> OnEvent;
  std::vector<double> Copy;
  // The same hook for copy reports, given the percent.
  std::function<void(double)> OnCopy;
  int KeptResponsive = 0;

 private:
  void Add(const std::string& event) {
    Events.push_back(event);
    if (OnEvent) OnEvent(event);
  }
};

// Keeps the milestone events alone; status texts start with S. Every event Add stores is at least
// one character long, so event[0] is always there.
std::vector<std::string> ProgressValues(const std::vector<std::string>& events) {
  std::vector<std::string> values;
  for (const std::string& event : events)
    if (event[0] == 'P') values.push_back(event);
  return values;
}

// A product with a program, plug-ins for VST 2 and VST 3 and a help file, the
// settings a vendor gives them, and a machine where the VST 2 folder is known.
class InstallationRunTest : public SetupFixture {
 protected:
  InstallationRunTest() {
    // Set so the product key becomes 2.0 while the uninstall entry keeps the full 2.10.
    Version = "2.10";
    // Four components named as in kIni's [Components]; Vst3 carries a .dll beside a .dll.txt so
    // the rename test can show that only a final .dll changes.
    Components = {
        TPackageItem::Folder("Main", {TPackageItem::File("Tool.exe", "program"),
                                      TPackageItem::File("Help.chm", "help"),
                                      TPackageItem::Folder("Docs", {TPackageItem::File("Readme.txt", "read me")})}),
        TPackageItem::Folder("Vst", {TPackageItem::File("Tool.dll", "vst 2 plug-in")}),
        TPackageItem::Folder("Vst3", {TPackageItem::File("Tool.dll", "vst 3 plug-in"),
                                      TPackageItem::File("Tool.dll.txt", "notes")}),
        TPackageItem::Folder("Presets", {TPackageItem::File("Factory.fxp", "preset")}),
    };
    SetupIni = std::string(kIni);
    // The VST 2 folder the run proposes comes from this value: the Vst component's Tool.dll lands
    // in C:\VstPlugins.
    platform.Reg.SetString(RegistryRoot::LocalMachine, "Software\\Vst", "VstPluginsPath", kVstFolder);
    // Start menu and desktop get fixed paths so the shortcut tests can name the .lnk files they
    // expect.
    platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::Programs), kPrograms);
    platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::DesktopFolder), kDesktop);
    platform.Files.AddFolder(std::string(kPrograms) + "\\Startup");
    platform.Files.AddFolder(kDesktop);
  }

  // [RegistrySettings] go below the user's root and [GlobalRegistrySettings] below the machine's,
  // as SettingsLandInTheirRoots checks; Count=#5 is stored as an integer. %Presets names the
  // [Folders] entry, whose expanded path [FoldersRegistry] writes to Paths\Presets. StartMenu
  // appears twice and both entries make links: one named after its target, Tool.lnk, the other in
  // a Maker subfolder as Tool Help.lnk.
  static constexpr const char* kIni =
      "[Setup]\r\n"
      "ProductName=Tool\r\n"
      "RegistryRoot=Software\\Maker\\Tool\r\n"
      "DefaultFolder=Maker\\Tool %d\r\n"
      "PersonalizeOwner=Owner\r\n"
      "[Folders]\r\n"
      "Presets=$Documents\\Tool Presets\r\n"
      "[FoldersRegistry]\r\n"
      "Presets=Paths\\Presets\r\n"
      "[Components]\r\n"
      "Main=$ProgramFolder\r\n"
      "Vst=$VstPluginFolder\r\n"
      "Vst3=$Vst3PluginFolder\r\n"
      "Presets=%Presets\r\n"
      "[RegistrySettings]\r\n"
      "Paths\\Program=$ProgramFolder\r\n"
      "Count=#5\r\n"
      "[GlobalRegistrySettings]\r\n"
      "HelpFile=$ProgramFolder\\Help.chm\r\n"
      "[Shortcuts]\r\n"
      "StartMenu=$ProgramFolder\\Tool.exe\r\n"
      "Desktop=$ProgramFolder\\Tool.exe, $ProductName\r\n"
      "StartMenu=$ProgramFolder\\Help.chm, Maker\\$ProductName Help\r\n"
      // Keys match exactly: this one makes no link.
      "startmenu=$ProgramFolder\\Tool.exe,Lower Case\r\n";

  // Builds the object with the user's choices of a usual run.
  TSetupInstaller& Prepare() {
    // Every test here changes SetupIni, Components and BundleInfo before this call, never after.
    Build();
    // Given without a trailing backslash; the run adds one where it needs it, as the Location
    // value and the uninstaller's path show.
    setup->SetProgramFolder("C:\\Program Files\\Maker\\Tool");
    // Both kinds are chosen, so all three matching [Shortcuts] entries of kIni make links.
    setup->SelectedShortcuts = setup_shortcut::kStartMenu | setup_shortcut::kDesktop;
    // Written as the value Owner, the name PersonalizeOwner gives in kIni.
    setup->OwnerName = "Ann Owner";
    return *setup;
  }

  // Always reports into the fixture's one recorder, so a test that installs twice clears
  // progress.Events in between.
  void Install() { setup->Install(progress); }

  std::string Content(const std::string& path) { return platform.Files.Content(path); }
  bool Exists(const std::string& path) { return platform.Files.FileExists(path); }
  std::optional<std::string> String(RegistryRoot root, const std::string& key, const std::string& name) {
    return platform.Reg.StringValue(root, key, name);
  }
  // Returns 0 and records a failure when the file has no date, so a missing file fails the test
  // instead of matching a zero date.
  uint32_t Date(const std::string& path) {
    uint32_t date = 0;
    EXPECT_TRUE(platform.Files.GetLastWriteTime(path, date)) << path;
    return date;
  }
  // Counts exact matches in the engine's list. An item is a kind letter and a path: F a file, D a
  // folder, U and M keys below the user's and the machine's root; a count above 1 means the same
  // thing was recorded again.
  size_t Recorded(const std::string& item) {
    const auto& items = setup->Engine().UninstallItems;
    return static_cast<size_t>(std::count(items.begin(), items.end(), item));
  }

  TRecordingProgress progress;
};

// Without [CallLibraries] there is no P50 and no initializing step: copying runs from 25 straight
// to 75.
TEST_F(InstallationRunTest, ProgressAndStatusTextsInOrder) {
  Prepare();
  Install();
  EXPECT_EQ(progress.Events, (std::vector<std::string>{"P0", "S Preparing installation...", "P25",
                                                       "S Copying files...", "P75", "S Creating settings...",
                                                       "P100"}));
}

// What has happened by the time each progress call comes: components
// extracted, library called, settings written, shortcut made, uninstaller
// written.
TEST_F(InstallationRunTest, EachStepHappensBetweenItsProgressCalls) {
  // One library entry adds the Initializing components step and P50 with it.
  SetupIni = std::string(kIni) + "[CallLibraries]\r\nInitialize=$ProgramFolder\\Tool.exe\r\n";
  bool libraryCalled = false;
  platform.Libs.AddExport(std::string(kProgramFolder) + "Tool.exe", "Initialize", [&] { libraryCalled = true; });
  Prepare();
  std::vector<std::string> states;
  // Snapshot at each event: x once Docs\Readme.txt is out, l once the library ran, r once settings
  // are written, s for the Start menu link, u for Uninst.exe.
  progress.OnEvent = [&](const std::string& event) {
    std::string state = event + " ";
    state += Exists(std::string(kProgramFolder) + "Docs\\Readme.txt") ? 'x' : '-';
    state += libraryCalled ? 'l' : '-';
    state += platform.Reg.IntegerValue(RegistryRoot::CurrentUser, kProductKey, "Count") ? 'r' : '-';
    state += Exists(std::string(kPrograms) + "\\Tool.lnk") ? 's' : '-';
    state += Exists(std::string(kProgramFolder) + "Uninst.exe") ? 'u' : '-';
    states.push_back(state);
  };
  Install();
  // Trace: files are out by P50, the library ran before P75, settings are in by P100, and neither
  // shortcut nor Uninst.exe exists even at P100, so those two are checked once Install returns.
  EXPECT_EQ(states, (std::vector<std::string>{
                        "P0 -----", "S Preparing installation... -----", "P25 -----", "S Copying files... -----",
                        "P50 x----", "S Initializing components... x----", "P75 xl---",
                        "S Creating settings... xl---", "P100 xlr--"}));
  EXPECT_TRUE(Exists(std::string(kPrograms) + "\\Tool.lnk"));
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Uninst.exe"));
}

struct BundleProgressCase {
  // One flag per bundle item, by its index in BundleInfo.
  const char* what;
  std::vector<bool> selected;
  // Adds a [CallLibraries] entry, which shortens the extraction range.
  bool libraries;
  std::vector<std::string> progress;
};

class BundleProgressTest : public InstallationRunTest, public testing::WithParamInterface<BundleProgressCase> {};

TEST_P(BundleProgressTest, ItemsShareTheExtractionRange) {
  const BundleProgressCase& c = GetParam();
  // $BundleItem expands per item, so each selected item extracts into its own subfolder.
  SetupIni = std::string("[Setup]\r\nIsBundle=1\r\nProductName=Suite\r\nRegistryRoot=Software\\Maker\\Suite\r\n"
                         "BundleRegistryRoot=Software\\Maker\r\nDefaultFolder=Maker\\Suite\r\n"
                         "[Components]\r\n$BundleItem=$ProgramFolder\\$BundleItem\r\n") +
             (c.libraries ? "[CallLibraries]\r\nInit=$ProgramFolder\\Init.dll\r\n" : "");
  BundleInfo = "One=1.0\r\nTwo=1.0\r\nThree=1.0\r\n";
  Prepare();
  // Selection changes after Prepare and before Install.
  for (size_t i = 0; i < c.selected.size(); ++i) setup->BundleItem(static_cast<int>(i)).Selected = c.selected[i];
  Install();
  EXPECT_EQ(ProgressValues(progress.Events), c.progress) << c.what;
  // The initializing step comes once however many items are selected, and only with libraries.
  EXPECT_EQ(std::count(progress.Events.begin(), progress.Events.end(), "S Initializing components..."),
            c.libraries ? 1 : 0);
}

// The P25 after the milestone P25, and the values after it, mark where each selected item starts.
// Extraction spans 25 to 75, or 25 to 50 when libraries follow, shared equally among selected
// items and cut to whole numbers: two items in 25..75 start at 25 and 50; three in 25..50 start at
// 25, 33 (33.3) and 41 (41.7, cut, not rounded). With no item only milestones remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundleProgressTest,
    testing::Values(
        BundleProgressCase{"only the third", {false, false, true}, false, {"P0", "P25", "P25", "P75", "P100"}},
        BundleProgressCase{"first and third", {true, false, true}, false,
                           {"P0", "P25", "P25", "P50", "P75", "P100"}},
        BundleProgressCase{"all three, with libraries", {true, true, true}, true,
                           {"P0", "P25", "P25", "P33", "P41", "P50", "P75", "P100"}},
        BundleProgressCase{"none", {false, false, false}, false, {"P0", "P25", "P75", "P100"}}));

// Large products: the bar moves with the bytes between the milestones, never
// back, never onto the next milestone, and at least once for every mebibyte or so;
// the window is kept responsive for every block written.
struct CopyProgressCase {
  const char* what;
  // A bundle runs One and Two as items, each with its own share of the range.
  bool bundle;
  std::vector<int> milestones;
  // Open intervals: no copy report may sit exactly on a milestone.
  std::vector<std::pair<int, int>> ranges;  // where the copy positions may lie
};

class CopyProgressTest : public InstallationRunTest, public testing::WithParamInterface<CopyProgressCase> {};

TEST_P(CopyProgressTest, TheBarMovesWithTheBytesBetweenTheMilestones) {
  const CopyProgressCase& c = GetParam();
  // 12 MiB in all, one 6 MiB file in One and two of 3 MiB in Two, so each report spans many 64 KiB
  // blocks.
  const std::string big(6 << 20, 'b'), middle(3 << 20, 'm');
  Components = {TPackageItem::Folder("One", {TPackageItem::File("big.bin", big)}),
                TPackageItem::Folder("Two", {TPackageItem::File("a.bin", middle), TPackageItem::File("b.bin", middle)})};
  SetupIni = c.bundle ? std::string("[Setup]\r\nIsBundle=1\r\nProductName=Suite\r\nRegistryRoot=Software\\Maker\\Suite\r\n"
                                    "BundleRegistryRoot=Software\\Maker\r\nDefaultFolder=Maker\\Suite\r\n"
                                    "[Components]\r\n$BundleItem=$ProgramFolder\\$BundleItem\r\n")
                      : std::string("[Setup]\r\nProductName=Tool\r\nRegistryRoot=Software\\Maker\\Tool\r\n"
                                    "DefaultFolder=Maker\\Tool\r\n[Components]\r\nOne=$ProgramFolder\r\n"
                                    "Two=$ProgramFolder\\Two\r\n");
  BundleInfo = "One=1.0\r\nTwo=1.0\r\n";
  Prepare();

  std::vector<std::pair<double, uint64_t>> positions;  // each report and the bytes on disk then
  progress.OnEvent = [&](const std::string& event) {
    // Milestones enter positions too, so the ordering check spans both kinds of report.
    if (event[0] == 'P') positions.emplace_back(std::stod(event.substr(1)), platform.Files.UsedBytes());
  };
  progress.OnCopy = [&](double percent) { positions.emplace_back(percent, platform.Files.UsedBytes()); };
  Install();

  std::vector<std::string> milestones;
  for (int m : c.milestones) milestones.push_back("P" + std::to_string(m));
  // Copy reports never reach Events; in the bundle the second 25 and the 50 are the item starts.
  EXPECT_EQ(ProgressValues(progress.Events), milestones);
  ASSERT_FALSE(progress.Copy.empty());
  for (double percent : progress.Copy) {
    // Strictly inside: in the bundle a report at exactly 50 would fail.
    EXPECT_TRUE(std::any_of(c.ranges.begin(), c.ranges.end(),
                            [&](const auto& r) { return percent > r.first && percent < r.second; }))
        << percent;
  }
  // Each consecutive pair, milestone or copy report, must not go back.
  for (size_t i = 1; i < positions.size(); ++i) {
    EXPECT_GE(positions[i].first, positions[i - 1].first) << "step " << i;
    // While copying, one mebibyte and the block that crosses it.
    if (positions[i].first <= 75)
      EXPECT_LE(positions[i].second - positions[i - 1].second, TCopyProgress::kReportBytes + (64 << 10)) << "step " << i;
  }
  // 12 MiB in 64 KiB blocks is 192 calls at least.
  EXPECT_GE(progress.KeptResponsive, static_cast<int>((12 << 20) / (64 << 10)));
}

// Test names come from the bundle flag alone: Product or Bundle.
INSTANTIATE_TEST_SUITE_P(Cases, CopyProgressTest,
                         testing::Values(CopyProgressCase{"one product", false, {0, 25, 75, 100}, {{25, 75}}},
                                         CopyProgressCase{"two bundle items", true, {0, 25, 25, 50, 75, 100},
                                                          {{25, 50}, {50, 75}}}),
                         [](const auto& info) { return std::string(info.param.bundle ? "Bundle" : "Product"); });

// What the run takes, cluster by cluster: Main (its folder, Docs and three
// files: 5 clusters) twice on C:, the VST plug-in (its folder and one file)
// on D:, and the uninstaller on C: (the stub's 1,024-byte image and 1 KiB of
// record and journal for each of the 12 files and folders: 13,312 bytes).
struct FreeSpaceCase {
  const char* what;
  uint64_t cluster;
  // An empty value means that volume's free space cannot be read, which the run treats as too
  // little.
  std::optional<uint64_t> freeC, freeD;
  bool passes;
};

constexpr uint64_t kMiB = 1048576;
// C: takes Main twice at five clusters each, 40,960 bytes, plus the uninstaller's 13,312 bytes
// rounded up to four 4 KiB clusters, 16,384: 57,344 in all. D: takes the VST folder and file, two
// clusters, 8,192.
constexpr uint64_t kNeedC = 2 * 5 * 4096 + 16384, kNeedD = 2 * 4096;

class FreeSpaceTest : public InstallationRunTest, public testing::WithParamInterface<FreeSpaceCase> {};

TEST_P(FreeSpaceTest, EveryVolumeMustHoldItsFilesInWholeClustersAndOneMebibyte) {
  const FreeSpaceCase& c = GetParam();
  SetupIni = std::string(kIni) + "[Components]\r\nMain=$ProgramFolder\r\nMain=$ProgramFolder\\Copy\r\n"
                                 "Vst=$VstPluginFolder\r\n$BundleItem=$ProgramFolder\r\n";
  // The VST plug-in moves to a second drive so each volume is checked on its own.
  platform.Files.AddDrive("D:");
  platform.Files.AddFolder("D:\\Vst");
  Prepare();
  setup->VstPluginFolder = "D:\\Vst";
  // Cluster size and free space are set after Prepare, so only the check inside Install sees them.
  platform.Files.SetClusterSize(c.cluster);
  platform.Files.SetFreeBytes("C:\\", c.freeC);
  platform.Files.SetFreeBytes("D:\\", c.freeD);
  // Snapshots before Install, to show a refused run leaves disk and registry as they were.
  const std::vector<std::string> files = platform.Files.AllPaths();
  const std::string registry = platform.Reg.Dump();
  if (c.passes) {
    Install();
    // RequiredSpace holds the program drive's need alone, without the 1 MiB margin.
    EXPECT_EQ(setup->RequiredSpace, kNeedC);
    EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Uninst.exe"));
    return;
  }
  try {
    Install();
    ADD_FAILURE() << "no error";
  } catch (const ESetupError& e) {
    EXPECT_EQ(e.Message(),
              "There is not enough space on the destination drive.\rPlease free up some space and then try again");
  }
  // Refused after Preparing installation and before Copying files.
  EXPECT_EQ(progress.Events, (std::vector<std::string>{"P0", "S Preparing installation..."}));
  EXPECT_EQ(platform.Files.AllPaths(), files);
  EXPECT_EQ(platform.Reg.Dump(), registry);
  EXPECT_TRUE(setup->Engine().UninstallItems.empty());
}

// Trace of large clusters: C: now needs eleven 64 KiB clusters, 720,896 bytes, plus the 1 MiB
// margin, 1,769,472, above the 1,105,920 offered; D: is given 1 GiB, so only C: fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeSpaceTest,
    testing::Values(FreeSpaceCase{"exactly enough", 4096, kNeedC + kMiB, kNeedD + kMiB, true},
                    FreeSpaceCase{"one byte less on the program's drive", 4096, kNeedC + kMiB - 1, kNeedD + kMiB, false},
                    FreeSpaceCase{"one byte less on the plug-in's drive", 4096, kNeedC + kMiB, kNeedD + kMiB - 1, false},
                    // 64 KiB clusters: each small file takes 16 times as much.
                    FreeSpaceCase{"large clusters", 65536, kNeedC + kMiB, uint64_t{1} << 30, false},
                    FreeSpaceCase{"a volume that cannot be asked", 4096, kNeedC + kMiB, std::nullopt, false}));

// Three files of 2 GiB - 1 byte each, as their entry headers say; their
// bodies are tiny, since only the sizes are read before the check fails.
TEST_F(InstallationRunTest, RequiredSpaceIsCountedBeyondFourGibibytes) {
  // Three files with one-byte bodies, whose headers are patched below.
  Components = {TPackageItem::Folder("Big", {TPackageItem::File("Big1.bin", "1"), TPackageItem::File("Big2.bin", "2"),
                                             TPackageItem::File("Big3.bin", "3")})};
  SetupIni = std::string(kMinimalIni) + "[Components]\r\nBig=$ProgramFolder\r\n";
  std::vector<uint8_t> package = Package();
  for (const char* name : {"Big1.bin", "Big2.bin", "Big3.bin"}) {
    // Finds where each name is stored; eight is the length of every name here, so no terminator is
    // searched for.
    const auto at = std::search(package.begin(), package.end(), name, name + 8);
    ASSERT_NE(at, package.end());
    // Writes 0x7FFFFFFF, 2 GiB - 1, into the size field of that entry's header, located from the
    // name's position.
    StoreInt32(&*at - 1 + 72, 0x7FFFFFFF);
  }
  // The patch breaks the package's checksum; it is recomputed so the setup still accepts the
  // package.
  FixChecksum(package);
  platform.Files.AddFile("C:\\Setup\\Setup.exe", SetupExecutable(package));
  // The setup is built here from the patched Setup.exe, not through Prepare.
  setup = std::make_unique<TSetupInstaller>(bundle);
  setup->SetProgramFolder(kProgramFolder);
  // Enough for the sizes cut to 32 bits (2 GiB - 3 bytes), not for their sum.
  platform.Files.SetFreeBytes(uint64_t{5} << 30);
  EXPECT_THROW(Install(), ESetupError);
  // That sum lies past 2^32, 4,294,967,296, so a 32-bit total would have wrapped.
  EXPECT_GT(setup->RequiredSpace, uint64_t{3} * 0x7FFFFFFF);
}

TEST_F(InstallationRunTest, SettingsLandInTheirRoots) {
  Prepare();
  Install();
  const RegistryRoot user = RegistryRoot::CurrentUser, machine = RegistryRoot::LocalMachine;
  // Paths\Program makes a subkey Paths holding the value Program.
  EXPECT_EQ(String(user, std::string(kProductKey) + "\\Paths", "Program"), "C:\\Program Files\\Maker\\Tool");
  EXPECT_EQ(platform.Reg.IntegerValue(user, kProductKey, "Count"), 5);
  EXPECT_EQ(String(user, kProductKey, "Owner"), "Ann Owner");
  // The folder from [Folders] comes back with a trailing backslash.
  EXPECT_EQ(String(user, std::string(kProductKey) + "\\Paths", "Presets"),
            "C:\\Users\\Tester\\Documents\\Tool Presets\\");
  EXPECT_EQ(String(machine, kProductKey, "HelpFile"), "C:\\Program Files\\Maker\\Tool\\Help.chm");
  EXPECT_EQ(String(machine, kProductKey, "Location"), kProgramFolder);
  EXPECT_EQ(String(machine, kProductKey, "VersionString"), "2.10");
  EXPECT_EQ(String(machine, kUninstallKey, "DisplayName"), "Tool 2.10");
  EXPECT_EQ(String(machine, kUninstallKey, "UninstallString"),
            "\"C:\\Program Files\\Maker\\Tool\\Uninst.exe\"");
  // Nothing of one root in the other.
  EXPECT_FALSE(platform.Reg.KeyExists(machine, std::string(kProductKey) + "\\Paths"));
  EXPECT_FALSE(String(user, kProductKey, "HelpFile"));
  EXPECT_FALSE(String(user, kProductKey, "Location"));
  // Each root's product key is recorded once for removal.
  EXPECT_EQ(Recorded(std::string("U") + kProductKey), 1u);
  EXPECT_EQ(Recorded(std::string("M") + kProductKey), 1u);
}

// What Windows' list of programs shows beside the product's name.
TEST_F(InstallationRunTest, TheListOfProgramsGetsTheProductsDetails) {
  Prepare();
  Install();
  const RegistryRoot machine = RegistryRoot::LocalMachine;
  EXPECT_EQ(String(machine, kUninstallKey, "DisplayVersion"), "2.10");
  EXPECT_EQ(String(machine, kUninstallKey, "InstallLocation"), kProgramFolder);
  // No [Complete] Product: the uninstaller's icon.
  EXPECT_EQ(String(machine, kUninstallKey, "DisplayIcon"), std::string(kProgramFolder) + "Uninst.exe");
  EXPECT_FALSE(String(machine, kUninstallKey, "Publisher"));
  EXPECT_EQ(platform.Reg.IntegerValue(machine, kUninstallKey, "NoModify"), 1);
  EXPECT_EQ(platform.Reg.IntegerValue(machine, kUninstallKey, "NoRepair"), 1);
  // The files of the four components and the uninstaller, in KiB rounded up.
  const uint64_t components = std::string("program" "help" "read me" "vst 2 plug-in" "vst 3 plug-in" "notes" "preset").size();
  const uint64_t bytes = components + Content(std::string(kProgramFolder) + "Uninst.exe").size();
  EXPECT_EQ(platform.Reg.IntegerValue(machine, kUninstallKey, "EstimatedSize"), static_cast<int32_t>((bytes + 1023) / 1024));
}

TEST_F(InstallationRunTest, TheListShowsTheProgramsIconAndThePublisherWhenGiven) {
  // [Complete] Product moves DisplayIcon from the uninstaller to that program.
  SetupIni = std::string(kIni) + "[Complete]\r\nProduct=$ProgramFolder\\Tool.exe\r\n";
  // Publisher goes right after ProductName in [Setup].
  SetupIni = ReplaceFirst(*SetupIni, "ProductName=Tool\r\n", "ProductName=Tool\r\nPublisher=Maker Audio Ltd.\r\n");
  Prepare();
  Install();
  EXPECT_EQ(String(RegistryRoot::LocalMachine, kUninstallKey, "DisplayIcon"), std::string(kProgramFolder) + "Tool.exe");
  EXPECT_EQ(String(RegistryRoot::LocalMachine, kUninstallKey, "Publisher"), "Maker Audio Ltd.");
}

// A plug-in held open by a running host: the user is asked, names the file,
// and either closes the host and tries again or ends the setup.
TEST_F(InstallationRunTest, AFileInUseAsksToCloseTheProgramAndTryAgain) {
  const std::string held = std::string(kVstFolder) + "\\Tool.dll";
  // Both answers on fresh setups, with the held file put back each round.
  for (const DialogAnswer answer : {DialogAnswer::Retry, DialogAnswer::Cancel}) {
    SCOPED_TRACE(answer == DialogAnswer::Retry ? "Retry" : "Cancel");
    // Rewritten each round, so Cancel's check sees the host's copy.
    platform.Files.AddFile(held, "loaded by a host");
    platform.Files.Lock(held);
    platform.Boxes.Answer(answer);
    // Unlocking while the box is shown makes Retry find the file free; on Cancel it stays locked.
    platform.Boxes.OnShow = [&](const TShownBox&) {
      if (answer == DialogAnswer::Retry) platform.Files.Unlock(held);
    };
    Prepare();
    if (answer == DialogAnswer::Retry) {
      Install();
      EXPECT_EQ(Content(held), "vst 2 plug-in");
      EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Uninst.exe"));
    } else {
      EXPECT_THROW(Install(), EFCreateError);
      EXPECT_EQ(Content(held), "loaded by a host");
    }
    ASSERT_FALSE(platform.Boxes.Boxes().empty());
    const TShownBox& box = platform.Boxes.Boxes().back();
    EXPECT_EQ(box.Kind, MessageKind::RetryConfirmation);
    EXPECT_EQ(box.Text, "The file " + held + " is being used by another program and cannot be replaced.\r\r"
                        "Please close the program that uses it and click Retry, or click Cancel to stop the "
                        "installation.");
    // The one queued answer was used up by the box.
    EXPECT_EQ(platform.Boxes.UnusedAnswers(), 0u);
    // Unlocked for the next round, since Cancel left it locked.
    platform.Files.Unlock(held);
  }
}

TEST_F(InstallationRunTest, IntegerSettingsNeedAHashAndANumber) {
  // # then digits, or #$ then hex, makes an integer; everything else is kept as text, verbatim.
  // #$FFFFFFFF fills 32 bits and reads back as -1; #4294967296 is 2^32, too big, so it stays text,
  // as do #x5, a lone #, #5a and 5 without the hash.
  SetupIni = std::string(kIni) +
             "[RegistrySettings]\r\nDecimal=#5\r\nNegative=#-3\r\nHex=#$1F\r\nAllBits=#$FFFFFFFF\r\nLetter=#x5\r\n"
             "Hash=#\r\nTrailing=#5a\r\nTooBig=#4294967296\r\nPlain=5\r\nFolder=$ProgramFolder\\Data\r\n"
             "Paths\\=default value\r\n";
  Prepare();
  Install();
  const struct {
    const char* name;
    std::optional<int32_t> number;
    const char* text;
  } cases[] = {
      {"Decimal", 5, nullptr},        {"Negative", -3, nullptr},
      {"Hex", 31, nullptr},           {"AllBits", -1, nullptr},
      {"Letter", std::nullopt, "#x5"}, {"Hash", std::nullopt, "#"},
      {"Trailing", std::nullopt, "#5a"}, {"TooBig", std::nullopt, "#4294967296"},
      {"Plain", std::nullopt, "5"},   {"Folder", std::nullopt, "C:\\Program Files\\Maker\\Tool\\Data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.number) {
      EXPECT_EQ(platform.Reg.IntegerValue(RegistryRoot::CurrentUser, kProductKey, c.name), *c.number);
    } else {
      EXPECT_EQ(String(RegistryRoot::CurrentUser, kProductKey, c.name), c.text);
    }
  }
  // A name ending in a backslash, Paths\, writes the default value of Paths.
  EXPECT_EQ(String(RegistryRoot::CurrentUser, std::string(kProductKey) + "\\Paths", ""), "default value");
}

TEST_F(InstallationRunTest, ARegistryErrorSkipsOnlyItsEntry) {
  // Broken\Value targets a subkey whose writes fail below; After follows in the same section.
  SetupIni = std::string(kIni) + "[RegistrySettings]\r\nBroken\\Value=1\r\nAfter=2\r\n";
  Build();
  platform.Reg.FailWrites(RegistryRoot::CurrentUser, std::string(kProductKey) + "\\Broken");
  setup->SetProgramFolder(kProgramFolder);
  Install();
  // The entry after the failing one is written and the run completes, Uninst.exe included.
  EXPECT_EQ(String(RegistryRoot::CurrentUser, kProductKey, "After"), "2");
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Uninst.exe"));
}

// The user declined the VST 2 plug-in: its component, a key named by its
// folder, its library and its shortcut are left out, and data naming its
// folder are written empty.
TEST_F(InstallationRunTest, ADeclinedPlugInIsLeftOutEverywhere) {
  SetupIni = std::string(kIni) +
             "[RegistrySettings]\r\n$VstPluginFolder\\Key=1\r\nVstFolder=$VstPluginFolder\r\n"
             "[CallLibraries]\r\nRegister=$VstPluginFolder\\Tool.dll\r\n"
             "[Shortcuts]\r\nStartMenu=$VstPluginFolder\\Tool.dll,VST plug-in\r\n";
  Prepare();
  // Declined after Prepare, as the wizard's choice would be.
  setup->InstallVstPlugin = false;
  Install();
  EXPECT_FALSE(platform.Files.FolderExists(kVstFolder));
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Tool.exe"));
  // The value naming the declined folder is written empty, not left out.
  EXPECT_EQ(String(RegistryRoot::CurrentUser, kProductKey, "VstFolder"), "");
  // $VstPluginFolder\Key made no subkey; only Paths exists.
  EXPECT_EQ(platform.Reg.SubKeyNames(RegistryRoot::CurrentUser, kProductKey), (std::vector<std::string>{"Paths"}));
  // The declined library is not even loaded.
  EXPECT_TRUE(platform.Libs.Loads().empty());
  EXPECT_FALSE(Exists(std::string(kPrograms) + "\\VST plug-in.lnk"));
}

TEST_F(InstallationRunTest, LibrariesAreCalledByTheExportNameAsWritten) {
  // missing differs from the export Missing only in case; C:\Nowhere\None.dll has no library at
  // all.
  SetupIni = std::string(kIni) +
             "[CallLibraries]\r\nFirst=$ProgramFolder\\Tool.exe\r\nmissing=$ProgramFolder\\Tool.exe\r\n"
             "Any=C:\\Nowhere\\None.dll\r\nSecond=$ProgramFolder\\Tool.exe\r\n";
  const std::string library = std::string(kProgramFolder) + "Tool.exe";
  platform.Libs.AddExport(library, "First");
  platform.Libs.AddExport(library, "Second");
  platform.Libs.AddExport(library, "Missing");
  Prepare();
  Install();
  // Only exact names are called, in the order of the section.
  EXPECT_EQ(platform.Libs.Calls(), (std::vector<std::string>{library + "!First", library + "!Second"}));
  // Each of the four entries makes a load, even the one at a path with no library and the one
  // whose export does not match.
  EXPECT_EQ(platform.Libs.Loads().size(), 4u);
  // Every load is released again.
  EXPECT_EQ(platform.Libs.LoadedCount(), 0);
}

TEST_F(InstallationRunTest, NoOverwriteKeepsExistingFilesAndLeavesThemUnrecorded) {
  // Options are per component: Presets keeps existing files, Main replaces them.
  SetupIni = std::string(kIni) + "[ComponentsOptions]\r\nPresets=NoOverwrite\r\nMain=Overwrite\r\n";
  Components[3] = TPackageItem::Folder("Presets", {TPackageItem::File("Factory.fxp", "preset"),
                                                   TPackageItem::File("User.fxp", "new")});
  const std::string presets = "C:\\Users\\Tester\\Documents\\Tool Presets\\";
  platform.Files.AddFile(presets + "User.fxp", "the user's own");
  platform.Files.AddFile(std::string(kProgramFolder) + "Tool.exe", "an older program");
  Prepare();
  Install();
  EXPECT_EQ(Content(presets + "User.fxp"), "the user's own");
  // A kept file is not the run's, so it is not entered for removal.
  EXPECT_EQ(Recorded("F" + presets + "User.fxp"), 0u);
  EXPECT_EQ(Content(presets + "Factory.fxp"), "preset");
  EXPECT_EQ(Recorded("F" + presets + "Factory.fxp"), 1u);
  EXPECT_EQ(Content(std::string(kProgramFolder) + "Tool.exe"), "program");
  // The switch is back for what comes after.
  EXPECT_TRUE(setup->Engine().Overwrite);
  EXPECT_FALSE(setup->Engine().OnExtractFile);
}

TEST_F(InstallationRunTest, OnlyVst3DestinationsRenameTheirLibraries) {
  // Four Vst3 destinations: the VST 3 folder, $Vst3ProgramFolder\VST3, a plain folder, and one
  // named VST3 Copy.
  SetupIni = std::string(kIni) +
             "[Components]\r\nVst=$VstPluginFolder\r\nVst3=$Vst3PluginFolder\r\nVst3=$Vst3ProgramFolder\\VST3\r\n"
             "Vst3=$ProgramFolder\\Plain\r\nVst3=$ProgramFolder\\VST3 Copy\r\n";
  Prepare();
  Install();
  const std::string vst3 = kVst3Folder;
  EXPECT_EQ(Content(vst3 + "\\Tool.vst3"), "vst 3 plug-in");
  // Tool.dll became Tool.vst3, while Tool.dll.txt keeps its name.
  EXPECT_FALSE(Exists(vst3 + "\\Tool.dll"));
  EXPECT_TRUE(Exists(vst3 + "\\Tool.dll.txt"));
  EXPECT_EQ(Recorded("F" + vst3 + "\\Tool.vst3"), 1u);
  // Here $Vst3ProgramFolder expands to the program folder, and that destination renames as well.
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "VST3\\Tool.vst3"));
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Plain\\Tool.dll"));
  // "Vst3" is matched with its case: "VST3" is no VST 3 destination.
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "VST3 Copy\\Tool.dll"));
  // The VST 2 component keeps its .dll.
  EXPECT_EQ(Content(std::string(kVstFolder) + "\\Tool.dll"), "vst 2 plug-in");
}

// Each selected item gets its own components and settings, dated with its
// version; shared entries are written for each item and once more, with the
// package's date, in the final pass.
TEST_F(InstallationRunTest, BundleItemsHaveTheirPassesAndTheFinalPassFollows) {
  SetupIni =
      "[Setup]\r\nIsBundle=1\r\nProductName=Suite\r\nRegistryRoot=Software\\Maker\\Suite\r\n"
      "BundleRegistryRoot=Software\\Maker\r\nDefaultFolder=Maker\\Suite\r\n"
      "[Components]\r\n$BundleItem=$ProgramFolder\\$BundleItem\r\nShared=$ProgramFolder\r\n"
      "[RegistrySettings]\r\n$BundleItem\\Path=$ProgramFolder\\$BundleItem\r\nPlain=1\r\n";
  // One's version 1.23 gives the key 1.0.
  BundleInfo = "One=1.23\r\nTwo=2.0,Two Pro\r\nThree=3.0\r\n";
  Components = {Component("One", "one"), Component("Two", "two"), Component("Three", "three"),
                Component("Shared", "shared")};
  Prepare();
  // Two, index 1, is deselected.
  setup->BundleItem(1).Selected = false;
  Install();
  const std::string folder = kProgramFolder;
  EXPECT_EQ(Content(folder + "One\\File.dll"), "one");
  EXPECT_FALSE(platform.Files.FolderExists(folder + "Two"));
  EXPECT_EQ(Content(folder + "Three\\File.dll"), "three");
  // Each item's files carry its FileDate; the next line makes sure that date differs from the
  // package's, so the check has meaning.
  EXPECT_EQ(Date(folder + "One\\File.dll"), setup->BundleItem(0).FileDate);
  EXPECT_EQ(Date(folder + "Three\\File.dll"), setup->BundleItem(2).FileDate);
  EXPECT_NE(setup->BundleItem(0).FileDate, setup->Engine().PackageFileDate);
  // Shared is written for One, for Three and in the final pass; the last write leaves the
  // package's date.
  EXPECT_EQ(Date(folder + "File.dll"), setup->Engine().PackageFileDate);
  // One record per write of the shared file: three.
  EXPECT_EQ(Recorded("F" + folder + "File.dll"), 3u);
  EXPECT_EQ(Recorded("F" + folder + "One\\File.dll"), 1u);

  const RegistryRoot user = RegistryRoot::CurrentUser;
  // $BundleItem\Path lands below each item's own key from BundleRegistryRoot, not below Suite.
  EXPECT_EQ(String(user, "\\Software\\Maker\\One\\1.0", "Path"), folder + "One");
  EXPECT_EQ(String(user, "\\Software\\Maker\\Three\\3.0", "Path"), folder + "Three");
  EXPECT_FALSE(platform.Reg.KeyExists(user, "\\Software\\Maker\\Two"));
  // Plain goes below the suite's key, 2.0 from Version 2.10.
  EXPECT_EQ(String(user, "\\Software\\Maker\\Suite\\2.0", "Plain"), "1");
  // No item's key below the suite's.
  EXPECT_EQ(platform.Reg.SubKeyNames(user, "\\Software\\Maker\\Suite\\2.0"), std::vector<std::string>{});
  EXPECT_EQ(String(RegistryRoot::LocalMachine,
                   "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Suite", "DisplayName"),
            "Suite");
}

struct ShortcutCase {
  const char* what;
  unsigned selected;
  std::vector<std::string> links;  // below C:\Users\Tester
};

class ShortcutTest : public InstallationRunTest, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, OnlyChosenLocationsGetLinks) {
  const ShortcutCase& c = GetParam();
  Prepare();
  setup->SelectedShortcuts = c.selected;
  Install();
  std::vector<std::string> links;
  for (const std::string& path : platform.Files.AllPaths())
    if (path.size() > 4 && path.substr(path.size() - 4) == ".lnk") links.push_back(path.substr(16));
  // Expected lists follow the order AllPaths gives.
  EXPECT_EQ(links, c.links) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutTest,
    testing::Values(ShortcutCase{"none", 0, {}},
                    ShortcutCase{"Start menu",
                                 setup_shortcut::kStartMenu,
                                 {"Start Menu\\Programs\\Maker\\Tool Help.lnk", "Start Menu\\Programs\\Tool.lnk"}},
                    ShortcutCase{"desktop", setup_shortcut::kDesktop, {"Desktop\\Tool.lnk"}},
                    ShortcutCase{"both",
                                 setup_shortcut::kStartMenu | setup_shortcut::kDesktop,
                                 {"Desktop\\Tool.lnk", "Start Menu\\Programs\\Maker\\Tool Help.lnk",
                                  "Start Menu\\Programs\\Tool.lnk"}}));

TEST_F(InstallationRunTest, ShortcutsPointAtTheirTargetsAndSubfoldersAreRecorded) {
  Prepare();
  Install();
  TShellLink link;
  ASSERT_TRUE(platform.ShellServices.ReadLink(std::string(kPrograms) + "\\Maker\\Tool Help.lnk", link));
  EXPECT_EQ(link.Target, std::string(kProgramFolder) + "Help.chm");
  ASSERT_TRUE(platform.ShellServices.ReadLink(std::string(kDesktop) + "\\Tool.lnk", link));
  EXPECT_EQ(link.Target, std::string(kProgramFolder) + "Tool.exe");
  // The subfolder the run made is recorded as a folder, with trailing backslash.
  EXPECT_EQ(Recorded(std::string("D") + kPrograms + "\\Maker\\"), 1u);
  EXPECT_EQ(Recorded(std::string("F") + kPrograms + "\\Maker\\Tool Help.lnk"), 1u);
  // The Start menu's own folder is never up for removal.
  EXPECT_EQ(Recorded(std::string("E") + kPrograms + "\\"), 0u);
}

TEST_F(InstallationRunTest, ASubfolderThatCannotBeMadeGetsNoLink) {
  // Only this subfolder fails; the link directly in Programs is still made.
  platform.Files.FailCreateFolder(std::string(kPrograms) + "\\Maker");
  Prepare();
  Install();
  EXPECT_FALSE(Exists(std::string(kPrograms) + "\\Maker\\Tool Help.lnk"));
  // A link not made is not recorded either.
  EXPECT_EQ(Recorded(std::string("F") + kPrograms + "\\Maker\\Tool Help.lnk"), 0u);
  EXPECT_TRUE(Exists(std::string(kPrograms) + "\\Tool.lnk"));
}

// The second run replaces the links of the first, and an older link to the
// same target under another name goes too; a link to something else stays.
TEST_F(InstallationRunTest, RunningTwiceLeavesOneShortcutPerEntry) {
  Prepare();
  Install();
  // Same target as Tool Help.lnk in other case, under another name: the second run removes it, so
  // targets are compared without case.
  platform.ShellServices.AddLink(std::string(kPrograms) + "\\Maker\\Tool 1 Help.lnk",
                                 {std::string(kProgramFolder) + "HELP.CHM", "", "", 0});
  platform.ShellServices.AddLink(std::string(kPrograms) + "\\Other.lnk", {"C:\\Other\\Other.exe", "", "", 0});
  // A fresh setup and an empty event list for the second run.
  setup.reset();
  progress.Events.clear();
  Prepare();
  Install();
  std::vector<std::string> links;
  for (const std::string& path : platform.Files.AllPaths())
    if (path.find(".lnk") != std::string::npos) links.push_back(path);
  EXPECT_EQ(links, (std::vector<std::string>{std::string(kDesktop) + "\\Tool.lnk",
                                             std::string(kPrograms) + "\\Maker\\Tool Help.lnk",
                                             std::string(kPrograms) + "\\Other.lnk",
                                             std::string(kPrograms) + "\\Tool.lnk"}));
}

TEST_F(InstallationRunTest, AProgramFolderWithoutBackslashStillGetsUninstExeInside) {
  Prepare();
  // Set directly, not through SetProgramFolder, without trailing backslash.
  setup->ProgramFolder = "C:\\Program Files\\Maker\\Tool";
  Install();
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Uninst.exe"));
  // The folder and file name are joined with a separator, not glued.
  EXPECT_FALSE(Exists("C:\\Program Files\\Maker\\ToolUninst.exe"));
}

// A plug-in-only product extracts nothing into its program folder; the
// uninstaller still needs one, and it goes again with the uninstaller.
TEST_F(InstallationRunTest, APlugInOnlyProductStillGetsItsUninstaller) {
  SetupIni = std::string(kIni) + "[Components]\r\nVst=$VstPluginFolder\r\n";
  Prepare();
  Install();
  EXPECT_TRUE(Exists(std::string(kProgramFolder) + "Uninst.exe"));
  // The program folder and its parent Maker are both recorded, so removal can take both.
  EXPECT_EQ(Recorded(std::string("D") + kProgramFolder), 1u);
  EXPECT_EQ(Recorded("DC:\\Program Files\\Maker\\"), 1u);
}

// The record read back from the written Uninst.exe by the uninstaller engine
// takes away everything the run made, and nothing else.
TEST_F(InstallationRunTest, TheUninstallRecordTakesEverythingAwayAgain) {
  // The desktop is empty, as Wine's is, and gets a link in a subfolder.
  SetupIni = std::string(kIni) + "[ComponentsOptions]\r\nPresets=NoOverwrite\r\n"
                                 "[Shortcuts]\r\nStartMenu=$ProgramFolder\\Tool.exe\r\n"
                                 "Desktop=$ProgramFolder\\Help.chm,Maker\\Help\r\n";
  const std::string presets = "C:\\Users\\Tester\\Documents\\Tool Presets\\";
  // A user's preset under a name the run would write; NoOverwrite keeps it.
  platform.Files.AddFile(presets + "Factory.fxp", "the user's own preset");
  // Another product's file, link and key, all of which must survive the uninstall.
  platform.Files.AddFile("C:\\Program Files\\Other\\Other.exe", "another product");
  platform.ShellServices.AddLink(std::string(kPrograms) + "\\Other.lnk", {"C:\\Other\\Other.exe", "", "", 0});
  platform.Reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Maker\\Other", "Keep", "me");
  // As on any machine: Common Files holds something, the list of programs exists.
  platform.Files.AddFile("C:\\Program Files\\Common Files\\System\\shared.dll", "shared");
  platform.Reg.AddKey(RegistryRoot::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
  Prepare();
  // Snapshots after Prepare, so whatever Build put on the disk counts as before.
  const std::vector<std::string> filesBefore = platform.Files.AllPaths();
  const std::string registryBefore = platform.Reg.Dump();
  Install();

  ASSERT_TRUE(Exists(std::string(kDesktop) + "\\Maker\\Help.lnk"));

  const std::string uninstaller = std::string(kProgramFolder) + "Uninst.exe";
  // TUninstaller reads its record from the running executable, so the path must point at
  // Uninst.exe first.
  platform.Files.SetExecutablePath(uninstaller);
  TUninstaller engine(bundle);
  // Data holds the product name.
  EXPECT_EQ(std::string(engine.Data.begin(), engine.Data.end()), "Tool");
  EXPECT_EQ(engine.Version.VersionText(), "2.10");
  // The list-of-programs entry is the last item.
  EXPECT_EQ(engine.UninstallItems.back(), std::string("M") + kUninstallKey);
  EXPECT_TRUE(engine.RemoveAll());
  // What the batch file does once the uninstaller has ended.
  platform.Files.RemoveFile(uninstaller);
  // Folders left for after the uninstaller ends, removed here in its place.
  for (const std::string& folder : engine.DeferredFolders) platform.Files.RemoveFolder(folder);

  // The exact path list: Common Files, the presets folder with the kept file, and the other
  // product stay, and nothing the run made remains.
  EXPECT_EQ(platform.Files.AllPaths(), filesBefore);
  EXPECT_EQ(Content(presets + "Factory.fxp"), "the user's own preset");
  // The keys the run made on the way to its own go too, now that they are
  // empty.
  EXPECT_EQ(platform.Reg.Dump(), registryBefore);
}

}  // namespace
