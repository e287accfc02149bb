/*
 * Tests the installer on a package built in memory from Product() and appended to a setup
 * executable on a test platform whose files, registry and shell are in memory. Each test
 * constructs TInstaller from the bundle, which verifies the package and reads its header, then
 * extracts components, makes folders, records keys and shortcuts, or registers the uninstaller.
 * The checks look at the files written, the registry left behind, and UninstallItems in its exact
 * order. Entries of UninstallItems begin with a kind letter: "E" for a folder that existed, "D"
 * for one made, "F" for a file, and a root letter for a registry key.
 */
#include "package/installer.h"

#include <gtest/gtest.h>

#include "common/date_time.h"
#include "common/errors.h"
#include "package/uninstall_record.h"
#include "package_fixture.h"
#include "test_platform.h"

namespace {

using Items = std::vector<TPackageItem>;
// The package date that BuildPackage is given; the installer returns it as a DOS date-time, and
// extraction stamps that on every file when the caller passes 0.
constexpr double kStamp = 45413.5;  // 2024-05-01 12:00

// Top-level folders are the components ("Main", "Plugin"); top-level files are only reachable
// through ReadPackageFile. The file named "Main" checks that a file and a component of the same
// name are told apart. The file contents give the sizes used below: "help" is 4 bytes and "read
// me" is 7.
Items Product() {
  return {
      TPackageItem::Folder("Main", {TPackageItem::File("Help.chm", "help"),
                                    TPackageItem::Folder("Docs", {TPackageItem::File("Readme.txt", "read me")}),
                                    TPackageItem::Folder("Empty", {TPackageItem::Folder("Deeper")})}),
      TPackageItem::Folder("Plugin", {TPackageItem::File("Plug.dll", "plug-in")}),
      TPackageItem::File("Setup.ini", "[Setup]\r\n"),
      TPackageItem::File("Main", "a support file named like a component"),
  };
}

class InstallerTest : public testing::Test {
 protected:
  InstallerTest() {
    // Because this folder exists, every folder made below it is recorded starting with
    // "EC:\Program Files\".
    platform.Files.AddFolder("C:\\Program Files");
    platform.Files.AddFile("C:\\Setup\\Setup.exe", SetupExecutable(BuildPackage(Product(), "2.10", kStamp)));
  }

