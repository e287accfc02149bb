/*
 * Tests TUninstaller, which reads the record of the copy the file system reports as the running
 * executable and removes what its items list. A leading letter gives each item's kind: F files, D
 * created folders, E existing folders that go only once empty, T a folder's files, U, M and C keys
 * under current user, local machine and classes root, lowercase m and u keys that go only once
 * empty. RemoveAll returns whether every item that matters went; keys and folders of Windows,
 * other programs and the user are refused. Folders holding the uninstaller are put into
 * DeferredFolders for a self-delete batch file that SelfDeleteScript builds and StartSelfDelete
 * writes and opens hidden.
 */
#include "package/uninstaller.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/shell_folder_kinds.h"
#include "package/uninstall_record.h"
#include "package_fixture.h"
#include "test_platform.h"

namespace {

// An uninstaller copy at path whose record holds items and data.
void AddUninstaller(TMemoryFileSystem& files, const std::string& path, const std::vector<std::string>& items,
                    const std::string& data = "Prod", const char* version = "2.10") {
  files.AddFile(path, UninstallerCopy(items, data, version));
  // This makes the copy the one TUninstaller reads when constructed.
  files.SetExecutablePath(path);
}

class UninstallerTest : public testing::Test {
 protected:
  TTestPlatform platform;
  Platform bundle = platform.Bundle();
};

// The installation of the worked example: into "C:\Program Files\Vendor\Prod\"
// where both Vendor and Prod were created.
TEST_F(UninstallerTest, RemovesEverythingLastFirstAndDefersItsOwnFolders) {
  // Program Files and the menu folder existed (E), Vendor and Prod were created (D); RemoveAll
  // undoes the items last first, so files go before their folders.
  TMemoryFileSystem& files = platform.Files;
  // Program Files is a shell folder, as on every machine.
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::ProgramFiles), "C:\\Program Files");
  files.AddFile("C:\\Program Files\\Other\\keep.txt", "other product");
  files.AddFile("C:\\Program Files\\Vendor\\Prod\\Prod.exe", "exe");
  files.AddFile("C:\\Program Files\\Vendor\\Prod\\Docs\\Readme.txt", "readme");
  files.AddFile("C:\\Menu\\Prod.lnk", "link");
  platform.Reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Vendor\\Prod\\2.0\\Sub", "x", "y");
  platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Vendor\\Prod\\2.0", "Location", "z");
  const std::string entry = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Prod 2.10";
  platform.Reg.SetString(RegistryRoot::LocalMachine, entry, "DisplayName", "Prod 2.10");
  AddUninstaller(files, "C:\\Program Files\\Vendor\\Prod\\Uninst.exe",
                 {"EC:\\Program Files\\", "DC:\\Program Files\\Vendor\\", "DC:\\Program Files\\Vendor\\Prod\\",
                  "FC:\\Program Files\\Vendor\\Prod\\Prod.exe", "DC:\\Program Files\\Vendor\\Prod\\Docs\\",
                  "FC:\\Program Files\\Vendor\\Prod\\Docs\\Readme.txt", "U\\Software\\Vendor\\Prod\\2.0",
                  "M\\Software\\Vendor\\Prod\\2.0", "EC:\\Menu\\", "FC:\\Menu\\Prod.lnk", "M" + entry});
  TUninstaller uninstaller(bundle);
  // Version and Data are read from the record as AddUninstaller wrote them.
  EXPECT_EQ(uninstaller.Version.VersionText(), "2.10");
  EXPECT_EQ(std::string(uninstaller.Data.begin(), uninstaller.Data.end()), "Prod");

  EXPECT_TRUE(uninstaller.RemoveAll());
  EXPECT_FALSE(uninstaller.Failed);
  EXPECT_FALSE(files.FileExists("C:\\Program Files\\Vendor\\Prod\\Prod.exe"));
  EXPECT_FALSE(files.FolderExists("C:\\Program Files\\Vendor\\Prod\\Docs"));
  EXPECT_FALSE(files.FileExists("C:\\Menu\\Prod.lnk"));
  EXPECT_FALSE(files.FolderExists("C:\\Menu"));  // an "E" folder that became empty goes too
  EXPECT_TRUE(files.FileExists("C:\\Program Files\\Other\\keep.txt"));
  EXPECT_TRUE(files.FolderExists("C:\\Program Files\\Vendor\\Prod"));  // left to the batch file
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::CurrentUser, "\\Software\\Vendor\\Prod\\2.0"));
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, "\\Software\\Vendor\\Prod\\2.0"));
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, entry));
  // As in the deferral test below, the own folder appears once for itself and once for its D item;
  // Vendor is deferred as its parent, while Program Files, a shell folder, is not. The order is
  // deepest first, so each rd finds its folder empty.
  EXPECT_EQ(uninstaller.DeferredFolders,
            (std::vector<std::string>{"C:\\Program Files\\Vendor\\Prod\\", "C:\\Program Files\\Vendor\\Prod\\",
                                      "C:\\Program Files\\Vendor\\"}));

  // The script retries deleting the exe until it is gone, then removes each deferred folder in
  // order and finally deletes itself.
  const auto script = uninstaller.SelfDeleteScript("C:\\Temp\\Uninstall.bat");
  EXPECT_EQ(script, (std::vector<std::string>{
                        ":Repeat", "del \"C:\\Program Files\\Vendor\\Prod\\Uninst.exe\"",
                        "if exist \"C:\\Program Files\\Vendor\\Prod\\Uninst.exe\" goto Repeat",
                        "rd \"C:\\Program Files\\Vendor\\Prod\"", "rd \"C:\\Program Files\\Vendor\\Prod\"",
                        "rd \"C:\\Program Files\\Vendor\"", "del \"C:\\Temp\\Uninstall.bat\""}));
}

