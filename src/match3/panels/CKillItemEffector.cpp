/** @file CKillItemEffector.cpp Waiting out the delay, then destroying the item once it stands still. */
#include "match3/panels/CKillItemEffector.h"

#include "match3/CItemEntity.h"

namespace TarnFramework {

void CKillItemEffector::Update(float dt)
{
    elapsed += dt;
    auto* item = dynamic_cast<CItemEntity*>(parent);
    if (!item || item->dying) {
        Kill();
        return;
    }
    // An item only goes while it is still: one that started to fall in the meantime goes where it lands,
    // instead of surviving a magic that has already paid for it.
    if (delay < elapsed && !item->IsBusy() && !item->IsMoving()) {
        item->Destroy();
        Kill();
    }
}

}  // namespace TarnFramework
