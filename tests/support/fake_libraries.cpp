/*
 * Fake dynamic libraries for tests. Load records each request, looks the path up upper-cased,
 * refuses unknown and 64-bit libraries, and hands out a TFakeLoadedLibrary that refers back to its
 * owner and to that library's export map. The handle records calls through the owner and records
 * its own unload when destroyed. So the owner must outlive every handle. Because the handle refers
 * to the map element itself, exports added after the load are still seen by it.
 */
#include "fake_libraries.h"

#include "common/errors.h"
#include "common/text.h"

class TFakeLoadedLibrary : public LoadedLibrary {
 public:
  TFakeLoadedLibrary(TFakeLibraries& owner, std::string path, const TFakeLibraries::Exports& exports)
      : owner_(owner), path_(std::move(path)), exports_(exports) {}
  // Records the path as the caller passed it, not upper-cased. LoadedCount depends on exactly one
  // unload per successful load.
  ~TFakeLoadedLibrary() override { owner_.unloads_.push_back(path_); }

  bool HasExport(const std::string& name) override { return exports_.count(name) != 0; }

  bool CallExport(const std::string& name) override {
    auto it = exports_.find(name);
    if (it == exports_.end()) return false;
    // The call is recorded before the body runs, so calls the body makes itself come after it in
    // Calls.
    owner_.calls_.push_back(path_ + "!" + name);
    it->second();
    return true;
  }

 private:
  TFakeLibraries& owner_;
  std::string path_;
  const TFakeLibraries::Exports& exports_;
};

std::unique_ptr<LoadedLibrary> TFakeLibraries::Load(const std::string& path) {
  loads_.push_back(path);
  auto it = libraries_.find(UpperCaseAscii(path));
  // A 64-bit library is found but refused like a missing one, and both count as failed so
  // LoadedCount stays loads minus failures minus unloads.
  if (it == libraries_.end() || sixtyFourBit_.count(it->first) != 0) {
    ++failedLoads_;
    return nullptr;
  }
  return std::make_unique<TFakeLoadedLibrary>(*this, path, it->second);
}

TLibraryCallResult TFakeLibraries::CallIn64BitHelper(const std::string& path, const std::string& name) {
  // Recorded before the failure check, so HelperRuns also lists runs that raised.
  helperRuns_.push_back(path + "!" + name);
  if (!helperFailure_.empty()) throw EOSError(helperFailure_);
  auto it = libraries_.find(UpperCaseAscii(path));
  // An unknown or 32-bit library cannot be loaded by the helper.
  if (it == libraries_.end() || sixtyFourBit_.count(it->first) == 0) return TLibraryCallResult::NotLoaded;
  auto function = it->second.find(name);
  if (function == it->second.end()) return TLibraryCallResult::NoExport;
  calls_.push_back(path + "!" + name);
  function->second();
  return TLibraryCallResult::Called;
}

void TFakeLibraries::RestrictSearchToSystemFolder() {
  // Keeps only the first restriction: two loads, restrict, one more load, restrict again still
  // gives 2.
  if (loadsBeforeRestriction_ < 0) loadsBeforeRestriction_ = static_cast<int>(loads_.size());
}

// operator[] creates an empty export map and keeps any exports already added.
void TFakeLibraries::AddLibrary(const std::string& path) { libraries_[UpperCaseAscii(path)]; }

void TFakeLibraries::AddExport(const std::string& path, const std::string& name, std::function<void()> body) {
  libraries_[UpperCaseAscii(path)][name] = std::move(body);
}

void TFakeLibraries::MarkSixtyFourBit(const std::string& path) { sixtyFourBit_.insert(UpperCaseAscii(path)); }