// arrange prepares files before the uninstaller copy is added; expected is RemoveAll's result.
struct FailureCase {
  const char* what;
  std::vector<std::string> items;
  void (*arrange)(TTestPlatform&);
  bool expected;
};

class RemovalFailureTest : public UninstallerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RemovalFailureTest, CountsOnlyWhatMatters) {
  const FailureCase& c = GetParam();
  platform.Files.AddFolder("C:\\App");
  if (c.arrange) c.arrange(platform);
  // The uninstaller lives outside C:\App, so nothing here is deferred and every item is judged by
  // RemoveAll alone.
  AddUninstaller(platform.Files, "C:\\Uninstallers\\Prod\\Uninst.exe", c.items);
  TUninstaller uninstaller(bundle);
  EXPECT_EQ(uninstaller.RemoveAll(), c.expected) << c.what;
}

// A listed file or created folder that is missing or cannot go counts as a failure. Missing keys,
// empty or unknown items, an existing folder kept for the user's files, and repeats of a file
// already removed do not. Repeats are compared without case, as SHARED.dll shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalFailureTest,
    testing::Values(
        FailureCase{"an empty record", {}, nullptr, true},
        FailureCase{"a file the user already deleted", {"FC:\\App\\gone.txt"}, nullptr, false},
        FailureCase{"a locked file",
                    {"FC:\\App\\in use.dll"},
                    [](TTestPlatform& p) {
                      p.Files.AddFile("C:\\App\\in use.dll", "x");
                      // A locked file cannot be removed, so RemoveAll must report false.
                      p.Files.Lock("C:\\App\\in use.dll");
                    },
                    false},
        FailureCase{"a created folder that holds the user's files",
                    {"DC:\\App\\"},
                    [](TTestPlatform& p) { p.Files.AddFile("C:\\App\\mine.txt", "x"); },
                    false},
        FailureCase{"a created folder that is already gone", {"DC:\\Gone\\"}, nullptr, false},
        FailureCase{"a pre-existing folder with files stays silently",
                    {"EC:\\App\\"},
                    [](TTestPlatform& p) { p.Files.AddFile("C:\\App\\mine.txt", "x"); },
                    true},
        FailureCase{"registry keys that are not there", {"U\\Software\\None", "C\\CLSID\\{none}", "M\\Software\\None"},
                    nullptr, true},
        FailureCase{"unknown kinds and empty lines", {"", "Xwhatever", "zC:\\App\\"}, nullptr, true},
        // A bundle installation records shared files once per item.
        FailureCase{"the same file recorded three times",
                    {"DC:\\App\\", "FC:\\App\\shared.dll", "FC:\\App\\shared.dll", "Fc:\\app\\SHARED.dll"},
                    [](TTestPlatform& p) { p.Files.AddFile("C:\\App\\shared.dll", "x"); },
                    true},
        // Each subfolder made in a created folder records that folder again
        // as "E"; removing the "E" first must not fail the "D" after it.
        FailureCase{"a created folder also recorded as existing",
                    {"DC:\\App\\Plugins\\", "EC:\\App\\Plugins\\", "DC:\\App\\Plugins\\Presets\\",
                     "FC:\\App\\Plugins\\Presets\\a.fxp", "FC:\\App\\Plugins\\Plug.dll"},
                    [](TTestPlatform& p) {
                      // Last first, the two files go, then the Presets folder, then the E item
                      // removes the now empty Plugins folder, so the D item for Plugins finds it
                      // already gone and must accept that.
                      p.Files.AddFile("C:\\App\\Plugins\\Presets\\a.fxp", "x");
                      p.Files.AddFile("C:\\App\\Plugins\\Plug.dll", "x");
                    },
                    true},
        FailureCase{"a file recorded twice that could not be removed",
                    {"FC:\\App\\locked.dll", "FC:\\App\\locked.dll"},
                    [](TTestPlatform& p) {
                      p.Files.AddFile("C:\\App\\locked.dll", "x");
                      // Both copies fail: a repeat passes only when its earlier copy was actually
                      // removed.
                      p.Files.Lock("C:\\App\\locked.dll");
                    },
                    false}));


