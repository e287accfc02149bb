/*
 * Fake shell for tests. Special folders come from the map for the current view. The folder browser
 * drives the caller's callback with a recording window and then returns the scripted outcome. Link
 * files are text in the memory file system: WriteLink and AddLink write LinkText, and ReadLink
 * parses that same layout, so the two must change together. Opening only records the request and
 * reports whether the path exists.
 */
#include "fake_shell.h"

#include "common/errors.h"
#include "common/integer_text.h"
#include "common/text.h"

namespace {

// The first line of every link file; anything else is not a link.
constexpr const char* kLinkHeader = "[ShellLink]";

// Lives only during one BrowseForFolder and appends to the shell's browserCalls_.
class TRecordingBrowserWindow : public BrowserWindow {
 public:
  explicit TRecordingBrowserWindow(std::vector<TBrowserCall>& calls) : calls_(calls) {}
  void SetSelection(const std::string& path) override { calls_.push_back({TBrowserCall::SetSelection, path}); }
  void SetStatusText(const std::string& text) override { calls_.push_back({TBrowserCall::SetStatusText, text}); }

 private:
  std::vector<TBrowserCall>& calls_;
};

}  // namespace

std::optional<std::string> TFakeShell::SpecialFolder(int csidl) {
  ++specialFolderCalls_;
  // Only these two ids, Program Files and Common Files, switch maps, and only in the Native64
  // view. If the native map lacks the id the result is nullopt, with no fallback to folders_.
  const bool native = view_ == WindowsView::Native64 && (csidl == 0x26 || csidl == 0x2B);
  const std::map<int, std::string>& folders = native ? nativeFolders_ : folders_;
  auto it = folders.find(csidl);
  return it == folders.end() ? std::nullopt : std::optional(it->second);
}

TBrowseOutcome TFakeShell::BrowseForFolder(WindowHandle owner, const std::string& title, unsigned flags,
                                           const BrowseCallback& callback) {
  browseRequests_.push_back({owner, title, flags});
  // Cleared first, so BrowserCalls holds only the last browse.
  browserCalls_.clear();
  TRecordingBrowserWindow window(browserCalls_);
  // Without a callback no messages are sent, but the scripted outcome is still returned.
  if (callback) {
    callback(window, browse_message::kInitialized, std::nullopt);
    for (const auto& selection : script_.Selections) callback(window, browse_message::kSelChanged, selection);
  }
  return script_.Outcome;
}

void TFakeShell::RequireLinkObject() const {
  // Thrown before any file is touched, and not caught by WriteLink.
  if (failLinkObjects_) throw EOSError("Class not registered");
}

std::string TFakeShell::LinkText(const TShellLink& link) {
  // The header line, then Target, WorkingFolder, IconFile and IconIndex, each ending in CRLF;
  // IconIndex 3 is written as "IconIndex=3".
  return std::string(kLinkHeader) + "\r\nTarget=" + link.Target + "\r\nWorkingFolder=" + link.WorkingFolder +
         "\r\nIconFile=" + link.IconFile + "\r\nIconIndex=" + std::to_string(link.IconIndex) + "\r\n";
}

void TFakeShell::WriteLink(const std::string& linkFile, const TShellLink& link) {
  RequireLinkObject();
  try {
    // Only stream errors from creating or writing are swallowed.
    files_.Create(linkFile)->WriteText(LinkText(link));
  } catch (const EStreamError&) {
    // IPersistFile::Save's result is not looked at.
  }
}

bool TFakeShell::ReadLink(const std::string& linkFile, TShellLink& link) {
  RequireLinkObject();
  if (!files_.FileExists(linkFile)) return false;
  const std::vector<std::string> lines = SplitLines(files_.Content(linkFile));
  // The first line must equal the header exactly.
  if (lines.empty() || lines[0] != kLinkHeader) return false;
  TShellLink read;
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t equals = lines[i].find('=');
    // Any later line without '=' makes the whole file unreadable.
    if (equals == std::string::npos) return false;
    const std::string field = lines[i].substr(0, equals), value = lines[i].substr(equals + 1);
    // Unknown fields are ignored, a repeated field keeps its last value, and an IconIndex that
    // does not parse fails the read.
    if (field == "Target") read.Target = value;
    else if (field == "WorkingFolder") read.WorkingFolder = value;
    else if (field == "IconFile") read.IconFile = value;
    else if (field == "IconIndex" && !TryParseInteger(value, read.IconIndex)) return false;
  }
  if (read.Target.empty()) return false;
  // The caller's link is only assigned on success and is left as it was on every false.
  link = read;
  return true;
}

bool TFakeShell::Open(const std::string& file, bool hidden, WindowHandle owner, const std::string& workingFolder) {
  // Recorded even when the open then fails.
  opened_.push_back({file, hidden, owner, workingFolder});
  return files_.FileExists(file) || files_.FolderExists(file);
}

void TFakeShell::AddLink(const std::string& linkFile, const TShellLink& link, uint32_t attributes) {
  files_.AddFile(linkFile, LinkText(link), attributes);
}
