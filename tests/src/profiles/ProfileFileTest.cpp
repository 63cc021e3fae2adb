/** @file ProfileFileTest.cpp The profile format byte for byte, its checksum, and damaged profiles. */
#include "manager/CGameManager.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"
#include "profiles/CProfileFile.h"
#include "profiles/ProfileChecksum.h"
#include "profiles/SFieldRecord.h"
#include "SaveFile.h"
#include "data/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace TarnFramework;

namespace {

// The checksum of the raw bytes of the text, with no terminator counted.
uint32_t Checksum(const std::string& text)
{
    return ProfileChecksum(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    // Reads four bytes from the offset, little-endian as the test below shows. The offset must
    // leave four bytes inside the vector.
    CBinaryReader in(bytes.data() + offset, 4);
    int32_t value = 0;
    in.ReadInt32(value);
    return value;
}

std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // Reads up to the first zero byte, so a zero must lie within the vector past the offset.
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

TEST(ProfileChecksumTest, MatchesTheGamesHash)
{
    EXPECT_EQ(Checksum("abc"), 0xFB515711u);
    // The checksum of no bytes is 0.
    EXPECT_EQ(Checksum(""), 0u);
    // Bytes above 127 count as negative: 0xFF adds 0xFFFFFFFF, not 0xFF.
    EXPECT_EQ(Checksum("\xff"), 0xFFFFFFFFu + 0x9E3779B9u);
}

// Every field where the format puts it, with values that tell the fields apart.
TEST(ProfileFileTest, ANewPlayerIs608BytesWithEveryFieldAtItsOffset)
{
    SPlayerInfo fresh;
    fresh.name = "Ann";
    // A default player, encoded with the second argument false, gives the base size. The values
    // checked below are the defaults stored at those offsets.
    std::vector<uint8_t> plain = CProfileFile::Encode(fresh, false);
    ASSERT_EQ(plain.size(), CProfileFile::kBaseSize);
    // Offset 0 holds the value that the rejection test below lowers to 17 to get OldVersion.
    EXPECT_EQ(Int32At(plain, 0), 18);
    EXPECT_EQ(TextAt(plain, 133), "Background_0");
    EXPECT_EQ(Int32At(plain, 278), -1);
    EXPECT_EQ(Int32At(plain, 307), 5);
    EXPECT_EQ(Int32At(plain, 311), -1);
    EXPECT_EQ(Int32At(plain, 351 + 43 * 4), -1);
    EXPECT_EQ(Int32At(plain, 527), 1);
    EXPECT_EQ(plain[599], 1);
    // The last four of the 608 bytes hold the checksum of the 604 bytes before them.
    EXPECT_EQ(static_cast<uint32_t>(Int32At(plain, 604)), ProfileChecksum(plain.data(), 604));

    // Every field gets a value unlike its neighbours, so a field written at the wrong offset shows
    // up as a mismatch.
    SPlayerInfo p;
    p.name = "Ann";
    p.background = "Background_3";
    p.level = 0x01020304;
    p.localMap = 3;
    p.recordStale = 1;
    p.built = {1, 0, 1, 1};
    p.score = 123456;
    p.boughtThisVisit = 2;
    p.worldMap = 1;
    p.dayCounter = 7;
    p.cycleCount = 2;
    p.coins = 111;
    p.corals = 222;
    p.jewels = 333;
    p.committedScore = 120000;
    p.lives = 8;
    p.powerupSlots = {0, 1, -1, -1, 4};
    p.powerupDepths = {5, 6, 7, 8, 9};
    p.tools[0] = 10;
    p.tools[43] = 11;
    p.fish = {1, 2, 3, 0, 0, 0, 0, 0, 3};
    p.tokenIndex = {0, 1, 2, 3, 4, 5, 6};
    p.finalPart = 1;
    p.victory = 2;
    p.reserved = 3;
    p.travelled = 4;
    p.introSeen = 5;
    p.localMapTutorial = 6;
    p.hiddenHelpSeen = 7;
    p.lifeForScoreHint = 8;
    p.untimed = 0;
    std::vector<uint8_t> b = CProfileFile::Encode(p, true);
    ASSERT_EQ(b.size(), 608u);

    // Encoding with true puts 1 at byte 4, and Decode gives that back as current.
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(TextAt(b, 5), "Ann");
    // The name "Ann" starts at 5. Its 3 characters plus 125 zeros fill the 128 bytes up to 133.
    EXPECT_EQ(std::count(b.begin() + 5 + 3, b.begin() + 133, 0), 125);  // zeros after the name
    EXPECT_EQ(TextAt(b, 133), "Background_3");
    EXPECT_EQ(Int32At(b, 261), 0x01020304);
    EXPECT_EQ(b[261], 0x04);  // little-endian
    EXPECT_EQ(Int32At(b, 265), 3);
    EXPECT_EQ(b[269], 1);
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 270, b.begin() + 274)), (std::vector<uint8_t>{1, 0, 1, 1}));
    EXPECT_EQ(Int32At(b, 274), 123456);
    EXPECT_EQ(Int32At(b, 278), 2);
    EXPECT_EQ(b[282], 1);
    EXPECT_EQ(Int32At(b, 283), 7);
    EXPECT_EQ(Int32At(b, 287), 2);
    EXPECT_EQ(Int32At(b, 291), 111);
    EXPECT_EQ(Int32At(b, 295), 222);
    EXPECT_EQ(Int32At(b, 299), 333);
    EXPECT_EQ(Int32At(b, 303), 120000);
    EXPECT_EQ(Int32At(b, 307), 8);
    // The five powerup slots are int32 from 311: index 1 is at 311 + 4 and index 4 at 311 + 16.
    // The five depths follow at 331.
    EXPECT_EQ(Int32At(b, 311 + 4), 1);
    EXPECT_EQ(Int32At(b, 311 + 16), 4);
    EXPECT_EQ(Int32At(b, 331), 5);
    EXPECT_EQ(Int32At(b, 331 + 16), 9);
    // The tools start at 351. Index 43 is at 351 + 172, and 44 tools end at 527, where the nine
    // fish values begin.
    EXPECT_EQ(Int32At(b, 351), 10);
    EXPECT_EQ(Int32At(b, 351 + 43 * 4), 11);
    EXPECT_EQ(Int32At(b, 527 + 4), 2);
    EXPECT_EQ(Int32At(b, 527 + 32), 3);
    // The seven token indices start at 563 and end at 591. Nine single bytes follow, from
    // finalPart to untimed. untimed is 0 here, but its default is 1 at byte 599.
    EXPECT_EQ(Int32At(b, 563 + 4), 1);
    EXPECT_EQ(Int32At(b, 563 + 24), 6);
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 591, b.begin() + 600)),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    // The int32 at 600 is zero for this player. Putting 9 there is rejected as Corrupted in a
    // later test.
    EXPECT_EQ(Int32At(b, 600), 0);

    // Read back and written again, the file is the same to the byte.
    CProfileFile::Decoded decoded = CProfileFile::Decode(b);
    ASSERT_EQ(decoded.status, CProfileFile::Status::Ok);
    EXPECT_TRUE(decoded.current);
    EXPECT_EQ(CProfileFile::Encode(*decoded.player, decoded.current), b);
}

