#include "package/earlier_items.h"

#include <gtest/gtest.h>

#include "memory_file_system.h"

namespace {

using Items = std::vector<std::string>;

struct MergeCase {
  const char* what;
  Items earlier, own, expected;
};

class MergeEarlierItemsTest : public testing::TestWithParam<MergeCase> {
 protected:
  // What the machine holds after the new run: its program folder with the
  // new program and a file the new version no longer ships.
  MergeEarlierItemsTest() {
    files.AddFile("C:\\Maker\\Tool\\Tool.exe", "new");
    files.AddFile("C:\\Maker\\Tool\\Old.dll", "dropped by the upgrade");
    files.AddFolder("C:\\Maker\\Tool\\Docs");
    files.AddFolder("C:\\Shared");
  }
  TMemoryFileSystem files;
};

TEST_P(MergeEarlierItemsTest, KeepsWhatStillMeansSomethingOnce) {
  const MergeCase& c = GetParam();
  EXPECT_EQ(MergeEarlierItems(c.earlier, c.own, files), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeEarlierItemsTest,
    testing::Values(
        MergeCase{"no earlier record", {}, {"EC:\\Maker\\", "FC:\\Maker\\Tool\\Tool.exe"},
                  {"EC:\\Maker\\", "FC:\\Maker\\Tool\\Tool.exe"}},
        // The reinstallation found the earlier run's folders and took them
        // for the user's; the earlier record knew better.
        MergeCase{"folders made by the earlier run",
                  {"DC:\\Maker\\", "DC:\\Maker\\Tool\\", "FC:\\Maker\\Tool\\Tool.exe"},
                  {"EC:\\Maker\\", "Ec:\\maker\\tool", "FC:\\Maker\\Tool\\Tool.exe"},
                  {"DC:\\Maker\\", "DC:\\Maker\\Tool\\", "FC:\\Maker\\Tool\\Tool.exe"}},
        MergeCase{"a file the upgrade no longer ships, and one that is gone",
                  {"DC:\\Maker\\Tool\\", "FC:\\Maker\\Tool\\Old.dll", "FC:\\Maker\\Tool\\Gone.dll",
                   "FC:\\MAKER\\TOOL\\TOOL.EXE"},
                  {"EC:\\Maker\\Tool\\", "FC:\\Maker\\Tool\\Tool.exe"},
                  {"DC:\\Maker\\Tool\\", "FC:\\Maker\\Tool\\Old.dll", "FC:\\Maker\\Tool\\Tool.exe"}},
        MergeCase{"a folder gone, one only the earlier run used, one this run made as well",
                  {"DC:\\Gone\\", "EC:\\Shared\\", "DC:\\Maker\\Tool\\Docs\\"},
                  {"DC:\\Maker\\Tool\\Docs\\"},
                  {"EC:\\Shared\\", "DC:\\Maker\\Tool\\Docs\\"}},
        MergeCase{"the earlier run saw a folder existing that this run made",
                  {"EC:\\Shared\\"}, {"DC:\\Shared\\"}, {"DC:\\Shared\\"}},
        MergeCase{"registry keys once each, unknown kinds not at all",
                  {"M\\Software\\Maker\\Tool\\1.0", "m\\Software\\Maker", "U\\Software\\Maker\\Tool\\2.0",
                   "X?", "", "M\\Software\\Maker\\Tool\\1.0"},
                  {"U\\software\\maker\\tool\\2.0", "M\\Software\\Maker\\Tool\\2.0"},
                  {"M\\Software\\Maker\\Tool\\1.0", "m\\Software\\Maker", "U\\Software\\Maker\\Tool\\2.0",
                   "M\\Software\\Maker\\Tool\\2.0"}},
        // A bundle run names a shared file once per item; that is its own
        // business and stays as it wrote it.
        MergeCase{"the run's own repeats",
                  {},
                  {"FC:\\Maker\\Tool\\Tool.exe", "FC:\\Maker\\Tool\\Tool.exe"},
                  {"FC:\\Maker\\Tool\\Tool.exe", "FC:\\Maker\\Tool\\Tool.exe"}}));

}  // namespace