// Whatever a record says (a careless setup's, a damaged one's, a hostile
// one's), what is not the installation's stays: the keys of Windows and of
// other programs, drive roots, the user's shell folders, and anything a path
// that is not fully qualified would find in the folder the uninstaller runs
// in. Each such item counts as not removed, but for a shell folder the
// installation had to make itself (Wine's empty desktop), which is the
// user's now.
struct RefusalCase {
  const char* what;
  std::vector<std::string> items;
  // Refused items count as not removed, except a shell folder listed as the installation's own,
  // which is kept silently.
  bool expected;
};

class RefusedItemTest : public UninstallerTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedItemTest, LeavesWhatIsNotTheInstallations) {
  const RefusalCase& c = GetParam();
  TMemoryFileSystem& files = platform.Files;
  TMemoryRegistry& reg = platform.Reg;
  const std::string list = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  reg.SetString(RegistryRoot::LocalMachine, list + "\\Other 1.0", "DisplayName", "Other 1.0");
  reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Microsoft\\Office\\16.0", "x", "y");
  reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Other", "x", "y");
  reg.AddKey(RegistryRoot::ClassesRoot, "\\.txt");
  const std::string documents = "C:\\Users\\Tester\\Documents";
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::Documents), documents);
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::DesktopFolder),
                                          "C:\\Users\\Tester\\Desktop");
  files.AddFolder(documents);
  files.AddFolder("C:\\Users\\Tester\\Desktop");
  files.AddFile("C:\\Users\\Tester\\Uninstallers\\mine.txt", "the user's");
  files.AddFile("C:\\Users\\Tester\\Uninstallers\\Data\\b.txt", "the user's");
  AddUninstaller(files, "C:\\Users\\Tester\\Uninstallers\\Uninst.exe", c.items);
  // Snapshots from before the run: afterwards only Uninst.exe, removed below by the test, may
  // differ.
  const std::vector<std::string> filesBefore = files.AllPaths();
  const std::string registryBefore = reg.Dump();

  TUninstaller uninstaller(bundle);
  EXPECT_EQ(uninstaller.RemoveAll(), c.expected) << c.what;
  // The uninstaller leaves its own file to the batch script, so the test removes it before
  // comparing.
  files.RemoveFile("C:\\Users\\Tester\\Uninstallers\\Uninst.exe");
  std::vector<std::string> left = files.AllPaths();
  std::vector<std::string> expected = filesBefore;
  std::erase(expected, "C:\\Users\\Tester\\Uninstallers\\Uninst.exe");
  EXPECT_EQ(left, expected) << c.what;
  EXPECT_EQ(reg.Dump(), registryBefore) << c.what;
  // No shell folder may be handed to the batch file either.
  for (const std::string& folder : uninstaller.DeferredFolders) EXPECT_NE(folder, documents + "\\") << c.what;
}

