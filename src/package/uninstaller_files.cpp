/*
 * Looks for uninstaller copies in an installation folder under numbered names and picks the one a
 * product should use. FindUninstallers tries every name up to kMaxUninstallersPerFolder, and
 * ReadUninstallerRecord reads each existing file's record, giving nullopt for anything that is not
 * a readable uninstaller. ChooseUninstaller ranks those entries to pick a name.
 */
#include "package/uninstaller_files.h"

#include "common/errors.h"
#include "common/path.h"
#include "common/text.h"
#include "package/package_format.h"
#include "package/package_locator.h"
#include "platform/file_system.h"

std::string TUninstallerFile::ProductName() const {
  return Record ? std::string(Record->Data.begin(), Record->Data.end()) : std::string();
}

bool TUninstallerFile::IsOfProduct(const std::string& productName) const {
  return Record.has_value() && SameText(ProductName(), productName);
}

std::string UninstallerPath(const std::string& folder, int n) {
  // Any n of 1 or less gives kUninstallerName; n = 3 gives folder\Uninst3.exe.
  return IncludeDelimiter(folder) + (n <= 1 ? std::string(kUninstallerName) : "Uninst" + std::to_string(n) + ".exe");
}

std::optional<TUninstallRecord> ReadUninstallerRecord(FileSystem& files, const std::string& path) {
  try {
    auto executable = files.OpenRead(path);
    uint8_t magic[2] = {};
    // The file needs an "MZ" start and the uninstaller run-mode word; any other executable yields
    // nullopt without reading a record.
    if (executable->Read(magic, 2) != 2 || magic[0] != 'M' || magic[1] != 'Z') return std::nullopt;
    if (ReadHeaderWord(*executable, package_format::kRunModeWord) != package_format::kUninstallerRunMode)
      return std::nullopt;
    auto record = LocateAppendedData(std::move(executable), [&] {
      return files.OpenRead(ExtractFilePath(path) + kRecordSideFileName);
    });
    return ReadUninstallRecord(*record);
  } catch (const Exception&) {
    // Unreadable, cut short, not a record: no uninstaller we know.
    return std::nullopt;
  }
}

std::vector<TUninstallerFile> FindUninstallers(FileSystem& files, const std::string& folder) {
  std::vector<TUninstallerFile> found;
  // Free names are kept as entries too, so the result always holds kMaxUninstallersPerFolder
  // entries and found.back() in ChooseUninstaller always exists.
  for (int n = 1; n <= kMaxUninstallersPerFolder; ++n) {
    TUninstallerFile file;
    file.Path = UninstallerPath(folder, n);
    file.Exists = files.FileExists(file.Path);
    if (file.Exists) file.Record = ReadUninstallerRecord(files, file.Path);
    found.push_back(std::move(file));
  }
  return found;
}

TUninstallerFile ChooseUninstaller(FileSystem& files, const std::string& folder, const std::string& productName) {
  std::vector<TUninstallerFile> found = FindUninstallers(files, folder);
  for (TUninstallerFile& file : found)
    if (file.IsOfProduct(productName)) return std::move(file);
  // A missing Record covers both a free name and an existing file whose record did not read.
  for (TUninstallerFile& file : found)
    if (!file.Record) return std::move(file);
  // Every name taken by other products: the last one is replaced.
  return std::move(found.back());
}
