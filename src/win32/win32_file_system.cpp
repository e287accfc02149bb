/*
 * Implements FileSystem over the ANSI Windows API. OpenRead and Create return a TWin32FileStream
 * that owns its handle through THandle and keeps the path for error texts; a failed write stores
 * the Windows error so RaiseWriteError can report it later. FindFirst returns a TWin32Search that
 * owns the find handle and steps through entries with Next. Most other members wrap one call and
 * report failure as false, while opening, creating and seeking throw.
 */
#include "win32/win32_file_system.h"

#include <windows.h>

#include "common/errors.h"
#include "win32/win32_errors.h"
#include "win32/win32_handle.h"

namespace {

class TWin32FileStream : public TStream {
 public:
  TWin32FileStream(THandle handle, std::string path) : handle_(std::move(handle)), path_(std::move(path)) {}

  size_t Read(void* buffer, size_t count) override {
    size_t total = 0;
    while (total < count) {
      // Requests are cut into pieces of at most 1 GiB (0x40000000) so each fits a DWORD; a 3 GiB
      // read takes three calls.
      DWORD chunk = static_cast<DWORD>(count - total > 0x40000000 ? 0x40000000 : count - total), got = 0;
      // A failed call or zero bytes, as at end of file, ends the loop; the caller sees a short
      // count and no error is kept.
      if (!ReadFile(handle_.Get(), static_cast<char*>(buffer) + total, chunk, &got, nullptr) || got == 0) break;
      total += got;
    }
    return total;
  }

  size_t Write(const void* buffer, size_t count) override {
    size_t total = 0;
    while (total < count) {
      DWORD chunk = static_cast<DWORD>(count - total > 0x40000000 ? 0x40000000 : count - total), put = 0;
      // A failure or zero bytes written stores GetLastError for RaiseWriteError and returns the
      // short count.
      if (!WriteFile(handle_.Get(), static_cast<const char*>(buffer) + total, chunk, &put, nullptr) || put == 0) {
        lastError_ = GetLastError();
        break;
      }
      total += put;
    }
    return total;
  }

  HANDLE Handle() const { return handle_.Get(); }

  void Flush() override { FlushFileBuffers(handle_.Get()); }

  // A full disk in the words of Windows, whichever system's texts run us
  // (Wine's own is terser).
  [[noreturn]] void RaiseWriteError() override {
    // Both disk-full codes give kDiskFullReason; with no stored error the reason is empty.
    if (lastError_ == ERROR_DISK_FULL || lastError_ == ERROR_HANDLE_DISK_FULL)
      throw FileWriteError(path_, kDiskFullReason);
    throw FileWriteError(path_, lastError_ != 0 ? SystemErrorMessage(lastError_) : std::string());
  }

  int64_t Seek(int64_t offset, SeekOrigin origin) override {
    const DWORD method = origin == SeekOrigin::Begin ? FILE_BEGIN : origin == SeekOrigin::Current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER distance, result;
    distance.QuadPart = offset;
    // Returns the new position counted from the start of the file; a failure throws with the
    // system's reason.
    if (!SetFilePointerEx(handle_.Get(), distance, &result, method))
      throw EStreamError("Cannot set the file position. " + SystemErrorMessage(GetLastError()));
    return result.QuadPart;
  }

 private:
  THandle handle_;
  std::string path_;
  DWORD lastError_ = 0;
};

class TWin32Search : public FileSearch {
 public:
  // The first entry comes from FindFirstFileA, so Current is valid right after construction.
  TWin32Search(HANDLE handle, const WIN32_FIND_DATAA& data) : handle_(handle) { Take(data); }
  ~TWin32Search() override { FindClose(handle_); }
  const TFindEntry& Current() const override { return current_; }
  bool Next() override {
    WIN32_FIND_DATAA data;
    if (!FindNextFileA(handle_, &data)) return false;
    Take(data);
    return true;
  }

 private:
  void Take(const WIN32_FIND_DATAA& data) {
    current_.Name = data.cFileName;
    current_.Attributes = data.dwFileAttributes;
  }
  HANDLE handle_;
  TFindEntry current_;
};

}  // namespace

std::unique_ptr<TStream> TWin32FileSystem::OpenRead(const std::string& path) {
  // Sharing read and write lets a file that another process holds open for writing still be read.
  THandle handle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.Valid()) throw FileOpenError(path, SystemErrorMessage(GetLastError()));
  return std::make_unique<TWin32FileStream>(std::move(handle), path);
}

