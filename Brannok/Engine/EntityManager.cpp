/** @file EntityManager.cpp The three phases of a frame's update, the sorted drawing and the screen stack. */
#include "Engine/EntityManager.h"

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace Brannok {

namespace {

bool Contains(const std::vector<CEntity*>& list, const CEntity* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

void EraseAll(std::vector<CEntity*>& list, const CEntity* entity)
{
    list.erase(std::remove(list.begin(), list.end(), entity), list.end());
}

struct IdSlot {
    CEntity* entity = nullptr;
    uint32_t generation = 0;
};

// Process-wide and never freed: an entity may outlive one engine in the tests, and static
// destruction order must not matter to a late delete.
struct IdTable {
    std::vector<IdSlot> slots = std::vector<IdSlot>(1);
    std::vector<uint32_t> free;
    // Kept here rather than in the entity, so that the shape every class builds on stays as it is.
    std::unordered_map<const CEntity*, uint32_t> slotOf;
};

IdTable& Ids()
{
    static IdTable* table = new IdTable();
    return *table;
}

}  // namespace

namespace EntityIds {

void Take(CEntity* entity)
{
    IdTable& table = Ids();
    uint32_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[slot].entity = entity;
    table.slotOf[entity] = slot;
}

void Release(const CEntity* entity)
{
    IdTable& table = Ids();
    auto found = table.slotOf.find(entity);
    if (found == table.slotOf.end())
        return;
    IdSlot& slot = table.slots[found->second];
    slot.entity = nullptr;
    // Every old handle of the slot stops matching before the slot is lent again.
    ++slot.generation;
    table.free.push_back(found->second);
    table.slotOf.erase(found);
}

CEntity* Resolve(EntityId id)
{
    const IdTable& table = Ids();
    if (id.slot == 0 || id.slot >= table.slots.size() || table.slots[id.slot].generation != id.generation)
        return nullptr;
    return table.slots[id.slot].entity;
}

EntityId Of(const CEntity* entity)
{
    const IdTable& table = Ids();
    auto found = table.slotOf.find(entity);
    if (found == table.slotOf.end())
        return {};
    return {found->second, table.slots[found->second].generation};
}

}  // namespace EntityIds

EntityManager::EntityManager()
{
    all.reserve(kReserved);
    renderList.reserve(kReserved);
    pending.reserve(kReserved);
}

EntityManager::~EntityManager()
{
    // Nothing may call back into a screen or the render list once deleting starts.
    screens.clear();
    newcomers.clear();
    for (CEntity* entity : renderList)
        entity->registered = 0;
    renderList.clear();
    std::vector<CEntity*> doomed;
    doomed.swap(all);
    doomed.insert(doomed.end(), pending.begin(), pending.end());
    pending.clear();
    // No destructor below finds another entity through a handle half-way through.
    for (CEntity* entity : doomed)
        EntityIds::Release(entity);
    for (CEntity* entity : doomed)
        delete entity;
}

void EntityManager::AddEntity(CEntity* entity)
{
    // A second hand-over of the same object would delete it twice.
    if (!entity || Contains(pending, entity) || Contains(all, entity))
        return;
    pending.push_back(entity);
    entity->OnAdded();
}

void EntityManager::Update(float dt)
{
    RegisterNewcomers();
    Purge();
    size_t n = all.size();
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        CEntity* entity = all[i];
        if (entity->IsUpdatable())
            entity->Update(dt);
    }
    Adopt();
}

void EntityManager::DropFromScreens(CEntity* entity)
{
    if (screens.empty() || !Contains(screens, entity))
        return;
    bool wasTop = screens.back() == entity;
    // Every occurrence goes: a stale one would be used after the delete.
    EraseAll(screens, entity);
    if (wasTop && !screens.empty())
        screens.back()->OnActivate();
}

void EntityManager::Purge()
{
    size_t i = 0;
    while (i < all.size()) {
        CEntity* entity = all[i];
        if (entity->IsAlive()) {
            ++i;
            continue;
        }
        // Out of every list before the destructor runs, so that a destructor
        // calling Find or KillEntity never meets a half-destroyed object.
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        DropFromScreens(entity);
        if (entity->registered)
            Unregister(entity);
        EntityIds::Release(entity);
        delete entity;
    }
}

void EntityManager::Adopt()
{
    // Adoption may add more pending entities through OnAttached and the like;
    // those wait for the next frame.
    std::vector<CEntity*> batch;
    batch.swap(pending);
    pending.reserve(kReserved);
    for (CEntity* entity : batch) {
        all.push_back(entity);
        newcomers.push_back(entity);
    }
}

void EntityManager::RegisterNewcomers()
{
    std::vector<CEntity*> batch;
    batch.swap(newcomers);
    for (CEntity* entity : batch) {
        entity->adopted = 1;
        entity->UpdateRegistration();
    }
}

void EntityManager::SortRenderList()
{
    struct Key {
        float layer;
        float depth;
    };
    std::vector<Key> keys(renderList.size());
    for (size_t i = 0; i < renderList.size(); ++i)
        keys[i] = {renderList[i]->GetEffectiveLayer(), renderList[i]->GetAbsDepth()};
    std::vector<size_t> order(renderList.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (keys[a].layer != keys[b].layer)
            return keys[a].layer < keys[b].layer;
        return keys[a].depth < keys[b].depth;
    });
    std::vector<CEntity*> sorted(renderList.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = renderList[order[i]];
    renderList.swap(sorted);
}

void EntityManager::Render()
{
    if (sortDirty) {
        SortRenderList();
        sortDirty = false;
    }
    // By index: a Render may hide or show entities and so change the list.
    for (size_t i = 0; i < renderList.size(); ++i) {
        CEntity* entity = renderList[i];
        if (entity->IsAlive())
            entity->Render();
    }
}

CEntity* EntityManager::Find(const std::string& fullName) const
{
    if (fullName.empty())
        return nullptr;
    for (CEntity* entity : all) {
        if (entity->GetFullName() == fullName)
            return entity;
    }
    return nullptr;
}

void EntityManager::KillByName(const std::string& fullName)
{
    if (CEntity* entity = Find(fullName))
        entity->Kill();
}

void EntityManager::KillEntity(CEntity* entity)
{
    if (entity && Contains(all, entity))
        entity->Kill();
}

void EntityManager::PushScreen(CEntity* screen)
{
    if (!screen || Contains(screens, screen))
        return;
    if (!screens.empty())
        screens.back()->OnDeactivate();
    screens.push_back(screen);
    screen->OnActivate();
}

void EntityManager::RemoveScreen(CEntity* screen)
{
    if (screens.empty() || !Contains(screens, screen))
        return;
    screen->OnDeactivate();
    bool wasTop = screens.back() == screen;
    EraseAll(screens, screen);
    if (wasTop && !screens.empty())
        screens.back()->OnActivate();
}

CEntity* EntityManager::GetTopScreen() const { return screens.empty() ? nullptr : screens.back(); }

void EntityManager::Register(CEntity* entity)
{
    renderList.push_back(entity);
    entity->registered = 1;
    sortDirty = true;
}

void EntityManager::Unregister(CEntity* entity)
{
    EraseAll(renderList, entity);
    entity->registered = 0;
}

}  // namespace Brannok
