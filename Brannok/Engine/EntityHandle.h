/** @file EntityHandle.h A weak reference to an entity: an id and a generation, empty once the entity is freed. */
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Brannok {

class CEntity;

// Slot 0 is never used, so a zero id is the empty one.
struct EntityId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const EntityId&) const = default;
};

// The table behind the handles: every entity takes a slot when it is made and gives it back
// when it is freed; a handle resolves only while the generation it recorded is still the slot's.
namespace EntityIds {
void Take(CEntity* entity);
void Release(const CEntity* entity);
CEntity* Resolve(EntityId id);
EntityId Of(const CEntity* entity);
}  // namespace EntityIds

// What game code keeps of an entity beyond the current call; the manager remains the owner.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* entity) { Set(entity); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Handle(const Handle<U>& other) : Handle(other.Get())
    {
    }

    Handle& operator=(T* entity)
    {
        Set(entity);
        return *this;
    }
    Handle& operator=(std::nullptr_t)
    {
        id = {};
        return *this;
    }

    // Null once the entity was freed, however long ago. An empty handle needs no look-up: boards ask
    // their pieces' many idle animation handles every frame.
    T* Get() const { return id.slot ? static_cast<T*>(EntityIds::Resolve(id)) : nullptr; }
    // Null as well while it is killed and waits for the purge: what most callers mean by "still there".
    T* GetLive() const
    {
        T* entity = Get();
        return entity && !entity->dead ? entity : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Needs no complete type, so headers may test a handle inline.
    explicit operator bool() const { return id.slot && EntityIds::Resolve(id) != nullptr; }
    void Reset() { id = {}; }
    EntityId Id() const { return id; }

    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    void Set(T* entity);

    EntityId id;
};

// What a list of handles still reaches, for the current call.
template <class T>
std::vector<T*> GetAll(const std::vector<Handle<T>>& handles)
{
    std::vector<T*> reached;
    reached.reserve(handles.size());
    for (const Handle<T>& handle : handles)
        if (T* entity = handle.Get())
            reached.push_back(entity);
    return reached;
}

template <class T>
void Handle<T>::Set(T* entity)
{
    const CEntity* base = entity;
    id = base ? EntityIds::Of(base) : EntityId{};
}

}  // namespace Brannok
