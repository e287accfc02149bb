// The machine a Windows image (a program or a library) is built for: the
// Machine field of its PE file header. A 32-bit process loads only i386
// libraries; a 64-bit library has to be called from a 64-bit process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class TStream;

inline constexpr uint16_t kPeMachineI386 = 0x014C;
inline constexpr uint16_t kPeMachineAmd64 = 0x8664;
inline constexpr uint16_t kPeMachineArm64 = 0xAA64;

// The Machine field of the image whose first bytes are given (the bytes up
// to the end of the PE signature's first field are enough); nullopt when the
// bytes are no PE image: shorter than a DOS header, no "MZ", e_lfanew beyond
// the bytes, or no "PE\0\0" there.
std::optional<uint16_t> ReadPeMachine(const uint8_t* bytes, size_t size);
// The same, read from the stream's beginning: the DOS header and the six
// bytes at e_lfanew, nothing more, so that a large library costs no more
// than a small one. Raises the stream's errors only when it cannot seek.
std::optional<uint16_t> ReadPeMachine(TStream& stream);

// "x86 (i386)", "x64 (AMD64)", "ARM64", or "machine 0x01C4" for the others.
std::string PeMachineName(uint16_t machine);
