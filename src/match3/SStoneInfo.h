/** @file SStoneInfo.h One stone definition of a match-3 level; its 176-byte image is also how a saved board keeps it. */
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace TarnFramework {

class CBinaryReader;
class CBinaryWriter;

struct SStoneInfo {
    static constexpr size_t kImageSize = 176;
    static constexpr size_t kTextureField = 128;
    static constexpr size_t kContentField = 32;
    static constexpr int32_t kContentTool = 28;

    // Exactly kImageSize bytes; texts longer than their field are cut.
    void Save(CBinaryWriter& out) const;
    // False on a short read or a text field without its terminator.
    bool Load(CBinaryReader& in);

    char ch = 0;
    std::string texture;
    // Kept as read so that a stored board is written back byte for byte.
    std::array<uint8_t, 3> padding{};
    int32_t key = 0;   // item kind of the lock on the stone; 0 = no lock
    int32_t dkey = 0;  // a 4-byte flag on disk: the lock has a second chain
    int32_t contentId = 0;
    std::string content;
};

}  // namespace TarnFramework
