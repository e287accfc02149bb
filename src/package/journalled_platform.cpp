/*
 * Wraps the machine's file system, registry and shell so that, while the run journal is active,
 * each change is added to the journal before the inner call makes it. Files that are replaced or
 * removed are renamed to a backup name instead of being overwritten or deleted. The journal also
 * records which paths the run itself made (NoteMade/Made); later writes to those paths skip
 * journalling, and new names inside those folders skip existence lookups. Registry keys opened
 * with full access are wrapped so that each value write or delete first journals what the value
 * held.
 */
#include "package/journalled_platform.h"

#include "common/errors.h"
#include "common/path.h"

namespace {

using Kind = TJournalEntry::Kind;

// A key opened with full access: each value is journalled with what it held
// before it is written or deleted.
class TJournalledRegistryKey : public RegistryKey {
 public:
  // path arrives already in rooted form from OpenKey, so every value entry carries the same
  // leading "\" as the key entries.
  TJournalledRegistryKey(std::unique_ptr<RegistryKey> inner, RegistryRoot root, std::string path, TRunJournal& journal)
      : inner_(std::move(inner)), root_(root), path_(std::move(path)), journal_(journal) {}

  std::vector<std::string> SubKeyNames() override { return inner_->SubKeyNames(); }
  std::string ReadString(const std::string& name) override { return inner_->ReadString(name); }
  void WriteString(const std::string& name, const std::string& value) override {
    Journal(name);
    inner_->WriteString(name, value);
  }
  void WriteInteger(const std::string& name, int32_t value) override {
    Journal(name);
    inner_->WriteInteger(name, value);
  }
  std::vector<std::string> ValueNames() override { return inner_->ValueNames(); }
  std::optional<TRegistryValue> ReadValue(const std::string& name) override { return inner_->ReadValue(name); }
  void WriteValue(const std::string& name, const TRegistryValue& value) override {
    Journal(name);
    inner_->WriteValue(name, value);
  }
  bool DeleteValue(const std::string& name) override {
    Journal(name);
    return inner_->DeleteValue(name);
  }

 private:
  // The prior value is read before the write. nullopt means the value was absent, so undoing the
  // entry removes what the run added. With an inactive journal nothing is read or added.
  void Journal(const std::string& name) {
    if (!journal_.Active()) return;
    std::optional<TRegistryValue> before;
    try {
      before = inner_->ReadValue(name);
    } catch (const ERegistryException&) {
      // What cannot be read cannot be put back; the write still goes on.
    }
    journal_.Add(TJournalEntry::Value(root_, path_, name, std::move(before)));
  }

  std::unique_ptr<RegistryKey> inner_;
  RegistryRoot root_;
  std::string path_;
  TRunJournal& journal_;
};

// The key path from the root, with one leading "\" and no empty parts.
std::string RootedKey(const std::string& path) {
  // Splitting on "\" drops empty parts: "Software\\App\\" gives "\Software\App" and "" gives "".
  // The "<=" lets the part after the last separator be taken when start reaches the size.
  std::string rooted;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) rooted += "\\" + path.substr(start, end - start);
    start = end + 1;
  }
  return rooted;
}

}  // namespace

// Both names lose their trailing delimiter so they match the form CreateFolder passes to NoteMade.
// For "C:\A\B\f.txt" the check is Made("C:\A\B") and not Made("C:\A\B\f.txt").
bool TJournalledFileSystem::CertainlyNew(const std::string& path) const {
  const std::string folder = ExcludeDelimiter(path);
  return journal_.Made(ExcludeDelimiter(ExtractFilePath(folder))) && !journal_.Made(folder);
}

void TJournalledFileSystem::PrepareToWrite(const std::string& path) {
  // A path the run already made needs no new entry: undoing its first entry already covers the
  // later writes.
  if (!journal_.Active() || journal_.Made(path)) return;
  uint32_t attributes = 0;
  if (!CertainlyNew(path) && inner_.GetAttributes(path, attributes) &&
      (attributes & file_attribute::kDirectory) == 0) {
    const std::string backup = journal_.BackupName(path);
    // The entry is written before the rename. If the rename fails the entry still stands, which
    // the journal rules allow, and the failure is raised as FileCreateError.
    journal_.Add(TJournalEntry::File(Kind::FileMovedAside, path, backup));
    const TMoveResult moved = inner_.RenameFile(path, backup);
    if (!moved.Moved) throw FileCreateError(path, moved.Reason, moved.InUse);
  } else {
    journal_.Add(TJournalEntry::File(Kind::FileCreated, path));
  }
  // Noting the path after either branch makes a second write to it return early above.
  journal_.NoteMade(path);
}

std::unique_ptr<TStream> TJournalledFileSystem::Create(const std::string& path) {
  PrepareToWrite(path);
  return inner_.Create(path);
}

FolderCreation TJournalledFileSystem::CreateFolder(const std::string& path) {
  // A folder that already exists is neither journalled nor noted as made, so undo never removes
  // it.
  if (!journal_.Active() || (!CertainlyNew(path) && inner_.FolderExists(path))) return inner_.CreateFolder(path);
  journal_.Add(TJournalEntry::File(Kind::FolderCreated, path));
  const FolderCreation made = inner_.CreateFolder(path);
  // It is noted only when actually Created. This keeps CertainlyNew from treating a folder that
  // already existed as empty.
  if (made == FolderCreation::Created) journal_.NoteMade(ExcludeDelimiter(path));
  return made;
}

