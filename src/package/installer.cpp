#include "package/installer.h"

#include <algorithm>
#include <functional>

#include "common/errors.h"
#include "common/path.h"
#include "common/shell_services.h"
#include "common/text.h"
#include "package/earlier_items.h"
#include "package/package_format.h"
#include "package/package_locator.h"
#include "package/pe_image.h"
#include "package/protected_places.h"
#include "package/uninstall_record.h"

namespace {

// The parent of a folder path: one trailing backslash removed, then cut
// after the last backslash or drive colon (C:\A\B\ gives C:\A\).
std::string ParentFolder(const std::string& path) { return ExtractFilePath(ExcludeDelimiter(path)); }

// A key path as compared: upper case, without the "\" it starts with and
// without empty parts.
std::string KeyCompareForm(const std::string& keyPath) {
  std::string form;
  size_t start = 0;
  while (start <= keyPath.size()) {
    size_t end = keyPath.find('\\', start);
    if (end == std::string::npos) end = keyPath.size();
    if (end > start) form += (form.empty() ? "" : "\\") + UpperCaseAscii(keyPath.substr(start, end - start));
    start = end + 1;
  }
  return form;
}

char RootLetter(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return 'C';
    case RegistryRoot::CurrentUser:
      return 'U';
    case RegistryRoot::LocalMachine:
      break;
  }
  return 'M';
}

// An uninstall entry's command matches our uninstaller whether or not it was
// written in quotes.
bool IsSameUninstaller(const std::string& command, const std::string& uninstallerPath) {
  std::string path = command;
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  return SameText(path, uninstallerPath);
}

// The target of an extracted file as the inflater sees it: every block is
// passed on and reported.
class TReportingStream : public TStream {
 public:
  TReportingStream(TStream& target, const TInstaller::BytesWrittenHook& report) : target_(target), report_(report) {}
  size_t Read(void* buffer, size_t count) override { return target_.Read(buffer, count); }
  size_t Write(const void* buffer, size_t count) override {
    const size_t written = target_.Write(buffer, count);
    report_(written);
    return written;
  }
  int64_t Seek(int64_t offset, SeekOrigin origin) override { return target_.Seek(offset, origin); }
  void RaiseWriteError() override { target_.RaiseWriteError(); }

 private:
  TStream& target_;
  const TInstaller::BytesWrittenHook& report_;
};

}  // namespace

TInstaller::TInstaller(Platform& platform) : platform_(platform) {
  auto package = OpenPackage(platform_.Files);
  info_ = VerifyPackage(*package);
  DirectoryStart = info_.DirectoryStart;
  PackageFileDate = info_.PackageFileDate;
  Version = info_.Version;
}

int64_t TInstaller::GetComponentSize(const std::string& name) { return ExtractComponent(name, "", 0); }

TInstaller::TFootprint TInstaller::ComponentFootprint(const std::string& name, uint64_t clusterSize) {
  TFootprint footprint;
  auto package = OpenPackage(platform_.Files);
  TPackageEntry component;
  if (!FindComponent(*package, info_, name, component)) return footprint;
  const uint64_t cluster = std::max<uint64_t>(clusterSize, 1);
  const std::function<void(TPackageLevel)> level = [&](TPackageLevel entries) {
    footprint.Bytes += cluster;  // the folder
    ++footprint.Entries;
    TPackageEntry entry;
    while (entries.Next(entry)) {
      if (entry.Header.IsFolder()) {
        level(TPackageLevel(*package, entry));
        continue;
      }
      footprint.Bytes += (static_cast<uint64_t>(std::max<int32_t>(entry.Header.Size, 0)) + cluster - 1) / cluster * cluster;
      ++footprint.Entries;
    }
  };
  level(TPackageLevel(*package, component));
  return footprint;
}

uint64_t TInstaller::UninstallerImageSize() {
  FileSystem& files = platform_.Files;
  auto executable = files.OpenRead(files.ExecutablePath());
  const int32_t imageSize = ReadHeaderWord(*executable, package_format::kPackageOffsetWord);
  return imageSize > 0 ? static_cast<uint64_t>(imageSize) : static_cast<uint64_t>(executable->Size());
}

