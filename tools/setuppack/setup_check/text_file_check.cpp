/*
 * Checks the bytes of the setup's text files and reports each problem to a TFindingList as a
 * warning with a file and line number. CheckLicenceText first stops on a licence that is empty or
 * only whitespace. Otherwise it lets CheckNulInLicence cut the text at its first NUL byte, so the
 * encoding and long-line checks see only what the licence box shows. CheckNulBytes gives settings
 * files a single warning however many lines hold NUL bytes.
 */
#include "setup_check/text_file_check.h"

#include "common/text.h"
#include "packing/ansi_names.h"

namespace {

// The licence box wraps its lines at some 45 characters and shows 16 rows
// at once (269 x 217 pixels at design size, in the dialog font; both scale
// with the display). A line of 2,000 characters fills 45 rows, nearly three
// boxes without a break: longer than any paragraph of a licence, and so a
// file whose line breaks the setup does not know, or no text at all.
constexpr size_t kLongLicenceLine = 2000;
constexpr size_t kLicenceBoxColumns = 45;
constexpr size_t kLicenceBoxRows = 16;

bool HasHighBytes(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// True when the text starts with a UTF-16 byte-order mark in either byte order.
bool IsUtf16(std::string_view text) { return StartsWith(text, "\xFF\xFE") || StartsWith(text, "\xFE\xFF"); }

// Count(1, "line") gives "1 line"; Count(3, "line") gives "3 lines".
std::string Count(size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The licence box shows the text up to the first NUL byte. Answers the
// length of the text it shows.
size_t CheckNulInLicence(const std::string& file, std::string_view text, TFindingList& findings) {
  const size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return text.size();
  int number = 0;
  size_t lineStart = 0;
  TLineCursor lines(text);
  // Walks lines until one ends at or past the NUL, keeping that line's 1-based number and its byte
  // offset in text, taken from the view's pointer.
  for (std::string_view line; lines.Next(line);) {
    ++number;
    lineStart = static_cast<size_t>(line.data() - text.data());
    if (lineStart + line.size() >= nul) break;
  }
  size_t linesAfter = 0;
  // The same cursor resumes after the line that holds the NUL, so this counts only the lines the
  // box hides entirely.
  for (std::string_view line; lines.Next(line);) ++linesAfter;
  // The visible part of the NUL's line: up to 40 characters it is quoted, and longer it is given
  // as a count.
  const std::string_view shown = text.substr(lineStart, nul - lineStart);
  findings.Warning(file, number,
                   "the licence box ends at the NUL byte on this line, as Windows ends a text there: it shows " +
                       (shown.size() <= 40 ? Quoted(shown) : Count(shown.size(), "character")) + " of the line and " +
                       (linesAfter == 0 ? std::string("nothing after it") : "none of the " + Count(linesAfter, "line") + " after it") +
                       (IsUtf16(text) ? "; the file is saved as UTF-16 (\"Unicode\"), in which every other byte is NUL"
                                      : "") +
                       "; save Setup.lic as Windows-1252 (ANSI) text");
  // The NUL's offset equals the number of bytes before it, so the caller can take substr(0, nul)
  // as the shown text.
  return nul;
}

void CheckLicenceEncoding(const std::string& file, std::string_view shown, TFindingList& findings) {
  if (StartsWith(shown, kUtf8Mark)) {
    findings.Warning(file, 1,
                     "the file starts with a UTF-8 byte-order mark, which the licence box shows as " + Quoted(kUtf8Mark) +
                         " before the text; save Setup.lic as Windows-1252 (ANSI) without a byte-order mark");
    // Returning here skips the UTF-8 line check below, so a file with the mark gets only this one
    // encoding warning.
    return;
  }
  // Reports only the first converting line, at that line's own number.
  if (const std::optional<TUtf8Line> utf8 = FirstUtf8Line(shown))
    findings.Warning(file, utf8->Number,
                     "the file is saved as UTF-8, but the setup reads Windows-1252 (ANSI): " + Quoted(utf8->Ansi) +
                         " would show as " + Quoted(utf8->Line) + "; save Setup.lic as Windows-1252");
}

void CheckLongLines(const std::string& file, std::string_view shown, TFindingList& findings) {
  int number = 0;
  TLineCursor lines(shown);
  for (std::string_view line; lines.Next(line);) {
    ++number;
    if (line.size() <= kLongLicenceLine) continue;
    // Rounds up: a 2,001-character line gives (2001 + 44) / 45 = 45 rows, and a 2,026-character
    // one gives 46.
    const size_t rows = (line.size() + kLicenceBoxColumns - 1) / kLicenceBoxColumns;
    findings.Warning(file, number,
                     "the line is " + Count(line.size(), "character") + " long: the licence box, some " +
                         std::to_string(kLicenceBoxColumns) + " characters wide, wraps it into about " +
                         std::to_string(rows) + " rows without a break, and shows " + std::to_string(kLicenceBoxRows) +
                         " at once; end each paragraph with a line break and leave an empty line between paragraphs");
  }
}

}  // namespace

std::optional<TUtf8Line> FirstUtf8Line(std::string_view text) {
  int number = 0;
  TLineCursor lines(text);
  for (std::string_view line; lines.Next(line);) {
    ++number;
    std::string ansi;
    // Pure-ASCII lines are skipped, and a line with high bytes counts only when Utf8ToAnsi returns
    // true and fills ansi.
    if (HasHighBytes(line) && Utf8ToAnsi(std::string(line), ansi)) return TUtf8Line{number, line, ansi};
  }
  return std::nullopt;
}

void CheckNulBytes(const std::string& file, std::string_view text, TFindingList& findings) {
  int number = 0, first = 0;
  size_t count = 0;
  TLineCursor lines(text);
  for (std::string_view line; lines.Next(line);) {
    ++number;
    if (line.find('\0') == std::string_view::npos) continue;
    // Keeps the first line's number for the finding, while count goes on through every line.
    if (first == 0) first = number;
    ++count;
  }
  if (first == 0) return;
  findings.Warning(file, first,
                   "the line holds a NUL byte, where Windows ends every text: the setup loses what follows it wherever "
                   "it shows or writes the line's text" +
                       (count > 1 ? " (" + Count(count, "line") + " hold NUL bytes)" : std::string()) +
                       "; a text file holds none: save it as Windows-1252 (ANSI) text");
}

void CheckLicenceText(const std::string& file, std::string_view text, TFindingList& findings) {
  if (TrimView(text).empty()) {
    findings.Warning(file, 0, "the file holds no text: the licence page shows an empty box for the user to accept");
    return;
  }
  // shown ends at the first NUL, or is the whole text when there is none.
  const std::string_view shown = text.substr(0, CheckNulInLicence(file, text, findings));
  CheckLicenceEncoding(file, shown, findings);
  CheckLongLines(file, shown, findings);
}
