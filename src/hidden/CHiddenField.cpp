/** @file CHiddenField.cpp Playing a hidden-object scene: targets, takes, strikes, hints, the zone, the end and the record. */
#include "hidden/CHiddenField.h"

#include "dialogs/CHintScreen.h"
#include "effectors/CMortalEffector.h"
#include "entities/CParticleSystemEntity.h"
#include "entities/ChildTimer.h"
#include "hidden/CHObjectEntity.h"
#include "hidden/CHiddenPanel.h"
#include "hidden/CHintButton.h"
#include "hidden/SHiddenRecord.h"
#include "hud/CPlayGUIEntity.h"
#include "manager/CGameManager.h"
#include "play/CFieldListener.h"
#include "play/PlayHelpers.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/EntityManager.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hge.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace TarnFramework {

namespace {

CHiddenField::PowerupOpener& PowerupWindow()
{
    // A function-local static, so one opener is shared by every field. It stays empty until
    // SetPowerupOpener is called, and OnTimer checks it before calling.
    static CHiddenField::PowerupOpener opener;
    return opener;
}

ResourceManager* Resources()
{
    // Null when no engine is running; every caller checks the result.
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    return running ? running->resources : nullptr;
}

// Help timer events: the two tutorial messages; zone timer events: strike lines, power-up window, award.
constexpr int kHelpTimer = 0, kZoneTimer = 1;
// Both timers use the same three ids; OnTimer tells them apart by checking the timer id first. The
// help timer uses only 101 and 102.
constexpr int kFirstEvent = 101, kSecondEvent = 102, kThirdEvent = 103;

}  // namespace

CHiddenField::PowerupOpener CHiddenField::SetPowerupOpener(PowerupOpener opener)
{
    // The previous opener is returned so a caller can put it back later.
    PowerupOpener previous = std::move(PowerupWindow());
    PowerupWindow() = std::move(opener);
    return previous;
}

CHiddenField::CHiddenField(const std::string& entityName, CFieldListener* fieldListener)
    : CFieldScreen(entityName, fieldListener)
{
    // The tutorial rows are set first, so both messages are due even if no manager exists.
    SetTutorialRows();
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return;
    auto& bottom = manager->Create<CHiddenPanel>();
    bottom.SetParent(this);
    // Behind the field itself: the list is the field's own drawing and must lie on the panel.
    bottom.SetDepth(-1.0f);
    // Finish later slides the panel by plus its height, the opposite direction.
    bottom.Slide(-bottom.Height());
    panel = &bottom;
    auto player = GetGameManager().GetCurrentPlayer();
    // No current player counts as one who has not seen the help. Events fire at 2.0 and 2.5 on the
    // help timer.
    if (!player || !player->hiddenHelpSeen) {
        helpTimer = StartChildTimer(*this, this, kHelpTimer, {{kFirstEvent, 2.0f}, {kSecondEvent, 2.5f}});
    }
}

CHiddenField::~CHiddenField()
{
    // Held, not purged: a restarted scene has already taken the same pictures again.
    if (resourceGroup > 1)
        if (ResourceManager* resources = Resources())
            resources->ReleaseGroup(resourceGroup);
}

// The order matters. Units come first because AddObject looks up each placement's unit. Objects
// come before ChooseTargets because it picks from them. SetUpScene comes last because it tells the
// listener the field has started.
void CHiddenField::Build(const SHiddenLevel& level)
{
    units = level.units;
    minigameName = level.minigame;
    zoneX = level.zoneX;
    zoneY = level.zoneY;
    helpWanted = level.help;
    powerup = level.powerup;
    resourceGroup = level.resourceGroup;
    // Holds the group while the scene exists; the destructor releases it under the same "above 1"
    // test.
    if (resourceGroup > 1)
        if (ResourceManager* resources = Resources())
            resources->HoldGroup(resourceGroup);
    backdrop = level.background;
    foreground = level.foreground;
    AddScenery(backdrop, kBackdropLayer);
    AddScenery(foreground, kForegroundLayer);
    for (const SHObjectRecord& placed : level.objects)
        AddObject(placed);
    ChooseTargets(level.targetCount);
    SetTimeLimit(level.timeLimit);
    SetUpScene();
}