  TTestPlatform platform;
  // Declared after platform, so Bundle() runs on a platform that is already constructed; swapping
  // the two members would break every test.
  Platform bundle = platform.Bundle();
};

TEST_F(InstallerTest, ConstructionVerifiesAndReadsTheHeader) {
  TInstaller installer(bundle);
  EXPECT_EQ(installer.Version.VersionText(), "2.10");
  EXPECT_EQ(installer.PackageFileDate, DateTimeToDosDateTime(kStamp));
  // The package begins at offset 1024 of the setup executable, the same offset the uninstaller
  // copy later finds stored at byte 48.
  EXPECT_EQ(installer.DirectoryStart, 1024 + 53);
  EXPECT_TRUE(installer.Overwrite);
  // Constructing the installer records nothing.
  EXPECT_TRUE(installer.UninstallItems.empty());
}

TEST_F(InstallerTest, ConstructionFailsOnADamagedPackage) {
  auto exe = SetupExecutable(BuildPackage(Product()));
  // Flipping one bit inside the package (past 1024) is enough for verification in the constructor
  // to fail.
  exe[1024 + 100] ^= 1;
  // Written before the installer is constructed, so the damaged executable is the one it opens
  // instead of the fixture's.
  platform.Files.AddFile("C:\\Setup\\Setup.exe", exe);
  try {
    TInstaller installer(bundle);
    FAIL();
  } catch (const ESetupError& e) {
    EXPECT_EQ(e.Message(), "The installer appears to be corrupted. Please download it again");
  }
}

TEST_F(InstallerTest, ForceFolderRecordsExistingParentsFirst) {
  TInstaller installer(bundle);
  // The drive root is not recorded; the first existing parent is recorded as "E" and each folder
  // made below it as "D", from the top down.
  EXPECT_TRUE(installer.ForceFolder("C:\\Program Files\\Prod\\Sub\\"));
  // A folder that already exists is recorded as "E" again, even though the previous call made it.
  EXPECT_TRUE(installer.ForceFolder("C:\\Program Files\\Prod\\"));
  // An empty path makes nothing, returns false and records nothing.
  EXPECT_FALSE(installer.ForceFolder(""));
  EXPECT_EQ(installer.UninstallItems,
            (std::vector<std::string>{"EC:\\Program Files\\", "DC:\\Program Files\\Prod\\",
                                      "DC:\\Program Files\\Prod\\Sub\\", "EC:\\Program Files\\Prod\\"}));
  EXPECT_TRUE(platform.Files.FolderExists("C:\\Program Files\\Prod\\Sub"));
}

TEST_F(InstallerTest, ForceFolderOnAMissingDriveStopsAndRecordsNothing) {
  TInstaller installer(bundle);
  // Nothing is recorded, not even the parts checked before the missing drive was found, so the
  // record never names folders that were not made.
  EXPECT_FALSE(installer.ForceFolder("X:\\A\\B\\"));
  EXPECT_TRUE(installer.UninstallItems.empty());
}

TEST_F(InstallerTest, AFolderThatCannotBeMadeIsNotRecordedAndItsFirstFileFails) {
  // Help.chm is written before Docs is made, so the record shows that file, then Prod again as "E"
  // while Docs is being made, and no entry for Docs itself; writing Readme.txt into the missing
  // folder then throws.
  platform.Files.FailCreateFolder("C:\\Program Files\\Prod\\Docs");
  TInstaller installer(bundle);
  EXPECT_THROW(installer.ExtractComponent("Main", "C:\\Program Files\\Prod", 0), EFCreateError);
  EXPECT_EQ(installer.UninstallItems,
            (std::vector<std::string>{"EC:\\Program Files\\", "DC:\\Program Files\\Prod\\",
                                      "FC:\\Program Files\\Prod\\Help.chm", "EC:\\Program Files\\Prod\\"}));
}

// A disk that fills up names itself and the file that did not fit, not a
// bare "Stream write error".
TEST_F(InstallerTest, AFullDiskNamesTheFileThatDidNotFit) {
  // Three bytes of room: Help.chm holds "help", 4 bytes, so the very first file does not fit.
  platform.Files.SetCapacity(platform.Files.UsedBytes() + 3);
  TInstaller installer(bundle);
  try {
    installer.ExtractComponent("Main", "C:\\Program Files\\P", 0);
    FAIL();
  } catch (const EWriteError& e) {
    // The message carries the full destination path of the file that failed and the system's
    // reason.
    EXPECT_EQ(e.Message(), "Cannot write file \"C:\\Program Files\\P\\Help.chm\". There is not enough space on the disk.");
  }
}

TEST_F(InstallerTest, ExtractionWritesRecordsAndDatesEveryFile) {
  TInstaller installer(bundle);
  // The component name is matched without regard to case; extraction to a real folder returns 0,
  // whereas an empty destination returns the size.
  EXPECT_EQ(installer.ExtractComponent("MAIN", "C:\\Program Files\\Prod", 0), 0);
  EXPECT_EQ(platform.Files.Content("C:\\Program Files\\Prod\\Help.chm"), "help");
  EXPECT_EQ(platform.Files.Content("C:\\Program Files\\Prod\\Docs\\Readme.txt"), "read me");
  EXPECT_TRUE(platform.Files.FolderExists("C:\\Program Files\\Prod\\Empty\\Deeper"));
  EXPECT_EQ(installer.UninstallItems,
            // Each nested folder is made sure of from its parent down, so the
            // parent, existing by then, is recorded again as "E".
            (std::vector<std::string>{
                "EC:\\Program Files\\", "DC:\\Program Files\\Prod\\", "FC:\\Program Files\\Prod\\Help.chm",
                "EC:\\Program Files\\Prod\\", "DC:\\Program Files\\Prod\\Docs\\",
                "FC:\\Program Files\\Prod\\Docs\\Readme.txt", "EC:\\Program Files\\Prod\\",
                "DC:\\Program Files\\Prod\\Empty\\", "EC:\\Program Files\\Prod\\Empty\\",
                "DC:\\Program Files\\Prod\\Empty\\Deeper\\"}));
  uint32_t date = 0;
  ASSERT_TRUE(platform.Files.GetLastWriteTime("C:\\Program Files\\Prod\\Docs\\Readme.txt", date));
  // Passing 0 as the date makes extraction use the package's own date.
  EXPECT_EQ(date, installer.PackageFileDate);

  // A date of its own, given by the caller.
  installer.ExtractComponent("Plugin", "C:\\Plugins\\", 0x58A16000);
  // C:\Plugins did not exist, and the destination may end with a backslash or not.
  ASSERT_TRUE(platform.Files.GetLastWriteTime("C:\\Plugins\\Plug.dll", date));
  EXPECT_EQ(date, 0x58A16000u);
}

TEST_F(InstallerTest, MissingComponentsCreateAndRecordNothing) {
  TInstaller installer(bundle);
  // Setup.ini is a top-level file, not a component, so nothing is extracted.
  EXPECT_EQ(installer.ExtractComponent("Setup.ini", "C:\\Program Files\\Prod", 0), 0);
  EXPECT_EQ(installer.ExtractComponent("Nothing", "C:\\Program Files\\Prod", 0), 0);
  EXPECT_EQ(installer.GetComponentSize("Nothing"), 0);
  // No file is to be written, so the destination folder is not even made.
  EXPECT_FALSE(platform.Files.FolderExists("C:\\Program Files\\Prod"));
  EXPECT_TRUE(installer.UninstallItems.empty());
}

TEST_F(InstallerTest, MeasuringCountsNestedFilesAndTouchesNothing) {
  TInstaller installer(bundle);
  // 4 for Help.chm plus 7 for Readme.txt; the empty folders add nothing and the top-level file
  // "Main" is not counted.
  EXPECT_EQ(installer.GetComponentSize("Main"), 4 + 7);
  // An empty destination measures instead of writing: it returns the same 11 and records nothing.
  EXPECT_EQ(installer.ExtractComponent("Main", "", 0), 11);
  EXPECT_TRUE(installer.UninstallItems.empty());
}

struct ExistingFileCase {
  const char* what;
  bool overwrite;
  uint32_t attributes;
  bool replaced;
};

// Reuses the fixture so every case runs against the same setup executable and platform.
class ExistingFileTest : public InstallerTest, public testing::WithParamInterface<ExistingFileCase> {};

TEST_P(ExistingFileTest, OverwriteDecides) {
  const ExistingFileCase& c = GetParam();
  // The user's file is in place before extraction, with or without the read-only attribute.
  platform.Files.AddFile("C:\\Plugins\\Plug.dll", "the user's own", c.attributes);
  TInstaller installer(bundle);
  installer.Overwrite = c.overwrite;
  installer.ExtractComponent("Plugin", "C:\\Plugins", 0);
  EXPECT_EQ(platform.Files.Content("C:\\Plugins\\Plug.dll"), c.replaced ? "plug-in" : "the user's own") << c.what;
  // A file that was kept is not recorded, so uninstalling will not remove the user's file; a
  // replaced one is recorded exactly once.
  const bool recorded = std::count(installer.UninstallItems.begin(), installer.UninstallItems.end(),
                                   "FC:\\Plugins\\Plug.dll") == 1;
  EXPECT_EQ(recorded, c.replaced) << c.what;
  uint32_t attributes = 0;
  platform.Files.GetAttributes("C:\\Plugins\\Plug.dll", attributes);
  if (c.replaced) {
    // Replacing a read-only file also clears that attribute; a file that was kept is not checked,
    // because it keeps its attributes.
    EXPECT_EQ(attributes & file_attribute::kReadOnly, 0u) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExistingFileTest,
                         testing::Values(ExistingFileCase{"plain file, overwrite", true, 0, true},
                                         ExistingFileCase{"plain file, keep", false, 0, false},
                                         ExistingFileCase{"read-only file, overwrite", true, file_attribute::kReadOnly, true},
                                         ExistingFileCase{"read-only file, keep", false, file_attribute::kReadOnly, false}));

// A file that another program holds open: the hook decides between trying
// again and giving up with the file layer's error; without a hook the error
// comes at once.
TEST_F(InstallerTest, AFileInUseIsTriedAgainWhileTheHookSaysSo) {
  const struct {
    const char* what;
    // The hook answers "retry" this many times while the file stays locked.
    int retriesBeforeRelease;  // -1: no hook
    bool giveUp;               // the hook's answer once the retries are spent
    bool replaced;
  } cases[] = {
      {"released after two retries", 2, false, true},
      {"the user gives up", 1, true, false},
      {"no one to ask", -1, false, false},
  };
  // Every case reuses the same platform: AddFile resets the content and Unlock at the end of the
  // loop leaves the file free for the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "C:\\Plugins\\Plug.dll";
    platform.Files.AddFile(path, "held by a host");
    platform.Files.Lock(path);
    TInstaller installer(bundle);
    int asked = 0;
    // With no hook the installer has no one to ask and fails on the first attempt.
    if (c.retriesBeforeRelease >= 0)
      installer.OnFileInUse = [&](const std::string& held) {
        EXPECT_EQ(held, path);
        // Trace for two retries: the first two calls return true while the file stays locked; the
        // third unlocks it and returns true, and the attempt after that succeeds, so asked ends at
        // 3. With giveUp and one retry, the second call returns false and asked ends at 2.
        if (++asked > c.retriesBeforeRelease) {
          if (c.giveUp) return false;
          platform.Files.Unlock(path);
        }
        return true;
      };
    if (c.replaced) {
      installer.ExtractComponent("Plugin", "C:\\Plugins", 0);
      EXPECT_EQ(platform.Files.Content(path), "plug-in");
    } else {
      try {
        installer.ExtractComponent("Plugin", "C:\\Plugins", 0);
        ADD_FAILURE() << "no error";
      } catch (const EFCreateError& error) {
        // The error reports that the file was in use and names its path, rather than being a
        // generic creation error.
        EXPECT_TRUE(error.InUse());
        EXPECT_NE(error.Message().find(path), std::string::npos) << error.Message();
      }
      // Giving up leaves the locked file as it was.
      EXPECT_EQ(platform.Files.Content(path), "held by a host");
    }
    // The hook is called once per failed attempt: the allowed retries plus the call that releases
    // or gives up.
    EXPECT_EQ(asked, c.retriesBeforeRelease < 0 ? 0 : c.retriesBeforeRelease + 1);
    platform.Files.Unlock(path);
  }
}

TEST_F(InstallerTest, TheHookCanRenameOrSkipAFile) {
  TInstaller installer(bundle);
  std::vector<std::string> seen;
  // The hook receives the installer and the full destination path by reference; whatever the path
  // holds when it returns is where the file goes, and an empty path skips the file.
  installer.OnExtractFile = [&](TInstaller& self, std::string& path) {
    EXPECT_EQ(&self, &installer);
    seen.push_back(path);
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".dll") == 0)
      path = path.substr(0, path.size() - 4) + ".vst3";
    else if (path.find("Readme") != std::string::npos)
      path.clear();
  };
  installer.ExtractComponent("Plugin", "C:\\VST3", 0);
  installer.ExtractComponent("Main", "C:\\Prod", 0);
  EXPECT_EQ(platform.Files.Content("C:\\VST3\\Plug.vst3"), "plug-in");
  EXPECT_FALSE(platform.Files.FileExists("C:\\VST3\\Plug.dll"));
  EXPECT_FALSE(platform.Files.FileExists("C:\\Prod\\Docs\\Readme.txt"));
  // The record names the renamed file, the one actually written.
  EXPECT_EQ(std::count(installer.UninstallItems.begin(), installer.UninstallItems.end(), "FC:\\VST3\\Plug.vst3"), 1);
  // The hook sees the path before any rename, built from the destination folder and the file's
  // name in the package.
  EXPECT_EQ(seen.front(), "C:\\VST3\\Plug.dll");
}

