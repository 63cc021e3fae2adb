/** @file test_text_table.cpp String tables: entry syntax, duplicates, joins, escapes, damage, and the current table. */
#include "ResTestSupport.h"
#include "StringManager.h"

#include <string>

namespace {

using restest::LayerTest;

// The header line comes first. The newline argument lets a test write the file with CRLF line
// ends.
std::string Table(const std::string& body, const char* newline = "\n")
{
    return std::string("[HGESTRINGTABLE]") + newline + body;
}

// "t.txt" is the table's name, the one that appears in its log messages.
hgeTextTable FromText(const std::string& text) { return hgeTextTable(text.data(), text.size(), "t.txt"); }

class TextTableTest : public LayerTest {};

TEST_F(TextTableTest, EntriesAsTheFileWritesThem)
{
    const hgeTextTable t = FromText(Table(
        "; a comment line\n"
        "LEVEL = \"Level %d\"\n"
        "TWO=\"first line   \n      second line\"\n"
        "ESC = \"a\\nb \\\"q\\\" back\\\\slash \\x\"\n"
        "LEVEL=\"Level again\"\n"
        "EMPTY = \"\"\n"));
    EXPECT_STREQ(t.Lookup("LEVEL"), "Level again") << "a later duplicate wins";
    EXPECT_STREQ(t.Lookup("TWO"), "first line second line");
    EXPECT_STREQ(t.Lookup("ESC"), "a\nb \"q\" back\\slash x");
    EXPECT_STREQ(t.Lookup("EMPTY"), "");
    EXPECT_EQ(t.Lookup("level"), nullptr) << "keys are case-sensitive";
    EXPECT_EQ(t.Lookup("MISSING"), nullptr);
    EXPECT_TRUE(t.IsLoaded());
}

TEST_F(TextTableTest, CrLfAfterTheHeaderLoads)
{
    const hgeTextTable t = FromText(Table("A = \"x\"\r\nB = \"y\"\r\n", "\r\n"));
    EXPECT_STREQ(t.Lookup("A"), "x");
    EXPECT_STREQ(t.Lookup("B"), "y");
}

// C always comes after the damage or is absent, so it must never be found. Reading does not resume
// past the damage. Per the table, an unquoted value, a missing '=', a broken or lowercase header
// and empty text log the format message. A lone key, an open quote, a trailing backslash or a bare
// header stop without it.
TEST_F(TextTableTest, DamageStopsReadingAndKeepsWhatCameBefore)
{
    struct Case {
        std::string text;
        const char* keyA;  // what A reads as, null for none
        bool message;
    } table[] = {
        {Table("A = \"x\"\nB = unquoted\nC = \"z\""), "x", true},
        {Table("A = \"x\"\nB \"no equals\""), "x", true},
        {Table("A = \"x\"\nB"), "x", false},
        {Table("A = \"unterminated"), "unterminated", false},
        {Table("A = \"ends in backslash\\"), "ends in backslash", false},
        {"[HGESTRINGTABLE] \nA = \"x\"", "x", false},
        {"[HGESTRINGTABLE", nullptr, true},
        {"", nullptr, true},
        {"[HGESTRINGTABLE]", nullptr, false},
        {"[HGESTRINGTABLE]\n", nullptr, false},
        {"[hgestringtable]\nA = \"x\"", nullptr, true},
    };
    for (const Case& c : table) {
        // Draining the log first means the search after parsing sees only this row's messages.
        NewLog();
        const hgeTextTable t(c.text.data(), c.text.size(), "bad.txt");
        if (c.keyA)
            EXPECT_STREQ(t.Lookup("A"), c.keyA) << c.text;
        else
            EXPECT_EQ(t.Lookup("A"), nullptr) << c.text;
        EXPECT_EQ(t.Lookup("C"), nullptr) << c.text;
        const bool logged = NewLog().find("String table bad.txt has incorrect format.") != std::string::npos;
        EXPECT_EQ(logged, c.message) << c.text;
    }
}

// Keys are cut to 63 characters and texts to 8191. The full 100-character key is therefore not
// found, but its 63-character prefix is.
TEST_F(TextTableTest, OverlongKeysAndTextsAreCut)
{
    const std::string key(100, 'K');
    const std::string text(9000, 'x');
    const hgeTextTable t = FromText(Table(key + " = \"" + text + "\"\nNEXT = \"ok\""));
    EXPECT_EQ(t.Lookup(key.c_str()), nullptr);
    ASSERT_NE(t.Lookup(key.substr(0, 63).c_str()), nullptr);
    EXPECT_EQ(std::string(t.Lookup(key.substr(0, 63).c_str())).size(), 8191u);
    EXPECT_STREQ(t.Lookup("NEXT"), "ok") << "reading goes on after a cut text";
}

// The backslash paths find files written with '/'. Each Load replaces the whole table, which is
// why ONLY_EN vanishes. A failed Load leaves no table at all and logs "Can't load resource".
TEST_F(TextTableTest, StringManagerReplacesTheCurrentTable)
{
    Write("data/Text/English.txt", Table("LEVEL = \"Level\"\nONLY_EN = \"en\""));
    Write("data/Text/Strings.txt", Table("LEVEL = \"Niveau\""));
    StringManager sm;
    EXPECT_EQ(sm.Lookup("LEVEL"), nullptr) << "no table yet";
    EXPECT_TRUE(sm.Load("data\\Text\\English.txt"));
    EXPECT_STREQ(sm.Lookup("LEVEL"), "Level");
    sm.Load("data\\Text\\Strings.txt");
    EXPECT_STREQ(sm.Lookup("LEVEL"), "Niveau");
    EXPECT_EQ(sm.Lookup("ONLY_EN"), nullptr);
    EXPECT_FALSE(sm.Load("data\\Text\\Missing.txt"));
    EXPECT_EQ(sm.Lookup("LEVEL"), nullptr);
    EXPECT_NE(Log().find("Can't load resource"), std::string::npos);
}

} // namespace
