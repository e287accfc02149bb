// Reading "Setup.ini".
//
// Lines are trimmed of blanks and control characters; empty lines and lines
// starting with ";" are ignored, as are lines before the first section. A line
// "[name]" starts a section; any other line is an entry, "key=value" split at
// the first "=" with both parts trimmed, or a bare text without a key.
// Section names and keys match without regard to the case of A-Z. When a
// section name occurs more than once, only its last section counts; within a
// section the last occurrence of a key counts.
//
// The file keeps its text once; names, keys and values are views of it, so
// that a file of millions of lines takes little more memory than its text.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A view of the file's text, valid as long as the TIniFile it came from.
struct TIniEntry {
  std::string_view Key;
  std::string_view Value;
  int Line = 0;         // 1-based line number in the file
  bool HasKey = false;  // false for a line without "="; Value is then the line
};

struct TIniSection {
  std::string_view Name;
  int Line = 0;
  std::span<const TIniEntry> Entries;
};

class TIniFile {
 public:
  // The text of the file, split into lines at CR, LF or CR LF.
  explicit TIniFile(std::string text);
  // The lines of a file, as SplitLines gives them.
  explicit TIniFile(const std::vector<std::string>& lines);
  // A copy would point into the text of the original; a move takes the text
  // along.
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;
  TIniFile(TIniFile&&) = default;
  TIniFile& operator=(TIniFile&&) = default;

  // The text as read.
  std::string_view Text() const { return text_; }

  // The last section of that name, or nullptr.
  const TIniSection* FindSection(std::string_view name) const;
  // The last entry of the key in the section, or nullptr.
  const TIniEntry* FindKey(std::string_view section, std::string_view key) const;

  // The value of the last occurrence of key; fallback when the key is absent.
  // A key with an empty value gives the empty text.
  std::string ReadString(std::string_view section, std::string_view key, const std::string& fallback) const;
  // The value read as an integer (decimal, "$" hex, or "0x" hex when longer
  // than two characters); non-zero is true; fallback when the key is absent
  // or its value is no integer.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // Every entry of the section in file order, repeated keys included.
  std::span<const TIniEntry> ReadList(std::string_view section) const;

  // All sections in file order, superseded ones included.
  const std::vector<TIniSection>& Sections() const { return sections_; }

 private:
  void Read();

  std::unique_ptr<const std::string> ownText_;  // on the heap, where a move leaves it
  std::string_view text_;
  std::vector<TIniEntry> entries_;  // of all sections, in file order
  std::vector<TIniSection> sections_;
};
