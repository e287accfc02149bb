/*
 * Turns journal entries into one text line each and back. A line is a kind letter followed by
 * tab-separated fields, each escaped so that it holds no raw tab, carriage return or line feed.
 * File entries carry paths. Registry entries carry a root letter C, U or M and a key path; a value
 * entry adds the value's name and its earlier type and data in lower-case hex, or "-" when it had
 * none. ParseJournalLine accepts only the field counts JournalLine writes for each kind and
 * answers nothing for anything else, so a damaged or cut-off line is dropped rather than misread.
 */
#include "package/journal_entry.h"

#include <vector>

#include "common/integer_text.h"

namespace {

// Any root other than ClassesRoot or CurrentUser is written as M; ParseRoot reads the three
// letters back and rejects any other text.
char RootLetter(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return 'C';
    case RegistryRoot::CurrentUser:
      return 'U';
    case RegistryRoot::LocalMachine:
      break;
  }
  return 'M';
}

bool ParseRoot(const std::string& text, RegistryRoot& root) {
  if (text == "C") root = RegistryRoot::ClassesRoot;
  else if (text == "U") root = RegistryRoot::CurrentUser;
  else if (text == "M") root = RegistryRoot::LocalMachine;
  else return false;
  return true;
}

// Splits only on raw tabs, which escaping never leaves inside a field, then unescapes each part; a
// line without a tab gives one field, and a trailing tab gives an empty last field, so "x<tab>"
// gives "x" and "".
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(UnescapeJournalField(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Two lower-case digits per byte, high nibble first: byte 0x3A gives "3a", and an empty vector
// gives an empty text.
std::string Hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// Lower case only, matching what Hex writes, so "3A" does not parse.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An odd length or any character other than 0-9 and a-f rejects the whole text; an empty text
// succeeds with no bytes.
bool ParseHex(const std::string& text, std::vector<uint8_t>& bytes) {
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return true;
}

}  // namespace

TJournalEntry TJournalEntry::File(Kind what, std::string path, std::string backup) {
  TJournalEntry entry;
  entry.What = what;
  entry.Path = std::move(path);
  entry.Backup = std::move(backup);
  return entry;
}

TJournalEntry TJournalEntry::Registry(Kind what, RegistryRoot root, std::string key) {
  TJournalEntry entry;
  entry.What = what;
  entry.Root = root;
  entry.Key = std::move(key);
  return entry;
}

// Before stays empty when the value did not exist before it was set; JournalLine then writes "-"
// in its place.
TJournalEntry TJournalEntry::Value(RegistryRoot root, std::string key, std::string name,
                                   std::optional<TRegistryValue> before) {
  TJournalEntry entry = Registry(Kind::ValueSet, root, std::move(key));
  entry.Name = std::move(name);
  entry.Before = std::move(before);
  return entry;
}

// A backslash is doubled so that it cannot be read back as the start of an escape: C:\t is written
// C:\\t and unescapes to C:\t again, not to C: and a tab.
std::string EscapeJournalField(const std::string& field) {
  std::string text;
  text.reserve(field.size());
  for (char c : field) {
    switch (c) {
      case '\\':
        text += "\\\\";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      default:
        text += c;
    }
  }
  return text;
}

std::string UnescapeJournalField(const std::string& field) {
  std::string text;
  text.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // A lone backslash at the very end is kept as it is.
    if (field[i] != '\\' || i + 1 == field.size()) {
      text += field[i];
      continue;
    }
    switch (field[++i]) {
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'n':
        text += '\n';
        break;
      // Any other escaped character stands for itself, which is how a doubled backslash becomes
      // one.
      default:
        text += field[i];
    }
  }
  return text;
}