TEST_F(InstallerTest, ReadPackageFileFindsTopLevelFilesOnly) {
  TInstaller installer(bundle);
  // Top-level file names are matched without regard to case, and the returned stream starts at
  // position 0.
  auto ini = installer.ReadPackageFile("SETUP.INI");
  ASSERT_NE(ini, nullptr);
  EXPECT_EQ(ini->Position(), 0);
  EXPECT_EQ(ini->Text(), "[Setup]\r\n");
  // "main" finds the top-level file, not the component folder of the same name.
  auto twin = installer.ReadPackageFile("main");
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->Text(), "a support file named like a component");
  // A file inside a component folder is not a top-level file, so it is not found.
  EXPECT_EQ(installer.ReadPackageFile("Help.chm"), nullptr);
  EXPECT_EQ(installer.ReadPackageFile("Setup.lic"), nullptr);
}

TEST_F(InstallerTest, RegistryKeysAndShortcutsAreRecorded) {
  platform.Files.AddFolder("C:\\Menu");
  TInstaller installer(bundle);
  installer.AddRegistryKey(RegistryRoot::ClassesRoot, "\\CLSID\\{demo}");
  installer.AddRegistryKey(RegistryRoot::CurrentUser, "\\Software\\Maker\\2.0");
  installer.AddRegistryKey(RegistryRoot::LocalMachine, "\\Software\\Maker\\2.0");
  installer.AddShortcut("C:\\Menu\\Prod.lnk", "C:\\Prod\\Prod.exe");
  // A key is recorded as its root letter (C, U or M) followed by the path as given, leading
  // backslash included; a shortcut is recorded as a file.
  EXPECT_EQ(installer.UninstallItems,
            (std::vector<std::string>{"C\\CLSID\\{demo}", "U\\Software\\Maker\\2.0", "M\\Software\\Maker\\2.0",
                                      "FC:\\Menu\\Prod.lnk"}));
  TShellLink link;
  ASSERT_TRUE(platform.ShellServices.ReadLink("C:\\Menu\\Prod.lnk", link));
  EXPECT_EQ(link.Target, "C:\\Prod\\Prod.exe");
  // The shortcut's working folder is the target's folder, with a trailing backslash.
  EXPECT_EQ(link.WorkingFolder, "C:\\Prod\\");
}

