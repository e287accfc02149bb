// The uninstallers an installation folder holds. Each product installed in
// a folder has its own: "Uninst.exe" for the first, "Uninst2.exe",
// "Uninst3.exe"... for others installed there after it, so that no product
// replaces another's uninstaller and orphans its files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "package/uninstall_record.h"

class FileSystem;

inline constexpr const char* kUninstallerName = "Uninst.exe";
// Enough for every product a maker ships into one folder; the names after
// it are not looked at.
inline constexpr int kMaxUninstallersPerFolder = 20;

struct TUninstallerFile {
  std::string Path;
  bool Exists = false;
  // The record, when the file is an uninstaller copy whose record reads.
  std::optional<TUninstallRecord> Record;

  // The product name of the record (its data bytes).
  std::string ProductName() const;
  bool IsOfProduct(const std::string& productName) const;
};

// The n-th uninstaller name of a folder (1: "Uninst.exe", 2: "Uninst2.exe").
std::string UninstallerPath(const std::string& folder, int n);

// The record of the uninstaller copy at path (its run-mode word set, the
// record at the offset its header gives, or in "Uninstall.dat" beside it),
// or nullopt when the file is none or its record is damaged.
std::optional<TUninstallRecord> ReadUninstallerRecord(FileSystem& files, const std::string& path);

// Every uninstaller name of the folder, in order, whether taken or free: a
// product removed from the folder frees its name, and the products after it
// keep theirs.
std::vector<TUninstallerFile> FindUninstallers(FileSystem& files, const std::string& folder);

// Where the product's uninstaller goes: its own earlier one; else the first
// name that is free or holds no other product's uninstaller (a damaged or
// foreign file is replaced, as the one name always was).
TUninstallerFile ChooseUninstaller(FileSystem& files, const std::string& folder, const std::string& productName);