// Lowercase m is refused like M; a bare kind letter has no path; \mine.txt counts as relative. The
// user's-folders case is true because D and E items for shell folders and a drive root are kept
// silently, while T on a drive or a shell folder fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedItemTest,
    testing::Values(
        // A bundle setup without a product name recorded the list itself.
        RefusalCase{"the list of programs", {"M\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"}, false},
        RefusalCase{"a hive", {"M", "U\\", "C"}, false},
        RefusalCase{"Software and a file type", {"U\\Software", "C\\.txt", "m\\Software"}, false},
        RefusalCase{"another program's key through the 32-bit view",
                    {"M\\Software\\Wow6432Node\\Microsoft\\Office"}, false},
        RefusalCase{"a folder item without a path", {"T", "D", "E"}, false},
        RefusalCase{"relative paths", {"FData\\b.txt", "Fmine.txt", "TData\\", "F\\mine.txt"}, false},
        RefusalCase{"the user's folders, even empty", {"DC:\\Users\\Tester\\Documents\\", "EC:\\Users\\Tester\\Documents\\",
                                                       "DC:\\Users\\Tester\\Desktop\\", "DC:\\Users\\", "EC:\\"},
                    true},
        RefusalCase{"emptying a drive or a shell folder", {"TC:\\", "TC:\\Users\\Tester\\Documents\\"}, false}));

// Documents is both the uninstaller's folder and a shell folder, so nothing is deferred and the E
// item is kept without counting as a failure.
TEST_F(UninstallerTest, AnUninstallerInAShellFolderLeavesTheFolderToTheUser) {
  const std::string documents = "C:\\Users\\Tester\\Documents\\";
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::Documents), documents);
  platform.Files.AddFile(documents + "Tool.exe", "program");
  AddUninstaller(platform.Files, documents + "Uninst.exe", {"E" + documents, "F" + documents + "Tool.exe"});
  TUninstaller uninstaller(bundle);
  EXPECT_TRUE(uninstaller.RemoveAll());
  EXPECT_TRUE(uninstaller.DeferredFolders.empty());
  EXPECT_FALSE(platform.Files.FileExists(documents + "Tool.exe"));
}

TEST_F(UninstallerTest, ItsOwnReadOnlyFilesGoToo) {
  platform.Files.AddFile("C:\\App\\Manual.pdf", "manual", file_attribute::kReadOnly | file_attribute::kArchive);
  // A read-only file the record lists still goes; RemoveAll returns true and its emptied folder
  // goes too.
  AddUninstaller(platform.Files, "C:\\U\\Uninst.exe", {"DC:\\App\\", "FC:\\App\\Manual.pdf"});
  TUninstaller uninstaller(bundle);
  EXPECT_TRUE(uninstaller.RemoveAll());
  EXPECT_FALSE(platform.Files.FolderExists("C:\\App"));
}

