/*
 * Tests the Win32 shell wrapper against the real system: special folder paths, shell links written
 * and read back, opening files with their default action, and the folder browser. Files go into a
 * TTestFolder that the test makes. In the browser tests the modal dialog runs on the test's thread
 * while TDialogPresser, on a thread of its own, finds the dialog, waits until the browse callback
 * has set an atomic flag, and presses a button. Both sides poll through WaitFor, and a presser
 * that waits too long presses Cancel so that the modal call returns.
 */
#include "win32/win32_shell.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "common/errors.h"
#include "common/path.h"
#include "common/text.h"
#include "win_test_folder.h"

namespace {

// GetFileAttributesA fails on an absent path, which reads as no folder.
bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Polls a condition for up to a time limit.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 30000) {
  // Counts 50 ms sleeps, not clock time, so time spent inside the condition is not counted; with
  // the default 30000 the condition is checked up to 601 times.
  for (DWORD waited = 0; !condition(); waited += 50) {
    if (waited >= milliseconds) return false;
    Sleep(50);
  }
  return true;
}

// Each folder must be an existing absolute drive path, such as "C:\Users\…", with no trailing
// backslash.
TEST(Win32Shell, SpecialFoldersAreExistingFolders) {
  const struct {
    const char* Name;
    int Csidl;
  } folders[] = {
      {"Programs", CSIDL_PROGRAMS},         {"Desktop", CSIDL_DESKTOPDIRECTORY},
      {"AppData", CSIDL_APPDATA},           {"Program Files", CSIDL_PROGRAM_FILES},
      {"Common Files", CSIDL_PROGRAM_FILES_COMMON}, {"Personal", CSIDL_PERSONAL},
  };
  TWin32Shell shell;
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.Name);
    const auto path = shell.SpecialFolder(folder.Csidl);
    ASSERT_TRUE(path.has_value());
    ASSERT_GE(path->size(), 3u);
    EXPECT_EQ(path->substr(1, 2), ":\\") << *path;
    EXPECT_NE(path->back(), '\\') << *path;
    EXPECT_TRUE(FolderExists(*path)) << *path;
  }
  // The recycle bin is a shell folder without a file-system path.
  EXPECT_EQ(shell.SpecialFolder(CSIDL_BITBUCKET), std::nullopt);
}

TEST(Win32Shell, ALinkReadsBackWhatWasWritten) {
  TTestFolder folder;
  WriteTestFile(folder / "Tool.exe", "MZ");
  WriteTestFile(folder / "Help.chm", "ITSF");
  // One link uses its own target as icon file with index 0; the other uses a separate icon file
  // with a negative index; both must read back as given.
  const TShellLink links[] = {
      {folder / "Tool.exe", folder.Path(), folder / "Tool.exe", 0},
      {folder / "Help.chm", folder.Path(), "C:\\windows\\system32\\shell32.dll", -102},
  };
  TWin32Shell shell;
  for (const TShellLink& written : links) {
    SCOPED_TRACE(written.Target);
    const std::string linkFile = folder / (FileBaseName(written.Target) + ".lnk");
    shell.WriteLink(linkFile, written);
    ASSERT_TRUE(FileExists(linkFile));
    TShellLink read;
    ASSERT_TRUE(shell.ReadLink(linkFile, read));
    EXPECT_EQ(read.Target, written.Target);
    EXPECT_EQ(read.WorkingFolder, written.WorkingFolder);
    EXPECT_EQ(read.IconFile, written.IconFile);
    EXPECT_EQ(read.IconIndex, written.IconIndex);
  }
}

TEST(Win32Shell, ALinkThatCannotBeSavedIsNotReported) {
  TTestFolder folder;
  TWin32Shell shell;
  const std::string linkFile = folder / "Missing\\Tool.lnk";
  // The Missing folder is never made, so saving fails; WriteLink must neither throw nor leave a
  // file behind.
  EXPECT_NO_THROW(shell.WriteLink(linkFile, {folder / "Tool.exe", folder.Path(), folder / "Tool.exe", 0}));
  EXPECT_FALSE(FileExists(linkFile));
}

