/** @file CScoreTable.cpp Placing a score in the table and the table's file format. */
#include "profiles/CScoreTable.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"
#include "profiles/ProfileChecksum.h"

namespace TarnFramework {

void CScoreTable::Clear() { entries.assign(kEntries, SScoreInfo{kEmptyName, 0}); }

int CScoreTable::Submit(const std::string& name, int score)
{
    int count = 0;
    while (count < static_cast<int>(entries.size()) && entries[count].score <= score)
        ++count;
    int place = kEntries - count + 1;
    // Look through the whole run of equal scores, not only its last entry, so
    // that another player's equal score cannot hide ours.
    for (int i = count - 1; i >= 0 && entries[i].score == score; --i) {
        if (entries[i].name == name)
            return kEntries - i;
    }
    entries.insert(entries.begin() + count, SScoreInfo{name, score});
    entries.erase(entries.begin());
    return place;
}

std::vector<uint8_t> CScoreTable::Encode() const
{
    CBinaryWriter out;
    for (const SScoreInfo& entry : entries) {
        out.WriteText(entry.name);
        out.WriteInt32(entry.score);
    }
    out.WriteUInt32(ProfileChecksum(out.Bytes().data(), out.Bytes().size()));
    return out.Bytes();
}

bool CScoreTable::Decode(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != kFileSize)
        return false;
    size_t bodySize = bytes.size() - 4;
    CBinaryReader tail(bytes.data() + bodySize, 4);
    uint32_t stored = 0;
    if (!tail.ReadUInt32(stored) || stored != ProfileChecksum(bytes.data(), bodySize))
        return false;
    CBinaryReader in(bytes.data(), bodySize);
    std::vector<SScoreInfo> read(kEntries);
    for (SScoreInfo& entry : read) {
        if (!in.ReadText(entry.name) || !in.ReadInt32(entry.score))
            return false;
    }
    entries = std::move(read);
    return true;
}

}  // namespace TarnFramework
