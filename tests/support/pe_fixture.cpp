/*
 * Builds the first bytes of a PE image for the machine-type reader: the MZ header, the offset of
 * the PE header at 0x3C, the signature and the Machine field.
 */
#include "pe_fixture.h"

std::string PeImageBytes(uint16_t machine, uint32_t lfanew) {
  // 24 bytes past lfanew hold the 4-byte "PE\0\0" signature and the 20-byte file header, so the
  // buffer ends right after the file header.
  std::string bytes(lfanew + 24, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // e_lfanew is stored little-endian, one byte per shift: with the default 0x80, byte 0x3C holds
  // 0x80 and the next three hold 0.
  for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(lfanew >> (8 * i));
  bytes.replace(lfanew, 4, std::string("PE\0\0", 4));
  // Machine is also little-endian; a machine value of 0x8664 puts 0x64 at lfanew+4 and 0x86 at
  // lfanew+5.
  bytes[lfanew + 4] = static_cast<char>(machine);
  bytes[lfanew + 5] = static_cast<char>(machine >> 8);
  return bytes;
}
