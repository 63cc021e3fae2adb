/** @file CPlayField.cpp The minigame base: objects by name, pointer tracking and picking, help, the start and close timers. */
#include "minigames/CPlayField.h"

#include "dialogs/CHintScreen.h"
#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CPlayFieldPointer.h"
#include "play/CFieldListener.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"

#include "ResourceManager.h"
#include "Engine/EntityManager.h"
#include "ResourceManager.h"
#include "hgeFrameAnimation.h"
#include "hgePixelHit.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

// A child pointer area covering the whole screen is created; UpdateHover picks only where the
// mouse hits it. Without an entity manager there is no area, and hover never picks an object.
CPlayField::CPlayField(const std::string& fieldName, CFieldListener* fieldListener)
    : CFieldScreen(fieldName, fieldListener)
{
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return;
    auto& area = manager->Create<CPlayFieldPointer>(*this);
    area.SetParent(this);
    area.SetRectAt(0, 0, PlayHelpers::ScreenWidth(), PlayHelpers::ScreenHeight());
    pointer = &area;
}

// Counterpart of HoldGroup in SetResourceGroup; a field that never got a group above 1 releases
// nothing.
CPlayField::~CPlayField()
{
    // Groups 0 (everything) and 1 (start-up) belong to the whole game.
    if (resourceGroup > 1) {
        Brannok::CEngine* running = Brannok::CEngine::GetInstance();
        if (running && running->resources)
            running->resources->ReleaseGroup(resourceGroup);
    }
}

void CPlayField::SetResourceGroup(int group)
{
    // An unchanged group returns early, so repeating the same value neither releases nor holds it
    // again. Otherwise the old group is released before the new one is held: 3 to 5 releases 3 and
    // holds 5; 3 to 1 releases 3 and holds nothing.
    if (group == resourceGroup)
        return;
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    ResourceManager* resources = running ? running->resources : nullptr;
    if (resources && resourceGroup > 1)
        resources->ReleaseGroup(resourceGroup);
    resourceGroup = group;
    if (resources && group > 1)
        resources->HoldGroup(group);
}

// ---- Objects ----

CGameObject* CPlayField::AddObject(const std::string& objectName, const std::string& animation, float px, float py,
                                   float objectDepth, float rotation, float sx, float sy)
{
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return nullptr;
    // The constructor takes radians, so the parsed rotation is scaled by kDegrees first.
    auto& object =
        manager->Create<CGameObject>(objectName, animation, px, py, objectDepth, rotation * kDegrees, sx, sy);
    object.SetParent(this);
    // Kept both in order and by name. A repeated name replaces the map entry while both stay in
    // objects, so the earlier one is still picked but no longer found by name.
    objects.emplace_back(&object);
    byName[objectName] = &object;
    return &object;
}

CGameObject* CPlayField::FindObject(const std::string& objectName) const
{
    auto found = byName.find(objectName);
    return found == byName.end() ? nullptr : found->second.Get();
}

void CPlayField::RemoveObject(const std::string& objectName)
{
    CGameObject* object = FindObject(objectName);
    if (!object)
        return;
    // The game hears the leave before the object is killed, while it is still valid.
    if (object == hovered) {
        OnObjectLeave(object);
        hovered = nullptr;
    }
    // Helpers whose target is the object or any of its descendants are killed with it.
    DropHelpers([object](const SHelper& entry) {
        for (const Brannok::CEntity* e = entry.target.Get(); e; e = e->parent)
            if (e == object)
                return true;
        return false;
    });
    byName.erase(objectName);
    std::erase_if(objects, [object](const Brannok::Handle<CGameObject>& kept) { return kept == object; });
    object->Kill();
}

void CPlayField::ExcludeFromPick(const std::string& objectName) { excluded.insert(objectName); }
void CPlayField::IncludeInPick(const std::string& objectName) { excluded.erase(objectName); }

