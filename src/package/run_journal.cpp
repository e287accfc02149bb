#include "package/run_journal.h"

#include <algorithm>
#include <functional>

#include "common/errors.h"
#include "common/path.h"
#include "common/stream.h"
#include "common/text.h"
#include "package/protected_places.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace {

constexpr size_t kFlushEvery = 256;

std::string FileKey(const std::string& path) { return UpperCaseAscii(path); }

// Deletes a file, its read-only attribute first; true when it is gone.
bool RemoveAnyFile(FileSystem& files, const std::string& path) {
  if (!files.FileExists(path)) return true;
  uint32_t attributes = 0;
  if (files.GetAttributes(path, attributes) && (attributes & file_attribute::kReadOnly) != 0)
    files.SetAttributes(path, attributes & ~file_attribute::kReadOnly);
  return files.RemoveFile(path) || !files.FileExists(path);
}

bool UndoValue(Registry& registry, const TJournalEntry& entry) {
  try {
    if (entry.Before) {
      auto key = registry.OpenKey(entry.Root, entry.Key, KeyAccess::Full, true);
      if (!key) return false;
      key->WriteValue(entry.Name, *entry.Before);
      return true;
    }
    auto key = registry.OpenKey(entry.Root, entry.Key, KeyAccess::Full, false);
    return !key || key->DeleteValue(entry.Name);
  } catch (const ERegistryException&) {
    return false;
  }
}

// Undoes one change; true when the machine is as it was before it.
bool Undo(FileSystem& files, Registry& registry, const TJournalEntry& entry) {
  using Kind = TJournalEntry::Kind;
  switch (entry.What) {
    case Kind::FileCreated:
      return RemoveAnyFile(files, entry.Path);
    case Kind::FileMovedAside:
      // Without the backup the file was never moved, or is back already.
      if (!files.FileExists(entry.Backup)) return true;
      return RemoveAnyFile(files, entry.Path) && files.RenameFile(entry.Backup, entry.Path).Moved;
    case Kind::FolderCreated:
      return !files.FolderExists(entry.Path) || files.RemoveFolder(entry.Path);
    case Kind::FolderRemoved:
      return files.FolderExists(entry.Path) || files.CreateFolder(entry.Path) != FolderCreation::Failed;
    case Kind::AttributesChanged:
      return !files.FileExists(entry.Path) || files.SetAttributes(entry.Path, entry.Attributes);
    case Kind::KeyCreated:
      // A key the run made holds nothing but what the run wrote; a key of
      // Windows is never taken away, whatever a journal says.
      if (IsProtectedRegistryKey(entry.Root, entry.Key)) return true;
      return registry.DeleteKey(entry.Root, entry.Key) ||
             registry.OpenKey(entry.Root, entry.Key, KeyAccess::Read, false) == nullptr;
    case Kind::KeyDeleted:
      return registry.OpenKey(entry.Root, entry.Key, KeyAccess::Full, true) != nullptr;
    case Kind::ValueSet:
      return UndoValue(registry, entry);
    case Kind::Committed:
      break;
  }
  return true;
}

std::string Described(const TJournalEntry& entry) {
  if (!entry.Path.empty()) return entry.Path;
  return entry.Key + (entry.Name.empty() ? "" : "\\" + entry.Name);
}

// Whether folder holds path (at any depth).
bool Holds(const std::string& folder, const std::string& path) {
  const std::string prefix = IncludeDelimiter(folder);
  return path.size() > prefix.size() && SameText(path.substr(0, prefix.size()), prefix);
}

// Undoes entries, the last first. The journal file at journalPath (empty:
// none) lies in a folder the run may have made: it is deleted, when all went
// well so far, just before that folder is taken away.
TUndoOutcome UndoAll(FileSystem& files, Registry& registry, const std::vector<TJournalEntry>& entries,
                     const std::string& journalPath, const std::function<void()>& closeJournal) {
  TUndoOutcome outcome;
  bool journalGone = journalPath.empty();
  const auto dropJournal = [&] {
    if (journalGone || !outcome.Complete) return;
    closeJournal();
    RemoveAnyFile(files, journalPath);
    journalGone = true;
  };
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->What == TJournalEntry::Kind::FolderCreated && Holds(it->Path, journalPath)) dropJournal();
    if (!Undo(files, registry, *it)) {
      outcome.Complete = false;
      outcome.NotUndone.push_back(Described(*it));
    }
  }
  dropJournal();
  return outcome;
}

void RemoveBackups(FileSystem& files, const std::vector<TJournalEntry>& entries) {
  for (const TJournalEntry& entry : entries)
    if (entry.What == TJournalEntry::Kind::FileMovedAside && !RemoveAnyFile(files, entry.Backup))
      files.RemoveFileAtRestart(entry.Backup);  // a library a host still has loaded
}

struct TJournalFile {
  std::string Product;
  WindowsView View = WindowsView::Own;
  std::vector<TJournalEntry> Entries;
  bool Committed = false;
};

