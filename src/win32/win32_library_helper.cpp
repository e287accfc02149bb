#include "win32/win32_library_helper.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <sddl.h>

#include <cstdio>

#include "common/errors.h"
#include "library_helper/library_helper.h"
#include "win32/win32_errors.h"
#include "win32/win32_handle.h"
#include "win32/win32_system_function.h"
#include "win32/win32_text.h"

namespace {

constexpr const wchar_t* kHelperName = L"SetupLibraryHelper64.exe";

[[noreturn]] void Fail(const std::string& what, DWORD error) {
  throw EOSError(what + ". " + SystemErrorMessage(error));
}

std::string Quoted(const std::wstring& path) { return "\"" + WideToAnsi(path) + "\""; }

// 32 hexadecimal digits from the system's generator. BCryptGenRandom is
// looked up, not imported: an imported library is looked for beside the
// setup first, and bcrypt.dll is not among the libraries that Windows always
// takes from its own folder.
std::wstring RandomName() {
  using TBCryptGenRandom = LONG(WINAPI*)(void*, PUCHAR, ULONG, ULONG);
  constexpr ULONG kUseSystemPreferredRng = 0x00000002;  // BCRYPT_USE_SYSTEM_PREFERRED_RNG
  const auto generate = SystemFunction<TBCryptGenRandom>("bcrypt.dll", "BCryptGenRandom");
  UCHAR bytes[16];
  if (generate == nullptr || generate(nullptr, bytes, sizeof bytes, kUseSystemPreferredRng) < 0)
    throw EOSError("The system's random number generator is not available");
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring name = L"Setup-";
  for (const UCHAR byte : bytes) {
    name += kDigits[byte >> 4];
    name += kDigits[byte & 15];
  }
  return name;
}

// The folder of one helper run; see the header for why it is so.
class TPrivateFolder {
 public:
  TPrivateFolder() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) Fail("Cannot find the Windows folder", GetLastError());
    path_ = std::wstring(windows, length) + L"\\Temp\\" + RandomName();

    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kLibraryHelperFolderDacl, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
      Fail("Cannot form the access rights of a folder", GetLastError());
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // Fails when anything of that name exists: the folder is always new.
    const BOOL made = CreateDirectoryW(path_.c_str(), &attributes);
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    if (!made) Fail("Cannot create the folder " + Quoted(path_), error);
    handle_ = THandle(CreateFileW(path_.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle_.Valid()) {
      const DWORD openError = GetLastError();
      RemoveDirectoryW(path_.c_str());
      Fail("Cannot open the folder " + Quoted(path_), openError);
    }
  }
  ~TPrivateFolder() {
    handle_.Reset();
    RemoveDirectoryW(path_.c_str());
  }
  TPrivateFolder(const TPrivateFolder&) = delete;
  TPrivateFolder& operator=(const TPrivateFolder&) = delete;

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  THandle handle_;
};

// Deletes the file, once named, when it goes. The image of a process that
// has just ended may stay mapped a moment longer, and the file cannot be
// deleted until it is unmapped.
struct TFileRemoval {
  std::wstring Path;
  TFileRemoval() = default;
  TFileRemoval(const TFileRemoval&) = delete;
  TFileRemoval& operator=(const TFileRemoval&) = delete;
  ~TFileRemoval() {
    if (Path.empty()) return;
    for (int attempt = 0; attempt < 40 && !DeleteFileW(Path.c_str()); ++attempt) Sleep(50);
  }
};

// The helper's bytes, written into the folder; deleted with this object,
// also when the writing fails.
class THelperFile {
 public:
  explicit THelperFile(const TPrivateFolder& folder) {
    const HRSRC resource =
        FindResourceW(nullptr, MAKEINTRESOURCEW(SETUP_LIBRARY_HELPER_RESOURCE), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) throw EOSError("The setup program carries no 64-bit library helper");
    const DWORD size = SizeofResource(nullptr, resource);

    // The file takes the folder's rights.
    const std::wstring path = folder.Path() + L"\\" + kHelperName;
    THandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) Fail("Cannot create the file " + Quoted(path), GetLastError());
    removal_.Path = path;
    DWORD put = 0;
    if (!WriteFile(file.Get(), bytes, size, &put, nullptr) || put != size)
      Fail("Cannot write the file " + Quoted(path), GetLastError());
  }

  const std::wstring& Path() const { return removal_.Path; }

 private:
  TFileRemoval removal_;
};

DWORD RunToEnd(const std::wstring& program, std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process))
    Fail("Cannot start the 64-bit library helper " + Quoted(program), GetLastError());
  const THandle processHandle(process.hProcess), threadHandle(process.hThread);
  DWORD code = 0;
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.hProcess, &code))
    Fail("Cannot wait for the 64-bit library helper", GetLastError());
  return code;
}

}  // namespace

TLibraryCallResult CallInLibraryHelper(const std::string& path, const std::string& name) {
  // No file's path holds a double quote, and the helper's command line could
  // not carry one.
  if (path.find('"') != std::string::npos) return TLibraryCallResult::NotLoaded;
  const TPrivateFolder folder;
  const THelperFile helper(folder);
  const DWORD code =
      RunToEnd(helper.Path(), L"\"" + helper.Path() + L"\" \"" + AnsiToWide(path) + L"\" " + AnsiToWide(name));
  switch (code) {
    case SETUP_LIBRARY_HELPER_CALLED:
      return TLibraryCallResult::Called;
    case SETUP_LIBRARY_HELPER_NOT_LOADED:
      return TLibraryCallResult::NotLoaded;
    case SETUP_LIBRARY_HELPER_NO_EXPORT:
      return TLibraryCallResult::NoExport;
  }
  char text[80];
  std::snprintf(text, sizeof text, "The 64-bit library helper ended with the exit code 0x%08lX",
                static_cast<unsigned long>(code));
  throw EOSError(text);
}
