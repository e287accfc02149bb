// One change an installation run makes to the machine, with what it takes to
// undo it, and its line in the journal file.
//
// The journal file is text, one entry a line, fields separated by a tab;
// a backslash, tab, CR or LF inside a field is written \\, \t, \r, \n:
//
//   QZ/JNL/1 <product> [64]        the first line: the run of that product; 64
//                                  when its keys of HKLM and HKCR lie in the
//                                  registry's 64-bit view (an x64 setup's)
//   F <path>                       a file that did not exist was created
//   B <path> <backup>              an existing file was moved aside to backup
//                                  (replaced, or removed, by the run)
//   D <path>                       a folder was created
//   R <path>                       a folder was removed
//   A <path> <attributes>          a file's attributes were changed from these
//   K <root> <key>                 a key that did not exist was created
//   Y <root> <key>                 a key was deleted (its values follow as V)
//   V <root> <key> <name> <type> <hex>   a value was set; before, it held this
//   V <root> <key> <name> -              a value was set; before, it was absent
//   C                              the run is complete: nothing is undone
//
// <root> is U, C or M (HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE).
// Each entry is written before its change is made. Undoing an entry twice,
// or one whose change was never made, does no harm: a run that is ended
// midway may be undone by the next one, which may itself be ended midway.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/registry.h"

struct TJournalEntry {
  enum class Kind : char {
    FileCreated = 'F',
    FileMovedAside = 'B',
    FolderCreated = 'D',
    FolderRemoved = 'R',
    AttributesChanged = 'A',
    KeyCreated = 'K',
    KeyDeleted = 'Y',
    ValueSet = 'V',
    Committed = 'C',
  };

  Kind What = Kind::Committed;
  std::string Path;     // a file or folder
  std::string Backup;   // FileMovedAside: where the file went
  uint32_t Attributes = 0;
  RegistryRoot Root = RegistryRoot::LocalMachine;
  std::string Key;      // from the root, with a leading "\"
  std::string Name;     // ValueSet: the value's name
  std::optional<TRegistryValue> Before;  // ValueSet: the value before; nullopt: absent

  static TJournalEntry File(Kind what, std::string path, std::string backup = {});
  static TJournalEntry Registry(Kind what, RegistryRoot root, std::string key);
  static TJournalEntry Value(RegistryRoot root, std::string key, std::string name,
                             std::optional<TRegistryValue> before);
};

inline constexpr const char* kJournalSignature = "QZ/JNL/1";

// The entry's line, without its line break.
std::string JournalLine(const TJournalEntry& entry);
// The entry of a line; nullopt for a line this program cannot read (cut
// short by a crash, say).
std::optional<TJournalEntry> ParseJournalLine(const std::string& line);

// A field as the journal writes it, and back.
std::string EscapeJournalField(const std::string& field);
std::string UnescapeJournalField(const std::string& field);
