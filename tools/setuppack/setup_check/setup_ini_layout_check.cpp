/*
 * Checks how Setup.ini is written. A UTF-16 file stops the check at once; otherwise it checks the
 * encoding, NUL bytes, stray lines, section names and finally the entries of known sections. The
 * line checks read the raw text through TLineCursor. The section and entry checks use the parsed
 * TIniFile, whose FindSection and FindKey answer the last section or key of a name, and comparing
 * their answers with the item at hand separates duplicates from the ones the setup reads.
 */
#include "setup_check/setup_ini_layout_check.h"

#include "common/integer_text.h"
#include "common/text.h"
#include "packing/ansi_names.h"
#include "setup_check/nearest_name.h"
#include "setup_check/text_file_check.h"
#include "setuplogic/setup_ini_schema.h"

namespace {

std::string DidYouMean(const std::string& suggestion, const std::string& before = "", const std::string& after = "") {
  // Answers "" when there is no suggestion, so callers can always append the result; with "[" and
  // "]" around "Setup" it reads "; did you mean [Setup]?".
  return suggestion.empty() ? "" : "; did you mean " + before + suggestion + after + "?";
}

// The byte-order marks of UTF-16, and text that is valid UTF-8 with letters
// beyond ASCII: the setup reads every byte as a Windows-1252 character.
void CheckEncoding(const std::string& file, std::string_view text, TFindingList& findings) {
  std::string_view first;
  // An empty text has no first line and nothing to report.
  if (!TLineCursor(text).Next(first)) return;
  if (StartsWith(first, kUtf8Mark)) {
    const std::string rest = Trim(first.substr(kUtf8Mark.size()));
    std::string message = "the file starts with a UTF-8 byte-order mark, which the setup reads as three characters";
    // When the mark precedes a header such as "[Setup]", the setup sees no header there, so the
    // warning names the section it loses.
    if (StartsWith(rest, "[")) message += " of the first line, so it does not see the section " + Quoted(rest) + " and ignores its keys";
    findings.Warning(file, 1, message + "; save Setup.ini as Windows-1252 (ANSI) without a byte-order mark");
    return;
  }
  // Reached only without a byte-order mark; it makes at most one warning, at the first line
  // FirstUtf8Line finds.
  if (const std::optional<TUtf8Line> utf8 = FirstUtf8Line(text))
    findings.Warning(file, utf8->Number,
                     "the file is saved as UTF-8, but the setup reads Windows-1252 (ANSI): " + Quoted(utf8->Ansi) +
                         " would show as " + Quoted(utf8->Line) + "; save Setup.ini as Windows-1252");
}

// FF FE and FE FF are the UTF-16 byte-order marks, one for each byte order.
bool IsUtf16(std::string_view text) { return StartsWith(text, "\xFF\xFE") || StartsWith(text, "\xFE\xFF"); }

// Lines outside the sections, and section headers the setup does not take as such.
void CheckLines(const std::string& file, std::string_view text, TFindingList& findings) {
  bool inSection = false;
  int number = 0;
  TLineCursor lines(text);
  for (std::string_view raw; lines.Next(raw);) {
    ++number;
    const std::string_view line = TrimView(raw);
    if (line.empty() || line[0] == ';') continue;
    // Any trimmed line that starts with "[" and ends with "]" counts as a header, even "[]".
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      inSection = true;
      continue;
    }
    // A first line with a UTF-8 mark is skipped here. If it held a header, inSection stays false,
    // so the lines after it are reported as standing before the first section.
    if (number == 1 && StartsWith(line, kUtf8Mark)) continue;  // reported with the encoding
    if (line.front() == '[') {
      findings.Warning(file, number,
                       Quoted(line) + " is no section header: a header ends with \"]\", and nothing may follow it; " +
                           (inSection ? "the setup reads the line as an entry of the section before"
                                      : "the setup ignores the line"));
    } else if (!inSection) {
      findings.Warning(file, number, Quoted(line) + " stands before the first section; the setup ignores it");
    }
  }
}

// The last section of a name is the one the setup reads.
bool IsLastOfItsName(const TIniFile& ini, const TIniSection& section) { return ini.FindSection(section.Name) == &section; }

