/*
 * Tests the Win32 registry wrapper against the real registry. Each test makes its own key through
 * TTestKey, which creates, fills and inspects keys with the Windows API directly. The test then
 * opens the same key through TWin32Registry and checks what the wrapper reads, writes, lists and
 * deletes. ErrorOf turns an ERegistryException into its message so the error texts can be compared
 * as strings. TTestKey's destructor removes the test's key and then tries to remove the shared
 * parent, which goes only once no other test's key is left in it.
 */
#include "win32/win32_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

#include "common/errors.h"

namespace {

// A fresh key of one test below a root, removed with everything in it
// afterwards (with the Windows API directly, not the code under test).
class TTestKey {
 public:
  // The root defaults to HKEY_CURRENT_USER; the TEST for every root passes other hives too.
  explicit TTestKey(HKEY root = HKEY_CURRENT_USER) : root_(root) {
    static std::atomic<int> counter{0};
    // The process id keeps concurrent test processes apart, and the static atomic counter keeps
    // keys apart within one process: process 1234's third key is Software\SetupWinTests\1234-2.
    path_ = "Software\\SetupWinTests\\" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
  }
  ~TTestKey() {
    // Removes the key with all its subkeys and values; when a test never created the key, the call
    // fails and the failure is ignored.
    RegDeleteTreeA(root_, path_.c_str());
    RegDeleteKeyA(root_, "Software\\SetupWinTests");  // only once it is empty
  }
  // The path as the system writes it: from the root.
  std::string Rooted(const std::string& below = "") const { return "\\" + path_ + (below.empty() ? "" : "\\" + below); }
  // Takes the leading backslash off the rooted path, since RegOpenKeyExA wants a path relative to
  // the root; any failure to open, not only absence, reads as false.
  bool Exists(const std::string& below = "") const {
    HKEY key;
    if (RegOpenKeyExA(root_, Rooted(below).substr(1).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  // Below the test key's own handle, so that the ANSI path stays short: Wine
  // refuses ANSI key paths longer than MAX_PATH.
  void Create(const std::string& below = "") const {
    HKEY key, child;
    ASSERT_EQ(RegCreateKeyExA(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // With below empty this yields a second handle to the test key itself, so Create() with no
    // argument just makes the test key; a nested below such as "Gone\A\B\C" makes every missing
    // level.
    const LONG status = RegCreateKeyExA(key, below.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
    // The parent handle is closed before the assertion, because a failing ASSERT_EQ returns from
    // the function and would leave it open.
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
    RegCloseKey(child);
  }
  // Makes sure the test key exists, then stores the bytes exactly as given, so a string's
  // terminator is stored only when bytes holds it.
  void SetRaw(const std::string& name, DWORD type, const std::string& bytes) const {
    Create();
    ASSERT_EQ(RegSetKeyValueA(root_, path_.c_str(), name.c_str(), type, bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
  }
  // The type and bytes of a value as stored.
  bool GetRaw(const std::string& name, DWORD& type, std::string& bytes) const {
    // A value longer than this buffer makes RegGetValueA fail, and GetRaw then reports the value
    // as absent.
    char buffer[1024];
    DWORD size = sizeof buffer;
    // RRF_RT_ANY accepts every type and RRF_NOEXPAND leaves REG_EXPAND_SZ data unexpanded, so type
    // and bytes come back as stored.
    if (RegGetValueA(root_, path_.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, buffer, &size) !=
        ERROR_SUCCESS)
      return false;
    // On success size holds the byte count actually read, terminator included for strings.
    bytes.assign(buffer, size);
    return true;
  }

 private:
  HKEY root_;
  std::string path_;
};

// Always opens under the current-user root, so keys made under other hives are opened through the
// registry directly instead; a missing key that is not to be created comes back as nullptr.
std::unique_ptr<RegistryKey> Open(const TTestKey& key, KeyAccess access, bool create = false,
                                  const std::string& below = "") {
  TWin32Registry registry;
  return registry.OpenKey(RegistryRoot::CurrentUser, key.Rooted(below), access, create);
}

// An action that throws nothing yields "<no registry error>", so a missing error fails the
// comparison with a readable value; exceptions of other types pass through.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return "<no registry error>";
}

// One raw value as SetRaw stores it and the string ReadString must return, or nullptr when
// ReadString must throw.
struct TStoredValue {
  const char* Label;
  DWORD Type;
  std::string Bytes;
  const char* Expected;  // nullptr: a registry error
};

TEST(Win32Registry, ReadStringTakesTextTypesAsStoredAndRefusesOthers) {
  const std::string longText(1000, 'x');  // more than a first read takes
  // REG_SZ reads the same with or without a stored terminator, REG_EXPAND_SZ comes back
  // unexpanded, and every non-text type fails with the same message whatever its size.
  const TStoredValue cases[] = {
      {"terminated", REG_SZ, std::string("C:\\Program Files\\Maker\0", 23), "C:\\Program Files\\Maker"},
      {"unterminated", REG_SZ, "no terminator", "no terminator"},
      {"empty", REG_SZ, "", ""},
      {"expandable, not expanded", REG_EXPAND_SZ, std::string("%SystemRoot%\\x.dll\0", 19), "%SystemRoot%\\x.dll"},
      {"long", REG_SZ, longText, longText.c_str()},
      {"multi-string", REG_MULTI_SZ, std::string("a\0b\0\0", 5), nullptr},
      {"integer", REG_DWORD, std::string("\5\0\0\0", 4), nullptr},
      {"binary", REG_BINARY, "abc", nullptr},
      {"long binary", REG_BINARY, std::string(4096, 'b'), nullptr},
  };
  for (const TStoredValue& stored : cases) {
    SCOPED_TRACE(stored.Label);
    // A fresh key for each case, so no value of an earlier case is still there.
    TTestKey testKey;
    testKey.SetRaw("Value", stored.Type, stored.Bytes);
    auto key = Open(testKey, KeyAccess::Read);
    ASSERT_NE(key, nullptr);
    if (stored.Expected != nullptr)
      EXPECT_EQ(key->ReadString("Value"), stored.Expected);
    else
      EXPECT_EQ(ErrorOf([&] { key->ReadString("Value"); }), "Invalid data type for 'Value'");
  }
}

TEST(Win32Registry, AnAbsentValueReadsEmpty) {
  TTestKey testKey;
  testKey.Create();
  auto key = Open(testKey, KeyAccess::Read);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->ReadString("Missing"), "");
  EXPECT_EQ(key->ReadString(""), "");  // the default value of a new key is unset
}

TEST(Win32Registry, WrittenValuesHaveTheirTypesAndReadBack) {
  TTestKey testKey;
  auto key = Open(testKey, KeyAccess::Full, true);
  ASSERT_NE(key, nullptr);
  key->WriteString("Location", "C:\\Program Files\\Maker\\");
  key->WriteString("", "default");
  key->WriteString("Empty", "");
  // WriteInteger stores REG_DWORD, checked below at the raw level.
  key->WriteInteger("Count", -5);
  EXPECT_EQ(key->ReadString("Location"), "C:\\Program Files\\Maker\\");
  EXPECT_EQ(key->ReadString(""), "default");
  EXPECT_EQ(key->ReadString("Empty"), "");

  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(testKey.GetRaw("Location", type, bytes));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(bytes, std::string("C:\\Program Files\\Maker\\\0", 24));  // stored with its terminator
  ASSERT_TRUE(testKey.GetRaw("Count", type, bytes));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  // -5 as a 32-bit two's-complement number is 0xFFFFFFFB, stored low byte first.
  EXPECT_EQ(bytes, std::string("\xFB\xFF\xFF\xFF", 4));
  // An integer is no string to read.
  EXPECT_EQ(ErrorOf([&] { key->ReadString("Count"); }), "Invalid data type for 'Count'");
}

// Neither access level creates the key unless asked; Exists confirms that no failed open left a
// key behind.
TEST(Win32Registry, OpeningCreatesOnlyWhenAsked) {
  TTestKey testKey;
  EXPECT_EQ(Open(testKey, KeyAccess::Read), nullptr);
  EXPECT_EQ(Open(testKey, KeyAccess::Full), nullptr);
  EXPECT_FALSE(testKey.Exists());

  // Every missing level is made.
  EXPECT_NE(Open(testKey, KeyAccess::Full, true, "Maker\\Tool\\2.0"), nullptr);
  // The deepest level existing shows every level above it was made too.
  EXPECT_TRUE(testKey.Exists("Maker\\Tool\\2.0"));
  // Creating an existing key opens it.
  auto again = Open(testKey, KeyAccess::Full, true, "Maker");
  ASSERT_NE(again, nullptr);
  // Only the direct child is listed, not the levels below it.
  EXPECT_EQ(again->SubKeyNames(), std::vector<std::string>{"Tool"});
}

TEST(Win32Registry, TheLeadingBackslashMeansFromTheRoot) {
  TTestKey testKey;
  TWin32Registry registry;
  const std::string rooted = testKey.Rooted("Sub");
  // Created and written through the path with its leading backslash, then read through the same
  // path without it.
  auto withSlash = registry.OpenKey(RegistryRoot::CurrentUser, rooted, KeyAccess::Full, true);
  ASSERT_NE(withSlash, nullptr);
  withSlash->WriteString("Name", "value");
  auto withoutSlash = registry.OpenKey(RegistryRoot::CurrentUser, rooted.substr(1), KeyAccess::Read, false);
  ASSERT_NE(withoutSlash, nullptr);
  EXPECT_EQ(withoutSlash->ReadString("Name"), "value");
}

TEST(Win32Registry, AKeyOpenedForReadingCannotWrite) {
  TTestKey testKey;
  testKey.Create();
  auto key = Open(testKey, KeyAccess::Read);
  ASSERT_NE(key, nullptr);
  // Both messages name the value the write was for.
  EXPECT_EQ(ErrorOf([&] { key->WriteString("Name", "value"); }), "Failed to set data for 'Name'");
  EXPECT_EQ(ErrorOf([&] { key->WriteInteger("Count", 1); }), "Failed to set data for 'Count'");
  DWORD type;
  std::string bytes;
  // The refused write left nothing stored.
  EXPECT_FALSE(testKey.GetRaw("Name", type, bytes));
}

TEST(Win32Registry, SubKeyNamesListEveryChildOnce) {
  TTestKey testKey;
  testKey.Create();
  EXPECT_TRUE(Open(testKey, KeyAccess::Read)->SubKeyNames().empty());

  const std::string longest(255, 'k');  // the longest name a key may have
  for (const std::string& name : {std::string("2.0"), std::string("10.0"), std::string("Settings"), longest})
    testKey.Create(name);
  // Makes a grandchild below "2.0" to show that listing stays one level deep.
  testKey.Create("2.0\\Nested");  // grandchildren are not listed
  auto names = Open(testKey, KeyAccess::Read)->SubKeyNames();
  // Sorted because the test does not rely on the enumeration order; "10.0" comes before "2.0"
  // since '1' sorts before '2'.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"10.0", "2.0", "Settings", longest}));
}

TEST(Win32Registry, DeleteKeyRemovesTheWholeTree) {
  TTestKey testKey;
  testKey.Create("Keep");
  for (const char* path : {"Gone\\A\\B\\C", "Gone\\A\\D", "Gone\\E"}) testKey.Create(path);
  // A value deep in the tree, so the delete must remove values as well as keys.
  Open(testKey, KeyAccess::Full, false, "Gone\\A\\B")->WriteString("Value", "x");

  TWin32Registry registry;
  EXPECT_TRUE(registry.DeleteKey(RegistryRoot::CurrentUser, testKey.Rooted("Gone")));
  EXPECT_FALSE(testKey.Exists("Gone"));
  EXPECT_TRUE(testKey.Exists("Keep"));
  // Already gone is gone; the path without its leading backslash names the same key.
  EXPECT_TRUE(registry.DeleteKey(RegistryRoot::CurrentUser, testKey.Rooted("Gone")));
  EXPECT_TRUE(registry.DeleteKey(RegistryRoot::CurrentUser, testKey.Rooted("Keep").substr(1)));
  EXPECT_FALSE(testKey.Exists("Keep"));
}

// What a run journals and puts back: any value exactly as stored, and keys
// deleted only once nothing is in them.
TEST(Win32Registry, ValuesOfAnyTypeComeBackAsTheyWere) {
  TTestKey testKey;
  testKey.SetRaw("Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\0", 13));
  // Binary bytes with a NUL and 0xFF inside must come back unchanged.
  testKey.SetRaw("Binary", REG_BINARY, std::string("\0\x01\xFF", 3));
  testKey.SetRaw("", REG_SZ, std::string("default\0", 8));
  auto key = Open(testKey, KeyAccess::Full);
  std::vector<std::string> names = key->ValueNames();
  std::sort(names.begin(), names.end());
  // The empty name is the key's default value and sorts first.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Binary", "Expand"}));
  const std::optional<TRegistryValue> expand = key->ReadValue("Expand");
  ASSERT_TRUE(expand);
  EXPECT_EQ(expand->Type, static_cast<uint32_t>(REG_EXPAND_SZ));
  EXPECT_FALSE(key->ReadValue("Absent"));
  // Copies type and bytes as read, so the copy must match the original at the raw level,
  // terminator included.
  key->WriteValue("Copy", *expand);
  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(testKey.GetRaw("Copy", type, bytes));
  EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(bytes, std::string("%SystemRoot%\0", 13));
  EXPECT_TRUE(key->DeleteValue("Copy"));
  EXPECT_TRUE(key->DeleteValue("Copy"));  // gone is gone
  EXPECT_FALSE(testKey.GetRaw("Copy", type, bytes));
}

TEST(Win32Registry, DeleteEmptyKeyLeavesAKeyWithValuesOrChildren) {
  TTestKey testKey;
  testKey.Create("Parent\\Child");
  testKey.Create("Valued");
  Open(testKey, KeyAccess::Full, false, "Valued")->WriteString("x", "y");
  TWin32Registry registry;
  // Parent still has a child and Valued has a value, so both stay; once Child is gone, Parent is
  // empty and goes.
  EXPECT_FALSE(registry.DeleteEmptyKey(RegistryRoot::CurrentUser, testKey.Rooted("Parent")));
  EXPECT_FALSE(registry.DeleteEmptyKey(RegistryRoot::CurrentUser, testKey.Rooted("Valued")));
  EXPECT_TRUE(registry.DeleteEmptyKey(RegistryRoot::CurrentUser, testKey.Rooted("Parent\\Child")));
  EXPECT_TRUE(registry.DeleteEmptyKey(RegistryRoot::CurrentUser, testKey.Rooted("Parent")));
  EXPECT_FALSE(testKey.Exists("Parent"));
  EXPECT_TRUE(testKey.Exists("Valued"));
}

TEST(Win32Registry, DeleteKeyRefusesTheRootItself) {
  TTestKey testKey;
  testKey.Create();
  TWin32Registry registry;
  // The empty path, one backslash and two backslashes all name the root; none may delete anything,
  // which the surviving test key confirms.
  for (const char* path : {"", "\\", "\\\\"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(registry.DeleteKey(RegistryRoot::CurrentUser, path));
  }
  EXPECT_TRUE(testKey.Exists());
}

// The three roots reach the three hives the Windows API names.
TEST(Win32Registry, EveryRootReachesItsHive) {
  const struct {
    RegistryRoot Root;
    HKEY Key;
  } roots[] = {{RegistryRoot::ClassesRoot, HKEY_CLASSES_ROOT},
               {RegistryRoot::CurrentUser, HKEY_CURRENT_USER},
               {RegistryRoot::LocalMachine, HKEY_LOCAL_MACHINE}};
  TWin32Registry registry;
  for (const auto& root : roots) {
    SCOPED_TRACE(static_cast<int>(root.Root));
    // Writing under HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT needs rights to those hives.
    TTestKey testKey(root.Key);
    auto key = registry.OpenKey(root.Root, testKey.Rooted(), KeyAccess::Full, true);
    ASSERT_NE(key, nullptr);
    key->WriteString("Root", std::to_string(static_cast<int>(root.Root)));
    DWORD type;
    std::string bytes;
    ASSERT_TRUE(testKey.GetRaw("Root", type, bytes));
    // The string is stored with its terminator.
    EXPECT_EQ(bytes, std::to_string(static_cast<int>(root.Root)) + '\0');
    // Deleted through the code under test; TTestKey's destructor then finds nothing left to
    // remove.
    EXPECT_TRUE(registry.DeleteKey(root.Root, testKey.Rooted()));
    EXPECT_FALSE(testKey.Exists());
  }
  // The machine's software key opens with full access, as the rights test asks.
  EXPECT_NE(registry.OpenKey(RegistryRoot::LocalMachine, "SOFTWARE", KeyAccess::Full, true), nullptr);
}

}  // namespace
