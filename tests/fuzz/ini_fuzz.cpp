// Arbitrary settings files for the INI reader, and the same bytes as a
// "BundleInfo.ini" and as a DefaultFolder template.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "setuplogic/bundle_info.h"
#include "setuplogic/folder_template.h"
#include "setuplogic/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = SplitLines(text);
  const TIniFile ini(lines);
  ini.ReadString("Setup", "ProductName", "");
  ini.ReadBool("Setup", "IsBundle", false);
  ini.ReadList("Components");
  // setuppack reads the whole text, the setup its lines: both must read alike.
  const TIniFile whole(text);
  if (whole.Sections().size() != ini.Sections().size()) __builtin_trap();
  for (size_t i = 0; i < ini.Sections().size(); ++i) {
    const TIniSection &a = ini.Sections()[i], &b = whole.Sections()[i];
    if (a.Name != b.Name || a.Line != b.Line || a.Entries.size() != b.Entries.size()) __builtin_trap();
    for (size_t j = 0; j < a.Entries.size(); ++j)
      if (a.Entries[j].Key != b.Entries[j].Key || a.Entries[j].Value != b.Entries[j].Value ||
          a.Entries[j].Line != b.Entries[j].Line || a.Entries[j].HasKey != b.Entries[j].HasKey)
        __builtin_trap();
  }
  ParseBundleInfo(lines);
  if (IsValidFolderTemplate(text)) FormatFolderTemplate(text, -2147483647 - 1);
  return 0;
}
