/** @file CGUIEntityEx.cpp One hovered widget for the whole game: the topmost under the pointer gets the hover and the buttons. */
#include "match3/CGUIEntityEx.h"

#include "Engine/CEngine.h"
#include "Engine/EntityHandle.h"


using Brannok::CGUIEntity;

namespace TarnFramework {

namespace {

Brannok::Handle<CGUIEntity> hoveredEntity;
// The frame the shared steps last ran in: every widget updates, but the pointer is tracked once.
float lastPassTime = -1.0f;
HGE* lastPassSystem = nullptr;

bool Takes(CGUIEntity* entity, float px, float py)
{
    return entity->active && entity->IsDrawable() && !entity->IsPausedInChain() && entity->HitTest(px, py) &&
           !entity->IsBehindModal();
}

void Unhover(CGUIEntity* entity)
{
    entity->hovered = 0;
    entity->OnHover(false);
}

}  // namespace

CGUIEntityEx::~CGUIEntityEx()
{
    if (hoveredEntity == this)
        hoveredEntity = nullptr;
}

CGUIEntity* CGUIEntityEx::GetHovered() { return hoveredEntity.Get(); }

void CGUIEntityEx::ForgetHovered() { hoveredEntity = nullptr; }

void CGUIEntityEx::TrackPointer()
{
    HGE* hge = Hge();
    const float now = hge->Timer_GetTime();
    if (hge == lastPassSystem && now == lastPassTime)
        return;
    lastPassSystem = hge;
    lastPassTime = now;

    const float mx = MouseX();
    const float my = MouseY();
    // A widget freed while hovered is already gone from the handle; a killed one waiting for the purge goes here.
    if (!hoveredEntity.GetLive())
        hoveredEntity = nullptr;
    // A window opened over the hovered widget takes the hover as well as the clicks.
    if (hoveredEntity && (!hoveredEntity->HitTest(mx, my) || hoveredEntity->IsBehindModal())) {
        CGUIEntity* old = hoveredEntity.Get();
        hoveredEntity = nullptr;
        Unhover(old);
    }

    CGUIEntity* top = nullptr;
    float topLayer = 0, topDepth = 0;
    for (CGUIEntity* candidate : CGUIEntity::GetAll()) {
        if (!Takes(candidate, mx, my))
            continue;
        const float candidateLayer = candidate->GetEffectiveLayer();
        const float candidateDepth = candidate->GetAbsDepth();
        if (!top || candidateLayer > topLayer || (candidateLayer == topLayer && candidateDepth > topDepth)) {
            top = candidate;
            topLayer = candidateLayer;
            topDepth = candidateDepth;
        }
    }
    if (top && top != hoveredEntity.Get()) {
        CGUIEntity* old = hoveredEntity.Get();
        hoveredEntity = top;
        if (old)
            Unhover(old);
        top->hovered = 1;
        top->OnHover(true);
    }

    auto* ex = dynamic_cast<CGUIEntityEx*>(hoveredEntity.Get());
    if (!ex)
        return;
    if (hge->Input_KeyDown(HGEK_LBUTTON) && !ex->leftDown) {
        ex->leftDown = 1;
        ex->OnLeftButton(true);
    }
    if (hoveredEntity == ex && hge->Input_KeyDown(HGEK_RBUTTON) && !ex->rightDown) {
        ex->rightDown = 1;
        ex->OnRightButton(true);
    }
    if (hoveredEntity == ex && ex->leftDown && hge->Input_KeyUp(HGEK_LBUTTON)) {
        ex->leftDown = 0;
        ex->OnLeftButton(false);
    }
    if (hoveredEntity == ex && ex->rightDown && hge->Input_KeyUp(HGEK_RBUTTON)) {
        ex->rightDown = 0;
        ex->OnRightButton(false);
    }
}

void CGUIEntityEx::Update(float)
{
    if (!IsAlive()) {
        if (hoveredEntity == this)
            hoveredEntity = nullptr;
        return;
    }
    HGE* hge = Hge();
    if (!hge)
        return;
    TrackPointer();
    // A press always gets its release, wherever the pointer went.
    if (leftDown && hge->Input_KeyUp(HGEK_LBUTTON)) {
        leftDown = 0;
        OnLeftButton(false);
    }
    if (rightDown && hge->Input_KeyUp(HGEK_RBUTTON)) {
        rightDown = 0;
        OnRightButton(false);
    }
}

}  // namespace TarnFramework