CGameObject* CPlayField::PickObject(float px, float py)
{
    CGameObject* best = nullptr;
    float bestLayer = 0, bestDepth = 0;
    for (const Brannok::Handle<CGameObject>& kept : objects) {
        CGameObject* object = kept.GetLive();
        hgeFrameAnimation* frame = object ? object->GetAnimation() : nullptr;
        // Skipped: gone, pictureless, hidden, fully transparent or excluded objects.
        if (!frame || object->IsHiddenInChain() || object->GetAbsAlpha() <= 0)
            continue;
        if (excluded.count(object->name))
            continue;
        const float ox = object->GetAbsX(), oy = object->GetAbsY();
        const float sx = object->GetAbsScaleX(), sy = object->GetAbsScaleY();
        // A cheap distance test before the pixel test: a 40x30 frame at scale 2 reaches 50 * 2 =
        // 100, so a point 100 or more away is rejected at once.
        const float reach = std::hypot(frame->GetWidth(), frame->GetHeight()) * std::max(std::fabs(sx), std::fabs(sy));
        if (reach <= std::hypot(px - ox, py - oy))
            continue;
        hgeHitPlacement at;
        at.x = ox;
        at.y = oy;
        at.angle = object->GetAbsAngle();
        at.scaleX = sx;
        at.scaleY = sy;
        if (!FramePixelHit(at, *frame, px, py))
            continue;
        // What is drawn in front is picked: the layer first, as the renderer sorts, then the depth.
        const float objectLayer = object->GetEffectiveLayer();
        const float objectDepth = object->GetAbsDepth();
        // Equal layer and depth keep the earlier object in insertion order.
        if (!best || objectLayer > bestLayer || (objectLayer == bestLayer && objectDepth > bestDepth)) {
            best = object;
            bestLayer = objectLayer;
            bestDepth = objectDepth;
        }
    }
    return best;
}

// ---- The frame ----

float CPlayField::MouseX()
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    return running ? running->mouseX : 0;
}

float CPlayField::MouseY()
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    return running ? running->mouseY : 0;
}

CGameObject* CPlayField::GetHovered() const { return hovered.Get(); }

CPlayFieldPointer* CPlayField::GetPointerArea() const { return pointer.Get(); }

void CPlayField::UpdateHover()
{
    const float mx = MouseX(), my = MouseY();
    // A killed hovered object is forgotten without OnObjectLeave.
    if (!hovered.GetLive())
        hovered = nullptr;
    // Nothing changes while the mouse stands still, even if objects move under it.
    if (mx == lastX && my == lastY)
        return;
    OnPointerMove(lastX, lastY, mx, my);
    lastX = mx;
    lastY = my;
    // Outside the pointer area nothing is hovered, which ends any current hover.
    CGameObject* now = pointer && pointer->HitTest(mx, my) ? PickObject(mx, my) : nullptr;
    if (now == hovered.Get())
        return;
    CGameObject* was = hovered.Get();
    hovered = now;
    if (was)
        OnObjectLeave(was);
    if (now)
        OnObjectEnter(now);
}

void CPlayField::Update(float dt)
{
    CFieldScreen::Update(dt);
    // The start timer is armed on the first Update, not in the constructor; its first event shows
    // the help after kHelpDelay.
    if (!started) {
        started = true;
        startTimer = StartTimer(kStartTimer, {{kFirstEvent, kHelpDelay}});
    }
    // Once closing, hover and completion checks stop, but UpdateGame and the helper sweep go on so
    // the close fade can run.
    if (!closing) {
        UpdateHover();
        if (CGameObject* current = hovered.Get())
            OnObjectHover(current);
        if (!reported && IsLevelComplete())
            ReportComplete();
    }
    UpdateGame(dt);
    SweepFinished();
}

void CPlayField::Render()
{
    CFieldScreen::Render();
    RenderGame();
}

void CPlayField::ReportComplete()
{
    if (reported)
        return;
    reported = true;
    if (listener)
        listener->OnLevelComplete();
}

bool CPlayField::IsLevelComplete()
{
    CGameManager& manager = GetGameManager();
    // The skip request is consumed by the field that sees it first; skipped then keeps the result
    // true on later calls.
    if (manager.skipRequest) {
        manager.skipRequest = false;
        skipped = true;
        return true;
    }
    return skipped;
}

void CPlayField::OnPointerButton(bool down, bool alternate)
{
    // The alternate button is ignored unless enabled. Over empty space only a primary release does
    // anything, through OnPointerReleased.
    if (closing || (alternate && !alternateEnabled))
        return;
    CGameObject* object = PickObject(MouseX(), MouseY());
    if (!object) {
        if (!down && !alternate)
            OnPointerReleased();
        return;
    }
    if (alternate)
        down ? OnObjectAltDown(object) : OnObjectAltUp(object);
    else
        down ? OnObjectDown(object) : OnObjectUp(object);
}

// ---- Timers, buttons, help, closing ----