// The keys the record may name: never one of Windows or of another program,
// and of the keys a run makes on its way, each that was not there, once,
// unless it lies in a tree that goes as a whole.
TEST_F(InstallerTest, KeysOfWindowsAreNeverRecordedAndKeysMadeOnTheWayAre) {
  constexpr RegistryRoot machine = RegistryRoot::LocalMachine, user = RegistryRoot::CurrentUser;
  // Software\Maker exists beforehand, so of the keys below it only those that are new get
  // recorded.
  platform.Reg.AddKey(machine, "\\Software\\Maker\\Synth");
  TInstaller installer(bundle);
  // Windows' own keys, a root itself and Software\Microsoft are never recorded by AddRegistryKey.
  installer.AddRegistryKey(machine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
  installer.AddRegistryKey(user, "");
  installer.AddRegistryKey(user, "\\Software\\Microsoft");
  // Maker exists and Tool does not, so only Tool is recorded, with a lower-case root letter.
  installer.RecordKeysToCreate(machine, "\\Software\\Maker\\Tool");
  installer.AddRegistryKey(machine, "\\Software\\Maker\\Tool\\2.0");
  // Lies under 2.0, which is recorded with "M" and goes as a whole tree, so nothing is added; a
  // lower-case entry such as Tool's does not cover its sub-keys.
  installer.RecordKeysToCreate(machine, "\\Software\\Maker\\Tool\\2.0\\Paths");
  installer.RecordKeysToCreate(machine, "\\software\\maker\\tool\\Other");
  // The same key again in other case is not recorded a second time.
  installer.RecordKeysToCreate(machine, "\\Software\\Maker\\Tool\\Other");
  // A path without a leading backslash is recorded with one.
  installer.RecordKeysToCreate(user, "Software\\Microsoft\\New\\Key");
  EXPECT_EQ(installer.UninstallItems,
            (std::vector<std::string>{"m\\Software\\Maker\\Tool", "M\\Software\\Maker\\Tool\\2.0",
                                      "m\\software\\maker\\tool\\Other", "u\\Software\\Microsoft\\New\\Key"}));
}

// -- registering the uninstaller ----------------------------------------

constexpr const char* kEntries = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

TEST_F(InstallerTest, UninstallerCopyIsTheImageWithFlagAndRecord) {
  platform.Files.AddFolder("C:\\Prod");
  TInstaller installer(bundle);
  installer.ExtractComponent("Plugin", "C:\\Prod", 0);
  const std::string name = "Prod";
  installer.RegisterUninstaller("C:\\Prod\\Uninst.exe", "Prod 2.10", "Prod 2.10",
                                reinterpret_cast<const uint8_t*>(name.data()), name.size());

  const std::string setup = platform.Files.Content("C:\\Setup\\Setup.exe");
  const std::string copy = platform.Files.Content("C:\\Prod\\Uninst.exe");
  // The copy is the setup's first 1024 bytes, up to where the package began, followed by the
  // uninstall record.
  ASSERT_GT(copy.size(), 1024u);
  EXPECT_EQ(copy.substr(0, 48), setup.substr(0, 48));
  // Byte 48 holds the offset where the appended data begins, 1024 here, and byte 52 holds a flag
  // set to 1 in the copy; every other stub byte equals the setup's.
  EXPECT_EQ(LoadInt32(reinterpret_cast<const uint8_t*>(copy.data()) + 48), 1024);
  EXPECT_EQ(LoadInt32(reinterpret_cast<const uint8_t*>(copy.data()) + 52), 1);
  EXPECT_EQ(copy.substr(56, 1024 - 56), setup.substr(56, 1024 - 56));

  TMemoryStream stream(std::vector<uint8_t>(copy.begin() + 1024, copy.end()));
  const TUninstallRecord record = ReadUninstallRecord(stream);
  EXPECT_EQ(record.Version.VersionText(), "2.10");
  EXPECT_EQ(std::string(record.Data.begin(), record.Data.end()), "Prod");
  ASSERT_FALSE(record.Items.empty());
  // Registering adds the key of the uninstall entry to UninstallItems before the record is
  // written, so the record lists every item, ending with that key.
  EXPECT_EQ(record.Items.back(), std::string("M") + kEntries + "Prod 2.10");
  EXPECT_EQ(record.Items, installer.UninstallItems);

  // The entry is written under HKLM with the display name and the copy's path in quotes as its
  // uninstall string.
  EXPECT_EQ(platform.Reg.StringValue(RegistryRoot::LocalMachine, std::string(kEntries) + "Prod 2.10", "DisplayName"),
            "Prod 2.10");
  EXPECT_EQ(platform.Reg.StringValue(RegistryRoot::LocalMachine, std::string(kEntries) + "Prod 2.10",
                                     "UninstallString"),
            "\"C:\\Prod\\Uninst.exe\"");
}

TEST_F(InstallerTest, WithNothingAppendedTheCopyIsTheWholeExecutable) {
  // A 777-byte executable with 0 at byte 48 has no package appended; the installer reads Setup.dat
  // beside it instead.
  std::vector<uint8_t> exe(777, 'x');
  exe[0] = 'M';
  exe[1] = 'Z';
  StoreInt32(exe.data() + 48, 0);
  platform.Files.AddFile("C:\\Setup\\Setup.exe", exe);
  platform.Files.AddFile("C:\\Setup\\Setup.dat", BuildPackage(Product()));
  TInstaller installer(bundle);
  installer.RegisterUninstaller("C:\\Setup\\Uninst.exe", "K", "K", nullptr, 0);
  const std::string copy = platform.Files.Content("C:\\Setup\\Uninst.exe");
  // The whole executable is copied, so the record begins at 777 and that offset is what byte 48
  // holds.
  EXPECT_EQ(LoadInt32(reinterpret_cast<const uint8_t*>(copy.data()) + 48), 777);
  // The copy's record starts with the same eight bytes as in the signed-setup test, right where
  // byte 48 points.
  EXPECT_EQ(copy.substr(777, 8), "QZ/UNS/3");
}

TEST_F(InstallerTest, StaleEntriesForTheSameUninstallerGoQuotedOrNot) {
  // An entry whose uninstall string names the same file in other case and without quotes still
  // counts as stale.
  platform.Reg.SetString(RegistryRoot::LocalMachine, std::string(kEntries) + "Old unquoted", "UninstallString",
                         "c:\\prod\\uninst.exe");
  platform.Reg.SetString(RegistryRoot::LocalMachine, std::string(kEntries) + "Old quoted", "UninstallString",
                         "\"C:\\Prod\\Uninst.exe\"");
  platform.Reg.SetString(RegistryRoot::LocalMachine, std::string(kEntries) + "Other", "UninstallString",
                         "\"C:\\Other\\Uninst.exe\"");
  // A value of integer type cannot be read as a string, so that entry is left alone, like the key
  // with no value.
  platform.Reg.SetInteger(RegistryRoot::LocalMachine, std::string(kEntries) + "Odd", "UninstallString", 5);
  platform.Reg.AddKey(RegistryRoot::LocalMachine, std::string(kEntries) + "No value");
  platform.Files.AddFolder("C:\\Prod");
  TInstaller installer(bundle);
  installer.RegisterUninstaller("C:\\Prod\\Uninst.exe", "New", "New", nullptr, 0);
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "Old unquoted"));
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "Old quoted"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "Other"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "Odd"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "No value"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "New"));
}

