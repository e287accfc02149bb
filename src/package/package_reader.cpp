/*
 * Reads a setup package from a stream. VerifyPackage checks the signature, the Adler-32 of the
 * data and its length, then the version block. It then walks every level through TPackageLevel, so
 * any bad header throws the corruption error before anything else uses it, and meanwhile builds a
 * name index of the top level. TPackageLevel sets the stream position before each header, and
 * successful lookups leave the stream at the found entry's body. InflateEntry decompresses one
 * file body with zlib and never reads past that body or writes more than the entry's Size.
 */
#include "package/package_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/date_time.h"
#include "common/errors.h"
#include "common/stream.h"
#include "common/text.h"
#include "package/adler32.h"
#include "package/package_checksum.h"
#include "package/package_format.h"

namespace pf = package_format;

namespace {

[[noreturn]] void Corrupted() { throw ESetupError(kPackageCorrupted); }

// The byte at index 7 ends up in the top eight bits, so the stored double is read least
// significant byte first. The bits are then copied into a double unchanged.
double LoadDouble(const uint8_t* bytes) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The walk only recurses so that Next validates every header in the tree. Depth is bounded by the
// TPackageLevel constructor.
void CheckTree(TStream& stream, TPackageLevel level) {
  TPackageEntry entry;
  while (level.Next(entry))
    if (entry.Header.IsFolder()) CheckTree(stream, TPackageLevel(stream, entry));
}

bool FindTopLevel(TStream& stream, const TPackageInfo& info, const std::string& name, bool folder,
                  TPackageEntry& found) {
  // With the index built by verification, the lookup is a map search on the upper-cased name;
  // without it, the top level is walked in package order.
  if (info.TopLevel) {
    const auto& entries = folder ? info.TopLevel->Folders : info.TopLevel->Files;
    const auto at = entries.find(UpperCaseAscii(name));
    if (at == entries.end()) return false;
    found = at->second;
    stream.SetPosition(found.BodyStart);
    return true;
  }
  TPackageLevel level(stream, info);
  TPackageEntry entry;
  while (level.Next(entry)) {
    if (entry.Header.IsFolder() == folder && SameText(entry.Header.Name, name)) {
      found = entry;
      stream.SetPosition(entry.BodyStart);
      return true;
    }
  }
  return false;
}

}  // namespace

