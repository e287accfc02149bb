/*
 * Prints an uninstall record in readable form. OpenRecordFile finds the record: in an executable,
 * at the offset its header word gives or else in the side file beside it; in any other file, at
 * its start. ReadUninstallRecord parses the record. RunRecordCommand then prints the product name,
 * the version, the registry view and each item, adding words from KindInWords for the lower-case
 * key kinds and 'V'.
 */
#include "commands/record_command.h"

#include <algorithm>
#include <memory>

#include "commands/command_line.h"
#include "package/package_format.h"
#include "package/package_locator.h"
#include "package/uninstall_items.h"
#include "package/uninstall_record.h"
#include "packing/ansi_names.h"
#include "host/host_file_stream.h"

const char* const kRecordHelp =
    "Usage: setuppack record FILE\n"
    "\n"
    "Reads the uninstall record of FILE as the uninstaller does and prints the\n"
    "product name, the product version, the registry view its keys of\n"
    "HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT lie in, and the recorded items, in\n"
    "the order they were recorded (the uninstaller removes them last first):\n"
    "  F <path>   a file or shortcut        D <path>   a folder it created\n"
    "  E <path>   a folder that existed     T <path>   a folder emptied of files\n"
    "  U/C/M <key> a registry key under HKEY_CURRENT_USER, HKEY_CLASSES_ROOT\n"
    "              or HKEY_LOCAL_MACHINE, removed with its sub-keys\n"
    "  u/c/m <key> a key the installation made on its way to the keys it\n"
    "              writes, removed only once it is empty (shown in words)\n"
    "  V 64        the keys lie in the registry's 64-bit view (an x64 setup)\n"
    "Keys of Windows and other programs, drive roots, the shell's folders and\n"
    "paths that are not fully qualified are never removed, whatever the record\n"
    "says.\n"
    "FILE is an uninstaller (Uninst.exe, whose record is appended, or else the\n"
    "Uninstall.dat beside it) or a bare Uninstall.dat.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n";

namespace {

std::unique_ptr<THostFileStream> OpenRecordFile(const std::filesystem::path& file) {
  auto stream = std::make_unique<THostFileStream>(file, THostFileStream::Mode::Read);
  char magic[2] = {};
  if (stream->Read(magic, 2) == 2 && magic[0] == 'M' && magic[1] == 'Z') {
    // A zero or negative offset means no record is appended, so the side file kRecordSideFileName
    // in the executable's folder is opened instead and read from its start.
    const int32_t offset = ReadHeaderWord(*stream, package_format::kPackageOffsetWord);
    if (offset <= 0)
      return std::make_unique<THostFileStream>(file.parent_path() / kRecordSideFileName, THostFileStream::Mode::Read);
    stream->SetPosition(offset);
    return stream;
  }
  // A bare record file is read from its first byte, since the signature check moved the position.
  stream->SetPosition(0);
  return stream;
}

// The lower-case key kinds, which older records do not have, in words.
std::string KindInWords(char kind) {
  // Upper-case kinds get an empty text, which RunRecordCommand takes to mean that no words are
  // added to the item.
  switch (kind) {
    case 'u':
      return "a key it made under HKEY_CURRENT_USER, removed once empty";
    case 'c':
      return "a key it made under HKEY_CLASSES_ROOT, removed once empty";
    case 'm':
      return "a key it made under HKEY_LOCAL_MACHINE, removed once empty";
    case 'V':
      return "the keys lie in the registry's 64-bit view";
    default:
      return "";
  }
}

}  // namespace

int RunRecordCommand(const std::vector<std::string>& args, const TCommandContext& context) {
  const TCommandLine line(args, {{"--help", "-h", false}});
  if (line.Has("--help")) {
    context.Out << kRecordHelp;
    return 0;
  }
  if (line.Operands().size() != 1) throw EUsageError("record wants one FILE");
  const std::string& file = line.Operands()[0];
  // The argument's bytes are taken as UTF-8 for the path.
  auto stream = OpenRecordFile(std::u8string(file.begin(), file.end()));
  const TUninstallRecord record = ReadUninstallRecord(*stream);
  // Data holds the product name as Windows-1252 bytes, so it is converted before output.
  context.Out << "Product: " << AnsiToUtf8(std::string(record.Data.begin(), record.Data.end())) << "\n";
  context.Out << "Version: " << record.Version.VersionText() << "\n";
  // The view is 64-bit only when some item equals kNativeViewItem exactly; otherwise the keys were
  // written in the uninstaller's own view.
  const bool native64 =
      std::find(record.Items.begin(), record.Items.end(), kNativeViewItem) != record.Items.end();
  context.Out << "Registry view: "
              << (native64 ? "64-bit (an x64 setup's)" : "the uninstaller's own (32-bit on a 64-bit Windows)") << "\n";
  for (const std::string& item : record.Items) {
    // An empty item has no kind letter, and item[0] needs one.
    if (item.empty()) continue;
    const std::string words = KindInWords(item[0]);
    // For example, an item "mSoftware\X" prints as "m Software\X" followed by its words in
    // parentheses.
    context.Out << item[0] << " " << AnsiToUtf8(item.substr(1)) << (words.empty() ? "" : "  (" + words + ")") << "\n";
  }
  return 0;
}