bool TJournalledFileSystem::RemoveFolder(const std::string& path) {
  // Only an existing folder is journalled; removing a missing one adds no entry.
  if (journal_.Active() && inner_.FolderExists(path)) journal_.Add(TJournalEntry::File(Kind::FolderRemoved, path));
  return inner_.RemoveFolder(path);
}

bool TJournalledFileSystem::RemoveFile(const std::string& path) {
  if (!journal_.Active()) return inner_.RemoveFile(path);
  // What Windows would refuse to delete stays refused.
  uint32_t attributes = 0;
  // A missing, read-only or folder path returns false with no entry and no change.
  if (!inner_.GetAttributes(path, attributes) ||
      (attributes & (file_attribute::kDirectory | file_attribute::kReadOnly)) != 0)
    return false;
  const std::string backup = journal_.BackupName(path);
  journal_.Add(TJournalEntry::File(Kind::FileMovedAside, path, backup));
  // The result is whether the move aside succeeded; the file is never deleted here.
  return inner_.RenameFile(path, backup).Moved;
}

TMoveResult TJournalledFileSystem::RenameFile(const std::string& from, const std::string& to) {
  // Only the destination is journalled, exactly as a file written there would be.
  PrepareToWrite(to);
  return inner_.RenameFile(from, to);
}

bool TJournalledFileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  uint32_t before = 0;
  // A path the run made is skipped, since undoing its creation removes it. Attributes that cannot
  // be read are not journalled.
  if (journal_.Active() && !journal_.Made(path) && inner_.GetAttributes(path, before)) {
    TJournalEntry entry = TJournalEntry::File(Kind::AttributesChanged, path);
    entry.Attributes = before;
    journal_.Add(std::move(entry));
  }
  return inner_.SetAttributes(path, attributes);
}

std::unique_ptr<RegistryKey> TJournalledRegistry::OpenKey(RegistryRoot root, const std::string& path,
                                                          KeyAccess access, bool create) {
  if (!journal_.Active()) return inner_.OpenKey(root, path, access, create);
  const std::string rooted = RootedKey(path);
  if (create) {
    // From the root down: once one key is missing, the ones below it are too.
    bool missing = false;
    // Prefixes are taken from the root down. For "\Software\App", at is first 9, giving
    // "\Software", then npos, giving the whole path. Once one prefix is missing the rest are not
    // probed. Since undo runs last first, the deepest created key is undone before its parents.
    for (size_t at = rooted.find('\\', 1);; at = rooted.find('\\', at + 1)) {
      const std::string key = rooted.substr(0, at);
      if (!missing) missing = inner_.OpenKey(root, key, KeyAccess::Read, false) == nullptr;
      if (missing) journal_.Add(TJournalEntry::Registry(Kind::KeyCreated, root, key));
      if (at == std::string::npos) break;
    }
  }
  std::unique_ptr<RegistryKey> key = inner_.OpenKey(root, path, access, create);
  // Only full-access keys are wrapped; other keys are returned as the inner registry gave them.
  if (!key || access != KeyAccess::Full) return key;
  return std::make_unique<TJournalledRegistryKey>(std::move(key), root, rooted, journal_);
}

// Undone last first, the entries of a key, its values and its sub-keys are
// journalled in the reverse of their order, so that they come back in it.
void TJournalledRegistry::JournalTree(RegistryRoot root, const std::string& path) {
  auto key = inner_.OpenKey(root, path, KeyAccess::Read, false);
  // A key that cannot be opened adds no entry, and the delete below still runs.
  if (!key) return;
  journal_.Add(TJournalEntry::Registry(Kind::KeyDeleted, root, path));
  const std::vector<std::string> names = key->ValueNames();
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    try {
      if (std::optional<TRegistryValue> value = key->ReadValue(*name))
        journal_.Add(TJournalEntry::Value(root, path, *name, std::move(value)));
    } catch (const ERegistryException&) {
      // A value that cannot be read cannot be put back.
    }
  }
  const std::vector<std::string> children = key->SubKeyNames();
  // Child paths keep the rooted form, so their entries match those written by OpenKey.
  for (auto child = children.rbegin(); child != children.rend(); ++child) JournalTree(root, path + "\\" + *child);
}

bool TJournalledRegistry::DeleteKey(RegistryRoot root, const std::string& path) {
  // The whole tree is journalled before the inner delete, so an interrupted delete can still be
  // undone.
  if (journal_.Active()) JournalTree(root, RootedKey(path));
  return inner_.DeleteKey(root, path);
}

bool TJournalledRegistry::DeleteEmptyKey(RegistryRoot root, const std::string& path) {
  // The tree is journalled just as for DeleteKey.
  if (journal_.Active()) JournalTree(root, RootedKey(path));
  return inner_.DeleteEmptyKey(root, path);
}

void TJournalledShell::WriteLink(const std::string& linkFile, const TShellLink& link) {
  // Going through files_ applies the same move-aside or created entry as any other file the run
  // writes.
  files_.PrepareToWrite(linkFile);
  inner_.WriteLink(linkFile, link);
}

// Members initialise in declaration order: journal_ before files_ and registry_, which hold
// references to it, then shell_ after files_, and bundle_ last over the wrappers.
TJournalledPlatform::TJournalledPlatform(Platform& machine)
    : machine_(machine),
      journal_(machine.Files, machine.Reg),
      files_(machine.Files, journal_),
      registry_(machine.Reg, journal_),
      shell_(machine.ShellServices, files_),
      bundle_{files_, registry_, shell_, machine.Libs, machine.Boxes, machine.Sys} {}
