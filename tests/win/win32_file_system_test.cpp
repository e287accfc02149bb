/*
 * Tests TWin32FileSystem against real files in a temporary TTestFolder. The tests cover writing
 * and reading streams back, sharing files with other open handles, the messages of failed opens,
 * creates and writes, renames that tell a taken name from a file in use, folders and attributes,
 * packed DOS timestamps, wildcard search, and volume, temp folder and executable queries. Each
 * test makes its own folder and file system object, so nothing carries over between tests. Raw
 * Win32 calls set up the conditions the class must cope with.
 */
#include "win32/win32_file_system.h"

#include <gtest/gtest.h>

#include <set>

#include "common/errors.h"
#include "common/text.h"
#include "win_test_folder.h"

namespace {

TEST(Win32FileSystem, CreateWriteAndReadBack) {
  TTestFolder folder;
  TWin32FileSystem files;
  {
    // The inner scope destroys the stream, which closes the file before it is opened for reading.
    auto out = files.Create(folder / "a.bin");
    out->WriteText("hello world");
    // Writing again from offset 6 replaces "world" in place, so the size stays at 11 rather than
    // growing.
    out->SetPosition(6);
    out->WriteText("WORLD");
    EXPECT_EQ(out->Size(), 11);
  }
  auto in = files.OpenRead(folder / "a.bin");
  char buffer[32] = {};
  // Read returns the count it got, which is less than the buffer. The zeroed buffer ends the
  // string, and a second Read at the end returns 0.
  EXPECT_EQ(in->Read(buffer, sizeof buffer), 11u);
  EXPECT_EQ(std::string(buffer), "hello WORLD");
  EXPECT_EQ(in->Read(buffer, sizeof buffer), 0u);
}

TEST(Win32FileSystem, ReadingIsSharedWithWritersLikeARunningExecutable) {
  TTestFolder folder;
  TWin32FileSystem files;
  WriteTestFile(folder / "running.exe", "MZ....");
  // This handle holds read and write access and shares both, as a running executable's file is
  // held. OpenRead must allow writers, or it fails here.
  HANDLE writer = CreateFileA((folder / "running.exe").c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  auto first = files.OpenRead(folder / "running.exe");
  // Two readers at once: OpenRead must also share reading with itself.
  auto second = files.OpenRead(folder / "running.exe");
  EXPECT_EQ(second->ReadByte(), 'M');
  CloseHandle(writer);
}

TEST(Win32FileSystem, OpenAndCreateErrorsNameTheFileAndTheReason) {
  TTestFolder folder;
  TWin32FileSystem files;
  try {
    files.OpenRead(folder / "missing.dat");
    FAIL();
  } catch (const EFOpenError& e) {
    // The prefix plus the closing quote, period and space come to 21 characters. Requiring more
    // than path plus 22 therefore demands a reason of at least two characters after the path, and
    // that reason must not end with a period.
    EXPECT_TRUE(StartsWith(e.Message(), "Cannot open file \"" + folder / "missing.dat" + "\". ")) << e.Message();
    EXPECT_GT(e.Message().size(), (folder / "missing.dat").size() + 22);
    EXPECT_NE(e.Message().back(), '.');
  }
  // Create does not make the missing parent folders, so it throws EFCreateError.
  EXPECT_THROW(files.Create(folder / "no\\such\\folder.txt"), EFCreateError);
}

// Moving aside is how a run keeps what it replaces: the bytes and the
// attributes go with the name, a file held open without sharing is in use,
// and a name that is taken is not overwritten.
TEST(Win32FileSystem, RenamingMovesAFileWholeAndTellsInUseApart) {
  TTestFolder folder;
  TWin32FileSystem files;
  WriteTestFile(folder / "a.txt", "content");
  // The file is made read-only first, which shows that a read-only file can still be renamed and
  // that it keeps the attribute.
  ASSERT_TRUE(files.SetAttributes(folder / "a.txt", file_attribute::kReadOnly));
  const TMoveResult moved = files.RenameFile(folder / "a.txt", folder / "a.txt.~setup1");
  EXPECT_TRUE(moved.Moved) << moved.Reason;
  EXPECT_FALSE(files.FileExists(folder / "a.txt"));
  uint32_t attributes = 0;
  ASSERT_TRUE(files.GetAttributes(folder / "a.txt.~setup1", attributes));
  EXPECT_NE(attributes & file_attribute::kReadOnly, 0u);

  WriteTestFile(folder / "taken.txt", "taken");
  // The destination name already exists, so nothing moves. InUse stays false, so callers can tell
  // a taken name from a locked file.
  const TMoveResult taken = files.RenameFile(folder / "a.txt.~setup1", folder / "taken.txt");
  EXPECT_FALSE(taken.Moved);
  EXPECT_FALSE(taken.InUse);
  EXPECT_FALSE(taken.Reason.empty());

  // A share mode of 0 denies every other opener. The handle is closed before the checks, so the
  // folder can still be removed if one of them fails.
  HANDLE holder = CreateFileA((folder / "taken.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const TMoveResult held = files.RenameFile(folder / "taken.txt", folder / "elsewhere.txt");
  CloseHandle(holder);
  EXPECT_FALSE(held.Moved);
  EXPECT_TRUE(held.InUse) << held.Reason;
}

TEST(Win32FileSystem, AWriteThatFailsNamesTheFile) {
  TTestFolder folder;
  TWin32FileSystem files;
  auto out = files.Create(folder / "full.bin");
  try {
    out->RaiseWriteError();
  } catch (const EWriteError& e) {
    EXPECT_TRUE(StartsWith(e.Message(), "Cannot write file \"" + folder / "full.bin" + "\".")) << e.Message();
  }
  // After a raised write error the stream can still be written and flushed.
  out->WriteText("x");
  out->Flush();
}

TEST(Win32FileSystem, FoldersAttributesAndRemoval) {
  TTestFolder folder;
  TWin32FileSystem files;
  EXPECT_EQ(files.CreateFolder(folder / "Sub"), FolderCreation::Created);
  EXPECT_EQ(files.CreateFolder(folder / "Sub"), FolderCreation::AlreadyExists);
  // The parent "Missing" does not exist, and CreateFolder makes only one level.
  EXPECT_EQ(files.CreateFolder(folder / "Missing\\Sub"), FolderCreation::Failed);
  EXPECT_TRUE(files.FolderExists(folder / "Sub"));
  EXPECT_FALSE(files.FileExists(folder / "Sub"));

  WriteTestFile(folder / "Sub\\ro.txt", "x");
  ASSERT_TRUE(files.SetAttributes(folder / "Sub\\ro.txt", file_attribute::kReadOnly | file_attribute::kArchive));
  uint32_t attributes = 0;
  ASSERT_TRUE(files.GetAttributes(folder / "Sub\\ro.txt", attributes));
  EXPECT_EQ(attributes & (file_attribute::kReadOnly | file_attribute::kArchive),
            file_attribute::kReadOnly | file_attribute::kArchive);
  EXPECT_FALSE(files.RemoveFolder(folder / "Sub"));  // not empty
  // The read-only flag is cleared before removal, leaving only the archive flag.
  ASSERT_TRUE(files.SetAttributes(folder / "Sub\\ro.txt", file_attribute::kArchive));
  EXPECT_TRUE(files.RemoveFile(folder / "Sub\\ro.txt"));
  // Removing a file that is already gone reports false rather than throwing.
  EXPECT_FALSE(files.RemoveFile(folder / "Sub\\ro.txt"));
  EXPECT_TRUE(files.RemoveFolder(folder / "Sub"));
  EXPECT_FALSE(files.GetAttributes(folder / "Sub", attributes));
}

TEST(Win32FileSystem, LastWriteTimeIsALocalDosDateTime) {
  TTestFolder folder;
  TWin32FileSystem files;
  // Packs a DOS date and time: the day sits in the low five bits, the month is times 32, and the
  // year less 1980 is times 512, all shifted to the high word. The time word holds the seconds
  // halved, the minutes times 32 and the hours times 2048.
  const uint32_t dos = (static_cast<uint32_t>(1 + 5 * 32 + (2024 - 1980) * 512) << 16) | (0 / 2 + 30 * 32 + 12 * 2048);
  {
    auto out = files.Create(folder / "dated.txt");
    out->WriteText("written before the date is set");
    // The time is set through the open stream, not by path.
    ASSERT_TRUE(files.SetLastWriteTime(*out, dos));
  }
  // Closing the file after its date was set keeps that date.
  uint32_t read = 0;
  ASSERT_TRUE(files.GetLastWriteTime(folder / "dated.txt", read));
  // Reading the time back gives the same packed local value, so the conversion between local time
  // and UTC round-trips.
  EXPECT_EQ(read, dos);
  TMemoryStream notAFile;
  // A memory stream has no file behind it, so setting its time fails.
  EXPECT_FALSE(files.SetLastWriteTime(notAFile, dos));
}

TEST(Win32FileSystem, FindListsEntriesOfOneFolder) {
  TTestFolder folder;
  TWin32FileSystem files;
  WriteTestFile(folder / "one.lnk", "");
  WriteTestFile(folder / "two.LNK", "");
  WriteTestFile(folder / "three.txt", "");
  CreateDirectoryA((folder / "sub.lnk").c_str(), nullptr);
  std::set<std::string> names;
  // The pattern matches without regard to case and also matches folders. three.txt is left out,
  // and folders get a trailing backslash here.
  auto search = files.FindFirst(folder / "*.lnk");
  ASSERT_NE(search, nullptr);
  // FindFirst returns the search already placed on its first entry, hence the do-while.
  do names.insert(search->Current().Name + ((search->Current().Attributes & file_attribute::kDirectory) ? "\\" : ""));
  while (search->Next());
  EXPECT_EQ(names, (std::set<std::string>{"one.lnk", "two.LNK", "sub.lnk\\"}));
  // A pattern that matches nothing gives nullptr rather than an empty search.
  EXPECT_EQ(files.FindFirst(folder / "*.none"), nullptr);
}

TEST(Win32FileSystem, VolumeTempFolderAndExecutable) {
  TWin32FileSystem files;
  uint64_t free = 0;
  EXPECT_TRUE(files.FreeBytes("C:\\", free));
  EXPECT_GT(free, 0u);
  // A drive letter that is not present makes FreeBytes return false.
  EXPECT_FALSE(files.FreeBytes("Q:\\", free));
  const std::string temp = files.TempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
  // The path is upper-cased because its case can vary. It must end with the test program's own
  // file name.
  EXPECT_TRUE(EndsWith(UpperCaseAscii(files.ExecutablePath()), "WIN_TESTS.EXE"));
}

}  // namespace