void CHiddenField::AddScenery(const std::string& sprite, float layer)
{
    ResourceManager* resources = Resources();
    // An empty sprite name or a missing picture adds no scenery at all.
    hgeQuadSprite* picture = resources && !sprite.empty() ? resources->GetSprite(sprite.c_str()) : nullptr;
    if (!picture)
        return;
    auto* back = PlayHelpers::Adopt(new Brannok::CSpriteEntity());
    if (!back)
        return;
    back->SetSprite(picture);
    back->SetParent(this);
    // Placed at half the picture's size, so that a picture drawn around its centre begins at the
    // field's origin.
    back->SetPosition(picture->GetWidth() * 0.5f, picture->GetHeight() * 0.5f);
    back->SetLayer(layer);
    // The backdrop shares the play screen's layer with the HUD: lie under the HUD, over the play background.
    if (layer == kBackdropLayer)
        back->SetDepth(kBackdropDepth);
}

void CHiddenField::AddObject(const SHObjectRecord& placed)
{
    // An unknown unit id still makes an object, but with an empty name and sprite. Such an object
    // never draws, never hits and matches no named line.
    const SHObjectInfo* unit = nullptr;
    for (const SHObjectInfo& candidate : units)
        if (candidate.id == placed.unitId) {
            unit = &candidate;
            break;
        }
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return;
    auto& object = manager->Create<CHObjectEntity>(this, placed.unitId, unit ? unit->name : std::string(),
                                                   unit ? unit->sprite : std::string());
    object.SetParent(this);
    object.SetPosition(placed.x, placed.y);
    object.SetDepth(placed.z);
    object.SetLayer(kObjectLayer);
    object.SetScaleX(placed.scx);
    object.SetScaleY(placed.scy);
    // objects and placements grow together, so they share indices. RemoveObject erases both at the
    // same index, and GetRecord reads placements[i] for objects[i].
    objects.emplace_back(&object);
    placements.push_back(placed);
    // objectsLeft counts added minus removed objects; the closing waits for it to reach 0.
    ++objectsLeft;
}

void CHiddenField::ChooseTargets(int count)
{
    const std::vector<CHObjectEntity*> present = GetObjects();
    // New lines are appended to targets; only the count is limited here.
    const int total = static_cast<int>(present.size());
    // The reader refuses these; a restore or a hand-made call must still not loop or divide by zero.
    count = std::min(count, total);
    if (count < 1 || (count == 1 && total == 1)) {
        if (count >= 1)
            Brannok::GetLog().Warning("Hidden-object level with one object and one target; the list is a single line");
        else
            return;
    }
    HGE* hge = PlayHelpers::System();
    std::vector<int> picked;
    std::vector<bool> used(static_cast<size_t>(total), false);
    while (static_cast<int>(picked.size()) < count) {
        // Without HGE the picks are simply 0, 1, 2 and so on, in order. The clamp keeps any random
        // value inside the vector.
        int index = hge ? hge->Random_Int(0, total - 1) : static_cast<int>(picked.size());
        index = std::clamp(index, 0, total - 1);
        // A repeated index is drawn again; the loop ends because count never exceeds total.
        if (used[static_cast<size_t>(index)])
            continue;
        used[static_cast<size_t>(index)] = true;
        picked.push_back(index);
    }
    const int rows = count == total ? 4 : 3;
    const int perColumn = std::max(1, (count + 2) / rows);
    const float columnWidth = 550.0f / static_cast<float>(perColumn);
    const float spacing = rows == 4 ? 15.0f : 20.0f;
    for (int index : picked) {
        const int i = static_cast<int>(targets.size());
        STargetInfo target;
        target.name = present[static_cast<size_t>(index)]->objectName;
        target.x = columnWidth * static_cast<float>(i / rows) + 130.0f;
        target.y = static_cast<float>(i % rows) * spacing + 528.0f;
        targets.push_back(target);
    }
}

