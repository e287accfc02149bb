#include "win32/win32_libraries.h"

#include <windows.h>
// After windows.h, whose types they use.
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>

#include "common/path.h"
#include "common/text.h"
#include "win32/win32_file_system.h"
#include "win32/win32_library_helper.h"
#include "win_test_folder.h"

namespace {

// The DACL of a folder or file in SDDL, or "" when it cannot be read.
std::string DaclOf(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  LPSTR text = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr,
                            &descriptor) != ERROR_SUCCESS)
    return "";
  std::string dacl;
  if (ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                           &text, nullptr))
    dacl = text;
  LocalFree(text);
  LocalFree(descriptor);
  return dacl;
}

// Whether the file system keeps the DACL that a folder is made with. Wine's
// does not: it keeps Unix modes and shows a DACL made from them.
bool KeepsFolderDacls(const std::string& folder) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kLibraryHelperFolderDacl, SDDL_REVISION_1, &descriptor,
                                                            nullptr))
    return false;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const bool made = CreateDirectoryA(folder.c_str(), &attributes);
  LocalFree(descriptor);
  const bool kept = made && DaclOf(folder) == "D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";
  RemoveDirectoryA(folder.c_str());
  return kept;
}

// A 64-bit process, or a 32-bit one under WOW64.
bool IsSixtyFourBitWindows() {
#ifdef _WIN64
  return true;
#else
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
#endif
}

// Copies of the test plug-in and its runtime in a fresh folder; the plug-in's
// functions write their marker into that folder.
class Win32Libraries : public testing::Test {
 protected:
  void SetUp() override { SetEnvironmentVariableA("SETUP_TEST_MARKER", Marker().c_str()); }
  void TearDown() override { SetEnvironmentVariableA("SETUP_TEST_MARKER", nullptr); }

  std::string Marker() const { return folder_ / "marker.txt"; }
  // Copies a library of the build into the folder; answers its path there.
  std::string Install(const std::string& built, const std::string& name) {
    TWin32FileSystem files;
    const std::string path = ExtractFilePath(files.ExecutablePath()) + "test_library\\" + built;
    EXPECT_TRUE(CopyFileA(path.c_str(), (folder_ / name).c_str(), FALSE)) << path;
    return folder_ / name;
  }
  std::string Install(const std::string& name) { return Install(name, name); }
  std::string InstallPlugin() {
    Install("setup_test_plugin_runtime.dll");
    return Install("setup_test_plugin.dll");
  }
  // The x86-64 build of the plug-in and its runtime.
  std::string InstallPlugin64() {
    Install("x64\\setup_test_plugin_runtime.dll", "setup_test_plugin_runtime.dll");
    return Install("x64\\setup_test_plugin.dll", "setup_test_plugin.dll");
  }

  TTestFolder folder_;
  TWin32Libraries libraries_;
};

TEST_F(Win32Libraries, CallsExportsOfEitherConvention) {
  const std::string plugin = InstallPlugin();
  const struct {
    const char* Export;
    const char* Marker;
  } calls[] = {{"InitStdcall", "stdcall"}, {"InitCdecl", "cdecl"}};
  for (const auto& call : calls) {
    SCOPED_TRACE(call.Export);
    DeleteFileA(Marker().c_str());
    // The runtime it imports lies only beside it, not beside this program.
    auto library = libraries_.Load(plugin);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->HasExport(call.Export));
    EXPECT_TRUE(library->CallExport(call.Export));
    EXPECT_EQ(ReadTestFile(Marker()), call.Marker);
  }
}