TEST_F(InstallerTest, RegisteringTwiceLeavesOnlyTheNewerKey) {
  platform.Files.AddFolder("C:\\Prod");
  TInstaller installer(bundle);
  installer.RegisterUninstaller("C:\\Prod\\Uninst.exe", "Prod 2.00", "Prod 2.00", nullptr, 0);
  installer.RegisterUninstaller("C:\\Prod\\Uninst.exe", "Prod 2.10", "Prod 2.10", nullptr, 0);
  // The second registration finds the first entry by its uninstall string, which names the same
  // copy, and deletes it.
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "Prod 2.00"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "Prod 2.10"));
}

TEST_F(InstallerTest, RegistryErrorsDoNotStopTheRegistration) {
  // The key for the entry cannot be created, yet registration goes on without throwing and the
  // copy is still written.
  platform.Reg.DenyAccess(RegistryRoot::LocalMachine, std::string(kEntries) + "Prod");
  platform.Files.AddFolder("C:\\Prod");
  TInstaller installer(bundle);
  EXPECT_NO_THROW(installer.RegisterUninstaller("C:\\Prod\\Uninst.exe", "Prod", "Prod", nullptr, 0));
  EXPECT_TRUE(platform.Files.FileExists("C:\\Prod\\Uninst.exe"));
}

