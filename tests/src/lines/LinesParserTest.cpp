/** @file LinesParserTest.cpp Lines level files read into a board, and damaged ones refused with a clear reason. */
#include "lines/CLinesParser.h"

#include "Engine/CLog.h"

#include <gtest/gtest.h>

#include <optional>

using namespace TarnFramework;

namespace {

// Reads back the newest log row. It copies the recent rows into a 16384-byte buffer, cuts the
// buffer to the length that CopyRecentRows returns, drops trailing newlines and keeps only the
// text after the last remaining newline.
std::string LastLogRow()
{
    std::string rows(16384, '\0');
    rows.resize(Brannok::CLog::CopyRecentRows(rows.data(), rows.size()));
    while (!rows.empty() && rows.back() == '\n')
        rows.pop_back();
    // If there is no newline, the log holds a single row, so the whole text is returned.
    const size_t start = rows.rfind('\n');
    return start == std::string::npos ? rows : rows.substr(start + 1);
}

// A 4 x 3 board: the crab top left, a chest bottom right, a row of items and a stone under one.
std::string Field(const std::string& active = "s0120-0030c0", const std::string& stones = "------a-----",
                  const std::string& attributes = "x=\"200\" y=\"150\" c=\"4\" r=\"3\"")
{
    // The default grids each have 12 characters, which is 4 columns × 3 rows from c="4" r="3".
    // Cases that pass shorter strings or other attributes break exactly one of these rules.
    return "<field " + attributes + "><active>" + active + "</active><stone>" + stones + "</stone></field>";
}

// The default stone grid uses 'a', so a valid level needs this definition before the field. The
// case that leaves it out expects "has no stone definition".
const std::string kStoneA = "<stone><char>a</char><texture>Stone01</texture></stone>";

TEST(LinesParserTest, ABoardIsReadWithItsGridsStonesGoalAndHelp)
{
    std::optional<SLinesLevel> built;
    CLinesParser parser([&](SLinesLevel& level) { built = level; });
    const std::string xml = "<lines>" + kStoneA + Field() +
                            "<help><a>lines_crab</a><b>lines_move</b></help><time>90</time><aimcont>jewel_12</aimcont>"
                            "</lines>";
    // The name passed here is the prefix of error messages, as the 'x' case below shows with
    // "lines_test.xml: ...".
    ASSERT_TRUE(parser.ParseMemory(xml.data(), xml.size(), "lines_test.xml"));
    ASSERT_TRUE(built);
    EXPECT_FLOAT_EQ(built->board.x, 200);
    EXPECT_EQ(built->board.columns, 4);
    EXPECT_EQ(built->board.rows, 3);
    EXPECT_EQ(built->board.active, "s0120-0030c0");
    EXPECT_EQ(built->stones, "------a-----");
    ASSERT_EQ(built->board.stones.size(), 1u);
    EXPECT_EQ(built->board.help, (std::vector<std::string>{"lines_crab", "lines_move"}));
    EXPECT_FLOAT_EQ(built->board.timeLimit, 90);
    // goalContent comes from the aimcont text "jewel_12", and the test expects the number 12 from
    // it.
    EXPECT_EQ(built->goalContent, 12);
}

TEST(LinesParserTest, DamagedLevelsAreRefusedWithAClearReason)
{
    // inside is wrapped in <lines>…</lines>. reason only has to appear somewhere in the newest log
    // row, so a short fragment is enough.
    struct Case {
        std::string inside;
        const char* reason;
    } cases[] = {
        {"<time>60</time>", "lines level without a field"},
        {kStoneA + Field() + Field(), "two fields"},
        {Field("s0120-0030c"), "grid \"active\" has 11 of 12 characters"},
        {kStoneA + Field("s0120-0030c0", "-----"), "grid \"stone\" has 5 of 12"},
        {Field("00120-0030c0", "------------"), "0 crabs and 1 goals"},
        {Field("s0120-0030cb", "------------"), "1 crabs and 2 goals"},
        {Field("s0120-0x30c0", "------------"), "lines_test.xml: lines grid \"active\" holds the unknown character 'x'"},
        {Field("s0160-0030c0", "------------"), "unknown character '6'"},
        {Field(), "stone character 'a' has no stone definition"},
        {kStoneA + Field("s0120-0030c0", "-----a------"), "stone 'a' where there is no cell"},
        {Field("s0120-0030c0", "------------", "x=\"1\" y=\"2\" c=\"0\" r=\"3\""), "columns out of range"},
        {Field("s0120-0030c0", "------------", "x=\"1\" y=\"2\" c=\"4\""), "missing attribute 4"},
        {kStoneA + Field() + "<aimcont>kraken</aimcont>", "unknown content \"kraken\""},
        {kStoneA + Field() + "<time>-1</time>", "negative time"},
        {kStoneA + Field() + "<time>soon</time>", "not a number: soon"},
    };
    // Each case gets its own parser and result, so a level built by one case cannot satisfy the
    // next.
    for (const Case& c : cases) {
        std::optional<SLinesLevel> built;
        CLinesParser parser([&](SLinesLevel& level) { built = level; });
        const std::string xml = "<lines>" + c.inside + "</lines>";
        // The error count is taken before parsing, because each damaged level must add exactly one
        // error row. Extra rows would also push the expected reason out of LastLogRow.
        const int errors = Brannok::GetLog().GetErrorCount();
        // A refusal passes either way: ParseMemory returns false, or the callback never delivers a
        // level. For example, Field("s0120-0030c") has 11 of the 12 characters that 4 × 3 needs.
        EXPECT_FALSE(parser.ParseMemory(xml.data(), xml.size(), "lines_test.xml") && built) << c.inside;
        EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors + 1) << c.inside << ": one error row";
        EXPECT_NE(LastLogRow().find(c.reason), std::string::npos) << c.inside << " gave: " << LastLogRow();
    }
}

}  // namespace
