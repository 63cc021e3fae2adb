/** @file CEntity.cpp Transforms, flags and render-list registration of an entity. */
#include "Engine/CEntity.h"

#include "Engine/CEngine.h"
#include "Engine/EntityHandle.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <cmath>

namespace Brannok {

// engine is captured once. An entity made while no engine exists gets a null manager, so
// registration and sort marking do nothing for it.
CEntity::CEntity() : engine(CEngine::GetInstance()) { EntityIds::Take(this); }

CEntity::CEntity(Uncounted tag) : CCountBase(tag), engine(CEngine::GetInstance()) { EntityIds::Take(this); }

CEntity::~CEntity()
{
    // The manager empties the handles before it deletes; this covers any other delete.
    EntityIds::Release(this);
    // The manager normally unregisters before deleting; this covers an entity
    // deleted by its owner before it was ever handed over.
    if (registered) {
        if (EntityManager* manager = GetManager())
            manager->Unregister(this);
    }
    // The parent's list must not keep a dangling pointer. Children are orphaned, not deleted.
    RemoveFromParent();
    for (CEntity* child : children)
        child->parent = nullptr;
}

void CEntity::Update(float) {}
void CEntity::Render() {}
bool CEntity::IsAlive() { return !dead; }

void CEntity::Hide()
{
    hidden = 1;
    UpdateRegistration();
}

void CEntity::Show()
{
    hidden = 0;
    UpdateRegistration();
}

void CEntity::Pause() { paused = 1; }
void CEntity::Resume() { paused = 0; }
void CEntity::OnActivate() {}
void CEntity::OnDeactivate() {}
void CEntity::OnAdded() {}
void CEntity::OnAttached() {}

void CEntity::OnMoved()
{
    for (CEntity* child : children)
        child->OnMoved();
}

void CEntity::OnScaled()
{
    for (CEntity* child : children)
        child->OnScaled();
}

bool CEntity::IsAncestorOf(const CEntity* other) const
{
    // The walk starts at other itself, so an entity counts as its own ancestor.
    for (const CEntity* e = other; e; e = e->parent) {
        if (e == this)
            return true;
    }
    return false;
}

void CEntity::SetParent(CEntity* newParent)
{
    // A loop in the tree would hang every walk up the chain.
    if (!newParent || IsAncestorOf(newParent))
        return;
    RemoveFromParent();
    parent = newParent;
    newParent->children.push_back(this);
    if (registered) {
        if (EntityManager* manager = GetManager())
            manager->MarkSortDirty();  // the inherited layer and depth just changed
    }
    // The new chain may hide the entity or its subtree, so registration is re-checked.
    UpdateRegistration();
    OnAttached();
}

void CEntity::RemoveFromParent()
{
    if (!parent)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void CEntity::Kill()
{
    // The subtree becomes neither drawable nor updatable, but nothing here unregisters or deletes
    // it.
    dead = 1;
    // A copy, in case a child's Kill rearranges the tree.
    std::vector<CEntity*> copy = children;
    for (CEntity* child : copy)
        child->Kill();
}

void CEntity::SetDepth(float value)
{
    depth = value;
    if (EntityManager* manager = GetManager())
        manager->MarkSortDirty();
}

void CEntity::SetLayer(float value)
{
    layer = value;
    if (EntityManager* manager = GetManager())
        manager->MarkSortDirty();
}

std::string CEntity::GetFullName() const
{
    if (!parent)
        return name;
    return parent->GetFullName() + "." + name;
}

void CEntity::UpdateRegistration()
{
    if (EntityManager* manager = GetManager()) {
        // An entity is registered exactly when it is adopted and drawable. The recursion is needed
        // because hidden is inherited down the tree.
        bool drawable = adopted && IsDrawable();
        if (!drawable && registered)
            manager->Unregister(this);
        else if (drawable && !registered)
            manager->Register(this);
    }
    for (CEntity* child : children)
        child->UpdateRegistration();
}

void CEntity::SetX(float value)
{
    x = value;
    OnMoved();
}

void CEntity::SetY(float value)
{
    y = value;
    OnMoved();
}

void CEntity::SetPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    OnMoved();
}

void CEntity::SetAbsX(float value)
{
    if (parent) {
        float scale = parent->scaleX;
        value -= parent->GetAbsX();
        // This divides by the parent's own scaleX, not its absolute scale, and rotation is not
        // considered. For example, a parent at absolute x 100 with scaleX 2 and value 140 gives x
        // = 20. A zero scale keeps the offset undivided.
        x = scale != 0 ? value / scale : value;
    } else {
        x = value;
    }
    OnMoved();
}

void CEntity::SetAbsY(float value)
{
    if (parent) {
        float scale = parent->scaleY;
        value -= parent->GetAbsY();
        y = scale != 0 ? value / scale : value;
    } else {
        y = value;
    }
    OnMoved();
}

void CEntity::SetAngle(float value) { angle = value; }

// A value of 1.5 becomes 1, and a value of -0.2 becomes 0.
void CEntity::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

void CEntity::SetScaleX(float value)
{
    scaleX = value;
    OnScaled();
}

void CEntity::SetScaleY(float value)
{
    scaleY = value;
    OnScaled();
}

void CEntity::SetScale(float value)
{
    scaleX = value;
    scaleY = value;
    OnScaled();
}

void CEntity::SetVisible(bool value)
{
    visible = value ? 1 : 0;
    UpdateRegistration();
}

CEntity::AbsTransform CEntity::GetAbsTransform() const
{
    if (!parent)
        return {x, y, angle, alpha, scaleX, scaleY, depth};
    // This recurses to the root. The local offset is scaled by the parent's absolute scale and
    // rotated by its absolute angle in radians, alpha multiplies and depth adds. For example, a
    // parent at (10,0) with angle 0 and scale 2, and a child with x 5, gives an absolute x of 20.
    AbsTransform p = parent->GetAbsTransform();
    float c = std::cos(p.angle);
    float s = std::sin(p.angle);
    return {p.x + x * p.scaleX * c - y * p.scaleY * s,
            p.y + x * p.scaleX * s + y * p.scaleY * c,
            p.angle + angle,
            p.alpha * alpha,
            p.scaleX * scaleX,
            p.scaleY * scaleY,
            p.depth + depth};
}

float CEntity::GetAbsX() const { return GetAbsTransform().x; }
float CEntity::GetAbsY() const { return GetAbsTransform().y; }
float CEntity::GetAbsAngle() const { return GetAbsTransform().angle; }
float CEntity::GetAbsAlpha() const { return GetAbsTransform().alpha; }
float CEntity::GetAbsScaleX() const { return GetAbsTransform().scaleX; }
float CEntity::GetAbsScaleY() const { return GetAbsTransform().scaleY; }

float CEntity::GetAbsDepth() const
{
    // This is the same sum as GetAbsTransform's depth, but without the trigonometry.
    float sum = 0;
    for (const CEntity* e = this; e; e = e->parent)
        sum += e->depth;
    return sum;
}

float CEntity::GetEffectiveLayer() const
{
    const CEntity* e = this;
    // A layer of 0 means inherit, so the nearest nonzero layer up the chain wins. A root at 0
    // yields 0.
    while (e->layer == 0 && e->parent)
        e = e->parent;
    return e->layer;
}

bool CEntity::IsHiddenInChain() const
{
    for (const CEntity* e = this; e; e = e->parent) {
        if (e->hidden)
            return true;
    }
    return false;
}

bool CEntity::IsPausedInChain() const
{
    for (const CEntity* e = this; e; e = e->parent) {
        if (e->paused)
            return true;
    }
    return false;
}

bool CEntity::IsDrawable() const { return visible && !dead && !IsHiddenInChain(); }

bool CEntity::IsUpdatable() const { return active && !dead && !IsPausedInChain(); }

// This is null when there was no engine at construction.
EntityManager* CEntity::GetManager() const { return engine ? engine->entities : nullptr; }

}  // namespace Brannok
