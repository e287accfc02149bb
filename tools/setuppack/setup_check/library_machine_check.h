// Checks the machine type of each [CallLibraries] library that the package
// installs: whether the setup can call it at all, and in which mode.
//
// A 32-bit setup loads only 32-bit (i386) libraries in its own process; in
// the x64 install mode it has its 64-bit helper call x64 (AMD64) libraries,
// and still calls a 32-bit one in its own process. Whatever it cannot load
// it skips without a word, so the check says so here.
#pragma once

#include <string>
#include <vector>

#include "package/package_writer.h"
#include "setup_check/setup_finding.h"
#include "setuplogic/ini_file.h"

enum class TCheckedArchitecture { X86, X64 };

// topLevel: the staging folder's top level, as CheckSetupFiles gets it. A
// library is found in the package through the [Components] entry whose
// target, as written, begins its path: "$ProgramFolder\Bin\Init.dll" is
// "Bin\Init.dll" in the folder of the component "Main=$ProgramFolder" (for a
// VST 3 target, "X.vst3" is the packed "X.dll"); of several, the last entry
// that has the file, since the final pass writes the entries in file order.
// A library found no way, or named with $BundleItem, is not checked. Warns
// at the entry's line for a 64-bit library in an x86 setup and, in any
// setup, for a library of another machine or a file that is no library.
void CheckLibraryMachines(const std::string& file, const TIniFile& ini, const std::vector<TPackageItem>& topLevel,
                          TCheckedArchitecture architecture, TFindingList& findings);
