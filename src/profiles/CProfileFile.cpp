/** @file CProfileFile.cpp Writing and checking the fields of a profile in the order of the format. */
#include "profiles/CProfileFile.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"
#include "profiles/ProfileChecksum.h"
#include "profiles/SFieldRecord.h"

namespace TarnFramework {

namespace {

// Field kinds run from 1 to 5. Kind 0 means there is no field in progress.
constexpr int kLastFieldKind = 5;

bool HasRecord(const SPlayerInfo& player)
{
    return player.fieldKind >= 1 && player.fieldKind <= kLastFieldKind && player.fieldRecord;
}

}  // namespace

// Names of 128 characters or more are refused because WriteText would cut them, and the name read
// back would differ. Slashes, "..", and control characters are refused because the name becomes a
// file name in the save folder.
bool CProfileFile::IsValidName(const std::string& name)
{
    if (name.empty() || name.size() >= CBinaryWriter::kTextField || name.find("..") != std::string::npos)
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return true;
}

// The field order here must match Decode field for field. A change to either one breaks every
// saved file.
std::vector<uint8_t> CProfileFile::Encode(const SPlayerInfo& player, bool current)
{
    CBinaryWriter out;
    out.WriteInt32(kVersion);
    out.WriteByte(current ? 1 : 0);
    out.WriteText(player.name);
    out.WriteText(player.background);
    out.WriteInt32(player.level);
    out.WriteInt32(player.localMap);
    out.WriteByte(player.recordStale);
    for (uint8_t flag : player.built)
        out.WriteByte(flag);
    out.WriteInt32(player.score);
    out.WriteInt32(player.boughtThisVisit);
    out.WriteByte(player.worldMap);
    out.WriteInt32(player.dayCounter);
    out.WriteInt32(player.cycleCount);
    out.WriteInt32(player.coins);
    out.WriteInt32(player.corals);
    out.WriteInt32(player.jewels);
    out.WriteInt32(player.committedScore);
    out.WriteInt32(player.lives);
    for (int32_t value : player.powerupSlots)
        out.WriteInt32(value);
    for (int32_t value : player.powerupDepths)
        out.WriteInt32(value);
    for (int32_t value : player.tools)
        out.WriteInt32(value);
    for (int32_t value : player.fish)
        out.WriteInt32(value);
    for (int32_t value : player.tokenIndex)
        out.WriteInt32(value);
    for (uint8_t flag : {player.finalPart, player.victory, player.reserved, player.travelled, player.introSeen,
                         player.localMapTutorial, player.hiddenHelpSeen, player.lifeForScoreHint, player.untimed})
        out.WriteByte(flag);
    // A kind without its record would make a file that never loads again.
    bool withRecord = HasRecord(player);
    out.WriteInt32(withRecord ? player.fieldKind : 0);
    if (withRecord) {
        // If the record fails to save, its partial bytes are dropped. The four bytes just before
        // the mark are the kind written above, and they are zeroed so the file reads as having no
        // field in progress.
        size_t mark = out.Bytes().size();
        if (!player.fieldRecord->Save(out)) {
            out.Bytes().resize(mark);
            out.Bytes()[mark - 4] = out.Bytes()[mark - 3] = out.Bytes()[mark - 2] = out.Bytes()[mark - 1] = 0;
        }
    }
    // The checksum covers every byte before it and is read back from the last four bytes.
    out.WriteUInt32(ProfileChecksum(out.Bytes().data(), out.Bytes().size()));
    return out.Bytes();
}

// Checks run in this order: a file shorter than four bytes or a wrong checksum gives BadChecksum.
// Then a different version gives OldVersion. Any failed read, out-of-range kind or leftover byte
// leaves the default status, Corrupted, with no player.
CProfileFile::Decoded CProfileFile::Decode(const std::vector<uint8_t>& bytes)
{
    Decoded result;
    if (bytes.size() < 4) {
        result.status = Status::BadChecksum;
        return result;
    }
    size_t bodySize = bytes.size() - 4;
    CBinaryReader tail(bytes.data() + bodySize, 4);
    uint32_t stored = 0;
    tail.ReadUInt32(stored);
    if (stored != ProfileChecksum(bytes.data(), bodySize)) {
        result.status = Status::BadChecksum;
        return result;
    }

    CBinaryReader in(bytes.data(), bodySize);
    int32_t version = 0;
    // A body too short to hold the version leaves the status at Corrupted.
    if (!in.ReadInt32(version))
        return result;
    if (version != kVersion) {
        result.status = Status::OldVersion;
        return result;
    }

    auto player = std::make_shared<SPlayerInfo>();
    SPlayerInfo& p = *player;
    uint8_t current = 0;
    // The chained && stops at the first failed read. The loops that follow keep ok false without
    // reading anything further.
    bool ok = in.ReadByte(current) && in.ReadText(p.name) && in.ReadText(p.background) && in.ReadInt32(p.level) &&
              in.ReadInt32(p.localMap) && in.ReadByte(p.recordStale);
    for (uint8_t& flag : p.built)
        ok = ok && in.ReadByte(flag);
    ok = ok && in.ReadInt32(p.score) && in.ReadInt32(p.boughtThisVisit) && in.ReadByte(p.worldMap) &&
         in.ReadInt32(p.dayCounter) && in.ReadInt32(p.cycleCount) && in.ReadInt32(p.coins) &&
         in.ReadInt32(p.corals) && in.ReadInt32(p.jewels) && in.ReadInt32(p.committedScore) &&
         in.ReadInt32(p.lives);
    for (int32_t& value : p.powerupSlots)
        ok = ok && in.ReadInt32(value);
    for (int32_t& value : p.powerupDepths)
        ok = ok && in.ReadInt32(value);
    for (int32_t& value : p.tools)
        ok = ok && in.ReadInt32(value);
    for (int32_t& value : p.fish)
        ok = ok && in.ReadInt32(value);
    for (int32_t& value : p.tokenIndex)
        ok = ok && in.ReadInt32(value);
    for (uint8_t* flag : {&p.finalPart, &p.victory, &p.reserved, &p.travelled, &p.introSeen, &p.localMapTutorial,
                          &p.hiddenHelpSeen, &p.lifeForScoreHint, &p.untimed})
        ok = ok && in.ReadByte(*flag);
    // A kind outside 0 to 5 makes the file Corrupted, even when every read succeeded.
    ok = ok && in.ReadInt32(p.fieldKind) && p.fieldKind >= 0 && p.fieldKind <= kLastFieldKind;
    if (ok && p.fieldKind != 0) {
        // Create can return null for a kind with no registered record, and the file then counts as
        // Corrupted.
        p.fieldRecord = SFieldRecord::Create(p.fieldKind);
        ok = p.fieldRecord && p.fieldRecord->Load(in);
    }
    // Bytes the fields do not account for mean the file is not what it claims to be.
    if (!ok || in.Remaining() != 0)
        return result;

    result.status = Status::Ok;
    result.player = player;
    // Only a byte equal to exactly 1 marks the current player.
    result.current = current == 1;
    return result;
}

}  // namespace TarnFramework