std::unique_ptr<TStream> TWin32FileSystem::Create(const std::string& path) {
  // CREATE_ALWAYS empties an existing file; while it is open, others may only read it.
  THandle handle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.Valid()) {
    const DWORD error = GetLastError();
    // The last argument marks sharing and lock violations, the cases where the file is in use.
    throw FileCreateError(path, SystemErrorMessage(error),
                          error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION);
  }
  return std::make_unique<TWin32FileStream>(std::move(handle), path);
}

bool TWin32FileSystem::FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A missing path and a folder both give false; FolderExists below is the mirror test.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool TWin32FileSystem::FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FolderCreation TWin32FileSystem::CreateFolder(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return FolderCreation::Created;
  // Only ERROR_ALREADY_EXISTS counts as AlreadyExists; every other failure is Failed.
  return GetLastError() == ERROR_ALREADY_EXISTS ? FolderCreation::AlreadyExists : FolderCreation::Failed;
}

bool TWin32FileSystem::RemoveFolder(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }

bool TWin32FileSystem::RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

bool TWin32FileSystem::RemoveFileAtRestart(const std::string& path) {
  // A null target asks Windows to delete the file at the next restart.
  return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

TMoveResult TWin32FileSystem::RenameFile(const std::string& from, const std::string& to) {
  TMoveResult result;
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
    result.Moved = true;
    return result;
  }
  const DWORD error = GetLastError();
  // InUse is set for the same two violations as in Create, so callers can tell a locked file from
  // other failures.
  result.InUse = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
  result.Reason = SystemErrorMessage(error);
  return result;
}

bool TWin32FileSystem::GetAttributes(const std::string& path, uint32_t& attributes) {
  const DWORD value = GetFileAttributesA(path.c_str());
  if (value == INVALID_FILE_ATTRIBUTES) return false;
  attributes = value;
  return true;
}

bool TWin32FileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  return SetFileAttributesA(path.c_str(), attributes) != 0;
}

bool TWin32FileSystem::GetLastWriteTime(const std::string& path, uint32_t& dosDateTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  FILETIME local;
  WORD date, time;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToDosDateTime(&local, &date, &time))
    return false;
  // Converted through local time; the DOS date fills the high 16 bits and the time the low 16
  // bits.
  dosDateTime = static_cast<uint32_t>(date) << 16 | time;
  return true;
}

bool TWin32FileSystem::SetLastWriteTime(TStream& createdFile, uint32_t dosDateTime) {
  // Only streams made by this class can be stamped, through their open handle; any other stream
  // gives false, and the DOS value is read as local time.
  auto* file = dynamic_cast<TWin32FileStream*>(&createdFile);
  FILETIME local, universal;
  return file != nullptr &&
         DosDateTimeToFileTime(static_cast<WORD>(dosDateTime >> 16), static_cast<WORD>(dosDateTime), &local) &&
         LocalFileTimeToFileTime(&local, &universal) && SetFileTime(file->Handle(), nullptr, nullptr, &universal);
}

std::unique_ptr<FileSearch> TWin32FileSystem::FindFirst(const std::string& mask) {
  WIN32_FIND_DATAA data;
  HANDLE handle = FindFirstFileA(mask.c_str(), &data);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<TWin32Search>(handle, data);
}

bool TWin32FileSystem::FreeBytes(const std::string& root, uint64_t& bytes) {
  ULARGE_INTEGER available, total, free;
  if (!GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free)) return false;
  // available is the space open to the calling user, which can be less than the disk's free total.
  bytes = available.QuadPart;
  return true;
}

bool TWin32FileSystem::ClusterSize(const std::string& root, uint64_t& bytes) {
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) return false;
  // For example 8 sectors of 512 bytes give 4096; a zero product counts as failure.
  bytes = uint64_t{sectorsPerCluster} * bytesPerSector;
  return bytes != 0;
}

std::string TWin32FileSystem::TempFolder() {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof buffer, buffer);
  // Zero means failure and a length above MAX_PATH means the buffer was too small; both give an
  // empty text.
  return length == 0 || length > MAX_PATH ? std::string() : std::string(buffer, length);
}

std::string TWin32FileSystem::ExecutablePath() {
  char buffer[MAX_PATH + 1];
  // GetModuleFileNameA returns the length without the terminating null, so the string holds just
  // the path.
  const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return std::string(buffer, length);
}
