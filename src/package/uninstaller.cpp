#include "package/uninstaller.h"

#include <algorithm>

#include "common/errors.h"
#include "common/file_enumerator.h"
#include "common/path.h"
#include "common/text.h"
#include "package/protected_places.h"
#include "package/run_journal.h"
#include "package/uninstall_items.h"
#include "package/uninstall_record.h"

namespace {

// A path as cmd reads it inside double quotes: only "%" is still special.
std::string BatchQuoted(const std::string& path) { return "\"" + ReplaceAll(path, "%", "%%") + "\""; }

// Folders, and keys that go only once empty: what can hold other items.
bool IsContainer(char kind) { return kind == 'D' || kind == 'E' || kind == 'T' || kind == 'u' || kind == 'c' || kind == 'm'; }

// How many names deep a folder or key lies.
size_t Depth(const std::string& path) {
  const std::string trimmed = ExcludeDelimiter(path);
  return static_cast<size_t>(std::count(trimmed.begin(), trimmed.end(), '\\'));
}

}  // namespace

TUninstaller::TUninstaller(Platform& platform) : platform_(platform) {
  executablePath_ = platform_.Files.ExecutablePath();
  executableFolder_ = ExtractFilePath(executablePath_);
  DeferredFolders.push_back(executableFolder_);
  auto stream = OpenUninstallRecord(platform_.Files);
  TUninstallRecord record = ReadUninstallRecord(*stream);
  Version = record.Version;
  UninstallItems = std::move(record.Items);
  Data = std::move(record.Data);
  // The keys lie where the installation wrote them: in the 64-bit view for
  // a 64-bit installation, whatever view this copy would see by itself.
  if (std::find(UninstallItems.begin(), UninstallItems.end(), kNativeViewItem) != UninstallItems.end()) {
    keysView_ = WindowsView::Native64;
    platform_.Reg.UseView(keysView_);
  }
}

TUninstaller::~TUninstaller() = default;

// Files, links and keys go first, the last recorded first, as the record
// lists them; then the folders and the keys that go once empty, the deepest
// first. An installation records a folder before what it puts into it, so
// for the records it writes the two orders agree; but a record that carries
// an earlier installation's items ahead of its own names some folders before
// files that lie in them, and a folder must not be tried before its files.
bool TUninstaller::RemoveAll() {
  Failed = false;
  removedPaths_.clear();
  // A setup of this product that was ended midway left its journal beside
  // us: undone first, it puts back what that run replaced or removed.
  const std::string product(Data.begin(), Data.end());
  if (const auto outcome = TRunJournal::Recover(platform_, JournalPathFor(executablePath_), product, keysView_))
    if (!outcome->Complete) Failed = true;
  protected_ = std::make_unique<TProtectedFolders>(platform_);
  std::vector<const std::string*> containers;
  for (auto it = UninstallItems.rbegin(); it != UninstallItems.rend(); ++it) {
    if (it->empty()) continue;
    if (IsContainer((*it)[0]))
      containers.push_back(&*it);
    else
      RemoveItem((*it)[0], it->substr(1));
  }
  std::stable_sort(containers.begin(), containers.end(),
                   [](const std::string* a, const std::string* b) { return Depth(a->substr(1)) > Depth(b->substr(1)); });
  for (const std::string* item : containers) RemoveItem((*item)[0], item->substr(1));
  // The batch file takes the uninstaller's folder only when it is ours to take.
  if (!DeferredFolders.empty() && protected_->Contains(DeferredFolders.front()))
    DeferredFolders.erase(DeferredFolders.begin());
  return !Failed;
}

