/*
 * Tests how an uninstaller copy is chosen and read in an installation folder. ChooseUninstaller
 * reuses the Uninst file whose record names the same product, without case, and otherwise takes
 * the first free name among Uninst.exe, Uninst2.exe, Uninst3.exe and on. A file there that is
 * damaged or not an uninstaller copy is taken as if free. ReadUninstallerRecord returns items and
 * data only for an uninstaller copy.
 */
#include "package/uninstaller_files.h"

#include <gtest/gtest.h>

#include "memory_file_system.h"
#include "package_fixture.h"

namespace {

class UninstallerFilesTest : public testing::Test {
 protected:
  void AddUninstaller(const std::string& name, const std::string& product) {
    // The copy's record holds the product's exe as its one item and the product name as its data,
    // the data being what Chosen matches against.
    files.AddFile("C:\\App\\" + name, UninstallerCopy({"FC:\\App\\" + product + ".exe"}, product));
  }
  std::string Chosen(const std::string& product) { return ChooseUninstaller(files, "C:\\App", product).Path; }

  TMemoryFileSystem files;
};

TEST_F(UninstallerFilesTest, EachProductInAFolderHasAnUninstallerOfItsOwn) {
  files.AddFolder("C:\\App");
  EXPECT_EQ(Chosen("Tool"), "C:\\App\\Uninst.exe");
  AddUninstaller("Uninst.exe", "Tool");
  EXPECT_EQ(Chosen("Tool"), "C:\\App\\Uninst.exe");
  EXPECT_EQ(Chosen("tool"), "C:\\App\\Uninst.exe");
  // Uninst.exe belongs to Tool, so Synth gets the next name before any file of its own exists.
  EXPECT_EQ(Chosen("Synth"), "C:\\App\\Uninst2.exe");
  AddUninstaller("Uninst2.exe", "Synth");
  EXPECT_EQ(Chosen("Synth"), "C:\\App\\Uninst2.exe");
  EXPECT_EQ(Chosen("Drums"), "C:\\App\\Uninst3.exe");
  // The first product goes; the second keeps its name, a third takes the free one.
  files.RemoveFile("C:\\App\\Uninst.exe");
  EXPECT_EQ(Chosen("Synth"), "C:\\App\\Uninst2.exe");
  EXPECT_EQ(Chosen("Drums"), "C:\\App\\Uninst.exe");
}

TEST_F(UninstallerFilesTest, ADamagedOrForeignFileIsReplacedAsBefore) {
  files.AddFile("C:\\App\\Uninst.exe", "MZ not an uninstaller of ours");
  // A file that is not an uninstaller copy is taken over rather than skipped.
  EXPECT_EQ(Chosen("Tool"), "C:\\App\\Uninst.exe");
  std::vector<uint8_t> copy = UninstallerCopy({"FC:\\App\\Tool.exe"}, "Tool");
  copy.resize(copy.size() - 5);  // cut short
  files.AddFile("C:\\App\\Uninst.exe", copy);
  // A copy cut short still exists but yields no record, so it is chosen for replacement like a
  // foreign file.
  const TUninstallerFile chosen = ChooseUninstaller(files, "C:\\App", "Tool");
  EXPECT_EQ(chosen.Path, "C:\\App\\Uninst.exe");
  EXPECT_TRUE(chosen.Exists);
  EXPECT_FALSE(chosen.Record);
}

TEST_F(UninstallerFilesTest, ReadsTheRecordOfAnUninstallerCopyOnly) {
  AddUninstaller("Uninst.exe", "Tool");
  const auto record = ReadUninstallerRecord(files, "C:\\App\\Uninst.exe");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Items, (std::vector<std::string>{"FC:\\App\\Tool.exe"}));
  EXPECT_EQ(std::string(record->Data.begin(), record->Data.end()), "Tool");
  // A setup whose run-mode word is not the uninstaller's: no record.
  files.AddFile("C:\\App\\Setup.exe", SetupExecutable(BuildPackage({})));
  EXPECT_FALSE(ReadUninstallerRecord(files, "C:\\App\\Setup.exe"));
  // A missing file gives no record rather than an error.
  EXPECT_FALSE(ReadUninstallerRecord(files, "C:\\App\\None.exe"));
}

}  // namespace