TEST(ProfileFileTest, AnyChangedByteOrACutMakesTheProfileFail)
{
    SPlayerInfo p;
    p.name = "Ann";
    const std::vector<uint8_t> good = CProfileFile::Encode(p, false);
    // The lowest bit of every byte is flipped in turn, the checksum bytes included, and each
    // change alone must make the decode fail.
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= 0x01;
        EXPECT_NE(CProfileFile::Decode(bad).status, CProfileFile::Status::Ok) << "byte " << i;
    }
    // The lengths cover empty, shorter than a checksum, exactly a checksum, mid-body and one byte
    // short.
    for (size_t length : {size_t{0}, size_t{3}, size_t{4}, size_t{300}, good.size() - 1}) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(length));
        EXPECT_NE(CProfileFile::Decode(cut).status, CProfileFile::Status::Ok) << "length " << length;
    }
}

TEST(ProfileFileTest, AWellSummedFileThatIsNotAProfileIsRejected)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        CProfileFile::Status status;
    };
    SPlayerInfo p;
    p.name = "Ann";
    std::vector<uint8_t> good = CProfileFile::Encode(p, false);
    // The checksum is dropped, leaving the 604-byte body. Each case below gets a correct checksum
    // appended, so only the content checks can reject it.
    good.resize(good.size() - 4);
    std::vector<uint8_t> oldVersion = good;
    oldVersion[0] = 17;
    std::vector<uint8_t> badKind = good;
    badKind[600] = 9;
    std::vector<uint8_t> unterminated = good;
    // All 128 bytes of the name field become 'A', leaving no terminator inside the field.
    std::memset(unterminated.data() + 5, 'A', 128);
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    const Case kCases[] = {
        {"version 17", oldVersion, CProfileFile::Status::OldVersion},
        {"field kind 9", badKind, CProfileFile::Status::Corrupted},
        {"name without terminator", unterminated, CProfileFile::Status::Corrupted},
        {"a byte too many", trailing, CProfileFile::Status::Corrupted},
        {"nothing but a checksum", {}, CProfileFile::Status::Corrupted},
    };
    for (const Case& c : kCases) {
        CBinaryWriter out;
        // The writer's buffer is replaced by the body, then the checksum of that body is appended
        // after it.
        out.Bytes() = c.body;
        out.WriteUInt32(ProfileChecksum(c.body.data(), c.body.size()));
        EXPECT_EQ(CProfileFile::Decode(out.Bytes()).status, c.status) << c.what;
    }
}

