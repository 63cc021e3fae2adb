/** @file CBinaryWriter.h Little-endian bytes for the save files, built in memory so a save can be written at once. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TarnFramework {

class CBinaryWriter {
public:
    static constexpr size_t kTextField = 128;

    void WriteByte(uint8_t value) { bytes.push_back(value); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteUInt32(uint32_t value);
    void WriteFloat(float value);
    // A zero-terminated text in a fixed field, zeros after it; longer texts are cut to fit.
    void WriteText(const std::string& text, size_t fieldSize = kTextField);

    const std::vector<uint8_t>& Bytes() const { return bytes; }
    std::vector<uint8_t>& Bytes() { return bytes; }

private:
    std::vector<uint8_t> bytes;
};

}  // namespace TarnFramework
