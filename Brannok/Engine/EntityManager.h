/** @file EntityManager.h Owner of every entity: purge, update, adoption, the sorted render list and the screen stack. */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Brannok {

class CEntity;

class EntityManager {
public:
    EntityManager();
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // Takes ownership; the entity is live from the next Update on.
    void AddEntity(CEntity* entity);
    // Makes an entity, queues it like AddEntity and lends it back for setting up; keep a
    // Handle, not the reference, past the current call.
    template <class T, class... A>
    T& Create(A&&... args)
    {
        T* entity = new T(std::forward<A>(args)...);
        AddEntity(entity);
        return *entity;
    }
    void Update(float dt);
    void Render();

    CEntity* Find(const std::string& fullName) const;
    void KillByName(const std::string& fullName);
    void KillEntity(CEntity* entity);

    void PushScreen(CEntity* screen);
    void RemoveScreen(CEntity* screen);
    CEntity* GetTopScreen() const;

    void Register(CEntity* entity);
    void Unregister(CEntity* entity);
    void MarkSortDirty() { sortDirty = true; }

    const std::vector<CEntity*>& GetEntities() const { return all; }
    const std::vector<CEntity*>& GetRenderList() const { return renderList; }
    const std::vector<CEntity*>& GetScreens() const { return screens; }
    size_t GetPendingCount() const { return pending.size(); }

private:
    static constexpr size_t kReserved = 2048;

    void Purge();
    void Adopt();
    void RegisterNewcomers();
    void SortRenderList();
    void DropFromScreens(CEntity* entity);

    std::vector<CEntity*> all;
    std::vector<CEntity*> renderList;
    std::vector<CEntity*> pending;
    std::vector<CEntity*> screens;  // bottom first
    bool sortDirty = false;
    // Adopted at the end of the last update, drawn from this one on: an entity
    // is never drawn before the frame of its first update.
    std::vector<CEntity*> newcomers;
};

}  // namespace Brannok
