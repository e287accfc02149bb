/*
 * Parses the text into entries and sections that are views of one heap copy of the text. Lookups
 * then search from the end, so that later sections and later keys win.
 */
#include "setuplogic/ini_file.h"

#include "common/integer_text.h"
#include "common/text.h"

namespace {

bool IsSectionHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

std::string JoinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

}  // namespace

// The text goes onto the heap before Read, so the views stay valid when the TIniFile itself is
// moved.
TIniFile::TIniFile(std::string text) : ownText_(std::make_unique<const std::string>(std::move(text))) { Read(); }

// Each line gets a trailing LF, so {"a","b"} becomes "a\nb\n" and the line numbers match the
// vector's positions, counting from 1.
TIniFile::TIniFile(const std::vector<std::string>& lines) : TIniFile(JoinLines(lines)) {}

void TIniFile::Read() {
  text_ = *ownText_;
  // Counted first, so that the entries are allocated once, at their size:
  // a vector that grows holds up to three times its entries while it moves.
  size_t entryCount = 0;
  bool inSection = false;
  TLineCursor counter(text_);
  for (std::string_view raw; counter.Next(raw);) {
    const std::string_view line = TrimView(raw);
    if (line.empty() || line[0] == ';') continue;
    if (IsSectionHeader(line)) inSection = true;
    else if (inSection) ++entryCount;
  }
  entries_.reserve(entryCount);

  struct TSectionStart {
    std::string_view Name;
    int Line;
    size_t FirstEntry;
  };
  std::vector<TSectionStart> starts;
  int number = 0;
  TLineCursor cursor(text_);
  for (std::string_view raw; cursor.Next(raw);) {
    ++number;
    const std::string_view line = TrimView(raw);
    if (line.empty() || line[0] == ';') continue;
    if (IsSectionHeader(line)) {
      // FirstEntry is the index where this section's entries begin; entries are appended in file
      // order, so a section ends where the next one begins.
      starts.push_back(TSectionStart{TrimView(line.substr(1, line.size() - 2)), number, entries_.size()});
      continue;
    }
    // Entries before the first header are dropped here, just as the count above skips them through
    // inSection.
    if (starts.empty()) continue;
    TIniEntry entry;
    entry.Line = number;
    const size_t equals = line.find('=');
    // A line without "=" keeps the whole trimmed line as its value and has an empty key.
    if (equals == std::string_view::npos) {
      entry.Value = line;
    } else {
      entry.HasKey = true;
      entry.Key = TrimView(line.substr(0, equals));
      entry.Value = TrimView(line.substr(equals + 1));
    }
    entries_.push_back(entry);
  }

  // The entries stay where they are from here on.
  sections_.reserve(starts.size());
  for (size_t i = 0; i < starts.size(); ++i) {
    // Example: sections starting at entries 0 and 3, with 5 entries in all, give spans [0,3) and
    // [3,5); an empty section gets a span of length zero.
    const size_t end = i + 1 < starts.size() ? starts[i + 1].FirstEntry : entries_.size();
    sections_.push_back(TIniSection{starts[i].Name, starts[i].Line,
                                    std::span<const TIniEntry>(entries_.data() + starts[i].FirstEntry,
                                                               end - starts[i].FirstEntry)});
  }
}

const TIniSection* TIniFile::FindSection(std::string_view name) const {
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
    if (SameText(it->Name, name)) return &*it;
  return nullptr;
}

const TIniEntry* TIniFile::FindKey(std::string_view section, std::string_view key) const {
  const TIniSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  // Only the last section of that name is searched, so a key found only in an earlier one is not
  // found.
  for (auto it = found->Entries.rbegin(); it != found->Entries.rend(); ++it)
    if (it->HasKey && SameText(it->Key, key)) return &*it;
  return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, const std::string& fallback) const {
  const TIniEntry* entry = FindKey(section, key);
  return entry != nullptr ? std::string(entry->Value) : fallback;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  const TIniEntry* entry = FindKey(section, key);
  int32_t value;
  // A non-numeric value such as "yes" gives the fallback, not false.
  if (entry == nullptr || !TryParseInteger(entry->Value, value, HexPrefixes::DollarAndZeroX)) return fallback;
  return value != 0;
}

std::span<const TIniEntry> TIniFile::ReadList(std::string_view section) const {
  const TIniSection* found = FindSection(section);
  return found != nullptr ? found->Entries : std::span<const TIniEntry>();
}