TEST_F(Win32Libraries, ExportsAreLookedUpByTheirNameAsWritten) {
  auto library = libraries_.Load(InstallPlugin());
  ASSERT_NE(library, nullptr);
  for (const char* name : {"Missing", "initstdcall", "INITCDECL", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(library->HasExport(name));
    EXPECT_FALSE(library->CallExport(name));
  }
  EXPECT_EQ(ReadTestFile(Marker()), "<missing>");
}

TEST_F(Win32Libraries, WhatDoesNotLoadGivesNothing) {
  WriteTestFile(folder_ / "text.dll", "this is not a library");
  // Without its runtime beside it, the plug-in cannot load.
  const std::string lonePlugin = Install("setup_test_plugin.dll");
  for (const std::string& path : {folder_ / "absent.dll", folder_ / "text.dll", lonePlugin}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(libraries_.Load(path), nullptr);
  }
}

TEST_F(Win32Libraries, TheLibraryIsUnloadedWithItsObject) {
  const std::string plugin = InstallPlugin();
  {
    auto library = libraries_.Load(plugin);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(GetModuleHandleA(plugin.c_str()), nullptr);
  }
  EXPECT_EQ(GetModuleHandleA(plugin.c_str()), nullptr);
  EXPECT_EQ(GetModuleHandleA((folder_ / "setup_test_plugin_runtime.dll").c_str()), nullptr);
}

TEST_F(Win32Libraries, ASystemLibraryLoadsByItsName) {
  auto library = libraries_.Load("user32.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(library->HasExport("SetProcessDPIAware"));
}

// The helper's answers, the export's work, and the folder it ran in: new
// for the call, below Windows\Temp, open to Administrators and SYSTEM alone
// with nothing inherited, and gone afterwards.
TEST_F(Win32Libraries, A64BitLibraryIsCalledByTheHelperInAFolderOnlyAdministratorsReach) {
  if (!IsSixtyFourBitWindows()) GTEST_SKIP() << "no 64-bit Windows here: the 64-bit library helper run is skipped";
  const std::string plugin = InstallPlugin64();
  // Its runtime lies only beside it, as with the 32-bit plug-in.
  EXPECT_EQ(libraries_.CallIn64BitHelper(plugin, "InitCdecl"), TLibraryCallResult::Called);
  EXPECT_EQ(ReadTestFile(Marker()), "cdecl");

  ASSERT_EQ(libraries_.CallIn64BitHelper(plugin, "ReportHost"), TLibraryCallResult::Called);
  const std::string report = ReadTestFile(Marker());
  const size_t newline = report.find('\n');
  ASSERT_NE(newline, std::string::npos) << report;
  const std::string helper = report.substr(0, newline), dacl = report.substr(newline + 1);
  char windows[MAX_PATH];
  ASSERT_NE(GetSystemWindowsDirectoryA(windows, MAX_PATH), 0u);
  const std::string folder = ExtractFilePath(helper);
  const std::string prefix = UpperCaseAscii(std::string(windows) + "\\Temp\\Setup-");
  EXPECT_EQ(UpperCaseAscii(folder).substr(0, prefix.size()), prefix) << folder;
  EXPECT_TRUE(std::regex_match(folder.substr(std::min(prefix.size(), folder.size())), std::regex("[0-9A-F]{32}\\\\")))
      << folder;
  EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << folder << " is left";
  if (KeepsFolderDacls(folder_ / "rights")) {
    // "D:P": protected, nothing of the parent's rights; every ACE allows,
    // and only Administrators (BA) and SYSTEM (SY), both of them.
    EXPECT_EQ(dacl.substr(0, 3), "D:P") << dacl;
    std::set<std::string> trustees;
    const std::regex ace(R"(\(([^;]*);[^;]*;[^;]*;[^;]*;[^;]*;([^)]*)\))");
    for (auto it = std::sregex_iterator(dacl.begin(), dacl.end(), ace); it != std::sregex_iterator(); ++it) {
      EXPECT_EQ((*it)[1], "A") << dacl;
      trustees.insert((*it)[2]);
    }
    EXPECT_EQ(trustees, (std::set<std::string>{"BA", "SY"})) << dacl;
  } else {
    std::printf(
        "[   NOTE   ] this file system keeps no folder DACLs (Wine's does not): the helper folder's DACL, "
        "seen as %s, is not checked\n",
        dacl.c_str());
  }

  EXPECT_EQ(libraries_.CallIn64BitHelper(plugin, "initcdecl"), TLibraryCallResult::NoExport);
  const std::string text = folder_ / "text.dll";
  WriteTestFile(text, "this is not a library");
  for (const std::string& path : {folder_ / "absent.dll", text, folder_ / "quoted\"name.dll"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(libraries_.CallIn64BitHelper(path, "InitCdecl"), TLibraryCallResult::NotLoaded);
  }
}

}  // namespace
