// The kinds of uninstall items: one letter each, followed by a path or a
// registry key path that begins with "\".
#pragma once

#include <string>

#include "platform/registry.h"

enum class UninstallKind {
  File = 0,            // "F": a file written by an extraction, or a shortcut file
  Folder = 1,          // "D": a folder the installation created
  FolderFiles = 2,     // "T": a folder whose files all go on removal
  CurrentUserKey = 3,  // "U": a key under HKEY_CURRENT_USER, removed with its sub-keys
  ClassesRootKey = 4,  // "C": a key under HKEY_CLASSES_ROOT, likewise
  MachineKey = 5,      // "M": a key under HKEY_LOCAL_MACHINE, likewise
  ExistingFolder = 6,  // "E": a folder that existed already
  // The same three roots in lower case: a key the installation created on
  // the way to the keys it writes, removed only once it is empty (other
  // products of the maker may keep theirs below it).
  CurrentUserKeyIfEmpty = 7,  // "u"
  ClassesRootKeyIfEmpty = 8,  // "c"
  MachineKeyIfEmpty = 9,      // "m"
  // "V64": the record's keys below HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT
  // lie in the registry's 64-bit view. A record without it names keys of the
  // uninstaller's own view, as every record did before there were two.
  View = 10,  // "V"
};

inline constexpr const char* kUninstallKindLetters = "FDTUCMEucmV";
inline constexpr const char* kNativeViewItem = "V64";

inline char UninstallKindLetter(UninstallKind kind) { return kUninstallKindLetters[static_cast<int>(kind)]; }

inline std::string UninstallItem(UninstallKind kind, const std::string& text) {
  return std::string(1, UninstallKindLetter(kind)) + text;
}

// The registry root of a key item's letter ("U", "C", "M" or their lower
// case); false for any other letter.
inline bool RegistryRootOfKind(char letter, RegistryRoot& root) {
  switch (letter) {
    case 'U':
    case 'u':
      root = RegistryRoot::CurrentUser;
      return true;
    case 'C':
    case 'c':
      root = RegistryRoot::ClassesRoot;
      return true;
    case 'M':
    case 'm':
      root = RegistryRoot::LocalMachine;
      return true;
    default:
      return false;
  }
}

// The key of the Windows list of installed programs.
inline constexpr const char* kUninstallRegistryKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
