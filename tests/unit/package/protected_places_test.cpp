/*
 * Tests the rules that decide which registry keys and folders an uninstall must leave alone.
 * Registry keys are checked as one parameterized table, then which parents have every child
 * protected. Path normalization, drive roots and fully qualified paths, and Windows folders
 * recognized by name follow. Finally TProtectedFolders is built either from explicit lists or from
 * a platform's shell folders, registry value and temporary folder.
 */
#include "package/protected_places.h"

#include <gtest/gtest.h>

#include "common/shell_folder_kinds.h"
#include "test_platform.h"

namespace {

// One registry case: the root, the path as an item would record it, and whether
// IsProtectedRegistryKey must call it protected.
struct KeyCase {
  RegistryRoot Root;
  const char* Path;
  bool Protected;
};

class ProtectedKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ProtectedKeyTest, KnowsTheKeysOfWindowsAndOtherPrograms) {
  const KeyCase& c = GetParam();
  // The path is streamed so a failure names its case.
  EXPECT_EQ(IsProtectedRegistryKey(c.Root, c.Path), c.Protected) << c.Path;
}

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;
constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
constexpr RegistryRoot kClasses = RegistryRoot::ClassesRoot;

// The cases show that matching ignores case and leading, trailing or doubled backslashes, and that
// protection stops at fixed depths: an entry under the Uninstall list, a service under Services, a
// key two levels below Software\Classes, or a key below a vendor's top-level key is not protected,
// while the keys leading to them are.
INSTANTIATE_TEST_SUITE_P(
    Keys, ProtectedKeyTest,
    testing::Values(
        // The roots, however they are written.
        KeyCase{kMachine, "", true}, KeyCase{kMachine, "\\", true}, KeyCase{kUser, "\\\\", true},
        KeyCase{kClasses, "", true},
        // Top-level keys.
        KeyCase{kMachine, "\\Software", true}, KeyCase{kMachine, "SOFTWARE\\", true},
        KeyCase{kMachine, "\\System", true}, KeyCase{kUser, "\\Control Panel", true},
        KeyCase{kClasses, "\\.txt", true}, KeyCase{kClasses, "\\CLSID", true},
        // The list of programs itself, and what leads to it; an entry in it is not.
        KeyCase{kMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", true},
        KeyCase{kMachine, "\\software\\microsoft\\windows\\currentversion\\uninstall", true},
        KeyCase{kMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool 2.10", false},
        KeyCase{kMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion", true},
        KeyCase{kMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", true},
        KeyCase{kMachine, "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", true},
        KeyCase{kMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tool.exe", false},
        // Classes, Microsoft and Policies with their direct children.
        KeyCase{kMachine, "\\Software\\Classes", true}, KeyCase{kMachine, "\\Software\\Classes\\.wav", true},
        KeyCase{kMachine, "\\Software\\Classes\\CLSID\\{1234}", false},
        KeyCase{kUser, "\\Software\\Microsoft\\Office", true},
        KeyCase{kUser, "\\Software\\Microsoft\\Office\\16.0", false},
        KeyCase{kMachine, "\\Software\\Policies\\Maker", true},
        // The 32-bit view is Software again.
        KeyCase{kMachine, "\\Software\\Wow6432Node", true},
        KeyCase{kMachine, "\\Software\\Wow6432Node\\Microsoft", true},
        KeyCase{kMachine, "\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
        KeyCase{kMachine, "\\Software\\Wow6432Node\\Maker", false},
        // A maker's keys, and the keys of Windows down to a service's.
        KeyCase{kMachine, "\\Software\\Maker", false}, KeyCase{kUser, "\\Software\\Maker\\Tool\\2.0", false},
        KeyCase{kMachine, "\\System\\CurrentControlSet\\Services", true},
        KeyCase{kMachine, "\\System\\CurrentControlSet\\Services\\ToolDriver", false},
        KeyCase{kMachine, "\\Hardware\\Description\\System\\BIOS", true},
        KeyCase{kUser, "\\Control Panel\\Desktop", true}, KeyCase{kUser, "\\Environment", true},
        // A vendor's key outside Software: the top-level key is protected, what lies below it not.
        KeyCase{kUser, "\\Maker", true}, KeyCase{kUser, "\\Maker\\2.0", false},
        KeyCase{kClasses, "\\ToolFile\\DefaultIcon", false}));

// True where every direct child is protected: any child of Software\Classes, of the hive root, of
// System. Software itself is false because a vendor's key below it may go, and so is Uninstall,
// whose entries are removable.
TEST(ProtectedKeyParentTest, KnowsWhereEveryChildIsProtected) {
  EXPECT_TRUE(HasProtectedChildren(kMachine, "\\Software\\Microsoft"));
  EXPECT_TRUE(HasProtectedChildren(kMachine, "Software\\Classes"));
  EXPECT_TRUE(HasProtectedChildren(kMachine, "\\System"));
  EXPECT_TRUE(HasProtectedChildren(kMachine, ""));
  EXPECT_TRUE(HasProtectedChildren(kMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion"));
  EXPECT_FALSE(HasProtectedChildren(kMachine, "\\Software"));
  EXPECT_FALSE(HasProtectedChildren(kMachine, "\\Software\\Maker\\Tool"));
  EXPECT_FALSE(HasProtectedChildren(kMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
}

// NormalizedPath resolves . and .. without climbing above a drive or a UNC server and share,
// collapses doubled backslashes and keeps a trailing one only if it was there. A relative path has
// nothing to climb into, so Relative\..\Name becomes Name.
TEST(PathFormTest, NormalizesForComparing) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Program Files\\Maker\\..\\..\\Windows\\", "C:\\Windows\\"},
      {"C:\\..\\..\\", "C:\\"},
      {"C:\\A\\.\\B\\\\C", "C:\\A\\B\\C"},
      {"\\\\server\\share\\..\\x\\", "\\\\server\\share\\x\\"},
      {"Relative\\..\\Name", "Name"},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(NormalizedPath(path), expected) << path;
}

// A drive root is a drive letter with or without its backslash, or a UNC server and share with
// nothing after them. Fully qualified needs a drive letter and a backslash, or a complete server
// and share, so C:Windows, \Windows and a bare \\server are relative.
TEST(PathFormTest, TellsRootsAndQualifiedPaths) {
  for (const char* root : {"C:\\", "c:", "D:\\", "\\\\server\\share", "\\\\server\\share\\"})
    EXPECT_TRUE(IsDriveRoot(root)) << root;
  for (const char* other : {"C:\\A", "C:\\A\\", "\\\\server\\share\\dir", "", "\\", "C"})
    EXPECT_FALSE(IsDriveRoot(other)) << other;
  for (const char* qualified : {"C:\\", "C:\\A\\b.txt", "\\\\server\\share\\b.txt"})
    EXPECT_TRUE(IsFullyQualifiedPath(qualified)) << qualified;
  for (const char* relative : {"", "b.txt", "Data\\", "\\Windows", "C:Windows", "\\\\", "\\\\server", "\\\\server\\"})
    EXPECT_FALSE(IsFullyQualifiedPath(relative)) << relative;
}

// Matching is on the normalized name: drive roots and the Windows folder with system32 or SysWOW64
// (or WINNT) count. Other folders inside Windows, names that merely start with Windows, names
// starting with $ and the empty string do not.
TEST(SystemTargetTest, DriveRootsAndWindowsFoldersByName) {
  for (const char* target : {"C:\\", "D:", "C:\\Windows", "c:\\WINDOWS\\system32\\", "C:\\Windows\\SysWOW64",
                             "C:\\Program Files\\..\\Windows", "C:\\WINNT"})
    EXPECT_TRUE(IsSystemTargetByName(target)) << target;
  for (const char* target : {"C:\\Windows\\Fonts", "C:\\Program Files\\Maker", "$ProgramFolder", "",
                             "C:\\Windows\\$BundleItem", "C:\\WindowsApps"})
    EXPECT_FALSE(IsSystemTargetByName(target)) << target;
}

TEST(ProtectedFoldersTest, ShellFoldersAndWhatHoldsThemStay) {
  // The second list is what IsSystemTarget accepts besides names, as the D:\Win checks below show;
  // both lists are also protected by Contains.
  const TProtectedFolders folders({"C:\\Users\\Ann\\Documents", "C:\\Users\\Ann\\AppData\\Roaming",
                                   "C:\\Program Files"},
                                  {"D:\\Win", "D:\\Win\\System32"});
  // Contains is true for each listed folder and for every folder above one, up to and including
  // any drive root, compared after normalization and without case. A folder below a listed one, or
  // a sibling of one, is not protected.
  for (const char* folder : {"C:\\Users\\Ann\\Documents\\", "c:\\users\\ann\\documents", "C:\\Users\\Ann\\",
                             "C:\\Users", "C:\\Users\\Ann\\AppData\\", "C:\\Program Files\\", "C:\\", "E:\\",
                             "D:\\Win\\", "C:\\Users\\Ann\\Documents\\..\\Documents\\"})
    EXPECT_TRUE(folders.Contains(folder)) << folder;
  for (const char* folder : {"C:\\Users\\Ann\\Documents\\Tool Presets\\", "C:\\Program Files\\Maker\\",
                             "C:\\Users\\Bob\\"})
    EXPECT_FALSE(folders.Contains(folder)) << folder;
  EXPECT_TRUE(folders.IsSystemTarget("D:\\Win\\System32\\"));
  EXPECT_TRUE(folders.IsSystemTarget("C:\\Windows"));  // by name, wherever Windows is
  EXPECT_FALSE(folders.IsSystemTarget("C:\\Users\\Ann\\Documents"));
}

TEST(ProtectedFoldersTest, AskTheShellTheRegistryAndTheTemporaryFolder) {
  TTestPlatform platform;
  // The platform constructor gathers folders from the shell's special folders, the ProgramW6432Dir
  // registry value and the temporary folder; one of each is set here and each must land in the
  // set.
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::Documents), "C:\\Users\\Ann\\Docs");
  platform.ShellServices.SetSpecialFolder(0x24, "C:\\WinDir");  // CSIDL_WINDOWS
  platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion",
                         "ProgramW6432Dir", "C:\\Program Files 64");
  platform.Files.SetTempFolder("C:\\Users\\Ann\\Temp\\");
  Platform bundle = platform.Bundle();
  const TProtectedFolders folders(bundle);
  EXPECT_TRUE(folders.Contains("C:\\Users\\Ann\\Docs\\"));
  EXPECT_TRUE(folders.Contains("C:\\Program Files 64\\"));
  EXPECT_TRUE(folders.Contains("C:\\Users\\Ann\\Temp\\"));
  // The folder given for CSIDL_WINDOWS becomes a system target even though its name is not
  // Windows.
  EXPECT_TRUE(folders.IsSystemTarget("C:\\WinDir\\"));
  // As with explicit lists, a folder below a shell folder is not protected.
  EXPECT_FALSE(folders.Contains("C:\\Users\\Ann\\Docs\\Mine\\"));
}

}  // namespace