void CHiddenField::SetUpScene()
{
    // The zone is made only when the level names a minigame and no zone exists yet, so setting up
    // the scene again does not add a second zone.
    if (!minigameName.empty() && !zone) {
        if (Brannok::EntityManager* manager = GetManager()) {
            auto& area = manager->Create<CPlayGUIEntity>("MINIGAME", this, "Area");
            area.SetParent(this);
            area.SetPosition(zoneX, zoneY);
            area.SetDepth(1.0f);
            area.SetScale(kZoneScale);
            area.SetAlpha(0.001f);
            float width = 16, height = 16;
            if (ResourceManager* resources = Resources())
                if (hgeQuadSprite* picture = resources->GetSprite("Area")) {
                    width = picture->GetWidth();
                    height = picture->GetHeight();
                }
            // The rectangle uses the same scale as the entity. If the "Area" picture is missing, a
            // 16 by 16 default is used.
            area.SetRect(width * kZoneScale, height * kZoneScale);
            CParticleSystemEntity* glow =
                MakeParticleEntity("ZoneHighlightParticle", "data/Particle/ObjectHighlight.psi");
            glow->SetParent(&area);
            glow->SetDepth(2.0f);
            glow->StartEmitting(0.0f);
            // The zone stays paused and hidden until every line is found; then Update resumes and
            // shows it.
            area.Pause();
            area.Hide();
            zone = &area;
        }
    }
    for (CHObjectEntity* object : GetObjects())
        object->FadeIn(object->x * 0.001f);
    if (listener)
        listener->OnFieldStarted();
}

void CHiddenField::SetHintButton(CHintButton* button) { hintButton = button; }

CHintButton* CHiddenField::GetHintButton() const { return hintButton.Get(); }

CPlayGUIEntity* CHiddenField::GetZone() const { return zone.Get(); }

std::vector<CHObjectEntity*> CHiddenField::GetObjects() const
{
    // Handles whose entity is gone are skipped. The result is a copy, so callers such as GetRecord
    // can remove objects while they walk it.
    std::vector<CHObjectEntity*> present;
    present.reserve(objects.size());
    for (const Brannok::Handle<CHObjectEntity>& kept : objects)
        if (CHObjectEntity* object = kept.Get())
            present.push_back(object);
    return present;
}

CHiddenPanel* CHiddenField::GetPanel() const { return panel.Get(); }

float CHiddenField::TextOriginX() const { return panel ? panel->x : 0.0f; }

// The text starts 3 pixels below the panel's lower edge. Without a panel it starts at
// kDefaultHeight + 3.
float CHiddenField::TextOriginY() const { return (panel ? panel->y + panel->Height() : CHiddenPanel::kDefaultHeight) + 3.0f; }

float CHiddenField::LineX(const STargetInfo& target) const { return TextOriginX() + target.x; }

float CHiddenField::LineY(const STargetInfo& target) const { return TextOriginY() + target.y; }

std::string CHiddenField::LineText(const STargetInfo& target) const
{
    const std::string text = PlayHelpers::Text(target.name);
    // The count is shown only while two or more remain. Example: "Vase" with 1 left, "Vase  3"
    // with 3 left.
    return target.remaining < 2 ? text : text + "  " + std::to_string(target.remaining);
}

