/*
 * Keeps registry keys in one map from an Id, made of the root and the upper-cased normalized path,
 * to a Key. Each Key holds its path as first written, its subkey names in order of creation and
 * its values. Make creates missing ancestors and lists each new key in its parent's SubKeys, so
 * that list and the map stay in step; DeleteKeyAt removes from both. OpenKey applies the 32-bit
 * view for HKLM\\Software, then the denial sets, and hands out a TMemoryRegistryKey that looks its
 * Key up again on every call. The set-up and inspection methods take paths as given, with no view
 * and no denials.
 */
#include "memory_registry.h"

#include <algorithm>

#include "common/errors.h"
#include "common/stream.h"
#include "common/text.h"

namespace {

const char* RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot: return "HKCR";
    case RegistryRoot::CurrentUser: return "HKCU";
    case RegistryRoot::LocalMachine: return "HKLM";
  }
  // Reached only for a value outside the enum.
  return "?";
}

std::string ParentPath(const std::string& path) {
  const size_t at = path.rfind('\\');
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

std::string LastName(const std::string& path) {
  const size_t at = path.rfind('\\');
  return at == std::string::npos ? path : path.substr(at + 1);
}

bool IsBelow(const std::string& path, const std::string& prefix) {
  // The separator check keeps siblings apart: "RUN" counts as below "RUN" and below "", but
  // "RUNONCE" is not below "RUN".
  return prefix.empty() || path == prefix || StartsWith(path, prefix + "\\");
}

}  // namespace

// An open key. It names its key rather than holding it, so that a key deleted
// while open behaves as Windows' does: reads find nothing, writes fail.
class TMemoryRegistryKey : public RegistryKey {
 public:
  TMemoryRegistryKey(TMemoryRegistry& owner, TMemoryRegistry::Id id, bool writable)
      : owner_(owner), id_(std::move(id)), writable_(writable) {}

  std::vector<std::string> SubKeyNames() override {
    // Each call finds the key afresh, so a key deleted while open yields no names.
    const TMemoryRegistry::Key* key = owner_.Find(id_);
    return key ? key->SubKeys : std::vector<std::string>();
  }

  std::string ReadString(const std::string& name) override {
    const TMemoryRegistry::Key* key = owner_.Find(id_);
    // A missing key and a missing value both read as the empty string.
    if (key == nullptr) return std::string();
    for (const auto& value : key->Values) {
      if (!SameText(value.Name, name)) continue;
      // Names compare without case. A value of any other type throws rather than being converted.
      if (value.Type != RegistryValueType::String) throw ERegistryException("Invalid data type for '" + name + "'");
      return value.Text;
    }
    return std::string();
  }

  void WriteString(const std::string& name, const std::string& text) override {
    TMemoryRegistry::Value& value = Writable(name);
    value.Type = RegistryValueType::String;
    value.Text = text;
    // Number is zeroed so that the value holds only its string.
    value.Number = 0;
  }

  void WriteInteger(const std::string& name, int32_t number) override {
    TMemoryRegistry::Value& value = Writable(name);
    value.Type = RegistryValueType::Integer;
    value.Text.clear();
    value.Number = number;
  }

  // Names come in the order they were first written.
  std::vector<std::string> ValueNames() override {
    std::vector<std::string> names;
    if (const TMemoryRegistry::Key* key = owner_.Find(id_))
      for (const auto& value : key->Values) names.push_back(value.Name);
    return names;
  }

  std::optional<TRegistryValue> ReadValue(const std::string& name) override {
    const TMemoryRegistry::Key* key = owner_.Find(id_);
    if (key == nullptr) return std::nullopt;
    for (const auto& value : key->Values) {
      if (!SameText(value.Name, name)) continue;
      switch (value.Type) {
        case RegistryValueType::String: {
          // String data carries a terminating zero byte.
          TRegistryValue raw{registry_type::kString, std::vector<uint8_t>(value.Text.begin(), value.Text.end())};
          raw.Data.push_back(0);
          return raw;
        }
        case RegistryValueType::Integer: {
          // Four bytes, filled by StoreInt32.
          TRegistryValue raw{registry_type::kDword, std::vector<uint8_t>(4)};
          StoreInt32(raw.Data.data(), value.Number);
          return raw;
        }
        case RegistryValueType::Raw:
          return value.RawValue;
      }
    }
    return std::nullopt;
  }