std::string JournalLine(const TJournalEntry& entry) {
  // The kind's enum value itself is the line's first character.
  const std::string kind(1, static_cast<char>(entry.What));
  const auto field = [](const std::string& text) { return "\t" + EscapeJournalField(text); };
  switch (entry.What) {
    case TJournalEntry::Kind::FileCreated:
    case TJournalEntry::Kind::FolderCreated:
    case TJournalEntry::Kind::FolderRemoved:
      return kind + field(entry.Path);
    case TJournalEntry::Kind::FileMovedAside:
      return kind + field(entry.Path) + field(entry.Backup);
    case TJournalEntry::Kind::AttributesChanged:
      // Written in decimal and read back through TryParseInteger.
      return kind + field(entry.Path) + field(std::to_string(entry.Attributes));
    case TJournalEntry::Kind::KeyCreated:
    case TJournalEntry::Kind::KeyDeleted:
      return kind + field(std::string(1, RootLetter(entry.Root))) + field(entry.Key);
    case TJournalEntry::Kind::ValueSet: {
      std::string line = kind + field(std::string(1, RootLetter(entry.Root))) + field(entry.Key) + field(entry.Name);
      // Five fields ending in a dash for a value that had none; six, with its type and hex data,
      // otherwise.
      if (!entry.Before) return line + field("-");
      return line + field(std::to_string(entry.Before->Type)) + field(Hex(entry.Before->Data));
    }
    case TJournalEntry::Kind::Committed:
      break;
  }
  // Committed has no fields: its line is the letter alone.
  return kind;
}

std::optional<TJournalEntry> ParseJournalLine(const std::string& line) {
  if (line.empty()) return std::nullopt;
  const std::vector<std::string> fields = Fields(line);
  // A line whose first field is not a single character is rejected before any kind is looked at.
  if (fields[0].size() != 1) return std::nullopt;
  TJournalEntry entry;
  entry.What = static_cast<TJournalEntry::Kind>(fields[0][0]);
  const size_t count = fields.size();
  switch (entry.What) {
    case TJournalEntry::Kind::FileCreated:
    case TJournalEntry::Kind::FolderCreated:
    case TJournalEntry::Kind::FolderRemoved:
      // Each kind accepts only the field count JournalLine writes for it, and its paths must not
      // be empty.
      if (count != 2 || fields[1].empty()) return std::nullopt;
      entry.Path = fields[1];
      return entry;
    case TJournalEntry::Kind::FileMovedAside:
      if (count != 3 || fields[1].empty() || fields[2].empty()) return std::nullopt;
      entry.Path = fields[1];
      entry.Backup = fields[2];
      return entry;
    case TJournalEntry::Kind::AttributesChanged: {
      int32_t attributes = 0;
      if (count != 3 || fields[1].empty() || !TryParseInteger(fields[2], attributes, HexPrefixes::DollarOnly))
        return std::nullopt;
      entry.Path = fields[1];
      entry.Attributes = static_cast<uint32_t>(attributes);
      return entry;
    }
    case TJournalEntry::Kind::KeyCreated:
    case TJournalEntry::Kind::KeyDeleted:
      if (count != 3 || !ParseRoot(fields[1], entry.Root)) return std::nullopt;
      entry.Key = fields[2];
      return entry;
    case TJournalEntry::Kind::ValueSet: {
      if ((count != 5 && count != 6) || !ParseRoot(fields[1], entry.Root)) return std::nullopt;
      entry.Key = fields[2];
      entry.Name = fields[3];
      // Five fields are valid only when the last is the dash; any other text there rejects the
      // line.
      if (count == 5) return fields[4] == "-" ? std::optional(entry) : std::nullopt;
      int32_t type = 0;
      TRegistryValue before;
      if (!TryParseInteger(fields[4], type, HexPrefixes::DollarOnly) || !ParseHex(fields[5], before.Data))
        return std::nullopt;
      before.Type = static_cast<uint32_t>(type);
      entry.Before = std::move(before);
      return entry;
    }
    case TJournalEntry::Kind::Committed:
      return count == 1 ? std::optional(entry) : std::nullopt;
  }
  // A letter that is no known kind falls through the switch and is rejected.
  return std::nullopt;
}