TEST(Win32Shell, WhatIsNoLinkDoesNotRead) {
  TTestFolder folder;
  WriteTestFile(folder / "text.lnk", "this is not a shell link");
  WriteTestFile(folder / "empty.lnk", "");
  CreateDirectoryA((folder / "folder.lnk").c_str(), nullptr);
  TWin32Shell shell;
  // An absent file, a file that is no link, an empty file and a folder named like a link.
  for (const char* name : {"absent.lnk", "text.lnk", "empty.lnk", "folder.lnk"}) {
    SCOPED_TRACE(name);
    // Preset values: a failing ReadLink must leave the target as it was.
    TShellLink read{"unchanged", "", "", 7};
    EXPECT_FALSE(shell.ReadLink(folder / name, read));
    EXPECT_EQ(read.Target, "unchanged");
  }
}

TEST(Win32Shell, OpenStartsADocumentsProgramAndFailsForAMissingFile) {
  TTestFolder folder;
  TWin32Shell shell;
  EXPECT_FALSE(shell.Open(folder / "absent.txt", false, nullptr, ""));
  EXPECT_FALSE(shell.Open(folder / "absent.exe", true, nullptr, ""));

  // A batch file's default action runs it; it leaves a mark beside itself
  // naming the folder it runs in.
  WriteTestFile(folder / "run.bat", "@echo off\r\necho %CD%> \"%~dp0opened.txt\"\r\n");
  const std::string workFolder = folder / "Work";
  ASSERT_TRUE(CreateDirectoryA(workFolder.c_str(), nullptr));
  // The batch file runs apart from the test, so its mark is polled for; the working folder is
  // passed with a trailing backslash.
  EXPECT_TRUE(shell.Open(folder / "run.bat", true, nullptr, workFolder + "\\"));
  // rfind(…, 0) == 0 is a prefix test, so trailing spaces or a line break written by echo do not
  // matter.
  EXPECT_TRUE(WaitFor([&] { return ReadTestFile(folder / "opened.txt").rfind(workFolder, 0) == 0; }))
      << ReadTestFile(folder / "opened.txt");
}

// Watches, on its own thread, for the dialog that the test's thread shows;
// once ready() holds it notes the texts of the dialog's controls and presses
// a button. When the wait takes too long it presses Cancel instead, so that
// a failing test ends rather than hangs.
class TDialogPresser {
 public:
  // owner_ is the thread constructing the presser, which then shows the dialog; thread_ is
  // declared last, so it starts only after every other member is set.
  TDialogPresser(std::function<bool()> ready, int button)
      : owner_(GetCurrentThreadId()), ready_(std::move(ready)), button_(button), thread_([this] { Run(); }) {}
  // Joins, so the thread never outlives the members it uses.
  ~TDialogPresser() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  bool TimedOut() const { return timedOut_; }
  // Whether a control of the dialog showed this text when the button was pressed.
  bool Showed(const std::string& text) const {
    for (const std::string& shown : texts_)
      if (SameText(shown, text)) return true;
    return false;
  }

 private:
  // "#32770" is the class name of standard dialogs; only a visible one is taken, and returning
  // FALSE ends the enumeration once it is stored.
  static BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
  }
  static BOOL CALLBACK NoteText(HWND control, LPARAM data) {
    // Each control's text is cut at MAX_PATH characters.
    char text[MAX_PATH + 1] = {};
    GetWindowTextA(control, text, sizeof text);
    reinterpret_cast<std::vector<std::string>*>(data)->push_back(text);
    return TRUE;
  }
  void Run() {
    HWND dialog = nullptr;
    // First waits for the dialog to exist on the owner thread, then separately for ready().
    const bool found = WaitFor([&] {
      EnumThreadWindows(owner_, FindDialog, reinterpret_cast<LPARAM>(&dialog));
      return dialog != nullptr;
    });
    if (!found) {
      timedOut_ = true;
      return;
    }
    // When ready() never holds in time, Cancel is pressed instead of the chosen button.
    timedOut_ = !WaitFor(ready_);
    // Texts are noted while the dialog is still open; Showed reads them only after Join.
    EnumChildWindows(dialog, NoteText, reinterpret_cast<LPARAM>(&texts_));
    const int button = timedOut_ ? IDCANCEL : button_;
    // Posted, not sent, so the presser never blocks on the dialog's thread; WM_COMMAND with
    // BN_CLICKED and the button's handle acts like a click.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  }

  DWORD owner_;
  std::function<bool()> ready_;
  int button_;
  std::atomic<bool> timedOut_{false};
  std::vector<std::string> texts_;
  std::thread thread_;
};

