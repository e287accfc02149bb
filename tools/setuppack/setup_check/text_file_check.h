// What the setup makes of the bytes of its text files: "Setup.lic" as the
// licence box shows it, and the NUL bytes and UTF-8 that no file of the
// setup's Windows-1252 texts should hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "setup_check/setup_finding.h"

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The first line of the text that is valid UTF-8 with characters beyond
// ASCII, which the setup, reading Windows-1252, shows as two or three
// characters each: its 1-based number, the line and its characters in
// Windows-1252.
struct TUtf8Line {
  int Number = 0;
  std::string_view Line;
  std::string Ansi;
};
std::optional<TUtf8Line> FirstUtf8Line(std::string_view text);

// NUL bytes in a settings file (Setup.ini, BundleInfo.ini): the setup reads
// on past them, but Windows ends every text at one. One finding, at the
// first line that holds one.
void CheckNulBytes(const std::string& file, std::string_view text, TFindingList& findings);

// "Setup.lic" as the licence box shows it: nothing at all, a text that ends
// at its first NUL byte, UTF-8 shown as Windows-1252, and lines too long to
// be read as paragraphs.
void CheckLicenceText(const std::string& file, std::string_view text, TFindingList& findings);