int64_t TInstaller::ExtractComponent(const std::string& name, const std::string& folder, uint32_t fileDate) {
  if (fileDate == 0) fileDate = PackageFileDate;
  const std::string target = IncludeDelimiter(folder);
  auto package = OpenPackage(platform_.Files);
  TPackageEntry component;
  if (!FindComponent(*package, info_, name, component)) return 0;
  return ExtractEntries(*package, TPackageLevel(*package, component), target, fileDate);
}

int64_t TInstaller::ExtractEntries(TStream& package, TPackageLevel level, const std::string& folder,
                                   uint32_t fileDate) {
  ForceFolder(folder);
  int64_t total = 0;
  TPackageEntry entry;
  while (level.Next(entry)) {
    if (entry.Header.IsFolder()) {
      const std::string subfolder = folder.empty() ? std::string() : folder + entry.Header.Name + "\\";
      total += ExtractEntries(package, TPackageLevel(package, entry), subfolder, fileDate);
    } else if (folder.empty()) {
      total += entry.Header.Size;
    } else {
      ExtractFile(package, entry, folder + entry.Header.Name, fileDate);
    }
  }
  return total;
}

void TInstaller::ExtractFile(TStream& package, const TPackageEntry& entry, std::string path, uint32_t fileDate) {
  FileSystem& files = platform_.Files;
  if (OnExtractFile) OnExtractFile(*this, path);
  if (path.empty()) return;
  if (!Overwrite && files.FileExists(path)) return;
  {
    auto out = CreateReplacingReadOnly(path);
    if (OnBytesWritten) {
      TReportingStream reporting(*out, OnBytesWritten);
      InflateEntry(package, entry, reporting);
    } else {
      InflateEntry(package, entry, *out);
    }
    files.SetLastWriteTime(*out, fileDate);  // a date that cannot be set is no reason to stop
  }
  InstalledBytes += static_cast<uint64_t>(entry.Header.Size);
  AddUninstallItem(UninstallKind::File, path);
}

// Create first and ask why only when that fails. A file that another
// program holds open is tried again for as long as OnFileInUse answers so
// (the user closes the program and says Retry). A read-only file loses that
// attribute and is created once more. Any other cause, a second failure and
// a user who gives up raise the file layer's create error as it came. Most
// targets are new or writable, so the attribute is only looked at when the
// file cannot be made: one call less per file, thousands per setup.
std::unique_ptr<TStream> TInstaller::CreateReplacingReadOnly(const std::string& path) {
  FileSystem& files = platform_.Files;
  for (;;) {
    try {
      return files.Create(path);
    } catch (const EFCreateError& error) {
      if (error.InUse() && OnFileInUse && OnFileInUse(path)) continue;
      if (error.InUse()) throw;
      uint32_t attributes = 0;
      if (!files.GetAttributes(path, attributes) || (attributes & file_attribute::kReadOnly) == 0) throw;
      // A read-only file is replaced: its attribute goes, the others stay.
      files.SetAttributes(path, attributes & ~file_attribute::kReadOnly);
    }
    return files.Create(path);
  }
}

std::unique_ptr<TMemoryStream> TInstaller::ReadPackageFile(const std::string& name) {
  auto package = OpenPackage(platform_.Files);
  TPackageEntry file;
  if (!FindSupportFile(*package, info_, name, file)) return nullptr;
  auto content = std::make_unique<TMemoryStream>();
  InflateEntry(*package, file, *content);
  content->SetPosition(0);
  return content;
}

bool TInstaller::ForceFolder(const std::string& path) {
  if (path.empty()) return false;
  FileSystem& files = platform_.Files;
  // Made at once rather than looked for first: most folders of a package
  // are new, and a lookup of a new name costs as much as making it (under
  // Wine a scan of the whole parent folder). The parent is seen to first
  // all the same, so that it is recorded before its child.
  FolderCreation made = files.CreateFolder(path);
  if (made != FolderCreation::AlreadyExists) {
    const std::string parent = ParentFolder(path);
    if (parent != path && ForceFolder(parent) && made == FolderCreation::Failed) made = files.CreateFolder(path);
    if (made == FolderCreation::Created) {
      AddUninstallItem(UninstallKind::Folder, path);
      return true;
    }
  }
  // There before, or a drive's root, which cannot be made; a file of that
  // name is no folder.
  if (!files.FolderExists(path)) return false;
  AddUninstallItem(UninstallKind::ExistingFolder, path);
  return true;
}

