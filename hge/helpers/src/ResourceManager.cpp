/** @file ResourceManager.cpp Parsing the resource script into typed lists, and handing out objects by name. */
#include "ResourceManager.h"

#include "hgeFont.h"
#include "hgeTextTable.h"

#include <cctype>
#include <map>
#include <vector>

namespace {

// Each nested Include copies its script; a chain this deep is a broken or hostile script.
constexpr int kMaxIncludeDepth = 32;

// Only resource keywords reach here, so any keyword not listed maps to StringTable.
ResType TypeOfKeyword(ScriptToken t)
{
    switch (t) {
    case ScriptToken::Resource: return ResType::Resource;
    case ScriptToken::Texture: return ResType::Texture;
    case ScriptToken::Sound: return ResType::Effect;
    case ScriptToken::Music: return ResType::Music;
    case ScriptToken::Stream: return ResType::Stream;
    case ScriptToken::Target: return ResType::Target;
    case ScriptToken::Sprite: return ResType::Sprite;
    case ScriptToken::Animation: return ResType::Animation;
    case ScriptToken::Font: return ResType::Font;
    case ScriptToken::Particle: return ResType::Particle;
    case ScriptToken::Distortion: return ResType::Distortion;
    default: return ResType::StringTable;
    }
}

// Group 0 selects every descriptor, whatever its own group.
bool InGroup(const ResDesc& d, int group) { return group == 0 || d.group == group; }

// The picture a font description names on its "Bitmap" line, in the description's folder; empty
// when the description cannot be read or names none.
std::string FontPicture(HGE* hge, const std::string& description)
{
    // E.g. "fonts/big.fnt" whose text has a line "Bitmap = big.png" gives "fonts/big.png"; a
    // description with no folder gives the bare name.
    DWORD size = 0;
    void* data = hge->Resource_Load(description.c_str(), &size);
    if (!data) return {};
    const std::string text(static_cast<const char*>(data), size);
    hge->Resource_Free(data);
    for (size_t pos = 0; pos < text.size();) {
        // Lines end at CR or LF; a CRLF pair yields an empty line between them, which BitmapOf
        // treats as naming nothing.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string picture = hgeFont::BitmapOf(text.substr(pos, end - pos));
        if (!picture.empty()) {
            const size_t slash = description.find_last_of("\\/");
            return (slash == std::string::npos ? std::string() : description.substr(0, slash + 1)) + picture;
        }
        // Steps past the line break; after the last line pos passes the end and the loop stops.
        pos = end + 1;
    }
    return {};
}

// A game path as the file it names: either slash, any letter case, "." and ".." worked out,
// trailing blanks of a component dropped, as the platform's resolver reads it.
std::string SameFileKey(const std::string& path)
{
    // E.g. "Data\\Gfx/../Img.PNG " becomes "/data/img.png": "gfx" is removed by "..", letters are
    // lowered and the trailing blank is dropped.
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (part == "..") {
            // A ".." with nothing left to remove is kept, so "../a" gives "/../a" rather than
            // "/a".
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : path) {
        if (c == '/' || c == '\\') flush();
        else part += char(std::tolower(static_cast<unsigned char>(c)));
    }
    flush();
    std::string key;
    for (const std::string& p : parts) key += "/" + p;
    return key;
}

} // namespace

ResourceManager::ResourceManager(const char* scriptName) : hge(hgeCreate(HGE_VERSION))
{
    // A null or empty name leaves the manager with no descriptors.
    if (scriptName && *scriptName) ChangeScript(scriptName);
}

ResourceManager::~ResourceManager()
{
    RemoveAll();
    hge->Release();
}

void ResourceManager::RemoveAll()
{
    // Objects go first (sprites let go of their textures), then the descriptors, users before
    // what they use.
    Purge(0);
    for (auto list = lists.rbegin(); list != lists.rend(); ++list) list->clear();
    // The memory of unreadable files is cleared too, so a new script tries those files again.
    for (auto& names : byName) names.clear();
    for (auto& files : unreadableFiles) files.clear();
    groupHolders.clear();
    reportedOnDemand.clear();
}

void ResourceManager::ChangeScript(const char* scriptName)
{
    RemoveAll();
    if (!scriptName || !*scriptName) return;
    ParseScript(scriptName, nullptr, 0);
    // Script descriptors only guard against repeats and include cycles during parsing; afterwards
    // they are dropped.
    byName[size_t(ResType::Script)].clear();
    lists[size_t(ResType::Script)].clear();
}