constexpr unsigned kBrowseFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;

// A folder right below C:\ for the browser to start in. Wine's browser now
// and then stops short of a folder deep below the user's profile (at
// C:\users\<name>), so the test folder is kept near the root.
class TRootFolder {
 public:
  // The process id keeps concurrent runs apart; RemoveDirectoryA in the destructor removes the
  // folder only while it is empty.
  TRootFolder() : path_("C:\\SetupBrowserTest-" + std::to_string(GetCurrentProcessId())) {
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TRootFolder() { RemoveDirectoryA(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(Win32Shell, TheBrowserStartsAtTheGivenFolderAndReturnsIt) {
  TRootFolder folder;
  const std::string& initial = folder.Path();
  std::atomic<bool> initialSelected{false};
  TWin32Shell shell;
  // The presser starts before BrowseForFolder, which holds the test thread until the dialog
  // closes.
  TDialogPresser presser([&] { return initialSelected.load(); }, IDOK);
  const TBrowseOutcome outcome = shell.BrowseForFolder(
      nullptr, "Choose the folder", kBrowseFlags,
      [&](BrowserWindow& window, unsigned message, const std::optional<std::string>& selection) {
        // Selects the start folder once the dialog is ready; each later change of selection goes
        // to the status line, and reaching the start folder lets the presser press OK.
        if (message == browse_message::kInitialized) window.SetSelection(initial);
        if (message == browse_message::kSelChanged && selection) {
          window.SetStatusText(*selection);
          if (SameText(*selection, initial)) initialSelected = true;
        }
      });
  // Joined before the checks, so texts_ and timedOut_ are final.
  presser.Join();
  EXPECT_FALSE(presser.TimedOut());
  EXPECT_TRUE(presser.Showed(initial)) << "the status line shows the selected folder";
  EXPECT_TRUE(presser.Showed("Choose the folder"));
  EXPECT_TRUE(outcome.Chosen);
  ASSERT_TRUE(outcome.Path.has_value());
  EXPECT_TRUE(SameText(*outcome.Path, initial)) << *outcome.Path;
}

TEST(Win32Shell, CancellingTheBrowserChoosesNothing) {
  std::atomic<bool> initialized{false};
  TWin32Shell shell;
  // Cancel is pressed as soon as the dialog has reported that it is initialized.
  TDialogPresser presser([&] { return initialized.load(); }, IDCANCEL);
  const TBrowseOutcome outcome =
      shell.BrowseForFolder(nullptr, "Choose", kBrowseFlags, [&](BrowserWindow&, unsigned message, const auto&) {
        if (message == browse_message::kInitialized) initialized = true;
      });
  presser.Join();
  EXPECT_FALSE(presser.TimedOut());
  EXPECT_FALSE(outcome.Chosen);
  EXPECT_EQ(outcome.Path, std::nullopt);
}

TEST(Win32Shell, AnErrorInTheBrowserCallbackComesOutAfterTheBrowserCloses) {
  std::atomic<int> calls{0};
  TWin32Shell shell;
  // The presser is ready after the first call and presses OK, which closes the dialog once the
  // callback has failed.
  TDialogPresser presser([&] { return calls.load() > 0; }, IDOK);
  EXPECT_THROW(shell.BrowseForFolder(nullptr, "Choose", kBrowseFlags,
                                     [&](BrowserWindow&, unsigned, const auto&) {
                                       ++calls;
                                       // The exception must not leave BrowseForFolder until the
                                       // dialog is closed, where EXPECT_THROW catches it.
                                       throw EOSError("callback failed");
                                     }),
               EOSError);
  presser.Join();
  // A second call would mean the browser went on calling the callback after it had failed.
  EXPECT_EQ(calls.load(), 1) << "no call after the first failure";
}

}  // namespace
