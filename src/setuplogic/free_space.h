// The free-space check before anything is written: the program folder's
// volume must hold what the components need and a reserve besides.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class FileSystem;

// The reserve asked for on top of the components: one MiB.
inline constexpr uint64_t kFreeSpaceReserve = 1048576;

// The root of the volume that holds folder: "C:\" for a path on drive C:,
// "\\server\share\" for a network path; empty for a relative path or an
// empty text, which lie on no volume that could be asked.
std::string VolumeRoot(const std::string& folder);

// Raises ESetupError "There is not enough space on the destination drive..."
// unless the volume of folder has at least required + kFreeSpaceReserve bytes
// available to the user. A volume that cannot be asked counts as full.
void CheckFreeSpace(FileSystem& files, const std::string& folder, uint64_t required);

// What a run takes on each volume it writes to: plug-ins may go to another
// drive than the program, and every file takes whole clusters there.
class TSpaceNeeds {
 public:
  explicit TSpaceNeeds(FileSystem& files) : files_(files) {}
  // The allocation unit of folder's volume (4096 when it cannot be asked).
  uint64_t ClusterSizeOf(const std::string& folder);
  void Add(const std::string& folder, uint64_t bytes);
  // What was added for folder's volume.
  uint64_t On(const std::string& folder) const;
  // CheckFreeSpace for every volume: each must hold its need and the reserve.
  void Check() const;

 private:
  FileSystem& files_;
  std::map<std::string, uint64_t> needs_;  // by upper-case volume root
  std::map<std::string, std::string> roots_;
};
