/*
 * Keeps every file and folder in one map from an upper-cased key to a Node, so lookups ignore case
 * while each Node keeps its path as given, for listings. A file's bytes live in a shared buffer
 * that its open TNodeStream objects also hold. Writes land in the node directly, and a stream
 * outlives a removal or replacement of its file, writing into a buffer that is no longer listed.
 * Every write on a writable stream goes through CountWrite before any byte changes, and a set
 * capacity trims writes against the sum of all file sizes. Drives are folder nodes with a
 * two-character key and no parent.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "common/errors.h"
#include "common/text.h"

namespace {

constexpr const char* kNotFound = "The system cannot find the file specified";
constexpr const char* kPathNotFound = "The system cannot find the path specified";
constexpr const char* kAccessDenied = "Access is denied";
constexpr const char* kInUse = "The process cannot access the file because it is being used by another process";

// A drive key is exactly a letter and a colon, since Key turns both "C:\\" and "c:" into "C:".
bool IsDriveKey(const std::string& key) { return key.size() == 2 && key[1] == ':'; }

// Everything before the last backslash: "C:\\A\\B" gives "C:\\A". A drive key "C:" gives the empty
// string, which no node has, so drives count as having no parent.
std::string ParentKey(const std::string& key) {
  const size_t at = key.rfind('\\');
  return at == std::string::npos ? std::string() : key.substr(0, at);
}

// Wildcard match of * and ? without regard to case.
bool Matches(const char* pattern, const char* name) {
  // Recursive. A star first tries matching nothing, then swallows one name character and tries
  // again, so "*.TXT" matches "a.txt" and "*" matches an empty name.
  if (*pattern == 0) return *name == 0;
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != 0 && Matches(pattern, name + 1));
  if (*name == 0) return false;
  if (*pattern != '?' && UpperAscii(*pattern) != UpperAscii(*name)) return false;
  return Matches(pattern + 1, name + 1);
}

// A stream over a file's bytes; a full disk stops its writes.
class TNodeStream : public TStream {
 public:
  // capacity is copied when the stream opens, so a later SetCapacity leaves open streams as they
  // were. The owner must outlive the stream, since each write calls it.
  TNodeStream(std::shared_ptr<std::vector<uint8_t>> bytes, TMemoryFileSystem* owner,
              std::optional<uint64_t> capacity, bool writable, std::string path)
      : bytes_(std::move(bytes)), owner_(owner), capacity_(capacity), writable_(writable), path_(std::move(path)) {}

  // A write falls short only on a full disk, and says so as Windows does.
  [[noreturn]] void RaiseWriteError() override { throw FileWriteError(path_, kDiskFullReason); }

  size_t Read(void* buffer, size_t count) override {
    // A position past the end, reachable by Seek, reads nothing rather than failing.
    if (position_ >= bytes_->size()) return 0;
    const size_t n = std::min(count, bytes_->size() - position_);
    std::memcpy(buffer, bytes_->data() + position_, n);
    position_ += n;
    return n;
  }

  size_t Write(const void* buffer, size_t count) override {
    // A stream from OpenRead neither writes nor counts a write.
    if (!writable_) return 0;
    // Counted before the capacity check, so a write that a full disk cuts short still counts, and
    // a BeforeWrite that throws leaves the bytes untouched.
    owner_->CountWrite(path_);
    size_t n = count;
    if (capacity_) {
      const uint64_t used = owner_->UsedBytes();
      // Only the bytes the file gains count against capacity; overwriting inside the file costs
      // nothing.
      const uint64_t growth = position_ + count > bytes_->size() ? position_ + count - bytes_->size() : 0;
      if (used + growth > *capacity_) {
        const uint64_t room = *capacity_ > used ? *capacity_ - used : 0;
        // The write keeps what fits: the bytes it overwrites inside the file plus the free room.
        // Example: capacity 100, 90 bytes used, a 10-byte file at position 5, writing 20 bytes.
        // Growth is 15, so the total would exceed capacity by 5; room is 10, so n = min(20, 10 - 5
        // + 10) = 15, and the disk ends full at 100.
        n = static_cast<size_t>(std::min<uint64_t>(count, bytes_->size() - std::min(bytes_->size(), position_) + room));
      }
    }
    // Resizing first means a write after a Seek past the end fills the gap with zero bytes.
    if (position_ + n > bytes_->size()) bytes_->resize(position_ + n);
    if (n > 0) std::memcpy(bytes_->data() + position_, buffer, n);
    position_ += n;
    return n;
  }

  const std::shared_ptr<std::vector<uint8_t>>& Bytes() const { return bytes_; }
  bool Writable() const { return writable_; }

  int64_t Seek(int64_t offset, SeekOrigin origin) override {
    // Seeking past the end is allowed; only a negative result throws.
    int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position_ : bytes_->size();
    if (base + offset < 0) throw EStreamError("Invalid stream position");
    position_ = static_cast<size_t>(base + offset);
    return static_cast<int64_t>(position_);
  }

 private:
  std::shared_ptr<std::vector<uint8_t>> bytes_;
  TMemoryFileSystem* owner_;
  std::optional<uint64_t> capacity_;
  bool writable_;
  std::string path_;
  size_t position_ = 0;
};

class TMemorySearch : public FileSearch {
 public:
  explicit TMemorySearch(std::vector<TFindEntry> entries) : entries_(std::move(entries)) {}
  // FindFirst never builds an empty search, so index 0 is always valid.
  const TFindEntry& Current() const override { return entries_[index_]; }
  bool Next() override {
    // Returns false and stays on the last entry once none is left.
    if (index_ + 1 >= entries_.size()) return false;
    ++index_;
    return true;
  }

 private:
  std::vector<TFindEntry> entries_;
  size_t index_ = 0;
};

}  // namespace

TMemoryFileSystem::TMemoryFileSystem() { AddDrive("C:"); }

std::string TMemoryFileSystem::Key(const std::string& path) {
  // Upper-cases the path and drops trailing backslashes, so "c:\\temp\\\\" and "C:\\TEMP" share
  // one key.
  std::string key = UpperCaseAscii(path);
  while (key.size() > 2 && key.back() == '\\') key.pop_back();
  // "C:\\" loses its backslash too, so a drive root and its drive letter both key as "C:".
  if (key.size() == 3 && key[1] == ':' && key[2] == '\\') key.pop_back();
  return key;
}

void TMemoryFileSystem::AddDrive(const std::string& drive) {
  Node node;
  node.IsFolder = true;
  node.Path = drive;
  node.Attributes = file_attribute::kDirectory;
  nodes_[Key(drive)] = node;
}

TMemoryFileSystem::Node* TMemoryFileSystem::FindNode(const std::string& path) {
  auto it = nodes_.find(Key(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

const TMemoryFileSystem::Node* TMemoryFileSystem::Find(const std::string& path) const {
  auto it = nodes_.find(Key(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

// True only when the parent is an existing folder. A drive has no parent, and a file as parent
// does not count.
bool TMemoryFileSystem::ParentExists(const std::string& path) const {
  const std::string parent = ParentKey(Key(path));
  if (parent.empty()) return false;
  auto it = nodes_.find(parent);
  return it != nodes_.end() && it->second.IsFolder;
}

TMemoryFileSystem::TContents TMemoryFileSystem::Save() const {
  TContents contents = nodes_;
  // Copying the map copies only the shared pointers. Each buffer is copied again so that later
  // writes through open streams do not reach the snapshot.
  for (auto& [key, node] : contents) node.Bytes = std::make_shared<std::vector<uint8_t>>(*node.Bytes);
  return contents;
}

void TMemoryFileSystem::Restore(const TContents& contents) {
  nodes_ = contents;
  // The buffers are copied again, so one snapshot can be restored many times. Streams opened
  // before the restore keep the old buffers and no longer reach any listed file.
  for (auto& [key, node] : nodes_) node.Bytes = std::make_shared<std::vector<uint8_t>>(*node.Bytes);
}

uint64_t TMemoryFileSystem::UsedBytes() const {
  uint64_t total = 0;
  // Counts file bytes only; folders hold empty buffers.
  for (const auto& [key, node] : nodes_) total += node.Bytes->size();
  return total;
}

std::unique_ptr<TStream> TMemoryFileSystem::OpenRead(const std::string& path) {
  Node* node = FindNode(path);
  // The message depends only on the parent. A missing file, or a folder opened as a file, in an
  // existing folder gets kNotFound; otherwise the result is kPathNotFound.
  if (node == nullptr || node->IsFolder)
    throw FileOpenError(path, ParentExists(path) ? kNotFound : kPathNotFound);
  return std::make_unique<TNodeStream>(node->Bytes, this, capacity_, false, path);
}

std::unique_ptr<TStream> TMemoryFileSystem::Create(const std::string& path) {
  const std::string key = Key(path);
  // The checks run in this order. A locked path whose folder is missing reports a missing path,
  // and a lock wins over a read-only or folder target.
  if (!ParentExists(path)) throw FileCreateError(path, kPathNotFound);
  Node* existing = FindNode(path);
  if (locked_.count(key)) throw FileCreateError(path, kInUse, true);
  if (existing != nullptr && (existing->IsFolder || (existing->Attributes & file_attribute::kReadOnly) != 0))
    throw FileCreateError(path, kAccessDenied);
  // A fresh Node drops the old file's bytes, attributes and date, while streams still open on it
  // keep the old buffer.
  Node node;
  node.Path = path;
  node.Attributes = file_attribute::kArchive;
  nodes_[key] = node;
  // The stream shares the new node's buffer, which is what SetLastWriteTime(TStream&) later
  // matches on.
  return std::make_unique<TNodeStream>(nodes_[key].Bytes, this, capacity_, true, path);
}

bool TMemoryFileSystem::FileExists(const std::string& path) {
  const Node* node = FindNode(path);
  return node != nullptr && !node->IsFolder;
}

bool TMemoryFileSystem::FolderExists(const std::string& path) {
  const Node* node = FindNode(path);
  return node != nullptr && node->IsFolder;
}

FolderCreation TMemoryFileSystem::CreateFolder(const std::string& path) {
  const std::string key = Key(path);
  if (FindNode(path) != nullptr) return FolderCreation::AlreadyExists;
  // An existing path of either kind, a drive included, already returned AlreadyExists above. A
  // missing drive fails here, since drives come only from AddDrive or AddFolder.
  if (IsDriveKey(key) || !ParentExists(path) || failingFolders_.count(key)) return FolderCreation::Failed;
  Node node;
  node.IsFolder = true;
  node.Path = path;
  node.Attributes = file_attribute::kDirectory;
  nodes_[key] = node;
  return FolderCreation::Created;
}

bool TMemoryFileSystem::RemoveFolder(const std::string& path) {
  const std::string key = Key(path);
  auto it = nodes_.find(key);
  if (it == nodes_.end() || !it->second.IsFolder || IsDriveKey(key) || locked_.count(key)) return false;
  // Any node, file or folder, whose parent key is this folder keeps it; every node is scanned to
  // find one.
  for (const auto& [other, node] : nodes_)
    if (ParentKey(other) == key) return false;
  nodes_.erase(it);
  return true;
}

bool TMemoryFileSystem::RemoveFile(const std::string& path) {
  const std::string key = Key(path);
  auto it = nodes_.find(key);
  if (it == nodes_.end() || it->second.IsFolder || locked_.count(key) ||
      (it->second.Attributes & file_attribute::kReadOnly) != 0)
    return false;
  nodes_.erase(it);
  return true;
}

TMoveResult TMemoryFileSystem::RenameFile(const std::string& from, const std::string& to) {
  TMoveResult result;
  const std::string key = Key(from);
  auto it = nodes_.find(key);
  // Only the source lock is checked, and it is checked before existence, so a locked missing file
  // still reports as in use.
  if (locked_.count(key)) {
    result.InUse = true;
    result.Reason = "The process cannot access the file because it is being used by another process.";
    return result;
  }
  // A missing source, a folder, an existing target and a missing target folder all give the same
  // reason.
  if (it == nodes_.end() || it->second.IsFolder || nodes_.count(Key(to)) || !ParentExists(to)) {
    result.Reason = "The system cannot find the file specified.";
    return result;
  }
  // The copy shares the bytes buffer, so streams open under the old name keep writing to the
  // renamed file.
  Node node = it->second;
  node.Path = to;
  nodes_.erase(it);
  nodes_[Key(to)] = node;
  result.Moved = true;
  return result;
}

bool TMemoryFileSystem::GetAttributes(const std::string& path, uint32_t& attributes) {
  const Node* node = FindNode(path);
  if (node == nullptr) return false;
  attributes = node->Attributes;
  return true;
}

bool TMemoryFileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  Node* node = FindNode(path);
  if (node == nullptr) return false;
  // The directory bit always follows the node's kind: setting it on a file is dropped, and
  // clearing it on a folder is ignored.
  node->Attributes = (attributes & ~file_attribute::kDirectory) | (node->IsFolder ? file_attribute::kDirectory : 0);
  return true;
}

bool TMemoryFileSystem::GetLastWriteTime(const std::string& path, uint32_t& dosDateTime) {
  const Node* node = FindNode(path);
  if (node == nullptr) return false;
  dosDateTime = node->LastWrite;
  return true;
}

bool TMemoryFileSystem::SetLastWriteTime(TStream& createdFile, uint32_t dosDateTime) {
  // The file the stream was created for, if it is still there.
  auto* stream = dynamic_cast<TNodeStream*>(&createdFile);
  // Read-only streams and streams of another file system are refused.
  if (stream == nullptr || !stream->Writable()) return false;
  for (auto& [key, node] : nodes_) {
    // Matched by buffer identity rather than by path. This follows a rename, but fails once the
    // file was removed or created again, since either gives it a new buffer.
    if (node.Bytes != stream->Bytes()) continue;
    node.LastWrite = dosDateTime;
    return true;
  }
  return false;
}

bool TMemoryFileSystem::SetLastWriteTime(const std::string& path, uint32_t dosDateTime) {
  Node* node = FindNode(path);
  if (node == nullptr || node->IsFolder) return false;
  node->LastWrite = dosDateTime;
  return true;
}

std::unique_ptr<FileSearch> TMemoryFileSystem::FindFirst(const std::string& mask) {
  // "C:\\Dir\\*.txt" splits into folder "C:\\Dir" and pattern "*.txt". A mask with no backslash
  // has the empty folder, which no node has, so it finds nothing.
  const size_t at = mask.rfind('\\');
  const std::string folder = at == std::string::npos ? std::string() : mask.substr(0, at);
  const std::string pattern = at == std::string::npos ? mask : mask.substr(at + 1);
  const std::string folderKey = Key(folder);
  const Node* parent = FindNode(folder);
  if (parent == nullptr || !parent->IsFolder) return nullptr;
  std::vector<TFindEntry> entries;
  // "." and ".." come first, and only in folders below a drive root.
  if (!IsDriveKey(folderKey)) {
    for (const char* dots : {".", ".."})
      if (Matches(pattern.c_str(), dots)) entries.push_back({dots, file_attribute::kDirectory});
  }
  for (const auto& [key, node] : nodes_) {
    // Direct children only, listed in the map's key order.
    if (ParentKey(key) != folderKey) continue;
    // The name is cut from the path as created, so listings keep the original case.
    const std::string name = node.Path.substr(node.Path.rfind('\\') + 1);
    if (Matches(pattern.c_str(), name.c_str())) entries.push_back({name, node.Attributes});
  }
  if (entries.empty()) return nullptr;
  return std::make_unique<TMemorySearch>(std::move(entries));
}

bool TMemoryFileSystem::FreeBytes(const std::string& root, uint64_t& bytes) {
  const auto volume = volumeFree_.find(Key(root));
  // A volume's own setting, even nullopt, wins over the one for every volume. Key turns "D:\\"
  // into "D:", matching what SetFreeBytes stored.
  const std::optional<uint64_t> free = volume != volumeFree_.end() ? volume->second : freeBytes_;
  // The drive is taken from the first two characters of root, so a root on an absent drive fails
  // even when free space is set.
  if (!free || FindNode(root.substr(0, 2)) == nullptr) return false;
  bytes = *free;
  return true;
}

bool TMemoryFileSystem::ClusterSize(const std::string&, uint64_t& bytes) {
  // One size serves every root, and this query never fails.
  bytes = clusterSize_;
  return true;
}

void TMemoryFileSystem::AddFolder(const std::string& path) {
  const std::string key = Key(path);
  // Parents are added first by recursion, which stops at the empty key or at any known path. A new
  // drive letter reached this way becomes a folder node, as AddDrive makes.
  if (key.empty() || FindNode(path) != nullptr) return;
  // Searching only up to the key's length skips trailing backslashes. "C:\\A\\B\\" has key
  // "C:\\A\\B" of length 6; the search from index 5 finds the backslash at 4, and recursion goes
  // on with "C:\\A".
  const size_t at = path.find_last_of('\\', key.size() - 1);
  if (at != std::string::npos) AddFolder(path.substr(0, at));
  Node node;
  node.IsFolder = true;
  // The path as given, minus the trailing backslashes that Key dropped.
  node.Path = path.substr(0, key.size());
  node.Attributes = file_attribute::kDirectory;
  nodes_[key] = node;
}

void TMemoryFileSystem::AddFile(const std::string& path, const std::string& content, uint32_t attributes) {
  AddFile(path, std::vector<uint8_t>(content.begin(), content.end()), attributes);
}

void TMemoryFileSystem::AddFile(const std::string& path, const std::vector<uint8_t>& content, uint32_t attributes) {
  // Creates the whole folder chain first. An existing file at the path is replaced with a fresh
  // buffer.
  AddFolder(path.substr(0, path.rfind('\\')));
  Node node;
  node.Path = path;
  *node.Bytes = content;
  // kArchive is always added, as Create gives to new files.
  node.Attributes = attributes | file_attribute::kArchive;
  nodes_[Key(path)] = node;
}

std::string TMemoryFileSystem::Content(const std::string& path) {
  const Node* node = FindNode(path);
  // A folder also gives empty text.
  return node == nullptr ? std::string() : std::string(node->Bytes->begin(), node->Bytes->end());
}

std::vector<std::string> TMemoryFileSystem::AllPaths() const {
  std::vector<std::string> paths;
  // Folders get a trailing backslash so a test can tell them from files.
  for (const auto& [key, node] : nodes_) paths.push_back(node.IsFolder ? node.Path + "\\" : node.Path);
  return paths;
}
