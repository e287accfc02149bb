// Small stand-ins for Windows libraries: the first bytes of a PE image, as
// far as the machine-type reader looks, for a given machine.
#pragma once

#include <cstdint>
#include <string>

// "MZ", e_lfanew at 0x3C, then "PE\0\0" and the Machine field at e_lfanew,
// and a few bytes of file header after it.
std::string PeImageBytes(uint16_t machine, uint32_t lfanew = 0x80);