  void WriteValue(const std::string& name, const TRegistryValue& raw) override {
    TMemoryRegistry::Value& value = Writable(name);
    if (raw.Type == registry_type::kString) {
      value.Type = RegistryValueType::String;
      // The text stops at the first zero byte, so the terminator that ReadValue adds is dropped
      // again and a round trip gives back the same string.
      value.Text.assign(raw.Data.begin(), std::find(raw.Data.begin(), raw.Data.end(), uint8_t{0}));
    } else if (raw.Type == registry_type::kDword && raw.Data.size() == 4) {
      value.Type = RegistryValueType::Integer;
      value.Number = LoadInt32(raw.Data.data());
    } else {
      value.Type = RegistryValueType::Raw;
      value.RawValue = raw;
    }
  }

  bool DeleteValue(const std::string& name) override {
    TMemoryRegistry::Key* key = owner_.Find(id_);
    // Succeeds whether or not a value of that name existed. Keys under a FailWrites prefix refuse
    // deletes as well as writes.
    if (!writable_ || key == nullptr || TMemoryRegistry::Covers(owner_.failingWrites_, id_)) return false;
    std::erase_if(key->Values, [&](const TMemoryRegistry::Value& value) { return SameText(value.Name, name); });
    return true;
  }

 private:
  // Shared by every write. It throws for a read-only handle, a deleted key, or a key under a
  // FailWrites prefix; otherwise it returns the named slot, created if absent.
  TMemoryRegistry::Value& Writable(const std::string& name) {
    TMemoryRegistry::Key* key = owner_.Find(id_);
    if (!writable_ || key == nullptr || TMemoryRegistry::Covers(owner_.failingWrites_, id_))
      throw ERegistryException("Failed to set data for '" + name + "'");
    return owner_.Slot(*key, name);
  }

  TMemoryRegistry& owner_;
  TMemoryRegistry::Id id_;
  bool writable_;
};

TMemoryRegistry::TMemoryRegistry() {
  // The three roots exist from the start with empty paths. This ends Make's recursion and keeps
  // DeleteKeyAt from ever removing them.
  for (RegistryRoot root : {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
    keys_[{root, ""}] = Key{};
}

std::string TMemoryRegistry::Normalize(const std::string& path) {
  std::string result, part;
  // The loop runs one past the end so the last part is flushed. Empty parts are dropped, so
  // "\\Software\\\\Foo\\" becomes "Software\\Foo".
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\') {
      if (!part.empty()) result += (result.empty() ? "" : "\\") + part;
      part.clear();
    } else {
      part += path[i];
    }
  }
  return result;
}

TMemoryRegistry::Id TMemoryRegistry::IdOf(RegistryRoot root, const std::string& path) {
  return {root, UpperCaseAscii(Normalize(path))};
}

bool TMemoryRegistry::Covers(const std::set<Id>& prefixes, const Id& id) {
  // A prefix covers its own key and everything below it, within the same root only.
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const Id& prefix) { return prefix.first == id.first && IsBelow(id.second, prefix.second); });
}

const TMemoryRegistry::Key* TMemoryRegistry::Find(const Id& id) const {
  auto it = keys_.find(id);
  return it == keys_.end() ? nullptr : &it->second;
}

TMemoryRegistry::Key* TMemoryRegistry::Find(const Id& id) {
  auto it = keys_.find(id);
  return it == keys_.end() ? nullptr : &it->second;
}

TMemoryRegistry::Key& TMemoryRegistry::Make(RegistryRoot root, const std::string& normalizedPath) {
  const Id id{root, UpperCaseAscii(normalizedPath)};
  // A key already present is returned as it is, with its stored path case unchanged.
  if (Key* existing = Find(id)) return *existing;
  // Ancestors are made first, down from the root, whose path is empty. The parent lists the new
  // name in the case given here.
  Key& parent = Make(root, ParentPath(normalizedPath));
  parent.SubKeys.push_back(LastName(normalizedPath));
  Key& key = keys_[id];
  key.Path = normalizedPath;
  return key;
}

TMemoryRegistry::Value& TMemoryRegistry::Slot(Key& key, const std::string& name) {
  // Names match without case; a new value keeps the case of its first write.
  for (auto& value : key.Values)
    if (SameText(value.Name, name)) return value;
  Value& value = key.Values.emplace_back();
  value.Name = name;
  return value;
}

