#include "package/earlier_items.h"

#include <map>
#include <set>

#include "common/path.h"
#include "common/text.h"
#include "package/uninstall_items.h"
#include "platform/file_system.h"

namespace {

bool IsFolderKind(char kind) { return kind == 'D' || kind == 'E' || kind == 'T'; }

std::string FolderKey(const std::string& path) { return UpperCaseAscii(IncludeDelimiter(path)); }

}  // namespace

std::vector<std::string> MergeEarlierItems(const std::vector<std::string>& earlier,
                                           const std::vector<std::string>& own, FileSystem& files) {
  std::set<std::string> ownFiles;
  for (const std::string& item : own)
    if (!item.empty() && item[0] == 'F') ownFiles.insert(UpperCaseAscii(item.substr(1)));

  std::vector<std::string> merged;
  std::set<std::string> carried;            // earlier files and keys: letter + upper-case path
  std::map<std::string, size_t> folderAt;   // folder key -> its item in merged
  const auto add = [&](const std::string& item, bool isEarlier) {
    if (item.empty()) return;
    const char kind = item[0];
    const std::string path = item.substr(1);
    if (IsFolderKind(kind)) {
      if (isEarlier && !files.FolderExists(path)) return;
      const std::string key = FolderKey(path);
      auto found = folderAt.find(key);
      if (found == folderAt.end()) {
        folderAt.emplace(key, merged.size());
        merged.push_back(item);
      } else if (kind == 'D' && merged[found->second][0] == 'E') {
        merged[found->second][0] = 'D';
      }
      return;
    }
    RegistryRoot root;
    const bool isKey = RegistryRootOfKind(kind, root);
    if (kind != 'F' && !isKey) {
      if (!isEarlier) merged.push_back(item);  // the run's own items stay as it wrote them
      return;
    }
    if (isEarlier && kind == 'F' && (ownFiles.count(UpperCaseAscii(path)) != 0 || !files.FileExists(path))) return;
    // Each earlier item once, and not again as the run's own. A bundle run
    // names a shared file once per item: its own repeats stay as they are.
    const std::string key = std::string(1, kind) + UpperCaseAscii(path);
    if (isEarlier ? !carried.insert(key).second : carried.count(key) != 0) return;
    merged.push_back(item);
  };
  for (const std::string& item : earlier) add(item, true);
  for (const std::string& item : own) add(item, false);
  return merged;
}
