/*
 * Checks that ReadPeMachine returns the Machine field of a PE image, and nothing for any input
 * that is not a well-formed image header. Each table case is run through both overloads, the one
 * over a byte buffer and the one over a stream, so a difference between them fails under that
 * case's trace. PeMachineName is checked for known machines and for the hex fallback.
 */
#include "package/pe_machine.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/stream.h"
#include "pe_fixture.h"

namespace {

// Returns a changed copy, so each damaged case is derived from the shared i386 image without
// altering it for the others.
std::string Changed(std::string bytes, const std::function<void(std::string&)>& change) {
  change(bytes);
  return bytes;
}

// Writes lfanew little-endian into the four bytes at 0x3C, the DOS header field that points at the
// PE header; 0x80 becomes 80 00 00 00.
std::string WithLfanew(std::string bytes, uint32_t lfanew) {
  for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(lfanew >> (8 * i));
  return bytes;
}

struct MachineCase {
  const char* what;
  std::string bytes;
  std::optional<uint16_t> machine;
};

// Both readers see each header alike: the one over bytes and the one that
// reads only the headers from a stream.
TEST(ReadPeMachine, ReadsTheMachineOfWhatIsAnImageAndNothingElse) {
  const std::string i386 = PeImageBytes(kPeMachineI386);
  // The fixture's PE header sits at 0x80 (the damaged cases touch 0x81 and 0x83), so 0x80 + 6
  // keeps the four signature bytes and both Machine bytes, and one byte fewer cuts Machine in
  // half.
  const MachineCase cases[] = {
      {"i386", i386, kPeMachineI386},
      {"AMD64", PeImageBytes(kPeMachineAmd64), kPeMachineAmd64},
      {"ARM64", PeImageBytes(kPeMachineArm64), kPeMachineArm64},
      {"another machine (ARM Thumb-2)", PeImageBytes(0x01C4), uint16_t{0x01C4}},
      {"PE header right after the DOS header", PeImageBytes(kPeMachineAmd64, 0x40), kPeMachineAmd64},
      {"the image ends just after Machine", i386.substr(0, 0x80 + 6), kPeMachineI386},
      {"the image ends inside Machine", i386.substr(0, 0x80 + 5), std::nullopt},
      {"empty", "", std::nullopt},
      {"shorter than a DOS header", i386.substr(0, 0x3F), std::nullopt},
      {"no MZ", Changed(i386, [](std::string& b) { b[1] = 'X'; }), std::nullopt},
      {"a text file", std::string(200, 'a'), std::nullopt},
      {"no PE signature", Changed(i386, [](std::string& b) { b[0x81] = 'X'; }), std::nullopt},
      {"PE without its zero bytes", Changed(i386, [](std::string& b) { b[0x83] = 1; }), std::nullopt},
      {"e_lfanew beyond the end", WithLfanew(i386, static_cast<uint32_t>(i386.size())), std::nullopt},
      {"e_lfanew at the top of 32 bits", WithLfanew(i386, 0xFFFFFFFF), std::nullopt},
      {"e_lfanew pointing at the DOS header", WithLfanew(i386, 0), std::nullopt},
  };
  for (const MachineCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(ReadPeMachine(bytes, c.bytes.size()), c.machine);
    // The stream gets its own vector built from the same bytes, so both readers see identical
    // input.
    TMemoryStream stream(std::vector<uint8_t>(bytes, bytes + c.bytes.size()));
    EXPECT_EQ(ReadPeMachine(stream), c.machine);
  }
}

TEST(PeMachineName, NamesTheMachinesALibraryMayBeBuiltFor) {
  EXPECT_EQ(PeMachineName(kPeMachineI386), "x86 (i386)");
  EXPECT_EQ(PeMachineName(kPeMachineAmd64), "x64 (AMD64)");
  EXPECT_EQ(PeMachineName(kPeMachineArm64), "ARM64");
  // A machine without a name falls back to its code as four uppercase hex digits.
  EXPECT_EQ(PeMachineName(0x01C4), "machine 0x01C4");
}

}  // namespace
