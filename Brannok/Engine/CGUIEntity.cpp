/** @file CGUIEntity.cpp Hover, press and release from the polled mouse, with occlusion by layer and depth. */
#include "Engine/CGUIEntity.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include <algorithm>

namespace Brannok {

namespace {

std::vector<CGUIEntity*>& Everyone()
{
    static std::vector<CGUIEntity*> list;
    return list;
}

}  // namespace

const std::vector<CGUIEntity*>& CGUIEntity::GetAll() { return Everyone(); }

CGUIEntity::CGUIEntity() { Everyone().push_back(this); }

CGUIEntity::~CGUIEntity()
{
    auto& list = Everyone();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CGUIEntity::OnHover(bool) {}
void CGUIEntity::OnLeftButton(bool) {}
void CGUIEntity::OnRightButton(bool) {}

bool CGUIEntity::HitTest(float px, float py) { return left <= px && px < right && top <= py && py < bottom; }

void CGUIEntity::SetRect(float width, float height)
{
    left = GetAbsX() - width / 2;
    right = left + width;
    top = GetAbsY() - height / 2;
    bottom = top + height;
}

void CGUIEntity::SetRectAt(float newLeft, float newTop, float width, float height)
{
    left = newLeft;
    top = newTop;
    right = newLeft + width;
    bottom = newTop + height;
}

void CGUIEntity::OnMoved()
{
    CEntity::OnMoved();
    SetRect(right - left, bottom - top);
}

HGE* CGUIEntity::Hge() const { return engine ? engine->hge : nullptr; }
float CGUIEntity::MouseX() const { return engine ? engine->mouseX : 0; }
float CGUIEntity::MouseY() const { return engine ? engine->mouseY : 0; }

bool CGUIEntity::IsCovered(float px, float py)
{
    const float myLayer = GetEffectiveLayer();
    const float myDepth = GetAbsDepth();
    for (CGUIEntity* other : Everyone()) {
        if (other == this || !other->HitTest(px, py) || other->IsPausedInChain() || !other->IsDrawable())
            continue;
        const float layerOther = other->GetEffectiveLayer();
        if (layerOther > myLayer || (layerOther == myLayer && other->GetAbsDepth() > myDepth))
            return true;
    }
    return false;
}

bool CGUIEntity::IsBehindModal() const
{
    EntityManager* manager = GetManager();
    const CEntity* top = manager ? manager->GetTopScreen() : nullptr;
    if (!top || top->dead)
        return false;
    for (const CEntity* e = this; e; e = e->parent) {
        if (e == top)
            return false;
    }
    // Something drawn in front of the window (a later overlay) is not behind it.
    return GetEffectiveLayer() <= top->GetEffectiveLayer();
}

void CGUIEntity::Update(float)
{
    HGE* hge = Hge();
    if (!hge)
        return;
    const float mx = MouseX();
    const float my = MouseY();
    if (!HitTest(mx, my)) {
        if (hovered) {
            hovered = 0;
            OnHover(false);
        }
    } else if (IsCovered(mx, my) || IsBehindModal()) {
        if (hovered) {
            hovered = 0;
            OnHover(false);
        }
        return;  // whatever is in front owns the mouse, releases included
    } else {
        if (!hovered) {
            hovered = 1;
            OnHover(true);
        }
        if (hge->Input_KeyDown(HGEK_LBUTTON)) {
            leftDown = 1;
            OnLeftButton(true);
        }
        if (hge->Input_KeyDown(HGEK_RBUTTON)) {
            rightDown = 1;
            OnRightButton(true);
        }
    }
    // Reported even when the cursor has left: a press always gets its release.
    if (leftDown && hge->Input_KeyUp(HGEK_LBUTTON)) {
        leftDown = 0;
        OnLeftButton(false);
    }
    if (rightDown && hge->Input_KeyUp(HGEK_RBUTTON)) {
        rightDown = 0;
        OnRightButton(false);
    }
}

}  // namespace Brannok
