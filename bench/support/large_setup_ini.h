// A "Setup.ini" of some 1.8 million settings lines (52 MB), the size of the
// largest a vendor has been seen to pack: generated settings rather than a
// hand-written file, to measure what setuppack needs for each line it reads.
#pragma once

#include <cstdint>
#include <filesystem>

struct TLargeSetupIni {
  uint64_t Lines = 0;
  uint64_t Bytes = 0;
};

// Writes the file: a sound [Setup] section and [Components] entry for the
// top-level folder "Main", then [RegistrySettings],
// [GlobalRegistrySettings] and [InstalledFiles] entries of the lengths such
// files have; one registry entry in a hundred gives a warning, so that the
// check has findings to keep as well.
TLargeSetupIni WriteLargeSetupIni(const std::filesystem::path& file);