void ResourceManager::ScriptError(const ScriptParser& p, const char* before, const char* after)
{
    // At the end of the script the token text is shown as "<EOF>".
    const bool atEnd = p.Token() == ScriptToken::End;
    hge->System_Log("%s, line %d: %s'%s'%s", p.Name().c_str(), p.Line(), before,
                    atEnd ? "<EOF>" : p.TokenText().c_str(), after);
}

ResDesc* ResourceManager::Find(ResType type, const std::string& name) const
{
    const auto& names = byName[size_t(type)];
    // A name longer than kMaxNameLength is looked up by its first kMaxNameLength characters.
    const auto found = names.find(name.size() > ResDesc::kMaxNameLength ? name.substr(0, ResDesc::kMaxNameLength) : name);
    return found == names.end() ? nullptr : found->second;
}

void ResourceManager::Add(std::unique_ptr<ResDesc> desc)
{
    // The latest declaration of a name is the one found, as the list puts it first.
    byName[size_t(desc->Type())][desc->Name()] = desc.get();
    lists[size_t(desc->Type())].push_front(std::move(desc));
}

void ResourceManager::ParseScript(const std::string& scriptName, ScriptParser* includer, int depth)
{
    // A script already parsed, whether repeated or included in a cycle, is parsed only once.
    if (Find(ResType::Script, scriptName)) {
        if (includer) ScriptError(*includer, "Script ", " already has been parsed.");
        return;
    }
    // The top script has depth 0; an include chain deeper than 32 stops with a message at the
    // Include line.
    if (depth > kMaxIncludeDepth) {
        if (includer) ScriptError(*includer, "Script ", " is included too deeply.");
        return;
    }
    DWORD size = 0;
    void* data = hge->Resource_Load(scriptName.c_str(), &size);
    if (!data) {
        if (includer)
            ScriptError(*includer, "Script ", " not found.");
        else
            hge->System_Log("Script '%s' not found.", scriptName.c_str());
        return;
    }
    // The loaded bytes are copied and freed at once; the parser works on the copy.
    const std::string text(static_cast<const char*>(data), size);
    hge->Resource_Free(data);

    // The script is recorded before its body is read, so an Include of itself is caught as a
    // repeat.
    auto script = MakeResDesc(ResType::Script);
    script->SetName(scriptName);
    Add(std::move(script));

    ScriptParser p(scriptName, text.data(), text.size());
    p.NextToken();
    while (p.Token() != ScriptToken::End) {
        if (p.Token() == ScriptToken::Include) {
            p.NextToken();
            // The includer's parser is passed on so errors about the include point at this Include
            // line.
            ParseScript(p.TokenText(), &p, depth + 1);
        } else if (p.IsResourceKeyword()) {
            ParseResource(p);
        } else {
            ScriptError(p, "Unrecognized resource specificator ", ".");
            Skip(p, false);
        }
        // Each branch leaves the last token of its statement current or puts the next keyword
        // back, so this step moves to the next statement.
        p.NextToken();
    }
}

void ResourceManager::ParseResource(ScriptParser& p)
{
    const ResType type = TypeOfKeyword(p.Token());
    p.NextToken();
    const std::string resName = p.TokenText();
    // The first declaration of a name and type is kept; a later one is logged and skipped
    // entirely.
    if (Find(type, resName)) {
        ScriptError(p, "Resource ", " of the same type already has been defined.");
        Skip(p, false);
        return;
    }
    p.NextToken();
    const ResDesc* base = nullptr;
    if (p.Token() == ScriptToken::BasedOn) {
        p.NextToken();
        base = Find(type, p.TokenText());
        // A missing base is only reported: with base null, the descriptor starts fresh from its
        // type's defaults.
        if (!base) ScriptError(p, "Base resource ", " is not defined.");
        p.NextToken();
    }
    if (p.Token() == ScriptToken::OpenBlock) {
        ParseParameters(p, type, resName, base);
    } else {
        ScriptError(p, "Illegal resource syntax, ", " found; '{' expected.");
        Skip(p, true);
    }
}