std::string TMemoryRegistry::Viewed(RegistryRoot root, const std::string& path) const {
  // Redirection happens only in the 32-bit view on a 64-bit system, and only under HKLM.
  if (!wow64_ || view_ == WindowsView::Native64 || root != RegistryRoot::LocalMachine) return path;
  const std::string normalized = Normalize(path);
  const std::string upper = UpperCaseAscii(normalized);
  // "SOFTWARE" must be a whole first part, so "SoftwareX" is left alone.
  if (upper != "SOFTWARE" && !StartsWith(upper, "SOFTWARE\\")) return path;
  // "Software\\Foo" becomes "Software\\Wow6432Node\\Foo", keeping the caller's case for the first
  // part.
  return normalized.substr(0, 8) + "\\Wow6432Node" + normalized.substr(8);
}

std::unique_ptr<RegistryKey> TMemoryRegistry::OpenKey(RegistryRoot root, const std::string& viewedPath,
                                                      KeyAccess access, bool create) {
  // Counts every attempt, including failed ones.
  ++openCount_;
  const std::string path = Viewed(root, viewedPath);
  const Id id = IdOf(root, path);
  // DenyOpen hides a key and its subtree from every access, even reading.
  if (Covers(deniedOpen_, id)) return nullptr;
  if (Find(id) == nullptr) {
    // A missing key is created only on request, and DenyAccess also stops creation beneath it.
    if (!create || Covers(deniedAccess_, id)) return nullptr;
    Make(root, Normalize(path));
  } else if (access == KeyAccess::Full && Covers(deniedAccess_, id)) {
    return nullptr;
  }
  // Only Full access gives a writable handle.
  return std::make_unique<TMemoryRegistryKey>(*this, id, access == KeyAccess::Full);
}

bool TMemoryRegistry::DeleteKey(RegistryRoot root, const std::string& path) {
  // The view is applied here, once; DeleteKeyAt takes a path already viewed.
  return DeleteKeyAt(root, Viewed(root, path));
}

bool TMemoryRegistry::DeleteKeyAt(RegistryRoot root, const std::string& path) {
  const Id id = IdOf(root, path);
  // Roots, whose path is empty, are never deleted.
  if (id.second.empty() || Find(id) == nullptr) return false;
  for (const auto& [other, key] : keys_) {
    if (other.first != root || !IsBelow(other.second, id.second)) continue;
    // One denied key anywhere in the subtree blocks the whole deletion, before anything is
    // removed.
    if (Covers(deniedAccess_, other) || Covers(deniedOpen_, other)) return false;
  }
  std::erase_if(keys_,
                [&](const auto& entry) { return entry.first.first == root && IsBelow(entry.first.second, id.second); });
  // The parent is present, because Make created every ancestor and deletion removes whole
  // subtrees.
  Key* parent = Find({root, ParentPath(id.second)});
  const std::string name = LastName(id.second);
  // Removes the name from the parent's list, matched without case.
  std::erase_if(parent->SubKeys, [&](const std::string& subKey) { return SameText(subKey, name); });
  return true;
}

bool TMemoryRegistry::DeleteEmptyKey(RegistryRoot root, const std::string& viewedPath) {
  const std::string path = Viewed(root, viewedPath);
  const Id id = IdOf(root, path);
  const Key* key = Find(id);
  // A key with values or subkeys is kept, and a root refuses as well.
  if (id.second.empty() || key == nullptr || !key->SubKeys.empty() || !key->Values.empty()) return false;
  // Calls DeleteKeyAt rather than DeleteKey, because the path is already viewed and a second view
  // would redirect it again.
  return DeleteKeyAt(root, path);
}

void TMemoryRegistry::AddKey(RegistryRoot root, const std::string& path) { Make(root, Normalize(path)); }

void TMemoryRegistry::SetString(RegistryRoot root, const std::string& path, const std::string& name,
                                const std::string& text) {
  // Set-up writes create the key with its ancestors and ignore views and denials.
  Value& value = Slot(Make(root, Normalize(path)), name);
  value.Type = RegistryValueType::String;
  value.Text = text;
  value.Number = 0;
}

void TMemoryRegistry::SetInteger(RegistryRoot root, const std::string& path, const std::string& name, int32_t number) {
  Value& value = Slot(Make(root, Normalize(path)), name);
  value.Type = RegistryValueType::Integer;
  value.Text.clear();
  value.Number = number;
}