float CHiddenField::ListScale(hgeFont& font) const
{
    // HOFont is also the HUD's title font, too big for five columns of names: the list draws it
    // smaller, so that the longest name keeps to its column and the lines do not touch.
    float column = kListWidth;
    // The column is the smallest positive x gap between any two lines, or kListWidth when every
    // line sits in one column.
    for (const STargetInfo& a : targets)
        for (const STargetInfo& b : targets)
            if (b.x > a.x)
                column = std::min(column, b.x - a.x);
    std::set<float> rows;
    for (const STargetInfo& target : targets)
        rows.insert(target.y);
    // More than three distinct y values means the 15-pixel row spacing of the four-row layout.
    const bool fourRows = rows.size() > 3;
    const float saved = font.GetScale();
    // Widths are measured at scale 1 so that byWidth is a true scale factor; the caller's scale is
    // restored afterwards.
    font.SetScale(1.0f);
    float widest = 1.0f;
    for (const STargetInfo& target : targets)
        widest = std::max(widest, font.MeasureWidth(LineText(target).c_str()));
    font.SetScale(saved);
    const float height = std::max(1.0f, font.GetHeight());
    const float byWidth = (column - kListGap) / widest;
    // Example: with a font height of 40 and three rows, byHeight = 20 × 1.1 / 40 = 0.55. The
    // smallest of the three limits is then clamped into the allowed range.
    const float byHeight = (fourRows ? 15.0f : 20.0f) * 1.1f / height;
    return std::clamp(std::min({kMaxListScale, byWidth, byHeight}), kMinListScale, kMaxListScale);
}

float CHiddenField::StrikeOffset(float lineHeight, float scale)
{
    // The baked fonts put the middle of the lower-case letters a little past half the line height. A fixed
    // pixel offset below the half way mark put the strokes on the base line at the list's small scales,
    // where they read as an underline.
    constexpr float kMiddleOfLowerCase = 0.52f;
    // Example: a line height of 40 at scale 0.5 gives 40 × 0.5 × 0.52 - 1.5 = 8.9, which rounds to
    // 9 pixels below the line's top.
    return std::round(lineHeight * scale * kMiddleOfLowerCase - 1.5f);
}

void CHiddenField::Render()
{
    ResourceManager* resources = Resources();
    hgeFont* font = resources ? resources->GetFont("HOFont") : nullptr;
    HGE* hge = PlayHelpers::System();
    if (!font || !hge)
        return;
    // The list fades together with the field's absolute alpha.
    const DWORD colour = Brannok::FadeColour(0xFF000000u | kTextColour, GetAbsAlpha());
    const float savedScale = font->GetScale();
    const float scale = ListScale(*font);
    // HOFont is shared with the HUD, so its scale is restored and its colour reset to white after
    // the list.
    font->SetScale(scale);
    for (const STargetInfo& target : targets) {
        const std::string line = LineText(target);
        // Positions are cut to whole pixels.
        const float lx = std::trunc(LineX(target)), ly = std::trunc(LineY(target));
        font->SetColor(colour);
        font->DrawText(lx, ly, 0, line.c_str());
        // A struck line shows its stroke only while strikeLines is set. The stroke is two light
        // rows with a dark row beneath, running 5 pixels past the text.
        if (strikeLines && target.struck) {
            const float width = font->MeasureWidth(line.c_str());
            const float sy = ly + StrikeOffset(font->GetHeight(), scale);
            hge->Gfx_RenderLine(lx, sy, lx + width + 5, sy, 0xFFFFFF77, 0.5f);
            hge->Gfx_RenderLine(lx, sy + 1, lx + width + 5, sy + 1, 0xFFFFFF77, 0.5f);
            hge->Gfx_RenderLine(lx, sy + 2, lx + width + 5, sy + 2, 0xFF000000, 0.5f);
        }
    }
    font->SetScale(savedScale);
    font->SetColor(0xFFFFFFFF);
}