// A record that carries an earlier installation's items ahead of its own
// names folders before files that lie in them and keys before the keys
// below them: every file and tree goes first, then the folders and the keys
// kept until empty, the deepest first.
TEST_F(UninstallerTest, FoldersAndKeysMadeOnTheWayGoOnceEmptyDeepestFirst) {
  TMemoryFileSystem& files = platform.Files;
  files.AddFile("C:\\Maker\\Tool\\Old.txt", "dropped by the upgrade");
  files.AddFile("C:\\Maker\\Tool\\Tool.exe", "program");
  files.AddFile("C:\\Maker\\Other\\Other.exe", "another product of the maker");
  platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\2.0", "Location", "C:\\Maker\\Tool\\");
  platform.Reg.AddKey(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\1.0");
  platform.Reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Maker\\Other", "x", "y");
  // Maker is D but still holds Other, so it stays and RemoveAll is false; the m and u keys go only
  // once empty, and Maker\Tool keeps 1.0 under local machine.
  AddUninstaller(files, "C:\\U\\Uninst.exe",
                 {"m\\Software\\Maker", "m\\Software\\Maker\\Tool", "u\\Software\\Maker", "DC:\\Maker\\Tool\\",
                  "FC:\\Maker\\Tool\\Old.txt", "DC:\\Maker\\", "FC:\\Maker\\Tool\\Tool.exe",
                  "M\\Software\\Maker\\Tool\\2.0"});
  TUninstaller uninstaller(bundle);
  // The maker's folder keeps the other product, and counts as not removed.
  EXPECT_FALSE(uninstaller.RemoveAll());
  EXPECT_FALSE(files.FolderExists("C:\\Maker\\Tool"));
  EXPECT_TRUE(files.FileExists("C:\\Maker\\Other\\Other.exe"));
  // Tool keeps the 1.0 key that is not this record's, and with it Maker.
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\2.0"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\1.0"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::CurrentUser, "\\Software\\Maker\\Other"));

  platform.Reg.DeleteKey(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\1.0");
  // The same object runs its record again: with 1.0 gone, the m keys Tool and then Maker are empty
  // and go, but the folder still holds Other, so the result stays false.
  EXPECT_FALSE(uninstaller.RemoveAll());
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, "\\Software\\Maker"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::LocalMachine, "\\Software"));
}

TEST_F(UninstallerTest, FolderFilesItemEmptiesTheFolderButNotItsSubfolders) {
  platform.Files.AddFile("C:\\App\\Cache\\a.tmp", "a");
  platform.Files.AddFile("C:\\App\\Cache\\b.tmp", "b", file_attribute::kHidden);
  platform.Files.AddFile("C:\\App\\Cache\\Sub\\c.tmp", "c");
  // T removes the files directly in Cache, hidden ones too, but neither Sub nor its files; Sub
  // keeps the folder, which counts as a failure.
  AddUninstaller(platform.Files, "C:\\Uninstallers\\Uninst.exe", {"TC:\\App\\Cache\\"});
  TUninstaller uninstaller(bundle);
  EXPECT_FALSE(uninstaller.RemoveAll());  // the subfolder keeps the folder
  EXPECT_FALSE(platform.Files.FileExists("C:\\App\\Cache\\a.tmp"));
  EXPECT_FALSE(platform.Files.FileExists("C:\\App\\Cache\\b.tmp"));
  EXPECT_TRUE(platform.Files.FileExists("C:\\App\\Cache\\Sub\\c.tmp"));

  platform.Files.RemoveFile("C:\\App\\Cache\\Sub\\c.tmp");
  platform.Files.RemoveFolder("C:\\App\\Cache\\Sub");
  platform.Files.AddFile("C:\\App\\Cache\\d.tmp", "d");
  // The second pass also removes a file added since, and with no subfolder left the emptied folder
  // goes.
  EXPECT_TRUE(uninstaller.RemoveAll());
  EXPECT_FALSE(platform.Files.FolderExists("C:\\App\\Cache"));
}

