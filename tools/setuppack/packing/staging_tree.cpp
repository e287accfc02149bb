/*
 * Builds a package's item tree from a staging folder on disk. ReadStagingTree checks the root and
 * has a TTreeReader read it level by level. ReadEntry converts and checks each name, refuses links
 * and special files, recurses into folders through ReadLevel and records each file's path, size
 * and entry time. The TStagingTree passed in collects the entry and byte counts. Each level is
 * sorted and checked for names that differ only in letter case.
 */
#include "packing/staging_tree.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "common/errors.h"
#include "common/text.h"
#include "package/package_format.h"
#include "packing/ansi_names.h"
#include "packing/entry_names.h"
#include "packing/file_times.h"
#include "host/host_file_stream.h"

namespace fs = std::filesystem;

namespace {

// This is 2^31 bytes, so an accepted file is at most 2^31 - 1 bytes long.
constexpr uint64_t kMaxFileSize = uint64_t{1} << 31;

std::string Shown(const std::string& relative) { return "\"" + relative + "\""; }

// The reason an entry of that kind cannot go into a package, or nullptr.
const char* RefusedKind(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular:
    case fs::file_type::directory:
      return nullptr;
    case fs::file_type::symlink:
      return "is a symbolic link; packages hold only plain files and folders, so copy its target in";
    default:
      return "is a special file (device, pipe or socket); packages hold only plain files and folders";
  }
}

class TTreeReader {
 public:
  TTreeReader(const TStamp& stamp, TStagingTree& tree) : stamp_(stamp), tree_(tree) {}

  std::vector<TPackageItem> ReadLevel(const fs::path& folder, const std::string& relative, int depth) {
    // The root is depth 0, and each folder below it adds one.
    if (depth > package_format::kMaxFolderDepth)
      throw Exception("Folders nest more than 64 levels deep at " + Shown(relative));
    std::vector<TPackageItem> items;
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    // Calling increment with an error code ends the loop on a failed step; the error is then
    // reported below instead of being thrown from the iterator.
    for (; !error && it != end; it.increment(error)) items.push_back(ReadEntry(*it, relative, depth));
    if (error) throw Exception("Cannot read the folder \"" + PathText(folder) + "\": " + error.message());

    // Folders sort before files, then by EntryNameLess, so the result does not depend on the order
    // in which the file system lists entries.
    std::sort(items.begin(), items.end(), [](const TPackageItem& a, const TPackageItem& b) {
      if (a.IsFolder != b.IsFolder) return a.IsFolder;
      return EntryNameLess(a.Name, b.Name);
    });
    CheckCollisions(items, relative);
    return items;
  }

 private:
  TPackageItem ReadEntry(const fs::directory_entry& entry, const std::string& parent, int depth) {
    const std::string utf8 = PathText(entry.path().filename());
    const std::string relative = parent.empty() ? utf8 : parent + "/" + utf8;
    TPackageItem item;
    if (!Utf8ToAnsi(utf8, item.Name))
      throw Exception("The name " + Shown(relative) + " has characters that Windows-1252 cannot hold");
    const std::string problem = EntryNameProblem(item.Name);
    if (!problem.empty()) throw Exception("The name " + Shown(relative) + " " + problem);

    std::error_code error;
    // symlink_status does not follow a link, so RefusedKind refuses a link to a folder instead of
    // reading through it.
    const fs::file_status status = entry.symlink_status(error);
    if (error) throw Exception("Cannot read " + Shown(relative) + ": " + error.message());
    if (const char* refused = RefusedKind(status.type())) throw Exception(Shown(relative) + " " + refused);

    // The count is taken before recursing, so a folder counts itself as well as everything below
    // it.
    ++tree_.Entries;
    if (status.type() == fs::file_type::directory) {
      item.IsFolder = true;
      item.Children = ReadLevel(entry.path(), relative, depth + 1);
      return item;
    }
    const uint64_t size = entry.file_size(error);
    if (error) throw Exception("Cannot read " + Shown(relative) + ": " + error.message());
    if (size >= kMaxFileSize) throw Exception("The file " + Shown(relative) + " is 2 GiB or larger");
    item.SourcePath = entry.path();
    item.SourceSize = size;
    item.FileTime = EntryFileTime(ModificationTime(entry.path()), stamp_);
    tree_.InputBytes += size;
    return item;
  }

  // Siblings that Windows would take for one name; sorting the folded names
  // brings them side by side, so large folders cost no more than the sort.
  static void CheckCollisions(const std::vector<TPackageItem>& items, const std::string& relative) {
    std::vector<std::pair<std::string, const TPackageItem*>> folded;
    for (const TPackageItem& item : items) folded.emplace_back(FoldNameCase(item.Name), &item);
    // Sorting puts equal folded names next to each other, so one pass over neighbours finds every
    // collision; the first pair found is reported.
    std::sort(folded.begin(), folded.end());
    for (size_t i = 1; i < folded.size(); ++i) {
      if (folded[i - 1].first != folded[i].first) continue;
      const std::string folder = relative.empty() ? "the staging folder" : Shown(relative);
      throw Exception("The names " + Shown(AnsiToUtf8(folded[i - 1].second->Name)) + " and " +
                      Shown(AnsiToUtf8(folded[i].second->Name)) + " in " + folder +
                      " differ only in letter case; Windows would see one name");
    }
  }

  const TStamp& stamp_;
  TStagingTree& tree_;
};

}  // namespace

TStagingTree ReadStagingTree(const fs::path& root, const TStamp& stamp) {
  std::error_code error;
  if (!fs::is_directory(root, error))
    throw Exception("The staging folder \"" + PathText(root) + "\" does not exist or is not a folder");
  TStagingTree tree;
  // The reader adds to tree's counters as it goes, while TopLevel is assigned only after the whole
  // tree has been read.
  tree.TopLevel = TTreeReader(stamp, tree).ReadLevel(root, "", 0);
  return tree;
}

const TPackageItem* FindTopLevelFile(const TStagingTree& tree, const std::string& name) {
  for (const TPackageItem& item : tree.TopLevel)
    if (!item.IsFolder && SameText(item.Name, name)) return &item;
  return nullptr;
}

std::string ReadFileText(const TPackageItem& file) {
  // An item with no SourcePath keeps its bytes in Content.
  if (file.SourcePath.empty()) return std::string(file.Content.begin(), file.Content.end());
  THostFileStream stream(file.SourcePath, THostFileStream::Mode::Read);
  std::string text(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(text.data(), text.size());
  return text;
}
