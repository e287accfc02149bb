/*
 * Reads the Machine field of a PE image, from a byte buffer or from a stream, and names it. Both
 * readers check for "MZ", take the PE offset stored at 0x3C, then check for "PE\0\0" and read the
 * two bytes after it, so the stream reader touches only 0x40 plus 6 bytes.
 */
#include "package/pe_machine.h"

#include <cstdio>

#include "common/stream.h"

namespace {

constexpr size_t kDosHeaderSize = 0x40;
constexpr size_t kLfanewOffset = 0x3C;
// "PE\0\0" and the file header's first field, Machine.
constexpr size_t kSignatureAndMachine = 6;

bool IsDosHeader(const uint8_t* bytes) { return bytes[0] == 'M' && bytes[1] == 'Z'; }

std::optional<uint16_t> MachineAfterSignature(const uint8_t* bytes) {
  if (bytes[0] != 'P' || bytes[1] != 'E' || bytes[2] != 0 || bytes[3] != 0) return std::nullopt;
  // Little-endian: bytes 0x4C, 0x01 give 0x014C.
  return static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
}

}  // namespace

std::optional<uint16_t> ReadPeMachine(const uint8_t* bytes, size_t size) {
  if (size < kDosHeaderSize || !IsDosHeader(bytes)) return std::nullopt;
  const uint32_t pe = LoadUInt32(bytes + kLfanewOffset);
  // Testing pe > size first keeps size - pe from wrapping; size 0x100 with pe 0xFC leaves 4 bytes,
  // fewer than 6, so nullopt.
  if (pe > size || size - pe < kSignatureAndMachine) return std::nullopt;
  return MachineAfterSignature(bytes + pe);
}

std::optional<uint16_t> ReadPeMachine(TStream& stream) {
  uint8_t dos[kDosHeaderSize];
  stream.SetPosition(0);
  if (stream.Read(dos, sizeof dos) != sizeof dos || !IsDosHeader(dos)) return std::nullopt;
  const uint32_t pe = LoadUInt32(dos + kLfanewOffset);
  // Only an offset at or past the end is refused here; the short read below catches fewer than six
  // remaining bytes.
  if (static_cast<int64_t>(pe) >= stream.Size()) return std::nullopt;
  uint8_t signature[kSignatureAndMachine];
  stream.SetPosition(pe);
  if (stream.Read(signature, sizeof signature) != sizeof signature) return std::nullopt;
  return MachineAfterSignature(signature);
}

std::string PeMachineName(uint16_t machine) {
  switch (machine) {
    case kPeMachineI386:
      return "x86 (i386)";
    case kPeMachineAmd64:
      return "x64 (AMD64)";
    case kPeMachineArm64:
      return "ARM64";
  }
  char text[24];
  std::snprintf(text, sizeof text, "machine 0x%04X", machine);
  return text;
}