void TMemoryRegistry::DenyAccess(RegistryRoot root, const std::string& path) { deniedAccess_.insert(IdOf(root, path)); }

void TMemoryRegistry::DenyOpen(RegistryRoot root, const std::string& path) { deniedOpen_.insert(IdOf(root, path)); }

void TMemoryRegistry::FailWrites(RegistryRoot root, const std::string& path) {
  failingWrites_.insert(IdOf(root, path));
}

void TMemoryRegistry::SetSubKeyOrder(RegistryRoot root, const std::string& path,
                                     const std::vector<std::string>& names) {
  Key& key = Make(root, Normalize(path));
  std::vector<std::string> ordered;
  // ordered holds the names placed so far, compared without case.
  auto listed = [&](const std::string& name) {
    return std::any_of(ordered.begin(), ordered.end(), [&](const std::string& n) { return SameText(n, name); });
  };
  // Example: SubKeys {A, B, C} with names {c, x, a} gives {C, A, B}. Listed names come first in
  // the given order, unknown and repeated names are skipped, and the rest follow in their old
  // order.
  for (const std::string& name : names)
    for (const std::string& existing : key.SubKeys)
      if (SameText(existing, name) && !listed(existing)) ordered.push_back(existing);
  for (const std::string& existing : key.SubKeys)
    if (!listed(existing)) ordered.push_back(existing);
  key.SubKeys = ordered;
}

bool TMemoryRegistry::KeyExists(RegistryRoot root, const std::string& path) const {
  return Find(IdOf(root, path)) != nullptr;
}

const TMemoryRegistry::Value* TMemoryRegistry::FindValue(RegistryRoot root, const std::string& path,
                                                         const std::string& name) const {
  const Key* key = Find(IdOf(root, path));
  if (key == nullptr) return nullptr;
  for (const auto& value : key->Values)
    if (SameText(value.Name, name)) return &value;
  return nullptr;
}

std::optional<RegistryValueType> TMemoryRegistry::ValueType(RegistryRoot root, const std::string& path,
                                                            const std::string& name) const {
  const Value* value = FindValue(root, path, name);
  return value ? std::optional(value->Type) : std::nullopt;
}

std::optional<std::string> TMemoryRegistry::StringValue(RegistryRoot root, const std::string& path,
                                                        const std::string& name) const {
  const Value* value = FindValue(root, path, name);
  // A value of another type reads as absent.
  if (value == nullptr || value->Type != RegistryValueType::String) return std::nullopt;
  return value->Text;
}

std::optional<int32_t> TMemoryRegistry::IntegerValue(RegistryRoot root, const std::string& path,
                                                     const std::string& name) const {
  const Value* value = FindValue(root, path, name);
  if (value == nullptr || value->Type != RegistryValueType::Integer) return std::nullopt;
  return value->Number;
}

std::vector<std::string> TMemoryRegistry::SubKeyNames(RegistryRoot root, const std::string& path) const {
  const Key* key = Find(IdOf(root, path));
  return key ? key->SubKeys : std::vector<std::string>();
}

std::string TMemoryRegistry::Dump() const {
  std::string text;
  for (const auto& [id, key] : keys_) {
    // Roots without values are skipped, though their subkeys still appear as keys of their own.
    // Every other key is printed even when it is empty.
    if (id.second.empty() && key.Values.empty()) continue;
    // Keys come in the map's order: by root, then by upper-cased path.
    text += std::string(RootName(id.first)) + (key.Path.empty() ? "" : "\\" + key.Path) + "\n";
    for (const auto& value : key.Values) {
      // "@" stands for the unnamed default value.
      text += "  " + (value.Name.empty() ? std::string("@") : value.Name) + " = ";
      if (value.Type == RegistryValueType::String) {
        text += "\"" + value.Text + "\"";
      } else if (value.Type == RegistryValueType::Integer) {
        text += "dword:" + std::to_string(value.Number);
      } else {
        // Raw values show their type number and their bytes as lowercase hex pairs.
        text += "hex(" + std::to_string(value.RawValue.Type) + "):";
        for (uint8_t byte : value.RawValue.Data) {
          text += "0123456789abcdef"[byte >> 4];
          text += "0123456789abcdef"[byte & 15];
        }
      }
      text += "\n";
    }
  }
  return text;
}
