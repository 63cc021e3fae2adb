/** @file ScriptParser.h The tokenizer of the resource script. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Token kinds, in the order of the keyword table (the table is tried in this order).
enum class ScriptToken : int {
    End,
    Number,
    String,
    // punctuation and booleans
    Equals, BasedOn, Separator, OpenBlock, CloseBlock,
    True, False,
    // resource keywords
    Include, Resource, Texture, Sound, Music, Stream, Target, Sprite, Animation, Font, Particle,
    Distortion, StringTable,
    // parameter keywords
    Filename, Resgroup, Mipmap, Amplify, Size, Zbuffer, TextureParam, Rect, Hotspot, Blendmode, Color,
    Zorder, Flip, Scale, Proportion, Rotation, Frames, Fps, Mode, Tracking, Spacing, SpriteParam, Mesh,
    // constants
    ColorMul, ColorAdd, AlphaBlend, AlphaAdd, ZWrite, NoZWrite, Forward, Reverse, PingPong, NoPingPong,
    Loop, NoLoop, Circle, RectConst, Alpha,
};

class ScriptParser {
public:
    static constexpr size_t kMaxTokenLength = 127;

    // The text is borrowed and must outlive the parser; it need not end with a zero byte.
    ScriptParser(std::string name, const char* text, size_t length);

    ScriptToken NextToken();
    // The next NextToken yields the current token again.
    void PutBack();

    ScriptToken Token() const { return token; }
    const std::string& TokenText() const { return tokenText; }
    int Line() const { return line; }
    const std::string& Name() const { return name; }

    bool IsResourceKeyword() const { return token >= ScriptToken::Include && token <= ScriptToken::StringTable; }
    bool IsParameterKeyword() const { return token >= ScriptToken::Filename && token <= ScriptToken::Mesh; }

    // Value readers over the current token's text.
    int TokenInt() const;
    float TokenFloat() const;
    bool TokenBool() const;
    uint32_t TokenColor() const;

private:
    bool AtEnd() const { return pos >= length; }
    char Peek() const { return pos < length ? text[pos] : '\0'; }
    void SkipBlanksAndComments();
    void Take(size_t from, size_t to);

    std::string name;
    const char* text;
    size_t length;
    size_t pos = 0;
    int line = 1;

    ScriptToken token = ScriptToken::End;
    std::string tokenText;
    size_t tokenStart = 0;
    int tokenLine = 1;
};