void TInstaller::AddUninstallItem(UninstallKind kind, const std::string& text) {
  UninstallItems.push_back(UninstallItem(kind, text));
  if (OnItemRecorded) OnItemRecorded(UninstallItems.back());
}

void TInstaller::AddRegistryKey(RegistryRoot root, const std::string& keyPath) {
  if (IsProtectedRegistryKey(root, keyPath)) return;
  recordedTrees_.emplace_back(RootLetter(root), KeyCompareForm(keyPath));
  switch (root) {
    case RegistryRoot::ClassesRoot:
      AddUninstallItem(UninstallKind::ClassesRootKey, keyPath);
      break;
    case RegistryRoot::CurrentUser:
      AddUninstallItem(UninstallKind::CurrentUserKey, keyPath);
      break;
    case RegistryRoot::LocalMachine:
      AddUninstallItem(UninstallKind::MachineKey, keyPath);
      break;
  }
}

bool TInstaller::InsideRecordedTree(RegistryRoot root, const std::string& keyPath) const {
  const char letter = RootLetter(root);
  const std::string form = KeyCompareForm(keyPath);
  for (const auto& [treeRoot, tree] : recordedTrees_)
    if (treeRoot == letter && (form == tree || StartsWith(form, tree + "\\"))) return true;
  return false;
}

void TInstaller::RecordKeysToCreate(RegistryRoot root, const std::string& keyPath) {
  static constexpr UninstallKind kKinds[] = {UninstallKind::ClassesRootKeyIfEmpty,
                                             UninstallKind::CurrentUserKeyIfEmpty,
                                             UninstallKind::MachineKeyIfEmpty};
  const UninstallKind kind = kKinds[static_cast<int>(root)];
  const char letter = RootLetter(root);
  std::string path;
  size_t start = 0;
  // From the root down: once one key is missing, the ones below it are too.
  bool missing = false;
  while (start <= keyPath.size()) {
    size_t end = keyPath.find('\\', start);
    if (end == std::string::npos) end = keyPath.size();
    if (end > start) {
      path += "\\" + keyPath.substr(start, end - start);
      if (!missing) missing = platform_.Reg.OpenKey(root, path, KeyAccess::Read, false) == nullptr;
      if (missing && !IsProtectedRegistryKey(root, path) && !InsideRecordedTree(root, path)) {
        if (recordedKeys_.emplace(letter, KeyCompareForm(path)).second) AddUninstallItem(kind, path);
      }
    }
    start = end + 1;
  }
}

std::vector<std::string> TInstaller::RecordItems() {
  std::vector<std::string> items = MergeEarlierItems(EarlierItems, UninstallItems, platform_.Files);
  if (KeysView == WindowsView::Native64) items.insert(items.begin(), kNativeViewItem);
  return items;
}

void TInstaller::AddShortcut(const std::string& linkFile, const std::string& target) {
  TShellServices(platform_.ShellServices, platform_.Reg, platform_.Files).CreateShortcut(linkFile, target);
  AddUninstallItem(UninstallKind::File, linkFile);
}

void TInstaller::RegisterUninstaller(const std::string& uninstallerPath, const std::string& keyName,
                                     const std::string& displayName, const uint8_t* data, size_t count,
                                     const TUninstallEntryDetails& details) {
  if (keyName.empty() || keyName.find('\\') != std::string::npos)
    throw ESetupError("The product has no name of its own for the list of installed programs");
  AddUninstallItem(UninstallKind::MachineKey, kUninstallRegistryKey + keyName);
  WriteUninstallerCopy(uninstallerPath, data, count);
  RemoveStaleUninstallEntries(uninstallerPath);
  WriteUninstallEntry(keyName, displayName, uninstallerPath, details);
}

void TInstaller::WriteUninstallerCopy(const std::string& uninstallerPath, const uint8_t* data, size_t count) {
  // Written beside its place first and put there whole: an uninstaller that
  // was there stays whole and runnable until then, whatever ends the run.
  FileSystem& files = platform_.Files;
  const std::string fresh = uninstallerPath + ".new";
  WriteUninstallerImage(fresh, data, count);
  files.RemoveFile(uninstallerPath);
  const TMoveResult moved = files.RenameFile(fresh, uninstallerPath);
  if (!moved.Moved) {
    files.RemoveFile(fresh);
    throw FileCreateError(uninstallerPath, moved.Reason, moved.InUse);
  }
}

