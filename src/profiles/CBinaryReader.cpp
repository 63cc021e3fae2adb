/** @file CBinaryReader.cpp Bounded reads of numbers and text fields. */
#include "profiles/CBinaryReader.h"

#include <cstring>

namespace TarnFramework {

// Every read checks Remaining first. On failure the position and the output value are left
// untouched.
bool CBinaryReader::ReadByte(uint8_t& value)
{
    if (Remaining() < 1)
        return false;
    value = data[position++];
    return true;
}

// Little-endian, low byte first: the bytes 01 00 00 00 give 1.
bool CBinaryReader::ReadUInt32(uint32_t& value)
{
    if (Remaining() < 4)
        return false;
    value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(data[position + i]) << (8 * i);
    position += 4;
    return true;
}

// The bits are kept as they are: 0xFFFFFFFF reads as -1.
bool CBinaryReader::ReadInt32(int32_t& value)
{
    uint32_t bits;
    if (!ReadUInt32(bits))
        return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool CBinaryReader::ReadFloat(float& value)
{
    uint32_t bits;
    if (!ReadUInt32(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// The text ends at the first zero byte, but the position always moves past the whole field. For
// example, "Ann" followed by zeros reads as "Ann" and moves the position on by 128.
bool CBinaryReader::ReadText(std::string& text, size_t fieldSize)
{
    if (Remaining() < fieldSize)
        return false;
    const uint8_t* field = data + position;
    const void* terminator = std::memchr(field, 0, fieldSize);
    if (!terminator)
        return false;
    text.assign(reinterpret_cast<const char*>(field), static_cast<const uint8_t*>(terminator) - field);
    position += fieldSize;
    return true;
}

}  // namespace TarnFramework