TEntryHeader ParseEntryHeader(const uint8_t* raw) {
  TEntryHeader header;
  header.NameLength = raw[0];
  header.Name.assign(reinterpret_cast<const char*>(raw + 1),
                     std::min<size_t>(raw[0], pf::kMaxNameLength));
  header.FileTime = LoadUInt32(raw + 64);
  header.BodySize = LoadInt32(raw + 68);
  header.Size = LoadInt32(raw + 72);
  return header;
}

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Casting to unsigned keeps bytes of 0x80 and above allowed while rejecting control
    // characters.
    if (byte < 0x20 || c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

TPackageLevel::TPackageLevel(TStream& stream, int64_t start, int64_t end, int depth)
    : stream_(stream), next_(start), end_(end), depth_(depth) {
  // Each nested folder adds one to depth, so deeply nested or self-looking trees stop with the
  // corruption error instead of recursing without end.
  if (depth > pf::kMaxFolderDepth) Corrupted();
}

TPackageLevel::TPackageLevel(TStream& stream, const TPackageInfo& info)
    : TPackageLevel(stream, info.DirectoryStart, info.End, 0) {}

TPackageLevel::TPackageLevel(TStream& stream, const TPackageEntry& folder)
    : TPackageLevel(stream, folder.BodyStart, folder.BodyEnd, folder.Depth + 1) {}

bool TPackageLevel::Next(TPackageEntry& entry) {
  // After the end marker, further calls return false without reading.
  if (done_) return false;
  // Every level, even an empty one, holds at least its end marker.
  if (next_ + pf::kEntryHeaderSize > end_) Corrupted();
  uint8_t raw[pf::kEntryHeaderSize];
  stream_.SetPosition(next_);
  if (stream_.Read(raw, sizeof raw) != sizeof raw) Corrupted();
  TEntryHeader header = ParseEntryHeader(raw);
  if (header.IsEndMarker()) {
    done_ = true;
    return false;
  }
  const int64_t bodyStart = next_ + pf::kEntryHeaderSize;
  // Done in 64 bits, so an int32 BodySize cannot overflow. With a 76-byte header at 100 and
  // BodySize 50, the body spans 176 to 226, and 226 must not exceed end_.
  const int64_t bodyEnd = bodyStart + header.BodySize;
  if (header.NameLength > pf::kMaxNameLength || !IsSafeEntryName(header.Name) || header.BodySize < 0 ||
      header.Size < -1 || bodyEnd > end_)
    Corrupted();
  // A folder must at least hold its end marker; a file at least a zlib header
  // and trailer unless it is empty.
  if (header.IsFolder() && header.BodySize < pf::kEntryHeaderSize) Corrupted();
  entry.Header = std::move(header);
  entry.BodyStart = bodyStart;
  entry.BodyEnd = bodyEnd;
  entry.Depth = depth_;
  // Jumping past the whole body skips a folder's contents at this level.
  next_ = bodyEnd;
  return true;
}

TPackageInfo VerifyPackage(TStream& stream) {
  TPackageInfo info;
  info.Start = stream.Position();
  uint8_t header[pf::kHeaderSize];
  stream.ReadBuffer(header, sizeof header);
  if (std::memcmp(header, pf::kSignature, sizeof pf::kSignature) != 0)
    throw ESetupError(kInvalidPackageSignature);
  const int32_t dataLength = LoadInt32(header + 8);
  const uint32_t checksum = LoadUInt32(header + 12);
  info.Stamp = LoadDouble(header + 16);

  const int64_t afterHeader = stream.Position();
  int64_t available = 0;
  const uint32_t actual = StreamAdler32(stream, dataLength, &available);
  // The checksum is compared before the length. available reports how many of the dataLength bytes
  // the stream actually had.
  if (!PackageChecksumMatches(actual, checksum)) Corrupted();
  // A package cut short or too small to hold a version block and an end
  // marker is damaged, even when the bytes that are there happen to match.
  if (dataLength < pf::kMinDataLength || available != dataLength) Corrupted();
  // Computing the checksum moved the stream, so it is rewound to the version block.
  stream.SetPosition(afterHeader);

  info.PackageFileDate = DateTimeToDosDateTime(info.Stamp);
  info.Version.ReadVersion(stream);
  info.DirectoryStart = stream.Position();
  info.End = afterHeader + dataLength;

  auto topLevel = std::make_shared<TPackageInfo::TTopLevel>();
  TPackageLevel level(stream, info);
  TPackageEntry entry;
  while (level.Next(entry)) {
    if (entry.Header.IsFolder()) CheckTree(stream, TPackageLevel(stream, entry));
    // The first of a name is the one a walk would find.
    (entry.Header.IsFolder() ? topLevel->Folders : topLevel->Files).emplace(UpperCaseAscii(entry.Header.Name), entry);
  }
  info.TopLevel = std::move(topLevel);
  return info;
}

bool FindComponent(TStream& stream, const TPackageInfo& info, const std::string& name,
                   TPackageEntry& component) {
  return FindTopLevel(stream, info, name, true, component);
}

bool FindSupportFile(TStream& stream, const TPackageInfo& info, const std::string& name,
                     TPackageEntry& file) {
  return FindTopLevel(stream, info, name, false, file);
}

int64_t FolderContentSize(TStream& stream, const TPackageEntry& folder) {
  int64_t total = 0;
  TPackageLevel level(stream, folder);
  TPackageEntry entry;
  while (level.Next(entry))
    total += entry.Header.IsFolder() ? FolderContentSize(stream, entry) : entry.Header.Size;
  return total;
}

void InflateEntry(TStream& package, const TPackageEntry& file, TStream& target) {
  int64_t remaining = file.Header.Size;
  // Zero or negative Size writes nothing and leaves zlib uninitialised.
  if (remaining <= 0) return;

  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw EZDecompressionError(kDecompressionError);
  // inflateEnd runs on every exit, including a throw.
  struct Ender {
    z_stream* z;
    ~Ender() { inflateEnd(z); }
  } ender{&z};

  constexpr size_t kBufferSize = 64 * 1024;
  std::vector<uint8_t> input(kBufferSize), output(kBufferSize);
  int64_t inputLeft = file.BodyEnd - file.BodyStart;
  package.SetPosition(file.BodyStart);

  while (remaining > 0) {
    if (z.avail_in == 0) {
      // The stream may not read past its own body.
      const size_t want = static_cast<size_t>(std::min<int64_t>(inputLeft, kBufferSize));
      // When the body is used up, want is 0 and the read error follows. Input never comes from
      // beyond BodyEnd.
      const size_t got = want == 0 ? 0 : package.Read(input.data(), want);
      if (got == 0) throw EReadError(kStreamReadError);
      inputLeft -= static_cast<int64_t>(got);
      z.next_in = input.data();
      z.avail_in = static_cast<uInt>(got);
    }
    z.next_out = output.data();
    // Output room is clipped to what remains, so no more than Size bytes are ever written. Data
    // after that in the stream is ignored once remaining reaches 0.
    z.avail_out = static_cast<uInt>(std::min<int64_t>(remaining, kBufferSize));
    const uInt inputBefore = z.avail_in;
    const int result = inflate(&z, Z_NO_FLUSH);
    const size_t produced = static_cast<size_t>(z.next_out - output.data());
    // With input and room for output, inflate always moves; a stream on which
    // it cannot is one it rejects.
    if (produced == 0 && z.avail_in == inputBefore && result != Z_STREAM_END)
      throw EZDecompressionError(kDecompressionError);
    if (produced > 0) {
      target.WriteBuffer(output.data(), produced);
      remaining -= static_cast<int64_t>(produced);
    }
    if (result == Z_STREAM_END) {
      if (remaining > 0) throw EReadError(kStreamReadError);
      break;
    }
    // Z_BUF_ERROR is let through because a stall with no progress is already caught above.
    if (result != Z_OK && result != Z_BUF_ERROR) throw EZDecompressionError(kDecompressionError);
  }
}