void CHiddenField::OnObjectClicked(CHObjectEntity& object)
{
    // Clicks count only while the field is active and only on objects that are not yet taken.
    if (!fieldActive || object.IsTaken())
        return;
    auto target = std::find_if(targets.begin(), targets.end(),
                               [&](const STargetInfo& t) { return t.name == object.objectName && t.remaining != 0; });
    if (target == targets.end())
        return;
    // Claim the line now: a second object of the same name must fly to the next line, not this one.
    int claimed = 0;
    // The clicked object is not taken yet, so it is not in claimed. Example: one "Key" line with 2
    // remaining and two keys already flying gives claimed 2 and open 2, so a third key is ignored.
    for (const CHObjectEntity* other : GetObjects())
        if (other->IsTaken() && !other->IsFinished() && other->objectName == object.objectName)
            ++claimed;
    int open = 0;
    for (const STargetInfo& t : targets)
        if (t.name == object.objectName)
            open += std::max(0, t.remaining);
    if (claimed >= open)
        return;
    object.FlyTo(LineX(*target) - x, LineY(*target) - y);
    PlayHelpers::PlaySound("ItemSlct");
}

void CHiddenField::RemoveObject(CHObjectEntity& object)
{
    // Compares handles with the object's address to find its index.
    auto found = std::find_if(objects.begin(), objects.end(),
                              [&object](const Brannok::Handle<CHObjectEntity>& kept) { return kept == &object; });
    if (found != objects.end()) {
        // The placement is erased at the same index before the handle, which keeps the two vectors
        // paired.
        placements.erase(placements.begin() + (found - objects.begin()));
        objects.erase(found);
    }
    // The listener is cut before Kill, so the dying object can no longer call back into the field.
    object.listener = nullptr;
    object.Kill();
    --objectsLeft;
}

void CHiddenField::Strike(const std::string& objectName)
{
    // Only the first matching line that is not yet struck loses one. Example: 2 remaining becomes
    // 1 and stays unstruck; the next strike makes 0 and strikes it. A name with no open line
    // changes nothing.
    for (STargetInfo& target : targets) {
        if (target.name != objectName || target.struck)
            continue;
        --target.remaining;
        if (target.remaining <= 0) {
            target.remaining = 0;
            target.struck = 1;
        }
        return;
    }
}

void CHiddenField::OnObjectFinished(CHObjectEntity& object)
{
    if (fieldActive) {
        // The name is copied because RemoveObject kills the object before Strike needs it.
        const std::string objectName = object.objectName;
        RemoveObject(object);
        Strike(objectName);
        PlayHelpers::PlaySound("MagicFill");
        return;
    }
    // While closing, a finished fade only counts down the objects. The last one closes the field,
    // if Finish was called.
    RemoveObject(object);
    if (objectsLeft <= 0 && finishing)
        NotifyClosed();
}

void CHiddenField::NotifyClosed()
{
    // Sends at most once per field, and only after Finish; both Update and OnObjectFinished can
    // reach this call.
    if (closedSent || !finishing)
        return;
    closedSent = true;
    if (listener)
        listener->OnFieldClosed();
}

bool CHiddenField::IsLevelComplete()
{
    CGameManager& manager = GetGameManager();
    // The skip request is consumed: the first field to check it clears it, marks itself skipped
    // and strikes every line.
    if (manager.skipRequest) {
        manager.skipRequest = false;
        skipped = true;
        for (STargetInfo& target : targets) {
            target.remaining = 0;
            target.struck = 1;
        }
        return true;
    }
    // With no lines at all, all_of returns true, so an empty list counts as complete at once.
    return std::all_of(targets.begin(), targets.end(), [](const STargetInfo& t) { return t.remaining == 0; });
}

void CHiddenField::Update(float dt)
{
    CFieldScreen::Update(dt);
    // An inactive field only watches for the end of its closing: the panel has stopped sliding and
    // every object is removed.
    if (!fieldActive) {
        // Every object gone and the panel down: the closing is over.
        if (finishing && panel && !panel->IsSliding() && objectsLeft <= 0)
            NotifyClosed();
        return;
    }
    RunHelp();
    if (!minigameDone) {
        if (!IsLevelComplete()) {
            AddTimeUsed(dt);
            // A limit of 0 means no time-out. On time-out the field stops and pins the used time
            // to the limit. The player loses a life while lives remain; otherwise the game is
            // over.
            if (timeLimit > 0 && IsTimedPlay() && IsTimeOut()) {
                fieldActive = false;
                timeUsed = timeLimit;
                if (listener) {
                    if (GetGameManager().GetTempData().lives != 0)
                        listener->OnLifeLost("TIME_OUT");
                    else
                        listener->OnGameOver();
                }
            }
            return;
        }
        // Once all lines are found and a zone exists, the award waits for the minigame's timer.
        // The zone is shown again on every frame until it is pressed.
        if (zone) {
            zone->Resume();
            zone->Show();
            return;
        }
    }
    // Reached at once when there is no zone, or when a restored record says the minigame is done.
    Award();
}

