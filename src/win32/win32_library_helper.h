// Calling a 64-bit library's export from a 32-bit setup: the setup writes the
// 64-bit helper program it carries (src/library_helper) into a folder made
// for this one call, runs it there and waits for it.
//
// The setup runs elevated, so what it runs must be out of reach of every
// program that is not: the folder lies in the system's Windows\Temp, is
// created (never reused) under a name of 128 random bits from the system's
// generator, and its DACL is explicit and protected: full access for
// Administrators and SYSTEM, nobody else, inherited by the helper. While the
// helper runs the folder is held open without delete sharing, so it cannot
// be renamed or swapped either. Folder and helper are removed afterwards,
// however the call ends.
#pragma once

#include <string>

#include "platform/libraries.h"

// The folder's DACL in SDDL, for the tests that look at it.
inline constexpr const wchar_t* kLibraryHelperFolderDacl = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

// Raises EOSError naming the step that failed and the system's reason: no
// helper in the program's resources, no random name, a folder or file that
// cannot be made, a helper that does not start, or one that ends with
// another code than its three answers.
TLibraryCallResult CallInLibraryHelper(const std::string& path, const std::string& name);