void ResourceManager::ParseParameters(ScriptParser& p, ResType type, const std::string& resName,
                                      const ResDesc* base)
{
    // A based-on descriptor begins as a copy of its base's fields, and its own parameters then
    // override them.
    std::unique_ptr<ResDesc> desc = base ? base->Clone() : MakeResDesc(type);
    desc->SetName(resName);
    for (;;) {
        p.NextToken();
        if (p.Token() == ScriptToken::CloseBlock) break;
        if (p.Token() == ScriptToken::End || p.IsResourceKeyword()) {
            // The keyword is put back so the next declaration is still parsed; the descriptor read
            // so far is still added.
            p.PutBack();
            ScriptError(p, "'}' missed, ", " encountered.");
            break;
        }
        // ReadParameter runs only for parameter keywords; otherwise the token is reported as
        // unsupported.
        if (p.IsParameterKeyword() && desc->ReadParameter(p, *this)) continue;
        ScriptError(p, "Unsupported resource parameter ", ".");
        // Tokens are dropped up to the next one that could start a parameter or end the block,
        // which is put back for the loop.
        do {
            p.NextToken();
        } while (!(p.IsParameterKeyword() || p.IsResourceKeyword() || p.Token() == ScriptToken::CloseBlock ||
                   p.Token() == ScriptToken::End));
        p.PutBack();
    }
    Add(std::move(desc));
}

void ResourceManager::Skip(ScriptParser& p, bool fromCurrent)
{
    // A statement that stopped on a keyword must not swallow that keyword's own declaration.
    if (!(fromCurrent && (p.IsResourceKeyword() || p.Token() == ScriptToken::End))) {
        do {
            p.NextToken();
        } while (!(p.IsResourceKeyword() || p.Token() == ScriptToken::End));
    }
    // The keyword or end found is put back so the caller's next NextToken reads it.
    p.PutBack();
}

bool ResourceManager::Precache(int group)
{
    // Loaded even when an object fails: the rest are then made on first use, as wanted, not as strays.
    if (group == 0)
        everythingLoaded = true;
    else
        loadedGroups.insert(group);
    // Lists are walked in type index order and within each list newest first; the first failing
    // object ends the walk with false.
    for (auto& list : lists)
        for (auto& d : list)
            if (InGroup(*d, group) && !d->Get(*this)) return false;
    return true;
}

void ResourceManager::Purge(int group)
{
    if (group == 0) {
        everythingLoaded = false;
        loadedGroups.clear();
    } else {
        loadedGroups.erase(group);
    }
    // Sprites and textures still held by others only record the request and are released when
    // their last user leaves.
    for (auto& list : lists)
        for (auto& d : list)
            if (InGroup(*d, group)) d->Free();
}

void ResourceManager::DecodeAhead(int group)
{
    // A set, so a file wanted by several descriptors is requested once.
    std::set<std::string> files;
    for (const auto& d : lists[size_t(ResType::Texture)]) {
        const auto& texture = static_cast<const RTexture&>(*d);
        if (InGroup(texture, group) && !texture.IsCreated() && !texture.IsUnreadable())
            files.insert(texture.fields.file);
    }
    // Pictures named straight by their file, without a Texture declaration.
    auto addUndeclared = [&](const ResDesc& d, const std::string& texture) {
        // A picture declared as a Texture is covered by the loop above, and one that already
        // failed is not asked for again.
        if (InGroup(d, group) && !d.IsCreated() && !texture.empty() && !Find(ResType::Texture, texture) &&
            !KnownUnreadable(ResType::Texture, texture))
            files.insert(texture);
    };
    for (const auto& d : lists[size_t(ResType::Sprite)]) addUndeclared(*d, static_cast<const RSprite&>(*d).fields.texture);
    for (const auto& d : lists[size_t(ResType::Animation)])
        addUndeclared(*d, static_cast<const RAnimation&>(*d).fields.texture);
    for (const auto& d : lists[size_t(ResType::Distortion)])
        addUndeclared(*d, static_cast<const RDistort&>(*d).fields.texture);
    // A font's picture: its own file, or a declared Texture's sheet, which the font makes with it
    // whatever group the sheet is in.
    std::map<std::string, const RTexture*> sheets;
    for (const auto& d : lists[size_t(ResType::Texture)]) {
        const auto& texture = static_cast<const RTexture&>(*d);
        // emplace keeps the first entry per file key; lists are newest first, so the latest
        // declaration of a file is used.
        sheets.emplace(SameFileKey(texture.fields.file), &texture);
    }
    for (const auto& d : lists[size_t(ResType::Font)]) {
        if (!InGroup(*d, group) || d->IsCreated() || d->IsUnreadable()) continue;
        // Each font's description is read from its file here, to find the picture it names.
        const std::string picture = FontPicture(hge, static_cast<const RFont&>(*d).fields.file);
        if (picture.empty()) continue;
        const auto sheet = sheets.find(SameFileKey(picture));
        // A picture that is no declared sheet is decoded by its own path; a declared sheet is
        // decoded by its declared file, whatever its group.
        if (sheet == sheets.end())
            files.insert(picture);
        else if (!sheet->second->IsCreated() && !sheet->second->IsUnreadable())
            files.insert(sheet->second->fields.file);
    }
    for (const std::string& file : files) hge->Texture_DecodeAhead(file.c_str());
}