TEST(ProfileFileTest, NamesThatCouldLeaveTheSaveFolderAreRefused)
{
    for (const char* name : {"Ann", "bob 2", "Zoe.x"})
        EXPECT_TRUE(CProfileFile::IsValidName(name)) << name;
    for (const std::string& name : {std::string(), std::string("../x"), std::string("a/b"), std::string("a\\b"),
                                   std::string(".."), std::string("a\nb"), std::string(128, 'n')})
        EXPECT_FALSE(CProfileFile::IsValidName(name)) << name;
}

// A record kind as a field would register it: the shared part and bytes of its own.
struct TestRecord : SFieldRecord {
    bool Save(CBinaryWriter& out) const override
    {
        // The shared part is written first, then the bytes of its own. Load reads extra only after
        // the shared part succeeds.
        SFieldRecord::Save(out);
        out.WriteInt32(extra);
        return true;
    }
    bool Load(CBinaryReader& in) override { return SFieldRecord::Load(in) && in.ReadInt32(extra); }
    int32_t extra = 0;
};

TEST(ProfileFileTest, AFieldInProgressTravelsWithTheProfile)
{
    // RegisterKind returns the reader it replaces, which is put back further down so later tests
    // see the registry as it was.
    auto previous = SFieldRecord::RegisterKind(3, [] { return std::make_shared<TestRecord>(); });
    SPlayerInfo p;
    p.name = "Ann";
    p.fieldKind = 3;
    auto record = std::make_shared<TestRecord>();
    record->timeUsed = 12.5f;
    record->tempSnapshot[67] = 2;
    record->levelNumber = 42;
    record->particularFileName = "data\\Level\\ho_temple.xml";
    record->extra = 77;
    p.fieldRecord = record;
    std::vector<uint8_t> bytes = CProfileFile::Encode(p, false);
    // The shared part of a record is 430 bytes, then its own 4.
    EXPECT_EQ(bytes.size(), 608u + 430u + 4u);

    CProfileFile::Decoded decoded = CProfileFile::Decode(bytes);
    ASSERT_EQ(decoded.status, CProfileFile::Status::Ok);
    auto loaded = std::dynamic_pointer_cast<TestRecord>(decoded.player->fieldRecord);
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->timeUsed, 12.5f);
    EXPECT_EQ(loaded->tempSnapshot[67], 2);
    EXPECT_EQ(loaded->levelNumber, 42);
    EXPECT_EQ(loaded->particularFileName, "data\\Level\\ho_temple.xml");
    EXPECT_EQ(loaded->extra, 77);
    // A profile with a record also encodes back to the same bytes.
    EXPECT_EQ(CProfileFile::Encode(*decoded.player, false), bytes);

    // Without a reader for its kind the record cannot be restored: the profile is not loaded.
    SFieldRecord::RegisterKind(3, nullptr);
    EXPECT_EQ(CProfileFile::Decode(bytes).status, CProfileFile::Status::Corrupted);
    SFieldRecord::RegisterKind(3, previous);

    // A kind without its record is saved as no field, so the file stays loadable.
    p.fieldRecord.reset();
    EXPECT_EQ(CProfileFile::Encode(p, false).size(), 608u);
}

}  // namespace