TEST_F(InstallerTest, ACopyThatCannotBeWrittenLeavesTheRegistryAlone) {
  TInstaller installer(bundle);
  // The copy is written before the registry is touched; C:\Missing does not exist and is not made,
  // so the write fails and no entry appears.
  EXPECT_THROW(installer.RegisterUninstaller("C:\\Missing\\Uninst.exe", "Prod", "Prod", nullptr, 0), EFCreateError);
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, std::string(kEntries) + "Prod"));
}

// A setup signed after packing: its certificate table follows the package and
// the copy must not point to it.
TEST_F(InstallerTest, TheCopyOfASignedSetupCarriesNoCertificateEntry) {
  std::vector<uint8_t> stub(1024, 0);
  stub[0] = 'M';
  stub[1] = 'Z';
  const uint32_t pe = 0x80;
  StoreUInt32(stub.data() + 0x3C, pe);
  stub[pe] = 'P';
  stub[pe + 1] = 'E';
  // PE32's magic 0x10B follows at the start of the optional header.
  stub[pe + 20] = 224;  // optional header size of PE32
  stub[pe + 24] = 0x0B;
  stub[pe + 25] = 0x01;
  // The number of data directories, at byte 92 of a PE32 optional header; 16 covers the security
  // entry used below.
  StoreUInt32(stub.data() + pe + 24 + 92, 16);
  // Byte 48 says the package begins at 1024, right after the stub.
  StoreUInt32(stub.data() + 48, 1024);
  const auto package = BuildPackage(Product());
  std::vector<uint8_t> exe = stub;
  exe.insert(exe.end(), package.begin(), package.end());
  const uint32_t table = static_cast<uint32_t>(exe.size());
  // The data directories begin at byte 96 of the optional header; the entry 32 bytes in is the
  // certificate table, which is given the file offset just past the package and a size of 512.
  StoreUInt32(exe.data() + pe + 24 + 96 + 32, table);
  StoreUInt32(exe.data() + pe + 24 + 96 + 36, 512);
  exe.resize(exe.size() + 512, 0x30);
  platform.Files.AddFile("C:\\Setup\\Setup.exe", exe);
  platform.Files.AddFolder("C:\\Prod");
  TInstaller installer(bundle);
  installer.RegisterUninstaller("C:\\Prod\\Uninst.exe", "Prod", "Prod", nullptr, 0);
  const std::string copy = platform.Files.Content("C:\\Prod\\Uninst.exe");
  const auto* bytes = reinterpret_cast<const uint8_t*>(copy.data());
  // In the copy both fields of the certificate entry are zero, since the table lies past the
  // package and is not copied.
  EXPECT_EQ(LoadUInt32(bytes + pe + 24 + 96 + 32), 0u);
  EXPECT_EQ(LoadUInt32(bytes + pe + 24 + 96 + 36), 0u);
  // The record follows the stub at 1024, so neither the package nor the certificate bytes reach
  // the copy.
  EXPECT_EQ(copy.substr(1024, 8), "QZ/UNS/3");
}

}  // namespace