std::optional<TJournalFile> ReadJournal(FileSystem& files, const std::string& path) {
  if (!files.FileExists(path)) return std::nullopt;
  std::string text;
  try {
    auto in = files.OpenRead(path);
    char buffer[65536];
    while (const size_t count = in->Read(buffer, sizeof buffer)) text.append(buffer, count);
  } catch (const Exception&) {
    return std::nullopt;
  }
  const std::vector<std::string> lines = SplitLines(text);
  const std::string header = std::string(kJournalSignature) + "\t";
  if (lines.empty() || !StartsWith(lines[0], header)) return std::nullopt;
  TJournalFile journal;
  const std::string opening = lines[0].substr(header.size());
  const size_t tab = opening.find('\t');
  journal.Product = UnescapeJournalField(opening.substr(0, tab));
  if (tab != std::string::npos && opening.substr(tab + 1) == "64") journal.View = WindowsView::Native64;
  for (size_t i = 1; i < lines.size(); ++i) {
    // A line cut short by a power cut is the last one; it changed nothing yet.
    std::optional<TJournalEntry> entry = ParseJournalLine(lines[i]);
    if (!entry) continue;
    if (entry->What == TJournalEntry::Kind::Committed) journal.Committed = true;
    else journal.Entries.push_back(std::move(*entry));
  }
  return journal;
}

}  // namespace

TRunJournal::TRunJournal(FileSystem& files, Registry& registry) : files_(files), registry_(registry) {}

TRunJournal::~TRunJournal() = default;

void TRunJournal::Begin(const std::string& productName, WindowsView view) {
  active_ = true;
  product_ = productName;
  view_ = view;
  path_.clear();
  file_.reset();
  entries_.clear();
  made_.clear();
  unflushed_ = 0;
}

void TRunJournal::Open(const std::string& path) {
  path_ = path;
  file_ = files_.Create(path);
  // In one write: a run ended before it leaves an empty file, one ended after
  // it a journal that reads (see Recover).
  std::string opening = std::string(kJournalSignature) + "\t" + EscapeJournalField(product_) +
                        (view_ == WindowsView::Native64 ? "\t64" : "") + "\r\n";
  for (const TJournalEntry& entry : entries_) opening += JournalLine(entry) + "\r\n";
  file_->WriteText(opening);
  Checkpoint();
}

void TRunJournal::WriteLine(const std::string& line) { file_->WriteText(line + "\r\n"); }

void TRunJournal::Add(TJournalEntry entry) {
  if (!active_) return;
  if (file_) {
    WriteLine(JournalLine(entry));
    if (++unflushed_ >= kFlushEvery) Checkpoint();
  }
  entries_.push_back(std::move(entry));
}

void TRunJournal::Checkpoint() {
  if (!file_) return;
  file_->Flush();
  unflushed_ = 0;
}

std::string TRunJournal::BackupName(const std::string& path) {
  for (;;) {
    const std::string name = path + ".~setup" + std::to_string(++backups_);
    if (!files_.FileExists(name) && !files_.FolderExists(name)) return name;
  }
}

bool TRunJournal::Made(const std::string& path) const { return made_.count(FileKey(path)) != 0; }

void TRunJournal::NoteMade(const std::string& path) {
  if (active_) made_.insert(FileKey(path));
}

void TRunJournal::Close() { file_.reset(); }

void TRunJournal::Commit() {
  if (!active_) return;
  if (file_) {
    WriteLine(JournalLine(TJournalEntry{}));
    Checkpoint();
  }
  // From here on nothing raises: the run is complete.
  active_ = false;
  RemoveBackups(files_, entries_);
  Close();
  if (!path_.empty()) RemoveAnyFile(files_, path_);
  entries_.clear();
}

TUndoOutcome TRunJournal::Rollback() {
  active_ = false;
  TUndoOutcome outcome = UndoAll(files_, registry_, entries_, file_ ? path_ : std::string(), [this] { Close(); });
  Close();
  entries_.clear();
  return outcome;
}

std::optional<TUndoOutcome> TRunJournal::Recover(Platform& platform, const std::string& path,
                                                  const std::string& productName, WindowsView ownView) {
  FileSystem& files = platform.Files;
  Registry& registry = platform.Reg;
  if (!files.FileExists(path)) return std::nullopt;
  std::optional<TJournalFile> journal = ReadJournal(files, path);
  if (!journal) {
    // A run ended before the journal's first write: all it had done was
    // make the folders the journal lies in, empty.
    RemoveAnyFile(files, path);
    const TProtectedFolders protectedFolders(platform);
    for (std::string folder = ExtractFilePath(path); IsFullyQualifiedPath(folder) && !protectedFolders.Contains(folder);
         folder = ExtractFilePath(ExcludeDelimiter(folder)))
      if (!files.RemoveFolder(folder)) break;
    return TUndoOutcome{};
  }
  if (!SameText(journal->Product, productName)) return std::nullopt;
  if (journal->Committed) {
    RemoveBackups(files, journal->Entries);
    RemoveAnyFile(files, path);
    return TUndoOutcome{};
  }
  if (journal->View == ownView) return UndoAll(files, registry, journal->Entries, path, [] {});
  registry.UseView(journal->View);
  TUndoOutcome outcome;
  try {
    outcome = UndoAll(files, registry, journal->Entries, path, [] {});
  } catch (...) {
    registry.UseView(ownView);
    throw;
  }
  registry.UseView(ownView);
  return outcome;
}

std::optional<std::string> TRunJournal::ProductOf(FileSystem& files, const std::string& path) {
  std::optional<TJournalFile> journal = ReadJournal(files, path);
  if (!journal) return std::nullopt;
  return journal->Product;
}

std::string JournalPathFor(const std::string& uninstallerPath) {
  const std::string extension = ExtractFileExt(uninstallerPath);
  return uninstallerPath.substr(0, uninstallerPath.size() - extension.size()) + ".journal";
}
