/** @file XMLParser.h Base of every XML reader: drives expat and lets a reader hand a sub-tree to a nested one. */
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

struct XML_ParserStruct;

namespace TarnFramework {

class XMLParser {
public:
    XMLParser() = default;
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    virtual void StartElement(const char* name, const char** attributes);
    virtual void EndElement(const char* name);
    // Keeps the chunks that carry a value; see AppendText.
    virtual void CharacterData(const char* text, int length);
    virtual void ProcessingInstruction(const char* target, const char* data);
    virtual void Comment(const char* text);
    virtual void StartCdata();
    virtual void EndCdata();

    // True when the whole document was read without an error. The file is read
    // straight from disk; the name may be written the Windows way.
    bool Parse(const std::string& fileName);
    // The same over a document in memory; the name only appears in the logs.
    bool ParseMemory(const char* data, size_t size, const std::string& name);

    static constexpr size_t kTextBufferSize = 512;
    static constexpr size_t kBlockSize = 1024;

protected:
    // Gives the element that is starting, and everything inside it, to another
    // reader; it is destroyed when the element ends.
    void BeginNested(std::unique_ptr<XMLParser> reader, const char* name, const char** attributes);

    // The element's text so far: taken at the element's end it is what stands
    // between its last child (or start tag) and its end tag.
    std::string Text() const { return std::string(text.data(), textLength); }
    // Elements open in this reader's own sub-tree, counting the one being handled.
    int Depth() const { return depth; }
    XMLParser* Parent() const { return parent; }

    // Value of the attribute at a 0-based position, in the fonts' code page; the
    // data files only use positions, so a missing one ends the document as unreadable.
    static std::string Attribute(const char** attributes, int index);
    static bool HasAttributes(const char** attributes) { return attributes && attributes[0]; }
    // Strict conversions: the whole text must be the number, or the document fails.
    static int ToInt(const std::string& value);
    static float ToFloat(const std::string& value);

private:
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnInstruction(void* self, const char* target, const char* data);
    static void OnComment(void* self, const char* data);
    static void OnCdataStart(void* self);
    static void OnCdataEnd(void* self);

    void HandleStart(const char* name, const char** attributes);
    void HandleEnd(const char* name);
    void HandleText(const char* chunk, int length);
    XMLParser& Active();
    // Runs one event, parking an exception until expat has returned.
    template <typename Event>
    void Guard(Event&& event);

    bool Run(std::FILE* file, const char* data, size_t size, const std::string& name);
    void AppendText(const std::string& chunk);
    void ClearText() { textLength = 0; }
    void Reset();

    XML_ParserStruct* reader = nullptr;
    std::array<char, kTextBufferSize> text{};
    size_t textLength = 0;
    XMLParser* parent = nullptr;
    int depth = 0;
    std::unique_ptr<XMLParser> nested;
    std::exception_ptr pendingError;
};

}  // namespace TarnFramework
