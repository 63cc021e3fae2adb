/** @file ResourceManager.h Named resources of the resource script, created on first request and purged by group. */
#pragma once

#include "ResDesc.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

class ResourceManager {
public:
    explicit ResourceManager(const char* scriptName = nullptr);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    void ChangeScript(const char* scriptName);
    // Creates every object of the group (0 = all); stops at the first that cannot be made.
    bool Precache(int group = 0);
    void Purge(int group = 0);

    // A screen that needs a group holds it while it is open: the first holder creates the group's
    // objects, the last one to let go frees them. Returns what Precache returned, or true when the
    // group was already loaded.
    bool HoldGroup(int group);
    // Starts decoding the group's pictures on a worker thread, so that a Precache soon after only
    // makes the textures. Nothing is created here.
    void DecodeAhead(int group);
    void ReleaseGroup(int group);
    // Whether the group's objects were created on purpose (Precache or a holder) and not purged since.
    bool IsGroupLoaded(int group) const;
    // An object asked for by name while its group is not loaded is made all the same; this hears
    // about it once per name.
    void SetOnDemandReport(std::function<void(const std::string&)> report) { onDemandReport = std::move(report); }

    // These fall back to loading a file of that name, which then becomes a resource of the group.
    void* GetResource(const char* name, int group = 0, DWORD* size = nullptr);
    HTEXTURE GetTexture(const char* name, int group = 0);
    HEFFECT GetEffect(const char* name, int group = 0);
    HMUSIC GetMusic(const char* name, int group = 0);
    HSTREAM GetStream(const char* name, int group = 0);
    hgeTextTable* GetStringTable(const char* name, int group = 0);

    // These only hand out what the script declared.
    HTARGET GetTarget(const char* name);
    hgeQuadSprite* GetSprite(const char* name);
    hgeFrameAnimation* GetAnimation(const char* name);
    hgeFont* GetFont(const char* name);
    hgeEmitter* GetParticleSystem(const char* name);
    hgeDistortionMesh* GetDistortionMesh(const char* name);

    // For descriptors and tests.
    ResDesc* Find(ResType type, const std::string& name) const;
    const std::deque<std::unique_ptr<ResDesc>>& List(ResType type) const { return lists[size_t(type)]; }
    // Resolves a sprite's texture name and holds the texture for the caller; held is null when nothing is held.
    HTEXTURE HoldTexture(const std::string& name, int group, RTexture** held);
    // Whether a declared Texture names the file at path (a font's sheet); if so, its texture is
    // made and held for the caller (held stays null when it could not be loaded).
    bool HoldSheet(const std::string& path, RTexture** held, HTEXTURE& texture);
    void ScriptError(const ScriptParser& p, const char* before, const char* after);
    HGE* Hge() const { return hge; }

private:
    void ParseScript(const std::string& scriptName, ScriptParser* includer, int depth);
    void ParseResource(ScriptParser& p);
    void ParseParameters(ScriptParser& p, ResType type, const std::string& resName, const ResDesc* base);
    void Skip(ScriptParser& p, bool fromCurrent);
    void Add(std::unique_ptr<ResDesc> desc);
    void RemoveAll();
    uintptr_t GetDeclared(ResType type, const char* name);
    void ReportOnDemand(const ResDesc& desc);

    // Whether a file asked for by name (no declaration) already failed to load; true marks it so.
    bool KnownUnreadable(ResType type, const std::string& file) const;
    void MarkUnreadable(ResType type, const std::string& file);

    HGE* hge;
    std::array<std::deque<std::unique_ptr<ResDesc>>, kResTypeCount> lists;
    // Names to descriptors, so that a script of thousands of entries parses in linear time.
    std::array<std::unordered_map<std::string, ResDesc*>, kResTypeCount> byName;
    std::array<std::set<std::string>, kResTypeCount> unreadableFiles;
    std::set<int> loadedGroups;
    bool everythingLoaded = false;
    std::map<int, int> groupHolders;
    std::set<std::pair<ResType, std::string>> reportedOnDemand;
    std::function<void(const std::string&)> onDemandReport;
};
