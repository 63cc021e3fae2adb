/** @file XMLParser.cpp Reading a document in blocks through expat and routing its events to the active reader. */
#include "data/XMLParser.h"

#include "data/DataPath.h"
#include "data/Windows1252.h"

#include "Engine/CLog.h"
#include "hge.h"

#include <expat.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <strings.h>

namespace TarnFramework {

namespace {

// Data files written on Windows may declare their code page; expat only knows Latin-1 itself.
int UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    // Only these two spellings are accepted, in any letter case; for any other encoding expat does
    // not know, the handler fails and expat rejects the document.
    if (strcasecmp(name, "windows-1252") != 0 && strcasecmp(name, "cp1252") != 0)
        return XML_STATUS_ERROR;
    // Every byte maps to one code point. The -1 that ToUnicode gives for the five unassigned bytes
    // tells expat those bytes are invalid, so a file using them fails to parse.
    for (int i = 0; i < 256; ++i)
        info->map[i] = Windows1252::ToUnicode(static_cast<unsigned char>(i));
    // A single-byte map needs no conversion function, so expat gets no callback and no data to
    // release.
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

template <typename... Args>
void SystemLog(const char* format, Args... args)
{
    // A fresh HGE interface is taken and released on each call, so logging needs no interface held
    // elsewhere.
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log(format, args...);
    hge->Release();
}

// Only space, tab, CR and LF count as blank; any other character makes the chunk kept.
bool IsBlank(const char* chunk, int length)
{
    for (int i = 0; i < length; ++i) {
        char c = chunk[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

}  // namespace

XMLParser::~XMLParser() = default;

// The default handlers ignore their events, so a reader overrides only the ones it uses.
void XMLParser::StartElement(const char*, const char**) {}
void XMLParser::EndElement(const char*) {}
void XMLParser::ProcessingInstruction(const char*, const char*) {}
void XMLParser::Comment(const char*) {}
void XMLParser::StartCdata() {}
void XMLParser::EndCdata() {}

void XMLParser::CharacterData(const char* chunk, int length)
{
    // Indentation and line breaks between tags arrive as chunks of their own;
    // a value is written on the line of its tags.
    if (length <= 0 || chunk[0] == '\t' || IsBlank(chunk, length))
        return;
    AppendText(Windows1252::FromUtf8(chunk, length));
}

void XMLParser::AppendText(const std::string& chunk)
{
    // One byte is kept for the terminator, and extra text is dropped without an error: with 500
    // bytes held, a 20-byte chunk adds only 11, leaving 511.
    size_t room = kTextBufferSize - 1 - textLength;
    size_t count = chunk.size() < room ? chunk.size() : room;
    std::memcpy(text.data() + textLength, chunk.data(), count);
    textLength += count;
    text[textLength] = '\0';
}

std::string XMLParser::Attribute(const char** attributes, int index)
{
    // Attributes arrive as name/value pairs ended by a null name. Every pair up to the index is
    // checked, so a short list is never read past: index 1 needs both attributes[0] and
    // attributes[2] set.
    for (int i = 0; i <= index; ++i) {
        if (!attributes || !attributes[2 * i])
            throw std::runtime_error("missing attribute " + std::to_string(index + 1));
    }
    const char* value = attributes[2 * index + 1];
    return Windows1252::FromUtf8(value, static_cast<int>(std::strlen(value)));
}

int XMLParser::ToInt(const std::string& value)
{
    int result = 0;
    const char* end = value.data() + value.size();
    // from_chars takes no leading '+' or whitespace, so "+5" and " 5" are rejected. The end check
    // rejects "5 ", and the error code rejects a value beyond int.
    auto [stop, error] = std::from_chars(value.data(), end, result);
    if (value.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("not a whole number: " + value);
    return result;
}

float XMLParser::ToFloat(const std::string& value)
{
    float result = 0;
    const char* end = value.data() + value.size();
    // The same rules apply as in ToInt. "inf" and "nan" parse, but the finiteness check rejects
    // them.
    auto [stop, error] = std::from_chars(value.data(), end, result);
    if (value.empty() || error != std::errc() || stop != end || !std::isfinite(result))
        throw std::invalid_argument("not a number: " + value);
    return result;
}

void XMLParser::BeginNested(std::unique_ptr<XMLParser> reader, const char* name, const char** attributes)
{
    // Replaces any reader nested here. The new reader's HandleStart counts this same element as
    // its depth 1 and calls its StartElement, while this reader has already counted the element.
    nested = std::move(reader);
    nested->parent = this;
    nested->HandleStart(name, attributes);
}

XMLParser& XMLParser::Active()
{
    XMLParser* active = this;
    // Follows the chain to the innermost nested reader, which owns the current element.
    while (active->nested)
        active = active->nested.get();
    return *active;
}

void XMLParser::HandleStart(const char* name, const char** attributes)
{
    // An element inside a handed-over sub-tree is counted and handled only by the innermost
    // reader.
    if (nested) {
        nested->HandleStart(name, attributes);
        return;
    }
    ++depth;
    ClearText();
    StartElement(name, attributes);
}

void XMLParser::HandleEnd(const char* name)
{
    if (nested) {
        nested->HandleEnd(name);
        // The nested reader returns to depth 0 at the end tag of the element it was given, so it
        // is destroyed there. This reader's EndElement is never called for that element; only its
        // text and depth are wound back.
        if (nested->depth == 0) {
            nested.reset();
            ClearText();
            --depth;
        }
        return;
    }
    EndElement(name);
    ClearText();
    --depth;
}

void XMLParser::HandleText(const char* chunk, int length) { Active().CharacterData(chunk, length); }

template <typename Event>
void XMLParser::Guard(Event&& event)
{
    // After the first error every later event is dropped, so only the first exception is kept.
    if (pendingError)
        return;
    // Exceptions must not cross expat's C frames, so each one is stored here and handled in Run
    // after XML_Parse has returned.
    try {
        event();
    } catch (...) {
        pendingError = std::current_exception();
        // Stopping without resume makes the running XML_Parse return XML_STATUS_ERROR.
        XML_StopParser(reader, XML_FALSE);
    }
}

void XMLParser::OnStart(void* self, const char* name, const char** attributes)
{
    // self is the reader that Run registered with XML_SetUserData, which is the outermost one.
    auto* parser = static_cast<XMLParser*>(self);
    parser->Guard([&] { parser->HandleStart(name, attributes); });
}

void XMLParser::OnEnd(void* self, const char* name)
{
    auto* parser = static_cast<XMLParser*>(self);
    parser->Guard([&] { parser->HandleEnd(name); });
}

void XMLParser::OnText(void* self, const char* chunk, int length)
{
    auto* parser = static_cast<XMLParser*>(self);
    parser->Guard([&] { parser->HandleText(chunk, length); });
}

void XMLParser::OnInstruction(void* self, const char* target, const char* data)
{
    auto* parser = static_cast<XMLParser*>(self);
    // Events that open no element go straight to the active reader and leave depths and text
    // untouched.
    parser->Guard([&] { parser->Active().ProcessingInstruction(target, data); });
}

void XMLParser::OnComment(void* self, const char* data)
{
    auto* parser = static_cast<XMLParser*>(self);
    parser->Guard([&] { parser->Active().Comment(data); });
}

void XMLParser::OnCdataStart(void* self)
{
    auto* parser = static_cast<XMLParser*>(self);
    parser->Guard([&] { parser->Active().StartCdata(); });
}

void XMLParser::OnCdataEnd(void* self)
{
    auto* parser = static_cast<XMLParser*>(self);
    parser->Guard([&] { parser->Active().EndCdata(); });
}

void XMLParser::Reset()
{
    // Destroys any nested readers, along with whatever they had half built.
    nested.reset();
    depth = 0;
    ClearText();
    pendingError = nullptr;
}

bool XMLParser::Parse(const std::string& fileName)
{
    std::string path = DataPath::Resolve(fileName);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        // Both logs show the name as the caller wrote it, not the resolved path.
        SystemLog("ERROR: Can't open XML file (%s)", fileName.c_str());
        Brannok::GetLog().Error("Can't open XML file (" + fileName + ")");
        return false;
    }
    bool ok = Run(file, nullptr, 0, fileName);
    std::fclose(file);
    return ok;
}

bool XMLParser::ParseMemory(const char* data, size_t size, const std::string& name)
{
    return Run(nullptr, data, size, name);
}

bool XMLParser::Run(std::FILE* file, const char* data, size_t size, const std::string& name)
{
    // A new run starts with no leftover nesting, depth, text or error.
    Reset();
    // With no encoding given, expat follows the document's own declaration and asks
    // UnknownEncoding about names it does not know.
    reader = XML_ParserCreate(nullptr);
    if (!reader)
        return false;
    XML_SetUserData(reader, this);
    XML_SetElementHandler(reader, &XMLParser::OnStart, &XMLParser::OnEnd);
    XML_SetCharacterDataHandler(reader, &XMLParser::OnText);
    XML_SetProcessingInstructionHandler(reader, &XMLParser::OnInstruction);
    XML_SetCommentHandler(reader, &XMLParser::OnComment);
    XML_SetCdataSectionHandler(reader, &XMLParser::OnCdataStart, &XMLParser::OnCdataEnd);
    XML_SetUnknownEncodingHandler(reader, UnknownEncoding, nullptr);

    bool failed = false;
    size_t offset = 0;
    char block[kBlockSize];
    for (;;) {
        size_t count;
        if (file) {
            count = std::fread(block, 1, kBlockSize, file);
        } else {
            // The memory source is copied block by block so both sources share one loop. A
            // 1500-byte buffer gives 1024 bytes, then a last block of 476; a 2048-byte buffer ends
            // with an empty third call.
            count = size - offset < kBlockSize ? size - offset : kBlockSize;
            if (count)
                std::memcpy(block, data + offset, count);
            offset += count;
        }
        // A short block ends the document; a file of whole blocks ends with an
        // empty final call, so a cut-off document is never taken as complete.
        bool last = count < kBlockSize;
        if (XML_Parse(reader, block, static_cast<int>(count), last) == XML_STATUS_ERROR) {
            failed = true;
            break;
        }
        if (last)
            break;
    }

    bool ok = true;
    // A stored exception takes priority over the expat error, because stopping the parser also
    // makes XML_Parse fail.
    if (pendingError) {
        std::string detail;
        try {
            // Rethrown only to read its message; an exception not derived from std::exception
            // leaves the detail empty.
            std::rethrow_exception(pendingError);
        } catch (const std::exception& error) {
            detail = error.what();
        } catch (...) {
        }
        SystemLog("ERROR: Unknown XML error (%s)", name.c_str());
        Brannok::GetLog().Error("ERROR: Unknown XML error " + name + (detail.empty() ? "" : ": " + detail));
        ok = false;
    } else if (failed) {
        const char* message = XML_ErrorString(XML_GetErrorCode(reader));
        // The line where expat stopped, read before the parser is freed.
        unsigned long line = static_cast<unsigned long>(XML_GetCurrentLineNumber(reader));
        SystemLog("ERROR: XML Error (%s): %s at line %lu\n", name.c_str(), message ? message : "", line);
        Brannok::GetLog().Error("XML Error (" + name + "):" + (message ? message : "") + " at line " +
                                std::to_string(line));
        ok = false;
    }
    XML_ParserFree(reader);
    // Cleared so that no later call uses the freed parser.
    reader = nullptr;
    // Clears the nested readers and the stored error again, so nothing from this run outlives it.
    Reset();
    return ok;
}

}  // namespace TarnFramework