TEST_F(UninstallerTest, AKeyGoesWithItsSubKeys) {
  platform.Reg.SetString(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool\\2.0\\Paths\\Deep", "a", "b");
  // U removes the key with its whole subtree but leaves its parent.
  AddUninstaller(platform.Files, "C:\\U\\Uninst.exe", {"U\\Software\\Maker\\Tool\\2.0"});
  TUninstaller uninstaller(bundle);
  EXPECT_TRUE(uninstaller.RemoveAll());
  EXPECT_FALSE(platform.Reg.KeyExists(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool\\2.0\\Paths\\Deep"));
  EXPECT_TRUE(platform.Reg.KeyExists(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool"));
}

TEST_F(UninstallerTest, OnlyTheOwnFolderAndItsAncestorsAreDeferred) {
  platform.Files.AddFolder("C:\\Prod2");
  // Prod2 is a created folder that does not hold the uninstaller, so it goes now; Pro only shares
  // a prefix with Prod and, being missing, makes the result false.
  AddUninstaller(platform.Files, "C:\\Prod\\Uninst.exe", {"DC:\\Prod2\\", "DC:\\Prod\\", "DC:\\Pro\\"});
  TUninstaller uninstaller(bundle);
  EXPECT_FALSE(uninstaller.RemoveAll());  // C:\Pro\ does not exist
  EXPECT_FALSE(platform.Files.FolderExists("C:\\Prod2"));
  EXPECT_EQ(uninstaller.DeferredFolders, (std::vector<std::string>{"C:\\Prod\\", "C:\\Prod\\"}));
}

TEST_F(UninstallerTest, SelfDeleteWritesTheBatchFileAndStartsItHidden) {
  // The % in the path is written doubled in the batch file, where % is special to the command
  // interpreter; lines end in CR LF.
  AddUninstaller(platform.Files, "C:\\Tools\\100% Gain\\Uninst.exe", {"DC:\\Tools\\100% Gain\\"});
  platform.Files.AddFolder("C:\\Temp");
  TUninstaller uninstaller(bundle);
  uninstaller.RemoveAll();
  uninstaller.StartSelfDelete();
  EXPECT_EQ(platform.Files.Content("C:\\Temp\\Uninstall.bat"),
            "<oem:"
            ":Repeat\r\n"
            "del \"C:\\Tools\\100%% Gain\\Uninst.exe\"\r\n"
            "if exist \"C:\\Tools\\100%% Gain\\Uninst.exe\" goto Repeat\r\n"
            "rd \"C:\\Tools\\100%% Gain\"\r\n"
            "rd \"C:\\Tools\\100%% Gain\"\r\n"
            "del \"C:\\Temp\\Uninstall.bat\"\r\n"
            ">");
  // Exactly one shell open, of the batch file, in a hidden window.
  ASSERT_EQ(platform.ShellServices.Opened().size(), 1u);
  EXPECT_EQ(platform.ShellServices.Opened()[0].File, "C:\\Temp\\Uninstall.bat");
  EXPECT_TRUE(platform.ShellServices.Opened()[0].Hidden);
}

TEST_F(UninstallerTest, WithoutATemporaryFolderTheBatchFileGoesToTheDriveRoot) {
  AddUninstaller(platform.Files, "C:\\P\\Uninst.exe", {});
  // An empty temporary folder sends the batch file to the drive root, here C:\.
  platform.Files.SetTempFolder("");
  TUninstaller uninstaller(bundle);
  uninstaller.StartSelfDelete();
  EXPECT_TRUE(platform.Files.FileExists("C:\\Uninstall.bat"));
}

TEST_F(UninstallerTest, ABatchFileThatCannotBeWrittenIsAnError) {
  AddUninstaller(platform.Files, "C:\\P\\Uninst.exe", {});
  // A temporary folder that does not exist makes the write throw EFCreateError before anything is
  // opened.
  platform.Files.SetTempFolder("C:\\No Such Folder\\");
  TUninstaller uninstaller(bundle);
  EXPECT_THROW(uninstaller.StartSelfDelete(), EFCreateError);
  EXPECT_TRUE(platform.ShellServices.Opened().empty());
}

TEST_F(UninstallerTest, AnUnreadableRecordFailsConstruction) {
  AddUninstaller(platform.Files, "C:\\P\\Uninst.exe", {"FC:\\x"});
  std::string exe = platform.Files.Content("C:\\P\\Uninst.exe");
  // Changing this one byte of the copy makes construction throw an ESetupError with this message.
  exe[512 + 2] = '?';
  platform.Files.AddFile("C:\\P\\Uninst.exe", exe);
  try {
    TUninstaller uninstaller(bundle);
    FAIL();
  } catch (const ESetupError& e) {
    EXPECT_EQ(e.Message(), "Invalid uninstall data signature");
  }
  // With that byte restored, a copy three bytes shorter fails with EReadError instead.
  exe[512 + 2] = '/';
  exe.resize(exe.size() - 3);
  platform.Files.AddFile("C:\\P\\Uninst.exe", exe);
  EXPECT_THROW(TUninstaller uninstaller(bundle), EReadError);
}

}  // namespace