void CheckSectionNames(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  for (const TIniSection& section : ini.Sections()) {
    // A duplicate is reported at its own line, naming the line of the last one. Only the last one
    // is checked against the known sections, so an unknown name is reported once.
    if (!IsLastOfItsName(ini, section)) {
      findings.Warning(file, section.Line,
                       "the section [" + AnsiToUtf8(section.Name) + "] comes again at line " +
                           std::to_string(ini.FindSection(section.Name)->Line) +
                           "; the setup reads only the last section of a name and ignores this one");
    } else if (FindSectionSchema(section.Name) == nullptr) {
      findings.Warning(file, section.Line,
                       "the setup does not read a section [" + AnsiToUtf8(section.Name) + "]" +
                           DidYouMean(NearestName(section.Name, SectionNames()), "[", "]"));
    }
  }
}

std::string DefaultText(const TKeySchema& key) { return key.DefaultOn ? "1 (on)" : "0 (off)"; }

void CheckKeyedEntry(const std::string& file, const TIniFile& ini, const TIniSection& section,
                     const TSectionSchema& schema, const TIniEntry& entry, TFindingList& findings) {
  const std::string where = "[" + AnsiToUtf8(schema.Name) + "] ";
  const TKeySchema* key = FindKeySchema(schema, entry.Key);
  if (key == nullptr) {
    findings.Warning(file, entry.Line,
                     "the setup does not read " + where + AnsiToUtf8(entry.Key) +
                         DidYouMean(NearestName(entry.Key, KeyNames(schema))));
    return;
  }
  const TIniEntry* counted = ini.FindKey(section.Name, entry.Key);
  // FindKey answers the entry that counts, the last one, so any earlier entry is reported as
  // pointing at it and is checked no further.
  if (counted != &entry) {
    findings.Warning(file, entry.Line,
                     where + key->Name + " is given again at line " + std::to_string(counted->Line) +
                         ", and only the last one counts");
    return;
  }
  if (key->Kind == TKeyKind::Choice) {
    if (MatchingChoice(*key, entry.Value) == nullptr) {
      // With two choices A and B the text reads: neither "A" nor "B"; with three it reads: none of
      // "A", "B", "C".
      const bool two = key->Choices.size() == 2;
      std::string choices = two ? "neither " : "none of ";
      for (size_t i = 0; i < key->Choices.size(); ++i)
        choices += (i == 0 ? "" : two ? " nor " : ", ") + Quoted(key->Choices[i]);
      findings.Error(file, entry.Line,
                     where + key->Name + "=" + AnsiToUtf8(entry.Value) + " is " + choices +
                         ": the setup stops with \"Invalid configuration in Setup.ini\"");
    }
    return;
  }
  int32_t value;
  // Text keys take any value. Every other kind must parse as a 32-bit integer, written in decimal
  // or with a "$" or "0x" prefix.
  if (key->Kind != TKeyKind::Text && !TryParseInteger(entry.Value, value, HexPrefixes::DollarAndZeroX))
    findings.Warning(file, entry.Line,
                     where + key->Name + "=" + AnsiToUtf8(entry.Value) +
                         " is no integer, so the setup takes the default " + DefaultText(*key) +
                         "; write 1 for on or 0 for off");
}

void CheckEntries(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  for (const TIniSection& section : ini.Sections()) {
    const TSectionSchema* schema = FindSectionSchema(section.Name);
    // Unknown sections and earlier duplicates are reported in CheckSectionNames, and their entries
    // are not looked at.
    if (schema == nullptr || !IsLastOfItsName(ini, section)) continue;
    for (const TIniEntry& entry : section.Entries) {
      if (!entry.HasKey) {
        findings.Warning(file, entry.Line,
                         Quoted(entry.Value) + " has no \"=\"; " +
                             (schema->IsList ? "the entries of [" + std::string(schema->Name) + "] are NAME=VALUE, and "
                                             : std::string()) +
                             "the setup ignores the line");
      } else if (!schema->IsList) {
        CheckKeyedEntry(file, ini, section, *schema, entry, findings);
      }
    }
  }
}

}  // namespace

void CheckIniLayout(const std::string& file, const TIniFile& ini, TFindingList& findings) {
  if (IsUtf16(ini.Text())) {
    findings.Warning(file, 1,
                     "the file is saved as UTF-16 (\"Unicode\"), in which the setup finds no sections; save it as "
                     "Windows-1252 (ANSI)");
    // The other checks would read UTF-16 as single bytes, so they are skipped.
    return;
  }
  CheckEncoding(file, ini.Text(), findings);
  CheckNulBytes(file, ini.Text(), findings);
  CheckLines(file, ini.Text(), findings);
  CheckSectionNames(file, ini, findings);
  CheckEntries(file, ini, findings);
}
