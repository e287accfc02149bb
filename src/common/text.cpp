/*
 * Works byte by byte on ANSI texts and folds case only for A to Z. SplitLines is built on
 * TLineCursor, so both split lines the same way.
 */
#include "common/text.h"

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCaseAscii(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Bytes are compared unsigned, so bytes above 127 are kept and only bytes up to 32 are trimmed.
std::string_view TrimView(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty from would match at every place without moving on, so the text is returned as it is.
  if (from.empty()) return text;
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Going on after the inserted text keeps it from being searched again, so replacing a with aa
    // still ends.
    at += to.size();
  }
  return text;
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = from.empty() ? std::string::npos : text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  TLineCursor cursor(text);
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

bool TLineCursor::Next(std::string_view& line) {
  if (at_ >= text_.size()) return false;
  size_t end = at_;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  line = text_.substr(at_, end - at_);
  // CR LF counts as one break: "a\r\nb\n" gives a and b, and "a\n\nb" gives a, an empty line and
  // b.
  at_ = end + (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n' ? 2 : 1);
  return true;
}

std::string WithFullStop(const std::string& message) {
  // "done" gets a full stop; "done." and "done!" stay as they are, since neither . nor ! sorts
  // after ".".
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}