void CHiddenField::Award()
{
    // Power-ups count from 1 in the level files' sense; none or index 0 grants nothing.
    if (!minigameName.empty() && powerup >= 1)
        GetGameManager().SetToken(RES_POWERUP, powerup);
    minigameDone = true;
    // The field is made inactive before the listener is told, so later updates, clicks and hints
    // stop.
    fieldActive = false;
    if (listener)
        listener->OnLevelComplete();
}

void CHiddenField::OnTimer(int timerId, int eventId)
{
    if (timerId == kHelpTimer) {
        // Event 101 releases the find message and 102 the hint message. If the field is no longer
        // active or the help is not wanted, the message is dropped and never shows.
        const int page = eventId == kFirstEvent ? kHelpFind : kHelpHint;
        if (fieldActive && helpWanted)
            helpReleased = std::max(helpReleased, page);
        else
            tutorial.Drop(page);
        RunHelp();
        // After the second event the help is over for this field, and the player is marked as
        // having seen it, so later scenes start no help timer.
        if (eventId == kSecondEvent) {
            helpWanted = false;
            if (helpTimer) {
                helpTimer->Kill();
                helpTimer = nullptr;
            }
            if (auto player = GetGameManager().GetCurrentPlayer())
                player->hiddenHelpSeen = 1;
        }
        return;
    }
    // A scene left while its minigame ran is closing: the zone's award must not win it afterwards.
    if (finishing)
        return;
    // Zone timer events: at 2.0 the strokes appear, at 3.0 the power-up opener runs, and at 4.0
    // the timer ends and the level is awarded.
    if (eventId == kFirstEvent) {
        strikeLines = true;
    } else if (eventId == kSecondEvent) {
        if (powerup >= 1 && PowerupWindow())
            PowerupWindow()(powerup);
    } else if (eventId == kThirdEvent) {
        if (zoneTimer) {
            zoneTimer->Kill();
            zoneTimer = nullptr;
        }
        Award();
    }
}

void CHiddenField::RunHelp()
{
    // One message at a time, and none under the play menu: the next one waits until the open window is gone.
    if (fieldActive && tutorial.Asked() && !WindowOver() && !CHintScreen::IsOpen(GetManager()))
        tutorial.Run();
}

const CHObjectEntity* CHiddenField::FirstOpenObject() const
{
    // Takes the first open line in list order, then the first present object with that name.
    auto open = std::find_if(targets.begin(), targets.end(), [](const STargetInfo& t) { return t.remaining != 0; });
    if (open == targets.end())
        return nullptr;
    for (const CHObjectEntity* object : GetObjects())
        if (object->objectName == open->name)
            return object;
    return nullptr;
}

// Both messages are due in every scene until shown once; each waits for its moment on the help timer.
void CHiddenField::SetTutorialRows()
{
    using Answer = CTutorial::Answer;
    using Arrows = CTutorial::SArrows;
    tutorial.SetRows({
        {kHelpFind, "", "HELP_HIDDEN", [this](Arrows& arrows) {
             // Hold, rather than Wait, keeps the hint message from getting ahead of the find
             // message before the timer releases it. The empty help names do not matter because
             // AskAll ignores names.
             if (helpReleased < kHelpFind)
                 return Answer::Hold;
             // With every line found there is nothing left to point at, so the find message is
             // dropped for good.
             if (std::none_of(targets.begin(), targets.end(), [](const STargetInfo& t) { return t.remaining != 0; }))
                 return Answer::Drop;
             // With no matching object the arrows stay at 0, 0, which means no arrow.
             if (const CHObjectEntity* object = FirstOpenObject())
                 arrows = {object->GetAbsX(), object->GetAbsY()};
             return Answer::Show;
         }},
        {kHelpHint, "", "HELP_HIDDEN_HINT", [this](Arrows& arrows) {
             if (helpReleased < kHelpHint)
                 return Answer::Hold;
             if (const CHintButton* button = hintButton.Get())
                 arrows = {button->GetAbsX(), button->GetAbsY()};
             return Answer::Show;
         }},
    });
    tutorial.AskAll();
}