void TUninstaller::RemoveItem(char kind, const std::string& path) {
  RegistryRoot root;
  if (RegistryRootOfKind(kind, root)) return RemoveKey(kind, root, path);
  if (kind != 'F' && kind != 'D' && kind != 'T' && kind != 'E') return;
  // A path that names no place of its own ("", "Data\", "\Windows") would
  // be resolved against whatever folder the uninstaller runs in.
  if (!IsFullyQualifiedPath(path)) {
    Failed = true;
    return;
  }
  FileSystem& files = platform_.Files;
  switch (kind) {
    case 'F':
      RemoveFile(path);
      break;
    case 'D':
      // A shell folder the installation had to make (Wine's empty desktop,
      // say) is the user's now.
      if (!protected_->Contains(path)) RemoveFolder(path);
      break;
    case 'T': {
      if (protected_->Contains(path)) {
        Failed = true;
        break;
      }
      TFileEnumerator entries(files, IncludeDelimiter(path) + "*.*", file_attribute::kAny);
      while (entries.Next())
        if (!entries.HasAttribute(file_attribute::kDirectory)) files.RemoveFile(IncludeDelimiter(path) + entries.Name());
      RemoveFolder(path);
      break;
    }
    case 'E':
      if (protected_->Contains(path)) break;
      // Above the uninstaller's own folder, it can be empty only once the
      // batch file has taken that folder; "rd" then removes it if it is.
      if (files.FolderExists(path) && IsOwnFolderOrAncestor(path))
        DeferredFolders.push_back(path);
      else if (files.RemoveFolder(path))
        removedPaths_.insert(UpperCaseAscii(IncludeDelimiter(path)));
      break;
  }
}

void TUninstaller::RemoveFile(const std::string& path) {
  FileSystem& files = platform_.Files;
  bool removed = files.RemoveFile(path);
  // A file of ours that the package, the program or the user made read-only
  // is still ours: its attribute goes, then the file.
  uint32_t attributes = 0;
  if (!removed && files.GetAttributes(path, attributes) && (attributes & file_attribute::kDirectory) == 0 &&
      (attributes & file_attribute::kReadOnly) != 0 &&
      files.SetAttributes(path, attributes & ~file_attribute::kReadOnly))
    removed = files.RemoveFile(path);
  if (removed)
    removedPaths_.insert(UpperCaseAscii(path));
  else if (!(RemovedBefore(path) && !files.FileExists(path)))
    Failed = true;
}

void TUninstaller::RemoveKey(char kind, RegistryRoot root, const std::string& keyPath) {
  // Whatever the record says, the keys of Windows and of other programs
  // stay: a record without a product name once held the list of programs
  // itself.
  if (IsProtectedRegistryKey(root, keyPath)) {
    Failed = true;
    return;
  }
  if (kind >= 'a' && kind <= 'z')
    platform_.Reg.DeleteEmptyKey(root, keyPath);
  else
    platform_.Reg.DeleteKey(root, keyPath);
}

void TUninstaller::RemoveFolder(const std::string& path) {
  if (platform_.Files.FolderExists(path) && IsOwnFolderOrAncestor(path)) {
    DeferredFolders.push_back(path);
    return;
  }
  if (platform_.Files.RemoveFolder(path))
    removedPaths_.insert(UpperCaseAscii(IncludeDelimiter(path)));
  else if (!(RemovedBefore(IncludeDelimiter(path)) && !platform_.Files.FolderExists(path)))
    Failed = true;
}

bool TUninstaller::RemovedBefore(const std::string& path) const {
  return removedPaths_.count(UpperCaseAscii(path)) != 0;
}

bool TUninstaller::IsOwnFolderOrAncestor(const std::string& path) const {
  // Compared with a trailing backslash, so that C:\Prod\ is no ancestor of
  // C:\Prod2\.
  const std::string folder = IncludeDelimiter(path);
  return folder.size() <= executableFolder_.size() &&
         SameText(folder, executableFolder_.substr(0, folder.size()));
}

std::vector<std::string> TUninstaller::SelfDeleteScript(const std::string& batchFile) const {
  std::vector<std::string> lines{":Repeat", "del " + BatchQuoted(executablePath_),
                                 "if exist " + BatchQuoted(executablePath_) + " goto Repeat"};
  for (const std::string& folder : DeferredFolders) lines.push_back("rd " + BatchQuoted(ExcludeDelimiter(folder)));
  lines.push_back("del " + BatchQuoted(batchFile));
  return lines;
}

void TUninstaller::StartSelfDelete() {
  std::string temp = platform_.Files.TempFolder();
  if (temp.empty()) temp = "C:\\";
  const std::string batchFile = IncludeDelimiter(temp) + "Uninstall.bat";
  std::string text;
  for (const std::string& line : SelfDeleteScript(batchFile)) text += line + "\r\n";
  {
    // cmd reads batch files in the console's code page, not the ANSI one: a
    // folder named with an accented letter would otherwise stay behind.
    auto out = platform_.Files.Create(batchFile);
    out->WriteText(platform_.Sys.ToConsoleText(text));
  }
  platform_.ShellServices.Open(batchFile, true, nullptr, std::string());
}
