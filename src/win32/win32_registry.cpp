/*
 * Implements the registry service over the ANSI registry API. TWin32Registry turns a root and a
 * path into an opened or created TWin32RegistryKey, which owns the handle and closes it. That key
 * reads, writes, lists and deletes values through the handle. Every key the registry opens,
 * creates or deletes carries the flag from ViewFlag, so the view set by UseView reaches
 * HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT but not HKEY_CURRENT_USER. Failed reads and writes
 * throw ERegistryException, while failed opens and deletes answer with nullptr or false.
 */
#include "win32/win32_registry.h"

#include <algorithm>

#include "common/errors.h"
#include "win32/win32_system_function.h"

namespace {

// Any value not listed, LocalMachine included, falls through to HKEY_LOCAL_MACHINE.
HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
      break;
  }
  return HKEY_LOCAL_MACHINE;
}

// Keys are always opened from the root, so the leading "\" that says so is
// dropped before the path reaches the API.
std::string KeyPathBelowRoot(const std::string& path) {
  // Only one backslash is dropped: "\Software\X" becomes "Software\X".
  return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

std::unique_ptr<TWin32RegistryKey> OpenExisting(HKEY parent, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  // A missing key and a refused one both give nullptr; callers cannot tell them apart.
  if (RegOpenKeyExA(parent, path.c_str(), 0, access, &key) != ERROR_SUCCESS) return nullptr;
  return std::make_unique<TWin32RegistryKey>(key);
}

// RegDeleteKeyA in the view of viewFlag: RegDeleteKeyExA, which a 32-bit
// Windows XP lacks, for the 64-bit view (which only a 64-bit Windows has).
LONG DeleteOneKey(HKEY parent, const std::string& path, REGSAM viewFlag) {
  // A zero flag means the process's own view, where the plain call is enough.
  if (viewFlag == 0) return RegDeleteKeyA(parent, path.c_str());
  using TRegDeleteKeyExA = LONG(WINAPI*)(HKEY, LPCSTR, REGSAM, DWORD);
  const auto deleteKeyEx = SystemFunction<TRegDeleteKeyExA>("advapi32.dll", "RegDeleteKeyExA");
  // Without RegDeleteKeyExA the answer is ERROR_CALL_NOT_IMPLEMENTED, and no key is touched.
  return deleteKeyEx != nullptr ? deleteKeyEx(parent, path.c_str(), viewFlag, 0) : ERROR_CALL_NOT_IMPLEMENTED;
}

// Deletes parent\path and everything below it, the deepest keys first.
// RegDeleteTreeA would do this in one call, but Windows XP lacks it.
void DeleteTree(HKEY parent, const std::string& path, REGSAM viewFlag) {
  if (auto key = OpenExisting(parent, path, KEY_READ | viewFlag)) {
    // All child names are collected before any child is deleted, so the enumeration indexes do not
    // shift under the deletions.
    for (const std::string& child : key->SubKeyNames()) DeleteTree(key->Get(), child, viewFlag);
  }
  // Runs even when the key could not be opened; its result is ignored here, and DeleteKey checks
  // the outcome by opening the path again.
  DeleteOneKey(parent, path, viewFlag);
}

}  // namespace

