// Dynamic libraries: load one, call an export without arguments, unload; the
// same for a 64-bit library from a 32-bit program, in a helper process; and
// where the loader looks for a library named without a folder.
#pragma once

#include <memory>
#include <string>

class LoadedLibrary {
 public:
  virtual ~LoadedLibrary() = default;  // unloads
  virtual bool HasExport(const std::string& name) = 0;
  // Calls the export without arguments; false when there is no such export.
  virtual bool CallExport(const std::string& name) = 0;
};

// What became of a call of an export in the 64-bit helper.
enum class TLibraryCallResult {
  Called,
  NotLoaded,  // the library did not load
  NoExport,   // it has no export of that name
};

class Libraries {
 public:
  virtual ~Libraries() = default;
  // nullptr when the library does not load.
  virtual std::unique_ptr<LoadedLibrary> Load(const std::string& path) = 0;
  // For a 32-bit program on 64-bit Windows, which cannot load a 64-bit
  // library: a 64-bit helper process loads the library as Load would, calls
  // the export without arguments, unloads it, and ends; this waits for it.
  // Raises EOSError, with the step and the system's reason, when the helper
  // cannot be written or started, or ends without one of the answers.
  virtual TLibraryCallResult CallIn64BitHelper(const std::string& path, const std::string& name) = 0;
  // From now on a library named without a folder, by this program or by the
  // system's own libraries on its behalf, comes from the system folder only:
  // never from the program's folder or the current directory, where a setup
  // started from a downloads folder may find anything. A system that cannot
  // restrict the search keeps as much of it as it can; the program still runs.
  virtual void RestrictSearchToSystemFolder() = 0;
};
