/*
 * Tests the run journal in three parts. Each TJournalEntry kind must survive a round trip through
 * its one-line text form, and malformed lines must not parse. A run made through
 * TJournalledPlatform must then be undone by Rollback or kept by Commit. Finally
 * TRunJournal::Recover must undo, once, the journal file a stopped run left behind. The fixture
 * seeds a few files and keys, and Run performs a fixed mix of file and registry changes after
 * Begin and Open, so every kind of entry is written.
 */
#include "package/run_journal.h"

#include <gtest/gtest.h>

#include "common/shell_folder_kinds.h"
#include "package/journalled_platform.h"
#include "test_platform.h"

namespace {

using Kind = TJournalEntry::Kind;

TEST(JournalEntryTest, EveryKindReadsBackAsWritten) {
  // Attributes is set after construction, so the round trip also checks that this extra field is
  // written and read.
  TJournalEntry attributes = TJournalEntry::File(Kind::AttributesChanged, "C:\\App\\a.txt");
  attributes.Attributes = 0x21;
  // The first path holds a tab and a CR LF, and a value name holds a tab, so the format must
  // escape its own separators and line breaks; the empty value name, a value absent before
  // (nullopt) and a default entry must read back too.
  const TJournalEntry entries[] = {
      TJournalEntry::File(Kind::FileCreated, "C:\\App\\Tab\there\\new\r\nline\\x.txt"),
      TJournalEntry::File(Kind::FileMovedAside, "C:\\App\\a.txt", "C:\\App\\a.txt.~setup1"),
      TJournalEntry::File(Kind::FolderCreated, "C:\\App\\"),
      TJournalEntry::File(Kind::FolderRemoved, "C:\\Gone"),
      attributes,
      TJournalEntry::Registry(Kind::KeyCreated, RegistryRoot::CurrentUser, "\\Software\\Maker"),
      TJournalEntry::Registry(Kind::KeyDeleted, RegistryRoot::ClassesRoot, "\\CLSID\\{1}"),
      TJournalEntry::Value(RegistryRoot::LocalMachine, "\\Software\\Maker", "", std::nullopt),
      TJournalEntry::Value(RegistryRoot::LocalMachine, "\\Software\\Maker", "Name\twith tab",
                           TRegistryValue{registry_type::kBinary, {0, 0xFF, 0x10}}),
      TJournalEntry{},
  };
  for (const TJournalEntry& entry : entries) {
    const std::string line = JournalLine(entry);
    // No CR or LF may appear inside an entry, since entries are written as CR LF terminated lines.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    const std::optional<TJournalEntry> read = ParseJournalLine(line);
    ASSERT_TRUE(read) << line;
    // Comparing the rewritten line checks every written field without needing entry equality;
    // Before is also compared directly.
    EXPECT_EQ(JournalLine(*read), line);
    EXPECT_EQ(read->Before, entry.Before);
  }
}

TEST(JournalEntryTest, ALineCutShortOrForeignDoesNotRead) {
  // Each line is too short, has an unknown letter or root, a field that is not a number or hex, or
  // fields left over.
  for (const char* line : {"", "F", "B\tC:\\a", "V\tM\t\\K", "V\tX\t\\K\tn\t-", "V\tM\t\\K\tn\t1\t0g", "Q\tC:\\a",
                           "FF\tC:\\a", "A\tC:\\a\tnine", "C\textra"})
    EXPECT_FALSE(ParseJournalLine(line)) << line;
}

class RunJournalTest : public testing::Test {
 protected:
  RunJournalTest() {
    platform.Reg.AddKey(RegistryRoot::CurrentUser, "\\Software");  // as on every machine
    // Old.txt is the user's file the run replaces, Keep.txt is read-only so the run's removal is
    // refused, and the Sub key is deleted by the run, so a rollback must rebuild a key with its
    // value.
    platform.Files.AddFile("C:\\App\\Old.txt", "the user's");
    platform.Files.AddFile("C:\\App\\Keep.txt", "keep", file_attribute::kReadOnly);
    platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool", "Edition", "old");
    platform.Reg.SetString(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\Sub", "Deep", "value");
  }

  // A run that writes, replaces, removes, makes and deletes a bit of
  // everything through the journalled services.
  void Run(TJournalledPlatform& journalled) {
    Platform& run = journalled.Bundle();
    // Begin names the product; the journal file is opened only once its folder exists, yet the
    // rollback test still expects that folder undone.
    journalled.Journal().Begin("Tool");
    run.Files.CreateFolder("C:\\App\\New");
    journalled.Journal().Open("C:\\App\\New\\Uninst.journal");
    run.Files.Create("C:\\App\\New\\a.txt")->WriteText("new");
    // Replacing the file twice must keep the user's original, not the first replacement, for a
    // rollback to restore it.
    run.Files.Create("C:\\App\\Old.txt")->WriteText("replaced");
    run.Files.Create("C:\\App\\Old.txt")->WriteText("replaced again");
    run.Files.RemoveFile("C:\\App\\Keep.txt");  // read-only: refused, as Windows would
    run.Files.SetAttributes("C:\\App\\Old.txt", file_attribute::kHidden);
    run.Reg.OpenKey(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool", KeyAccess::Full, true)
        ->WriteString("Edition", "new");
    run.Reg.OpenKey(RegistryRoot::CurrentUser, "\\Software\\Maker\\Tool\\2.0", KeyAccess::Full, true)
        ->WriteInteger("Count", 5);
    run.Reg.DeleteKey(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool\\Sub");
  }

  TTestPlatform platform;
  Platform bundle = platform.Bundle();
};

TEST_F(RunJournalTest, ARollbackPutsEverythingBack) {
  // Snapshots taken before the journalled platform exists are what a full rollback must return to,
  // with no journal file or moved-aside copy left.
  const auto files = platform.Files.AllPaths();
  const std::string registry = platform.Reg.Dump();
  TJournalledPlatform journalled(bundle);
  Run(journalled);
  EXPECT_EQ(platform.Files.Content("C:\\App\\Old.txt"), "replaced again");
  // Complete is true even though the read-only file's removal had been refused during the run.
  EXPECT_TRUE(journalled.Journal().Rollback().Complete);
  EXPECT_EQ(platform.Files.AllPaths(), files);
  EXPECT_EQ(platform.Files.Content("C:\\App\\Old.txt"), "the user's");
  EXPECT_EQ(platform.Reg.Dump(), registry);
}

TEST_F(RunJournalTest, ACommitKeepsTheRunAndDropsWhatWasMovedAside) {
  TJournalledPlatform journalled(bundle);
  Run(journalled);
  // Commit keeps the run's changes and deletes both the journal file and every moved-aside copy,
  // whose names carry .~setup.
  journalled.Journal().Commit();
  EXPECT_EQ(platform.Files.Content("C:\\App\\Old.txt"), "replaced again");
  EXPECT_FALSE(platform.Files.FileExists("C:\\App\\New\\Uninst.journal"));
  std::vector<std::string> left;
  for (const std::string& path : platform.Files.AllPaths())
    if (path.find(".~setup") != std::string::npos) left.push_back(path);
  // The message is built only when the check fails, and then left has a first element.
  EXPECT_TRUE(left.empty()) << left[0];
  EXPECT_EQ(platform.Reg.StringValue(RegistryRoot::LocalMachine, "\\Software\\Maker\\Tool", "Edition"), "new");
}

// The file left behind by a run that was ended is the next one's to undo:
// undoing it twice, or a journal already half undone, does no harm.
TEST_F(RunJournalTest, AJournalLeftBehindIsUndoneByTheNextRunOnce) {
  const auto files = platform.Files.AllPaths();
  const std::string registry = platform.Reg.Dump();
  {
    TJournalledPlatform journalled(bundle);
    Run(journalled);
    journalled.Journal().Checkpoint();
    // Ended here: nothing more happens to the journal.
  }
  // Recover matches the product the journal names without case (tool finds Tool) and leaves
  // another product's journal untouched; once it has run, the file is gone and a third call
  // returns nothing.
  EXPECT_FALSE(TRunJournal::Recover(bundle, "C:\\App\\New\\Uninst.journal", "Synth"));  // another product's
  EXPECT_TRUE(platform.Files.FileExists("C:\\App\\New\\Uninst.journal"));
  const auto outcome = TRunJournal::Recover(bundle, "C:\\App\\New\\Uninst.journal", "tool");
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->Complete);
  EXPECT_EQ(platform.Files.AllPaths(), files);
  EXPECT_EQ(platform.Reg.Dump(), registry);
  EXPECT_FALSE(TRunJournal::Recover(bundle, "C:\\App\\New\\Uninst.journal", "Tool"));  // gone
}

TEST_F(RunJournalTest, AJournalWithoutItsFirstLineTakesOnlyItsEmptyFoldersAlong) {
  platform.ShellServices.SetSpecialFolder(SpecialFolderCsidl(SpecialFolderKind::ProgramFiles), "C:\\Program Files");
  platform.Files.AddFolder("C:\\Program Files\\Maker\\Tool");
  platform.Files.AddFile("C:\\Program Files\\Maker\\Tool\\Uninst.journal", "");
  // An empty journal names no product, yet Recover still returns an outcome and removes the now
  // empty folders up to the Program Files shell folder, which stays.
  ASSERT_TRUE(TRunJournal::Recover(bundle, "C:\\Program Files\\Maker\\Tool\\Uninst.journal", "Tool"));
  EXPECT_FALSE(platform.Files.FolderExists("C:\\Program Files\\Maker"));
  EXPECT_TRUE(platform.Files.FolderExists("C:\\Program Files"));
}

TEST_F(RunJournalTest, ACompleteRunLeftBehindOnlyLosesWhatItMovedAside) {
  TJournalledPlatform journalled(bundle);
  Run(journalled);
  // Ended after the run was marked complete: the next run finishes that.
  journalled.Journal().Checkpoint();
  {
    auto in = platform.Files.OpenRead("C:\\App\\New\\Uninst.journal");
    std::string text(static_cast<size_t>(in->Size()), '\0');
    in->ReadBuffer(text.data(), text.size());
    // Appending a C line marks the run complete, so Recover finishes the commit instead of rolling
    // back: the replacement stays and only the moved-aside copies and the journal go.
    platform.Files.AddFile("C:\\App\\New\\Uninst.journal", text + "C\r\n");
  }
  ASSERT_TRUE(TRunJournal::Recover(bundle, "C:\\App\\New\\Uninst.journal", "Tool"));
  EXPECT_EQ(platform.Files.Content("C:\\App\\Old.txt"), "replaced again");
  EXPECT_FALSE(platform.Files.FileExists("C:\\App\\New\\Uninst.journal"));
  for (const std::string& path : platform.Files.AllPaths()) EXPECT_EQ(path.find(".~setup"), std::string::npos) << path;
}

}  // namespace
