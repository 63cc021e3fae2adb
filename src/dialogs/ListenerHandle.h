/** @file ListenerHandle.h A window's caller kept past the current call, by handle when it is an entity. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

namespace TarnFramework {

// A window opened by another screen may outlive it; a caller that is no entity (the application, a
// test) is its owner's to keep alive and is held as given.
template <class L>
class ListenerHandle {
public:
    ListenerHandle(L* target = nullptr) { *this = target; }

    ListenerHandle& operator=(L* target)
    {
        listener = target;
        Brannok::CEntity* asEntity = dynamic_cast<Brannok::CEntity*>(target);
        entity = asEntity;
        isEntity = asEntity != nullptr;
        return *this;
    }

    // Null once an entity caller has been freed.
    L* Get() const { return isEntity && !entity ? nullptr : listener; }
    L* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const ListenerHandle& a, const L* b) { return a.Get() == b; }

private:
    L* listener = nullptr;
    Brannok::Handle<Brannok::CEntity> entity;
    bool isEntity = false;
};

}  // namespace TarnFramework
