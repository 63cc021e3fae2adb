/** @file CBinaryReader.h Reads the save files' little-endian fields from memory; every read says whether it worked. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace TarnFramework {

class CBinaryReader {
public:
    static constexpr size_t kTextField = 128;

    CBinaryReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool ReadByte(uint8_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadFloat(float& value);
    // False when the field holds no terminator: a text the game never writes.
    bool ReadText(std::string& text, size_t fieldSize = kTextField);

    size_t Position() const { return position; }
    size_t Remaining() const { return size - position; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

}  // namespace TarnFramework
