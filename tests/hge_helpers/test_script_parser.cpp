/** @file test_script_parser.cpp The resource script's lexical rules, including the tricky words. */
#include "ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Tok = std::pair<ScriptToken, std::string>;

std::vector<Tok> Lex(const std::string& text)
{
    ScriptParser p("t.res", text.data(), text.size());
    std::vector<Tok> out;
    while (p.NextToken() != ScriptToken::End) out.emplace_back(p.Token(), p.TokenText());
    return out;
}

struct LexCase {
    const char* text;
    std::vector<Tok> tokens;
};

class LexTable : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexTable, SplitsAsTheRulesSay)
{
    EXPECT_EQ(Lex(GetParam().text), GetParam().tokens) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Words, LexTable,
    ::testing::Values(
        // a keyword prefix splits an unquoted word; quoting keeps it whole
        LexCase{"texture = sprite_bg", {{ScriptToken::TextureParam, "texture"}, {ScriptToken::Equals, "="},
                                        {ScriptToken::SpriteParam, "sprite"}, {ScriptToken::String, "_bg"}}},
        LexCase{"\"sprite_bg\"", {{ScriptToken::String, "sprite_bg"}}},
        // keywords are case-sensitive
        LexCase{"Texture texture", {{ScriptToken::Texture, "Texture"}, {ScriptToken::TextureParam, "texture"}}},
        // colours that begin with a digit stay one token, as a plain string
        LexCase{"1A2B3C4D 80FF0000 FF00FF00",
                {{ScriptToken::String, "1A2B3C4D"}, {ScriptToken::String, "80FF0000"},
                 {ScriptToken::String, "FF00FF00"}}},
        LexCase{"-12.5,.5 7", {{ScriptToken::Number, "-12.5"}, {ScriptToken::Separator, ","},
                               {ScriptToken::Number, ".5"}, {ScriptToken::Number, "7"}}},
        // plain strings stop at the punctuation of the grammar
        LexCase{"a:b{c}d=e,f", {{ScriptToken::String, "a"}, {ScriptToken::BasedOn, ":"},
                                {ScriptToken::String, "b"}, {ScriptToken::OpenBlock, "{"},
                                {ScriptToken::String, "c"}, {ScriptToken::CloseBlock, "}"},
                                {ScriptToken::String, "d"}, {ScriptToken::Equals, "="},
                                {ScriptToken::String, "e"}, {ScriptToken::Separator, ","},
                                {ScriptToken::String, "f"}}},
        // the longest of ALPHABLEND / ALPHAADD / ALPHA is found by table order
        LexCase{"ALPHAADD ALPHA", {{ScriptToken::AlphaAdd, "ALPHAADD"}, {ScriptToken::Alpha, "ALPHA"}}},
        // comments run to the line end; a quote left open ends at the line end
        LexCase{"a ; b c\n\"open\nnext", {{ScriptToken::String, "a"}, {ScriptToken::String, "open"},
                                         {ScriptToken::String, "next"}}},
        // an empty quoted string is a token, not the end
        LexCase{"\"\" x", {{ScriptToken::String, ""}, {ScriptToken::String, "x"}}},
        // unclosed quote or comment at the very end stops at the end of the text
        LexCase{"x \"abc", {{ScriptToken::String, "x"}, {ScriptToken::String, "abc"}}},
        LexCase{"x ;abc", {{ScriptToken::String, "x"}}}));

TEST(ScriptParser, LongTokenIsCutButConsumedWhole)
{
    const std::string text = std::string(200, 'q') + " next";
    ScriptParser p("t.res", text.data(), text.size());
    p.NextToken();
    EXPECT_EQ(p.TokenText(), std::string(127, 'q'));
    p.PutBack();
    p.NextToken();
    EXPECT_EQ(p.TokenText(), std::string(127, 'q')) << "put back must land on the token's start";
    p.NextToken();
    EXPECT_EQ(p.TokenText(), "next");
}

TEST(ScriptParser, PutBackRepeatsQuotedTokenAndItsLine)
{
    const std::string text = "a\n\n  \"Sprite x\" b";
    ScriptParser p("t.res", text.data(), text.size());
    p.NextToken();
    EXPECT_EQ(p.Line(), 1);
    p.NextToken();
    EXPECT_EQ(p.Line(), 3);
    p.PutBack();
    EXPECT_EQ(p.NextToken(), ScriptToken::String);
    EXPECT_EQ(p.TokenText(), "Sprite x");
    EXPECT_EQ(p.Line(), 3);
    p.NextToken();
    EXPECT_EQ(p.TokenText(), "b");
}

TEST(ScriptParser, ValueReaders)
{
    struct Case {
        const char* text;
        uint32_t color;
        bool boolean;
        int integer;
    };
    const Case cases[] = {
        {"FF80C0FF", 0xFF80C0FF, false, 0},
        {"80ff0000", 0x80FF0000, false, 80},
        {"True", 0xFFFE, true, 0},  // letters past F count as 15
        {"t", 0xF, true, 0},
        {"false", 0xFAFFE, false, 0},
        {"12", 0x12, false, 12},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        ScriptParser p("t.res", text.data(), text.size());
        p.NextToken();
        EXPECT_EQ(p.TokenColor(), c.color) << text;
        EXPECT_EQ(p.TokenBool(), c.boolean) << text;
        EXPECT_EQ(p.TokenInt(), c.integer) << text;
    }
    const std::string empty = "\"\"";
    ScriptParser p("t.res", empty.data(), empty.size());
    p.NextToken();
    EXPECT_EQ(p.TokenColor(), 0u);
}

} // namespace
