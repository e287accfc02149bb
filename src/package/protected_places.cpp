#include "package/protected_places.h"

#include <algorithm>
#include <optional>

#include "common/errors.h"
#include "common/path.h"
#include "common/text.h"
#include "platform/platform.h"

namespace {

// The key's names in upper case, empty parts left out.
std::vector<std::string> KeyParts(const std::string& keyPath) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= keyPath.size()) {
    size_t end = keyPath.find('\\', start);
    if (end == std::string::npos) end = keyPath.size();
    if (end > start) parts.push_back(UpperCaseAscii(keyPath.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* candidate) { return name == candidate; });
}

// Below Software: Classes, Microsoft and Policies with their children, and
// the current-version keys of Windows with theirs (Run, App Paths, the list
// of programs...). parts[0] is SOFTWARE.
bool IsProtectedSoftwareKey(const std::vector<std::string>& parts) {
  const size_t depth = parts.size();
  if (depth <= 1) return true;
  if (IsOneOf(parts[1], {"CLASSES", "MICROSOFT", "POLICIES"}) && depth <= 3) return true;
  return parts[1] == "MICROSOFT" && (depth == 4 || depth == 5) && IsOneOf(parts[2], {"WINDOWS", "WINDOWS NT"}) &&
         parts[3] == "CURRENTVERSION";
}

// The csidl numbers of the shell folders that are Windows' or the user's.
constexpr int kShellFolderCsidls[] = {
    0x02, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0B, 0x0D, 0x0E, 0x10, 0x13, 0x14, 0x15, 0x16, 0x17,
    0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28,
    0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x35, 0x36, 0x37, 0x38, 0x3B,
};
// CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_SYSTEMX86.
constexpr int kSystemFolderCsidls[] = {0x24, 0x25, 0x29};

// The folders Windows names in its current-version key, in either view:
// the 64-bit Program Files that a 32-bit program is not told of among them.
constexpr const char* kFolderValues[] = {"ProgramFilesDir", "CommonFilesDir", "ProgramFilesDir (x86)",
                                         "CommonFilesDir (x86)", "ProgramW6432Dir", "CommonW6432Dir"};

std::string FolderKey(const std::string& path) { return UpperCaseAscii(IncludeDelimiter(NormalizedPath(path))); }

// The folder and every folder above it, each with one trailing backslash.
void AddWithAncestors(std::vector<std::string>& list, const std::string& folder) {
  std::string path = FolderKey(folder);
  while (!path.empty()) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
    const std::string parent = ExtractFilePath(ExcludeDelimiter(path));
    if (parent.empty() || parent == path || IsDriveRoot(path)) break;
    path = parent;
  }
}

}  // namespace

bool IsProtectedRegistryKey(RegistryRoot root, const std::string& keyPath) {
  std::vector<std::string> parts = KeyParts(keyPath);
  if (root == RegistryRoot::ClassesRoot) return parts.size() <= 1;
  // The 32-bit view of Software is Software to the rules.
  if (parts.size() >= 2 && parts[0] == "SOFTWARE" && parts[1] == "WOW6432NODE") {
    if (parts.size() == 2) return true;
    parts.erase(parts.begin() + 1);
  }
  if (parts.size() <= 1) return true;
  if (parts[0] == "SOFTWARE") return IsProtectedSoftwareKey(parts);
  // The other keys of Windows itself: the machine's hardware and accounts
  // wholly, its system down to a service's or a control set's parts, the
  // user's settings with their children. A top-level key of any other name
  // is protected itself, and what a setup made below it is not.
  if (root == RegistryRoot::LocalMachine) {
    if (IsOneOf(parts[0], {"HARDWARE", "SAM", "SECURITY", "BCD00000000"})) return true;
    return parts[0] == "SYSTEM" && parts.size() <= 3;
  }
  return IsOneOf(parts[0], {"APPEVENTS", "CONSOLE", "CONTROL PANEL", "ENVIRONMENT", "EUDC", "IDENTITIES",
                            "KEYBOARD LAYOUT", "NETWORK", "PRINTERS", "SYSTEM", "VOLATILE ENVIRONMENT"}) &&
         parts.size() <= 2;
}

bool HasProtectedChildren(RegistryRoot root, const std::string& keyPath) {
  // No rule looks at the name of the last part below a protected parent.
  return IsProtectedRegistryKey(root, keyPath + "\\ANY CHILD");
}