void CHiddenField::OnPress(const std::string& button)
{
    // Pressing the zone kills it, hides the strokes and stops the field's clicks and clock. It
    // then starts the zone timer (2, 3 and 4 events) and asks the listener to start the named
    // minigame.
    if (button == "MINIGAME" && zone && fieldActive) {
        PlayHelpers::PlaySound("BtnPress");
        zone->Kill();
        zone = nullptr;
        strikeLines = false;
        fieldActive = false;
        zoneTimer = StartChildTimer(*this, this, kZoneTimer, {{kFirstEvent, 2.0f}, {kSecondEvent, 3.0f}, {kThirdEvent, 4.0f}});
        if (listener)
            listener->OnStartMinigame(minigameName);
    } else if (button == "HINT" && fieldActive) {
        Hint();
    }
}

void CHiddenField::Hint()
{
    PlayHelpers::PlaySound("HintPress");
    std::vector<std::string> names;
    for (const STargetInfo& target : targets)
        if (target.remaining != 0)
            names.push_back(target.name);
    // Names are drawn at random from the open lines. A name whose objects are all taken or gone is
    // removed and another is drawn. Example: with "Key" and "Cup" open and both keys flying, "Key"
    // is removed and "Cup" gets the hint.
    while (!names.empty()) {
        const size_t pick = static_cast<size_t>(std::rand()) % names.size();
        for (CHObjectEntity* object : GetObjects()) {
            if (object->objectName == names[pick] && !object->IsTaken()) {
                ShowHint(object->GetAbsX(), object->GetAbsY());
                return;
            }
        }
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // With no object left to point at, the hint falls on the zone; with no zone either, the hint
    // button is refilled.
    if (zone)
        ShowHint(zone->GetAbsX(), zone->GetAbsY());
    else if (hintButton)
        hintButton->Refill();
}

void CHiddenField::ShowHint(float px, float py)
{
    // The position is recorded before the engine check, so it is kept even when no effect can be
    // drawn.
    hinted = true;
    hintX = px;
    hintY = py;
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (!running || !running->entities)
        return;
    auto* wave = PlayHelpers::Adopt(new Brannok::CSpriteEntity());
    if (wave) {
        wave->SetSprite(running->resources ? running->resources->GetSprite("Blastwave") : nullptr);
        wave->SetPosition(px, py);
        wave->SetLayer(kEffectLayer);
        auto* pulse = new Brannok::CAnimationEffector();
        pulse->SetParent(wave);
        using Track = Brannok::CAnimationEffector::Track;
        // The wave fades in to 0.8 by 0.3 s and out by 1 s, shrinking from 3.5 to 0.1. It ends at
        // 1 s together with its effector.
        pulse->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
        pulse->AddKey(Track::kTrackAlpha, 0.3f, 0.8f);
        pulse->AddKey(Track::kTrackAlpha, 1.0f, 0.0f);
        pulse->AddKey(Track::kTrackScale, 0.0f, 3.5f);
        pulse->AddKey(Track::kTrackScale, 1.0f, 0.1f);
        pulse->Start();
        PlayHelpers::AdoptEntity(pulse);
        auto* end = new CMortalEffector(1.0f);
        end->SetParent(wave);
        PlayHelpers::AdoptEntity(end);
    }
    CParticleSystemEntity* sparks = MakeParticleEntity("Part03", "data\\Particle\\mapbonus.psi");
    sparks->SetPosition(px, py);
    sparks->SetLayer(kEffectLayer);
    sparks->StartEmitting(0.0f);
}

void CHiddenField::Finish()
{
    // Closing happens once. Objects that are not taken fade out, while flying ones finish their
    // flights. Update closes the field when the panel stops sliding and no objects remain.
    if (finishing)
        return;
    finishing = true;
    fieldActive = false;
    for (CHObjectEntity* object : GetObjects())
        object->FadeOut();
    if (panel)
        panel->Slide(panel->Height());
    // With neither objects nor a panel nothing would ever report the end, so the field closes at
    // once.
    if (objects.empty() && !panel)
        NotifyClosed();
}

std::shared_ptr<SFieldRecord> CHiddenField::GetRecord()
{
    // What is in flight counts as found: its line is struck and it is not stored.
    for (CHObjectEntity* object : GetObjects()) {
        if (!object->IsTaken())
            continue;
        const std::string objectName = object->objectName;
        RemoveObject(*object);
        Strike(objectName);
    }
    auto record = std::make_shared<SHiddenRecord>();
    FillRecord(*record);
    record->minigameDone = minigameDone ? 1 : 0;
    record->minigameName = minigameName;
    record->powerup = powerup;
    // Without a hint button the record stores a full fill time.
    record->hintCharge = hintButton ? hintButton->chargeTime : CHintButton::kFillTime;
    record->zoneX = zoneX;
    record->zoneY = zoneY;
    record->units = units;
    // The record has no item for the scenery: it rides along as units no object uses.
    if (!backdrop.empty())
        record->units.push_back({kBackdropUnit, std::string(), backdrop});
    if (!foreground.empty())
        record->units.push_back({kForegroundUnit, std::string(), foreground});
    record->targets = targets;
    for (size_t i = 0; i < objects.size(); ++i) {
        const CHObjectEntity* object = objects[i].Get();
        if (!object)
            continue;
        // The live position is combined with the rest of the original placement, such as depth,
        // scale and unit.
        SHObjectRecord placed = placements[i];
        placed.x = object->x;
        placed.y = object->y;
        record->objects.push_back(placed);
    }
    return record;
}

void CHiddenField::RestoreRecord(const std::shared_ptr<SFieldRecord>& record)
{
    auto hidden = std::dynamic_pointer_cast<SHiddenRecord>(record);
    // A record of the wrong kind is logged and leaves the field untouched.
    if (!hidden) {
        Brannok::GetLog().Error("A stored hidden-object scene has the wrong kind of record");
        return;
    }
    // The shared part is restored first. The hint charge reaches the button only if the button was
    // set before this call.
    RestoreBase(*hidden);
    minigameDone = hidden->minigameDone != 0;
    minigameName = hidden->minigameName;
    powerup = hidden->powerup;
    if (hintButton)
        hintButton->SetCharge(hidden->hintCharge);
    zoneX = hidden->zoneX;
    zoneY = hidden->zoneY;
    units.clear();
    for (const SHObjectInfo& unit : hidden->units) {
        // An entry that uses a reserved id but carries a name stays an ordinary unit.
        if (unit.id == kBackdropUnit && unit.name.empty()) {
            backdrop = unit.sprite;
            AddScenery(backdrop, kBackdropLayer);
        } else if (unit.id == kForegroundUnit && unit.name.empty()) {
            foreground = unit.sprite;
            AddScenery(foreground, kForegroundLayer);
        } else {
            units.push_back(unit);
        }
    }
    // Targets come back as stored, with their counts and strokes, and are not chosen again. Units
    // are rebuilt before AddObject needs them, and SetUpScene tells the listener the field has
    // started.
    targets = hidden->targets;
    for (const SHObjectRecord& placed : hidden->objects)
        AddObject(placed);
    SetUpScene();
}

}  // namespace TarnFramework
