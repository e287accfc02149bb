// The registry, in the process's own view. Key paths use "\"; a leading "\"
// means "from the root", which is the only way keys are ever opened.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows_view.h"

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };
enum class KeyAccess { Read, Full };

// A value as the registry stores it: its type (REG_SZ 1, REG_EXPAND_SZ 2,
// REG_BINARY 3, REG_DWORD 4, ...) and its bytes, so that any value can be
// put back exactly as it was.
struct TRegistryValue {
  uint32_t Type = 0;
  std::vector<uint8_t> Data;
  bool operator==(const TRegistryValue&) const = default;
};

namespace registry_type {
inline constexpr uint32_t kString = 1;        // REG_SZ
inline constexpr uint32_t kExpandString = 2;  // REG_EXPAND_SZ
inline constexpr uint32_t kBinary = 3;        // REG_BINARY
inline constexpr uint32_t kDword = 4;         // REG_DWORD
}  // namespace registry_type

class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  virtual std::vector<std::string> SubKeyNames() = 0;
  // Empty when the value is absent; ERegistryException when it holds another
  // type than a string.
  virtual std::string ReadString(const std::string& name) = 0;
  // ERegistryException when the value cannot be written.
  virtual void WriteString(const std::string& name, const std::string& value) = 0;
  virtual void WriteInteger(const std::string& name, int32_t value) = 0;

  // Every value's name ("" for the default value), in the order listed.
  virtual std::vector<std::string> ValueNames() = 0;
  // The value of any type; nullopt when it is absent.
  virtual std::optional<TRegistryValue> ReadValue(const std::string& name) = 0;
  // ERegistryException when the value cannot be written.
  virtual void WriteValue(const std::string& name, const TRegistryValue& value) = 0;
  // True when the value is gone afterwards.
  virtual bool DeleteValue(const std::string& name) = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // The key, or nullptr when it does not open (or cannot be created).
  virtual std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path, KeyAccess access,
                                               bool create) = 0;
  // Deletes a key with all its sub-keys.
  virtual bool DeleteKey(RegistryRoot root, const std::string& path) = 0;
  // Deletes a key that holds neither sub-keys nor values; true when it did.
  virtual bool DeleteEmptyKey(RegistryRoot root, const std::string& path) = 0;
  // From now on keys below HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT are those
  // of that view; HKEY_CURRENT_USER is shared by both and stays as it is.
  // Keys opened before keep the view they were opened in.
  virtual void UseView(WindowsView view) = 0;
};