bool ResourceManager::HoldGroup(int group)
{
    // The first holder precaches the group unless it is already loaded; later holders only add to
    // the count.
    const bool first = groupHolders[group]++ == 0;
    // E.g. HoldGroup(3) twice then ReleaseGroup(3) once keeps group 3 loaded; the second release
    // purges it. A later holder gets true even if the first precache failed.
    return first && !IsGroupLoaded(group) ? Precache(group) : true;
}

void ResourceManager::ReleaseGroup(int group)
{
    auto held = groupHolders.find(group);
    if (held == groupHolders.end()) return;
    // A release for a group nobody holds is ignored.
    if (--held->second > 0) return;
    groupHolders.erase(held);
    Purge(group);
}

bool ResourceManager::IsGroupLoaded(int group) const
{
    // Group 0 counts as always loaded, so objects in it are never reported as made on demand.
    return group == 0 || everythingLoaded || loadedGroups.count(group) != 0;
}

void ResourceManager::ReportOnDemand(const ResDesc& desc)
{
    // Reported only when an object is about to be made outside a loaded group, and only once per
    // type and name.
    if (!onDemandReport || desc.IsCreated() || desc.IsUnreadable() || IsGroupLoaded(desc.group)) return;
    if (!reportedOnDemand.emplace(desc.Type(), desc.Name()).second) return;
    onDemandReport("Resource '" + desc.Name() + "' of group " + std::to_string(desc.group) +
                   " was asked for while its group is not loaded; made on demand.");
}

uintptr_t ResourceManager::GetDeclared(ResType type, const char* name)
{
    // A null or undeclared name gives 0.
    ResDesc* d = name ? Find(type, name) : nullptr;
    if (!d) return 0;
    ReportOnDemand(*d);
    return d->Get(*this);
}

void* ResourceManager::GetResource(const char* name, int group, DWORD* size)
{
    if (size) *size = 0;
    if (!name) return nullptr;
    // A declared Resource is preferred; otherwise the file is loaded by name and registered under
    // that name in the given group, so later calls find it.
    if (auto* d = static_cast<RResource*>(Find(ResType::Resource, name))) {
        void* data = reinterpret_cast<void*>(d->Get(*this));
        if (size) *size = d->Size();
        return data;
    }
    // A file that failed once is not read again until RemoveAll.
    if (KnownUnreadable(ResType::Resource, name)) return nullptr;
    DWORD loadedSize = 0;
    void* data = hge->Resource_Load(name, &loadedSize);
    if (!data) {
        MarkUnreadable(ResType::Resource, name);
        return nullptr;
    }
    auto d = std::make_unique<RResource>();
    d->SetName(name);
    d->fields.file = name;
    d->group = group;
    d->Adopt(data, loadedSize);
    Add(std::move(d));
    if (size) *size = loadedSize;
    return data;
}

HTEXTURE ResourceManager::GetTexture(const char* name, int group)
{
    if (!name) return 0;
    return HoldTexture(name, group, nullptr);
}

