/** @file CBinaryWriter.cpp Appending numbers and text fields. */
#include "profiles/CBinaryWriter.h"

#include <cstring>

namespace TarnFramework {

// Low byte first: 1 becomes 01 00 00 00, which matches CBinaryReader::ReadUInt32.
void CBinaryWriter::WriteUInt32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void CBinaryWriter::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt32(bits);
}

void CBinaryWriter::WriteText(const std::string& text, size_t fieldSize)
{
    // At most fieldSize - 1 characters are kept, so at least one zero is always left for ReadText
    // to find. A 200-character text in a 128-byte field keeps 127 characters. resize fills the
    // rest of the field with zeros.
    size_t length = text.size() < fieldSize ? text.size() : fieldSize - 1;
    size_t start = bytes.size();
    bytes.resize(start + fieldSize, 0);
    std::memcpy(bytes.data() + start, text.data(), length);
}

}  // namespace TarnFramework