Brannok::CTimer* CPlayField::StartTimer(int group, std::initializer_list<TimerEvent> events)
{
    Brannok::CTimer* timer = StartChildTimer(*this, this, group, events);
    // Timers are kept with no target and track 0, so only SweepFinished or a kill drops them;
    // Animate and KeepHelper never match them.
    if (timer)
        helpers.push_back({timer, nullptr, 0});
    return timer;
}

void CPlayField::Animate(Brannok::CEntity& target, int track, float from, float to, float seconds)
{
    // Dropped from the list at once: the manager frees killed entities at the next frame.
    DropHelpers([&](const SHelper& running) { return running.target == &target && running.track == track; });
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return;
    auto& effector = manager->Create<Brannok::CAnimationEffector>();
    effector.SetParent(&target);
    effector.AddKey(track, 0, from);
    // The end key is at least 0.001 s, so a zero or negative time still gives two distinct keys.
    effector.AddKey(track, std::max(seconds, 0.001f), to);
    effector.Start();
    helpers.push_back({&effector, &target, track});
}

void CPlayField::KeepHelper(Brannok::CEntity& helper, Brannok::CEntity& target, int track)
{
    // Same replacement rule as Animate: one helper per target and track, the older one is killed.
    DropHelpers([&](const SHelper& running) { return running.target == &target && running.track == track; });
    helpers.push_back({&helper, &target, track});
}

void CPlayField::DropHelpers(const std::function<bool(const SHelper&)>& which)
{
    // Matching entries are killed as they are removed, then erased from the list.
    auto gone = std::remove_if(helpers.begin(), helpers.end(), [&](const SHelper& entry) {
        if (!which(entry))
            return false;
        if (Brannok::CEntity* helper = entry.helper.Get())
            helper->Kill();
        return true;
    });
    helpers.erase(gone, helpers.end());
}

void CPlayField::SweepFinished()
{
    // A helper counts as finished once it is no longer live or is paused.
    DropHelpers([](const SHelper& entry) {
        const Brannok::CEntity* helper = entry.helper.GetLive();
        return !helper || helper->paused;
    });
}

void CPlayField::OnTimer(int timerId, int eventId)
{
    if (timerId == kStartTimer) {
        if (eventId == kFirstEvent && !closing)
            ShowHelp();
        return;
    }
    if (timerId == kCloseTimer) {
        // The close sequence: at kFadeStart the field fades from alpha 1 to 0 over kFadeTime, at
        // kClosedAt the listener is told the field closed.
        if (eventId == kFirstEvent)
            Animate(*this, Brannok::CAnimationEffector::kTrackAlpha, 1.0f, 0.0f, kFadeTime);
        else if (eventId == kSecondEvent && listener)
            listener->OnFieldClosed();
        return;
    }
    OnGameTimer(timerId, eventId);
}

void CPlayField::OnPress(const std::string& button)
{
    // HELP shows the help and is still passed on to OnGameButton.
    if (button == "HELP")
        ShowHelp();
    OnGameButton(button);
}

void CPlayField::ShowHelp()
{
    // Without a help key nothing opens and helpShown is not counted.
    if (helpKey.empty())
        return;
    ++helpShown;
    CHintScreen::OpenMessage(helpKey, kHelpLayer, nullptr, {}, {}, 0);
}

void CPlayField::Finish()
{
    // CloseGame runs on every call, but the close timer starts only on the first.
    CloseGame();
    if (closing)
        return;
    closing = true;
    closeTimer = StartTimer(kCloseTimer, {{kFirstEvent, kFadeStart}, {kSecondEvent, kClosedAt}});
}

// ---- What the games fill in ----

void CPlayField::OnObjectDown(CGameObject*) {}
// Hooks for each game; all do nothing here, so a game overrides only those it needs.
void CPlayField::OnObjectUp(CGameObject*) {}
void CPlayField::OnObjectAltDown(CGameObject*) {}
void CPlayField::OnObjectAltUp(CGameObject*) {}
void CPlayField::OnPointerMove(float, float, float, float) {}
void CPlayField::OnObjectLeave(CGameObject*) {}
void CPlayField::OnObjectEnter(CGameObject*) {}
void CPlayField::OnObjectHover(CGameObject*) {}
void CPlayField::UpdateGame(float) {}
void CPlayField::SetUpGame() {}
void CPlayField::CloseGame() {}
void CPlayField::OnGameTimer(int, int) {}
void CPlayField::OnGameButton(const std::string&) {}
void CPlayField::RenderGame() {}
void CPlayField::OnPointerReleased() {}

}  // namespace TarnFramework
