// Checks the plug-in binaries of the components bound for a host's plug-in
// folder against the setup's architecture: an x86 setup's folders are those
// of 32-bit hosts, an x64 setup's those of 64-bit hosts, and a host loads
// only binaries of its own kind. A VST 3 bundle must carry the binary folder
// that its hosts look in (Contents\x86-win or Contents\x86_64-win).
#pragma once

#include <string>
#include <vector>

#include "package/package_writer.h"
#include "setup_check/library_machine_check.h"
#include "setup_check/setup_finding.h"
#include "setuplogic/ini_file.h"

// Warns at the [Components] entry's line for each binary (.dll, .vst3,
// .clap, .aaxplugin, .8bf with a PE header) of another kind than the
// architecture's, and for each VST 3 bundle folder (a folder named *.vst3)
// without the architecture's Contents folder. Components named with
// $BundleItem are checked for the folders they would name, as written.
void CheckPluginMachines(const std::string& file, const TIniFile& ini, const std::vector<TPackageItem>& topLevel,
                         TCheckedArchitecture architecture, TFindingList& findings);