HTEXTURE ResourceManager::HoldTexture(const std::string& name, int group, RTexture** held)
{
    // The holder pointer is cleared first, so every failing path leaves it null.
    if (held) *held = nullptr;
    // No texture named: the object is simply untextured, nothing to load or to complain about.
    if (name.empty()) return 0;
    auto* d = static_cast<RTexture*>(Find(ResType::Texture, name));
    HTEXTURE tex = 0;
    if (d) {
        tex = HTEXTURE(d->Get(*this));
    } else {
        // An undeclared texture is loaded without mipmaps and registered as a Texture named by its
        // file, in the group asked for.
        if (KnownUnreadable(ResType::Texture, name)) return 0;
        tex = hge->Texture_Load(name.c_str(), 0, false);
        if (!tex) {
            MarkUnreadable(ResType::Texture, name);
            return 0;
        }
        auto fresh = std::make_unique<RTexture>();
        fresh->SetName(name);
        fresh->fields.file = name;
        fresh->group = group;
        fresh->Adopt(tex);
        d = fresh.get();
        Add(std::move(fresh));
    }
    // A user is added only when the caller keeps a holder; GetTexture passes none, so its handle
    // is unheld.
    if (tex && held) {
        d->AddUser();
        *held = d;
    }
    return tex;
}

bool ResourceManager::HoldSheet(const std::string& path, RTexture** held, HTEXTURE& texture)
{
    *held = nullptr;
    texture = 0;
    // Paths compare by SameFileKey, so "GFX\\Sheet.png" matches a Texture declared with file
    // "gfx/sheet.png".
    const std::string key = SameFileKey(path);
    for (const auto& d : lists[size_t(ResType::Texture)]) {
        auto& sheet = static_cast<RTexture&>(*d);
        // Each declared texture's key is recomputed on every call.
        if (SameFileKey(sheet.fields.file) != key) continue;
        texture = HTEXTURE(sheet.Get(*this));
        if (texture) {
            sheet.AddUser();
            *held = &sheet;
        }
        // True means the path is a declared sheet even when it could not load; texture is then 0
        // and no user was added.
        return true;
    }
    return false;
}

bool ResourceManager::KnownUnreadable(ResType type, const std::string& file) const
{
    return unreadableFiles[size_t(type)].count(file) != 0;
}

void ResourceManager::MarkUnreadable(ResType type, const std::string& file)
{
    unreadableFiles[size_t(type)].insert(file);
}

// The group argument is unused; only declared effects, music and streams are found.
HEFFECT ResourceManager::GetEffect(const char* name, int) { return HEFFECT(GetDeclared(ResType::Effect, name)); }
HMUSIC ResourceManager::GetMusic(const char* name, int) { return HMUSIC(GetDeclared(ResType::Music, name)); }
HSTREAM ResourceManager::GetStream(const char* name, int) { return HSTREAM(GetDeclared(ResType::Stream, name)); }

hgeTextTable* ResourceManager::GetStringTable(const char* name, int group)
{
    if (!name) return nullptr;
    // A declared table goes through GetDeclared, so it is made on first use and reported if its
    // group is not loaded.
    if (Find(ResType::StringTable, name))
        return reinterpret_cast<hgeTextTable*>(GetDeclared(ResType::StringTable, name));
    if (KnownUnreadable(ResType::StringTable, name)) return nullptr;
    auto table = std::make_unique<hgeTextTable>(name);
    if (!table->IsLoaded()) {
        MarkUnreadable(ResType::StringTable, name);
        return nullptr;
    }
    auto d = std::make_unique<RStringTable>();
    d->SetName(name);
    d->fields.file = name;
    d->group = group;
    hgeTextTable* result = table.get();
    // The descriptor now owns the table; the returned pointer stays valid until that descriptor
    // frees it.
    d->Adopt(table.release());
    Add(std::move(d));
    return result;
}

HTARGET ResourceManager::GetTarget(const char* name) { return HTARGET(GetDeclared(ResType::Target, name)); }

hgeQuadSprite* ResourceManager::GetSprite(const char* name)
{
    return reinterpret_cast<hgeQuadSprite*>(GetDeclared(ResType::Sprite, name));
}

hgeFrameAnimation* ResourceManager::GetAnimation(const char* name)
{
    return reinterpret_cast<hgeFrameAnimation*>(GetDeclared(ResType::Animation, name));
}

hgeFont* ResourceManager::GetFont(const char* name)
{
    return reinterpret_cast<hgeFont*>(GetDeclared(ResType::Font, name));
}

hgeEmitter* ResourceManager::GetParticleSystem(const char* name)
{
    return reinterpret_cast<hgeEmitter*>(GetDeclared(ResType::Particle, name));
}

hgeDistortionMesh* ResourceManager::GetDistortionMesh(const char* name)
{
    return reinterpret_cast<hgeDistortionMesh*>(GetDeclared(ResType::Distortion, name));
}