std::vector<std::string> TWin32RegistryKey::SubKeyNames() {
  std::vector<std::string> names;
  char name[256];  // a key name has at most 255 characters
  for (DWORD index = 0;; ++index) {
    // On input the length is the buffer's size including the terminator; on output it is the
    // name's length without it.
    DWORD length = sizeof name;
    if (RegEnumKeyExA(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  return names;
}

std::string TWin32RegistryKey::ReadString(const std::string& name) {
  std::string data(256, '\0');
  DWORD type = REG_NONE, size = static_cast<DWORD>(data.size());
  // A value longer than 256 bytes answers ERROR_MORE_DATA with the size it needs. For a 600-byte
  // REG_SZ, the buffer grows to 600 and the second call succeeds.
  LONG status = RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  // A longer value answers with its size; it may grow again before the next
  // read, so a few rounds are allowed, not an endless race.
  for (int round = 0; status == ERROR_MORE_DATA && IsText(type) && round < 4; ++round) {
    data.assign(size, '\0');
    status = RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  }
  if (status == ERROR_FILE_NOT_FOUND) return std::string();
  // A non-text value that did not fit leaves the loop still at ERROR_MORE_DATA and is reported as
  // the wrong type, not as a read failure.
  if ((status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && !IsText(type))
    throw ERegistryException("Invalid data type for '" + name + "'");
  if (status != ERROR_SUCCESS) throw ERegistryException("Failed to get data for '" + name + "'");
  data.resize(size);
  // The size counts bytes written, terminator included when stored. Cutting at the first NUL drops
  // the terminator and anything after an embedded one.
  data.erase(std::find(data.begin(), data.end(), '\0'), data.end());
  return data;
}

void TWin32RegistryKey::WriteString(const std::string& name, const std::string& value) {
  // The extra byte stores the terminator with the text.
  if (RegSetValueExA(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1)) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

void TWin32RegistryKey::WriteInteger(const std::string& name, int32_t value) {
  // A negative value is stored as its bit pattern: -1 becomes 0xFFFFFFFF.
  const DWORD data = static_cast<DWORD>(value);
  if (RegSetValueExA(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) !=
      ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

std::vector<std::string> TWin32RegistryKey::ValueNames() {
  std::vector<std::string> names;
  std::string name(16384, '\0');  // a value name has at most 16383 characters
  for (DWORD index = 0;; ++index) {
    // Reset each round, because the call overwrites it with the length of the name just read.
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumValueA(key_, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name.data(), length);
  }
  return names;
}

std::optional<TRegistryValue> TWin32RegistryKey::ReadValue(const std::string& name) {
  TRegistryValue value;
  DWORD type = REG_NONE, size = 0;
  // With no buffer, this first call only reports the size. A zero-size value then reads with a
  // null buffer and returns empty data.
  LONG status = RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size);
  // A value that grows between the two calls is asked for again, a few times.
  for (int round = 0; status == ERROR_SUCCESS && round < 4; ++round) {
    value.Data.resize(size);
    DWORD got = size;
    status = RegQueryValueExA(key_, name.c_str(), nullptr, &type, value.Data.empty() ? nullptr : value.Data.data(),
                              &got);
    if (status == ERROR_SUCCESS) {
      value.Data.resize(got);
      value.Type = type;
      return value;
    }
    if (status == ERROR_MORE_DATA) {
      size = got;
      // After the fourth round, this status leaves the loop and reaches the throw below.
      status = ERROR_SUCCESS;
    }
  }
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  throw ERegistryException("Failed to get data for '" + name + "'");
}

void TWin32RegistryKey::WriteValue(const std::string& name, const TRegistryValue& value) {
  if (RegSetValueExA(key_, name.c_str(), 0, value.Type, value.Data.empty() ? nullptr : value.Data.data(),
                     static_cast<DWORD>(value.Data.size())) != ERROR_SUCCESS)
    throw ERegistryException("Failed to set data for '" + name + "'");
}

bool TWin32RegistryKey::DeleteValue(const std::string& name) {
  const LONG status = RegDeleteValueA(key_, name.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::unique_ptr<RegistryKey> TWin32Registry::OpenKey(RegistryRoot root, const std::string& path, KeyAccess access,
                                                     bool create) {
  // The view flag is added to both Read and Full access.
  const REGSAM rights = (access == KeyAccess::Full ? KEY_ALL_ACCESS : KEY_READ) | ViewFlag(root);
  const std::string below = KeyPathBelowRoot(path);
  if (!create) return OpenExisting(RootKey(root), below, rights);
  HKEY key = nullptr;
  if (RegCreateKeyExA(RootKey(root), below.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<TWin32RegistryKey>(key);
}

bool TWin32Registry::DeleteKey(RegistryRoot root, const std::string& path) {
  // "", "\" and "\\" name the root itself.
  if (path.find_first_not_of('\\') == std::string::npos) return false;
  const std::string below = KeyPathBelowRoot(path);
  DeleteTree(RootKey(root), below, ViewFlag(root));
  HKEY probe = nullptr;
  // Any answer other than ERROR_FILE_NOT_FOUND, including refused access, makes the result false.
  const LONG status = RegOpenKeyExA(RootKey(root), below.c_str(), 0, KEY_READ | ViewFlag(root), &probe);
  if (status == ERROR_SUCCESS) RegCloseKey(probe);
  return status == ERROR_FILE_NOT_FOUND;
}

bool TWin32Registry::DeleteEmptyKey(RegistryRoot root, const std::string& path) {
  if (path.find_first_not_of('\\') == std::string::npos) return false;
  const std::string below = KeyPathBelowRoot(path);
  {
    auto key = OpenExisting(RootKey(root), below, KEY_READ | ViewFlag(root));
    if (!key) return false;
    DWORD subKeys = 0, values = 0;
    if (RegQueryInfoKeyA(key->Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        subKeys != 0 || values != 0)
      return false;
  }
  return DeleteOneKey(RootKey(root), below, ViewFlag(root)) == ERROR_SUCCESS;
}

REGSAM TWin32Registry::ViewFlag(RegistryRoot root) const {
  // HKEY_CURRENT_USER never gets the flag, whatever the view.
  return view_ == WindowsView::Native64 && root != RegistryRoot::CurrentUser ? KEY_WOW64_64KEY : 0;
}
