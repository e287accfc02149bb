// Small text helpers shared by the whole system. Texts are single-byte strings
// in the ANSI code page; comparisons that ignore case fold only A-Z.
#pragma once

#include <string>
#include <string_view>
#include <vector>

char UpperAscii(char c);
std::string UpperCaseAscii(std::string text);
// Equal without regard to the case of the letters A to Z.
bool SameText(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// Removes leading and trailing blanks and control characters (bytes up to 32).
std::string Trim(std::string_view text);
// The same part of the text, without a copy.
std::string_view TrimView(std::string_view text);
// Replaces every occurrence of from (case-sensitive).
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
// Replaces the first occurrence of from (case-sensitive).
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to);
// Splits at CR LF, a lone CR or a lone LF. A final line break ends the last
// line and starts no empty one.
std::vector<std::string> SplitLines(const std::string& text);

// The lines of a text as SplitLines splits them, one at a time and without
// copying them: for files too large to hold twice.
class TLineCursor {
 public:
  explicit TLineCursor(std::string_view text) : text_(text) {}
  // The next line (a view of the text), false after the last.
  bool Next(std::string_view& line);

 private:
  std::string_view text_;
  size_t at_ = 0;
};
// The message as the error boxes show it: a full stop appended when its last
// character sorts after ".".
std::string WithFullStop(const std::string& message);
