/** @file CToolEntity.h One tool in the tools panel: its outline, the parts found, and the whole tool carried to an obstacle. */
#pragma once

#include "Engine/CGUIEntity.h"
#include "Engine/EntityHandle.h"

#include <cstdint>
#include <memory>

namespace Brannok {
class CSpriteEntity;
}

namespace TarnFramework {

class CToolListener;
class CTextEntityEx;
struct SToolInfo;

class CToolEntity : public Brannok::CGUIEntity {
public:
    static constexpr float kSize = 64.0f;

    CToolEntity(int toolId, CToolListener* toolListener, std::shared_ptr<SToolInfo> toolInfo);
    ~CToolEntity() override;

    // Children that need the entity manager: the glow and the tooltip.
    void Build();
    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    // The temp data's count of this tool; a scratch value for an id the save cannot hold.
    int32_t& Count();
    int32_t Count() const;
    // Parts that have landed: a part still flying to the panel is counted but not shown yet.
    int ShownCount() const;
    bool IsComplete() const { return ShownCount() >= partsNeeded; }
    void Select();
    // Back in the panel, complete again.
    void Deselect(bool keepCursorHidden);

    int id;
    CToolListener* listener;
    std::shared_ptr<SToolInfo> info;
    bool owned;
    int partsNeeded;
    bool selected = false;

private:
    void Sync();
    void Completed();
    void FollowPointer();

    Brannok::Handle<Brannok::CSpriteEntity> cursor;
    Brannok::Handle<Brannok::CSpriteEntity> readyGlow;
    Brannok::Handle<CTextEntityEx> tooltip;
    int lastShown = 0;
    int32_t scratch = -1;
};

}  // namespace TarnFramework