bool IsFullyQualifiedPath(const std::string& path) {
  if (IsDriveRootedPath(path)) return true;
  // \\server\share\..., with a server and a share name.
  if (!IsNetworkPath(path)) return false;
  const size_t share = path.find('\\', 2);
  return share != std::string::npos && share > 2 && share + 1 < path.size() && path[share + 1] != '\\';
}

std::string NormalizedPath(const std::string& path) {
  // The prefix that ".." never climbs over: "X:\" or "\\server\share\".
  size_t rootLength = 0;
  if (IsDriveRootedPath(path)) {
    rootLength = 3;
  } else if (IsNetworkPath(path)) {
    const size_t share = path.find('\\', 2);
    const size_t end = share == std::string::npos ? std::string::npos : path.find('\\', share + 1);
    rootLength = end == std::string::npos ? path.size() : end + 1;
  }
  const std::string root = path.substr(0, rootLength);
  std::vector<std::string> names;
  size_t start = rootLength;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::string result = root;
  for (size_t i = 0; i < names.size(); ++i) result += (i > 0 ? "\\" : "") + names[i];
  if (!names.empty() && path.size() > rootLength && path.back() == '\\') result += "\\";
  return result;
}

bool IsDriveRoot(const std::string& path) {
  if (path.size() >= 2 && path.size() <= 3 && path[1] == ':' && (path.size() == 2 || path[2] == '\\'))
    return ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z');
  if (!IsFullyQualifiedPath(path) || IsDriveRootedPath(path)) return false;
  const std::string normalized = IncludeDelimiter(NormalizedPath(path));
  const size_t share = normalized.find('\\', 2);
  return normalized.find('\\', share + 1) == normalized.size() - 1;
}

bool IsSystemTargetByName(const std::string& path) {
  const std::string normalized = NormalizedPath(path);
  if (IsDriveRoot(normalized)) return true;
  if (!IsDriveRootedPath(normalized)) return false;
  const std::string folder = UpperCaseAscii(ExcludeDelimiter(normalized.substr(3)));
  return IsOneOf(folder, {"WINDOWS", "WINNT", "WINDOWS\\SYSTEM32", "WINDOWS\\SYSWOW64", "WINDOWS\\SYSTEM",
                          "WINNT\\SYSTEM32", "WINNT\\SYSTEM"});
}

TProtectedFolders::TProtectedFolders(Platform& platform) {
  std::vector<std::string> shell, system;
  for (int csidl : kShellFolderCsidls)
    if (std::optional<std::string> folder = platform.ShellServices.SpecialFolder(csidl); folder && !folder->empty())
      shell.push_back(*folder);
  for (int csidl : kSystemFolderCsidls)
    if (std::optional<std::string> folder = platform.ShellServices.SpecialFolder(csidl); folder && !folder->empty())
      system.push_back(*folder);
  if (std::string temp = platform.Files.TempFolder(); !temp.empty()) shell.push_back(temp);
  try {
    if (auto key = platform.Reg.OpenKey(RegistryRoot::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion",
                                        KeyAccess::Read, false))
      for (const char* name : kFolderValues)
        if (std::string folder = key->ReadString(name); !folder.empty()) shell.push_back(folder);
  } catch (const ERegistryException&) {
    // The shell's answers are enough.
  }
  *this = TProtectedFolders(std::move(shell), std::move(system));
}

TProtectedFolders::TProtectedFolders(std::vector<std::string> shellFolders, std::vector<std::string> systemFolders) {
  for (const std::string& folder : shellFolders)
    if (IsFullyQualifiedPath(folder)) AddWithAncestors(folders_, folder);
  for (const std::string& folder : systemFolders) {
    if (!IsFullyQualifiedPath(folder)) continue;
    AddWithAncestors(folders_, folder);
    system_.push_back(FolderKey(folder));
  }
}

bool TProtectedFolders::Contains(const std::string& folder) const {
  if (IsDriveRoot(NormalizedPath(folder))) return true;
  const std::string key = FolderKey(folder);
  return std::find(folders_.begin(), folders_.end(), key) != folders_.end();
}

bool TProtectedFolders::IsSystemTarget(const std::string& folder) const {
  if (IsSystemTargetByName(folder)) return true;
  const std::string key = FolderKey(folder);
  return std::find(system_.begin(), system_.end(), key) != system_.end();
}
