/** @file CGUIEntity.cpp Hover, press and release from the polled mouse, with occlusion by layer and depth. */
#include "Engine/CGUIEntity.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <cstdint>

namespace Brannok {

namespace {

std::vector<CGUIEntity*>& Everyone()
{
    static std::vector<CGUIEntity*> list;
    return list;
}

// Bumped whenever an interactive entity comes or goes, so a window opened mid-frame covers at once.
uint64_t everyoneGeneration = 0;

// The frontmost layer and depth that take a point, found once per frame and point: every entity
// under the cursor asks, and asking each one the whole list made a stack of n widgets cost n * n.
struct FrontAtPoint {
    HGE* system = nullptr;
    float time = 0;
    float x = 0, y = 0;
    uint64_t generation = 0;
    bool known = false;
    bool any = false;
    float layer = 0, depth = 0;
};

FrontAtPoint FindFront(float px, float py)
{
    FrontAtPoint front;
    for (CGUIEntity* other : Everyone()) {
        if (!other->HitTest(px, py) || other->IsPausedInChain() || !other->IsDrawable())
            continue;
        const float layer = other->GetEffectiveLayer();
        const float depth = other->GetAbsDepth();
        if (!front.any || layer > front.layer || (layer == front.layer && depth > front.depth)) {
            front.any = true;
            front.layer = layer;
            front.depth = depth;
        }
    }
    return front;
}

}  // namespace

const std::vector<CGUIEntity*>& CGUIEntity::GetAll() { return Everyone(); }

CGUIEntity::CGUIEntity()
{
    Everyone().push_back(this);
    ++everyoneGeneration;
}

CGUIEntity::~CGUIEntity()
{
    ++everyoneGeneration;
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
    // Only something strictly in front covers, so the frontmost of all (this one included) decides.
    static FrontAtPoint cached;
    HGE* hge = Hge();
    const float now = hge ? hge->Timer_GetTime() : 0;
    if (!hge || !cached.known || cached.system != hge || cached.time != now || cached.x != px || cached.y != py ||
        cached.generation != everyoneGeneration) {
        cached = FindFront(px, py);
        cached.system = hge;
        cached.time = now;
        cached.x = px;
        cached.y = py;
        cached.generation = everyoneGeneration;
        cached.known = hge != nullptr;
    }
    if (!cached.any)
        return false;
    const float myLayer = GetEffectiveLayer();
    return cached.layer > myLayer || (cached.layer == myLayer && cached.depth > GetAbsDepth());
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
