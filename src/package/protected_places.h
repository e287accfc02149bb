// Places that belong to Windows, to the user or to every program, and that
// no setup of ours may take away: the keys the system and other programs
// own, drive roots, the shell's folders and the folders that hold them.
//
// The uninstaller asks before it removes anything, whatever its record says;
// the setup and setuppack ask before they accept a configuration that would
// record such a place.
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

struct Platform;

// A registry key that the system or other programs own: the roots and
// their top-level keys (Software, System, Control Panel, every file type of
// HKEY_CLASSES_ROOT...), Software\Classes, Software\Microsoft and
// Software\Policies and their direct children, the current-version keys of
// Windows with theirs (the list of programs itself among them), and the same
// below Software\Wow6432Node. Key paths are taken from the root, with or
// without the leading "\", letter case and empty parts ignored. An uninstall
// entry, a vendor's own key (Software\Maker) and everything deeper are not
// protected.
bool IsProtectedRegistryKey(RegistryRoot root, const std::string& keyPath);

// A key whose every direct child is protected: a product key placed there
// would make its version key one of them.
bool HasProtectedChildren(RegistryRoot root, const std::string& keyPath);

// "X:\..." or "\\server\share\...": a path that no current folder or drive
// changes. Anything else in an uninstall record is not ours to act on.
bool IsFullyQualifiedPath(const std::string& path);

// A path with "." and ".." parts resolved and doubled backslashes made
// single, for comparing; a ".." above the root stays at the root. The
// trailing backslash of a folder is kept as given.
std::string NormalizedPath(const std::string& path);

// "X:\", "X:" or "\\server\share\": the top of a volume.
bool IsDriveRoot(const std::string& path);

// A folder that a component must not be installed into: a drive root, or
// (for any drive letter) the Windows folder or one of its system folders by
// their usual names. setuppack judges a written target with this; the setup
// judges expanded targets with TProtectedFolders::IsSystemTarget as well.
bool IsSystemTargetByName(const std::string& path);

// The shell's folders of this machine and its user (Windows, system,
// Program Files, Common Files, the profile, Documents, Desktop, Start menu,
// Programs, application data, temporary files...), looked up once.
class TProtectedFolders {
 public:
  explicit TProtectedFolders(Platform& platform);
  // Given folders, for tests and callers that know them.
  explicit TProtectedFolders(std::vector<std::string> shellFolders, std::vector<std::string> systemFolders = {});

  // A drive root, a shell folder, or a folder that holds one (C:\Users,
  // C:\Users\Me\AppData): never removed, even when empty.
  bool Contains(const std::string& folder) const;
  // A drive root, the Windows folder or a system folder: no component may
  // be installed there.
  bool IsSystemTarget(const std::string& folder) const;

 private:
  std::vector<std::string> folders_;  // normalized, with one trailing backslash, ancestors included
  std::vector<std::string> system_;   // the same for the Windows and system folders alone
};
