/** @file SStoneInfo.cpp The fixed 176-byte image of a stone definition. */
#include "match3/SStoneInfo.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

namespace TarnFramework {

// The layout is 1 + 128 + 3 + 12 + 32 = 176 bytes, matching kImageSize, with each text filling its
// fixed field.
void SStoneInfo::Save(CBinaryWriter& out) const
{
    out.WriteByte(static_cast<uint8_t>(ch));
    out.WriteText(texture, kTextureField);
    for (uint8_t value : padding)
        out.WriteByte(value);
    out.WriteInt32(key);
    out.WriteInt32(dkey);
    out.WriteInt32(contentId);
    out.WriteText(content, kContentField);
}

// Reads the fields in the same order Save writes them; the character is stored only after the
// texture field has been read.
bool SStoneInfo::Load(CBinaryReader& in)
{
    uint8_t character = 0;
    if (!in.ReadByte(character) || !in.ReadText(texture, kTextureField))
        return false;
    ch = static_cast<char>(character);
    for (uint8_t& value : padding) {
        if (!in.ReadByte(value))
            return false;
    }
    return in.ReadInt32(key) && in.ReadInt32(dkey) && in.ReadInt32(contentId) && in.ReadText(content, kContentField);
}

}  // namespace TarnFramework
