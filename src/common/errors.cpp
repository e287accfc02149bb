/*
 * Builds the file error messages from a path and the system's reason.
 */
#include "common/errors.h"

EFOpenError FileOpenError(const std::string& path, const std::string& reason) {
  return EFOpenError("Cannot open file \"" + path + "\". " + reason);
}

EFCreateError FileCreateError(const std::string& path, const std::string& reason, bool inUse) {
  return EFCreateError("Cannot create file \"" + path + "\". " + reason, inUse);
}

// An empty reason leaves no trailing blank: Cannot write file "a.txt".
EWriteError FileWriteError(const std::string& path, const std::string& reason) {
  return EWriteError("Cannot write file \"" + path + "\"." + (reason.empty() ? "" : " " + reason));
}
