// Dynamic libraries for tests: each one a path with named exports that run
// test code, 32-bit unless marked 64-bit. Loads, unloads, calls and the runs
// of the 64-bit helper are recorded.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/libraries.h"

class TFakeLibraries : public Libraries {
 public:
  // Library paths compare without regard to case; export names with it.
  // A 64-bit library does not load: this is a 32-bit program.
  std::unique_ptr<LoadedLibrary> Load(const std::string& path) override;
  // Only a 64-bit library loads in the helper. Raises EOSError once
  // FailHelper was called.
  TLibraryCallResult CallIn64BitHelper(const std::string& path, const std::string& name) override;
  void RestrictSearchToSystemFolder() override;

  // Set-up. A library that was never added does not load.
  void AddLibrary(const std::string& path);
  // Adds the library too, if needed.
  void AddExport(const std::string& path, const std::string& name, std::function<void()> body = [] {});
  // Makes an added library a 64-bit one.
  void MarkSixtyFourBit(const std::string& path);
  // From now on the helper cannot be written or started, for that reason.
  void FailHelper(std::string reason) { helperFailure_ = std::move(reason); }

  // Inspection: every load request (also the failed ones), every unload of a
  // loaded library, every call of an export as "path!name" (in-process or
  // in the helper), in order.
  const std::vector<std::string>& Loads() const { return loads_; }
  const std::vector<std::string>& Unloads() const { return unloads_; }
  const std::vector<std::string>& Calls() const { return calls_; }
  // Every run of the helper asked for, as "path!name", whatever it answered.
  const std::vector<std::string>& HelperRuns() const { return helperRuns_; }
  // How many load requests came before the first restriction of the search;
  // -1 while the search is not restricted.
  int LoadsBeforeRestriction() const { return loadsBeforeRestriction_; }
  // Libraries loaded and not yet unloaded.
  int LoadedCount() const { return static_cast<int>(loads_.size() - failedLoads_ - unloads_.size()); }

 private:
  friend class TFakeLoadedLibrary;
  using Exports = std::map<std::string, std::function<void()>>;

  std::map<std::string, Exports> libraries_;  // by upper-case path
  std::set<std::string> sixtyFourBit_;        // upper-case paths
  std::vector<std::string> loads_, unloads_, calls_, helperRuns_;
  std::string helperFailure_;
  size_t failedLoads_ = 0;
  int loadsBeforeRestriction_ = -1;
};