void TInstaller::WriteUninstallerImage(const std::string& path, const uint8_t* data, size_t count) {
  FileSystem& files = platform_.Files;
  auto out = files.Create(path);
  auto executable = files.OpenRead(files.ExecutablePath());
  // The image ends where the package begins; with nothing appended it is the
  // whole file.
  int32_t imageSize = ReadHeaderWord(*executable, package_format::kPackageOffsetWord);
  if (imageSize <= 0) imageSize = static_cast<int32_t>(std::min<int64_t>(executable->Size(), INT32_MAX));

  // The headers are mended in memory before they are written: the run-mode
  // words, and a certificate table of a setup signed after packing, which the
  // copy does not carry and must not point to.
  std::vector<uint8_t> head(static_cast<size_t>(std::min<int32_t>(imageSize, 64 * 1024)));
  executable->SetPosition(0);
  executable->ReadBuffer(head.data(), head.size());
  if (head.size() >= package_format::kRunModeWord + 4) {
    StoreInt32(head.data() + package_format::kPackageOffsetWord, imageSize);
    StoreInt32(head.data() + package_format::kRunModeWord, package_format::kUninstallerRunMode);
  }
  if (auto directory = FindCertificateDirectory(head.data(), head.size())) {
    if (directory->TableSize != 0 &&
        uint64_t{directory->TableOffset} + directory->TableSize > static_cast<uint64_t>(imageSize)) {
      StoreUInt32(head.data() + directory->EntryOffset, 0);
      StoreUInt32(head.data() + directory->EntryOffset + 4, 0);
    }
  }
  out->WriteBuffer(head.data(), head.size());
  CopyStream(*executable, *out, imageSize - static_cast<int64_t>(head.size()));
  WriteUninstallRecord(*out, Version, RecordItems(), data, count);
  InstalledBytes += static_cast<uint64_t>(out->Position());
}

void TInstaller::RemoveStaleUninstallEntries(const std::string& uninstallerPath) {
  Registry& registry = platform_.Reg;
  auto list = registry.OpenKey(RegistryRoot::LocalMachine, kUninstallRegistryKey, KeyAccess::Read, false);
  if (!list) return;
  std::vector<std::string> names;
  try {
    names = list->SubKeyNames();
  } catch (const ERegistryException&) {
    return;
  }
  list.reset();
  for (const std::string& name : names) {
    try {
      const std::string keyPath = kUninstallRegistryKey + name;
      auto key = registry.OpenKey(RegistryRoot::LocalMachine, keyPath, KeyAccess::Read, false);
      if (!key) continue;
      const bool stale = IsSameUninstaller(key->ReadString("UninstallString"), uninstallerPath);
      key.reset();
      if (stale) registry.DeleteKey(RegistryRoot::LocalMachine, keyPath);
    } catch (const ERegistryException&) {
      // One unreadable entry does not stop the look at the others.
    }
  }
}

void TInstaller::WriteUninstallEntry(const std::string& keyName, const std::string& displayName,
                                     const std::string& uninstallerPath, const TUninstallEntryDetails& details) {
  try {
    auto key = platform_.Reg.OpenKey(RegistryRoot::LocalMachine, kUninstallRegistryKey + keyName, KeyAccess::Full,
                                     true);
    if (!key) return;
    key->WriteString("DisplayName", displayName);
    // In quotes, so that Windows cannot start C:\Program.exe for a path with
    // blanks.
    key->WriteString("UninstallString", "\"" + uninstallerPath + "\"");
    const std::pair<const char*, const std::string*> texts[] = {
        {"DisplayVersion", &details.DisplayVersion},
        {"InstallLocation", &details.InstallLocation},
        {"DisplayIcon", &details.DisplayIcon},
        {"Publisher", &details.Publisher},
    };
    for (const auto& [name, value] : texts)
      if (!value->empty()) key->WriteString(name, *value);
    // A DWORD of KiB, rounded up; what does not fit shows as the most it can.
    const uint64_t kib = (InstalledBytes + 1023) / 1024;
    key->WriteInteger("EstimatedSize", static_cast<int32_t>(std::min<uint64_t>(kib, INT32_MAX)));
    // Nothing but removal is offered: the list's Change and Repair buttons
    // would start the uninstaller too.
    key->WriteInteger("NoModify", 1);
    key->WriteInteger("NoRepair", 1);
  } catch (const ERegistryException&) {
  }
}
