/** @file CMapScreen.cpp The world map's zones and ribbons, the story and victory, the fireworks and the zoom. */
#include "maps/CMapScreen.h"

#include "dialogs/CCreditsScreen.h"
#include "dialogs/CMermaidScreen.h"
#include "dialogs/CScoresScreen.h"
#include "entities/CParticleSystemEntity.h"
#include "hud/CPlayGUIEntity.h"
#include "manager/CGameManager.h"
#include "entities/ChildTimer.h"
#include "maps/CLocalMapScreen.h"
#include "match3/CGUIEntityEx.h"
#include "menus/CMenuScreen.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"

#include "Engine/AudioManager.h"
#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/CMultiAnimEntity.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/CTextEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"

#include "ResourceManager.h"
#include "hge.h"
#include "hgeFont.h"
#include "hgeFrameAnimation.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <charconv>

namespace TarnFramework {

namespace {

// Depths order the picture's children against each other, with the picture itself at -1 below them
// all. kZoneAlpha leaves the zone buttons all but invisible over the picture. kOpeningAlpha is the
// screen's starting alpha while it fades in.
constexpr float kPictureDepth = -1.0f, kZoneDepth = 20.0f, kRibbonDepth = 3.0f, kShadowDepth = 10.0f;
constexpr float kFireworksDepth = 30.0f, kFountainDepth = 1.0f;
constexpr float kZoneAlpha = 0.001f, kOpeningAlpha = 0.4f;

// A looping animation placed on the map picture, at an offset from the picture's centre like
// kZonePositions.
struct Decoration {
    const char* animation;
    float x, y;
};
constexpr Decoration kDecorations[] = {
    {"GM_Statue", -289, 66}, {"GM_Mill", 60, 112}, {"GM_Shining", -203, -267}, {"GM_Teleport", -40, -53}};

HGE* System() { return PlayHelpers::System(); }

// The location's name sits on its ribbon's plate, in ribbon pixels below the ribbon's point.
constexpr float kNameY = 79.0f, kNameWidth = 104.0f, kNameDepth = 0.5f;
constexpr const char* kNameFont = "Small";

}  // namespace

// Reads the current player once and builds every child on the map picture, so each of them moves
// with it when EnterZone zooms. Without a player, or without an entity manager, it returns before
// `picture` is set; the map openers test that handle to discard the screen.
CMapScreen::CMapScreen() : CScreenEntity(kName, nullptr)
{
    alpha = kOpeningAlpha;
    fadingIn = 1;
    CGameManager& manager = Manager();
    auto player = manager.GetCurrentPlayer();
    if (!player) {
        Brannok::GetLog().Error("The world map opened without a player");
        return;
    }
    {
        // Only five locations are drawn: a longer list still leaves the player somewhere to go.
        current = std::clamp<int>(player->localMap, 1, kZones);
        // Victory shifts the green ribbons by one, marking all five locations as done, and
        // replaces the story message with the victory one.
        victory = player->victory != 0;
    }
    if (engine && engine->audio)
        engine->audio->PlayMusic("Track01", false);

    // Returning here, like the missing-player return above, leaves `picture` null.
    Brannok::EntityManager* entities = GetManager();
    if (!entities)
        return;
    auto& map = entities->Create<Brannok::CSpriteEntity>();
    map.name = "GlobalMap";
    if (engine->resources)
        map.SetSprite(engine->resources->GetSprite("GlobalMap"));
    map.SetParent(this);
    map.SetPosition(PlayHelpers::ScreenWidth() / 2, PlayHelpers::ScreenHeight() / 2);
    map.SetDepth(kPictureDepth);
    picture = &map;
    for (const Decoration& decoration : kDecorations) {
        // A decoration whose animation is not among the resources is skipped instead of being
        // drawn empty.
        hgeFrameAnimation* shared =
            engine && engine->resources ? engine->resources->GetAnimation(decoration.animation) : nullptr;
        if (!shared)
            continue;
        // Each decoration gets its own copy of the shared animation so that its frame counter is
        // its own; AdoptEntity hands the raw pointer to the entity manager.
        auto* anim = new Brannok::CAnimEntity();
        anim->name = decoration.animation;
        anim->CopyAnimation(shared);
        anim->animation->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
        anim->animation->Play();
        anim->SetParent(&map);
        anim->SetPosition(decoration.x, decoration.y);
        PlayHelpers::AdoptEntity(anim);
    }
    if (CParticleSystemEntity* fountain = MakeParticleEntity("FountainParticle", "data/Particle/GM_Fountain.psi")) {
        fountain->SetParent(&map);
        fountain->SetPosition(265, -10);
        fountain->SetDepth(kFountainDepth);
        fountain->StartEmitting(0);
    }

    const int mapCount = manager.GetLocalMapCount();
    // k counts the finished locations. For example, current 3 without victory gives k = 2: ribbons
    // 1 and 2 are green, 3 to 5 are red, and only zone index 2 may be resumed. Victory with
    // current 5 gives k = 5: all green and no zone resumed.
    const int k = current - 1 + (victory ? 1 : 0);
    for (int i = 0; i < kZones; ++i) {
        const auto [zx, zy] = kZonePositions[static_cast<size_t>(i)];
        const std::string number = std::to_string(i + 1);
        auto& zone = entities->Create<CPlayGUIEntity>("LocalMap_" + number, this, "GM_Zone_" + number);
        zone.SetParent(&map);
        zone.SetPosition(zx, zy);
        zone.SetDepth(kZoneDepth);
        zone.SetAlpha(kZoneAlpha);
        // Every zone starts paused; only the current one is woken, here or in AfterMessage through
        // SetZoneAwake.
        zone.Pause();
        hgeQuadSprite* shape = engine->resources ? engine->resources->GetSprite(zone.sprite.c_str()) : nullptr;
        // Without its sprite, a zone still gets a 120 by 100 rectangle.
        zone.SetRect(shape ? shape->GetWidth() : 120, shape ? shape->GetHeight() : 100);
        zones[static_cast<size_t>(i)] = &zone;

        auto& ribbon = entities->Create<Brannok::CSpriteEntity>();
        ribbon.name = (i < k ? "GM_RibbonGreen_" : "GM_RibbonRed_") + number;
        if (engine->resources)
            ribbon.SetSprite(engine->resources->GetSprite(ribbon.name.c_str()));
        ribbon.SetParent(&map);
        ribbon.SetPosition(zx, zy);
        ribbon.SetDepth(kRibbonDepth);
        ribbon.SetScale(kRibbonScale);
        ribbons[static_cast<size_t>(i)] = &ribbon;
        AddZoneName(ribbon, number);

        // The current zone stays paused when its index equals the manager's local map count, and
        // always on victory.
        if (i == k && i != mapCount && !victory)
            zone.Resume();
    }

    // On victory every zone gets fireworks. Otherwise only the location just left gets them, e.g.
    // current 3 gives fireworks on index 1, and current 1 gives none.
    if (victory) {
        for (int i = 0; i < kZones; ++i)
            AddFireworks(i);
    } else if (player) {
        // Copies the profile's level and local map into the manager. The value passed is the
        // profile's own, not the clamped `current`.
        manager.SetLevel(player->level);
        manager.SetLocalMap(player->localMap);
        shadow = MakeShadow(current - 1, kShadowAlpha);
        if (current > 1)
            AddFireworks(current - 2);
    }
}

CMapScreen::~CMapScreen() = default;

// An injected game manager wins over the global one.
CGameManager& CMapScreen::Manager() const { return gameManager ? *gameManager : GetGameManager(); }

// The message is created only on the first OnAdded, so adding the screen again re-pushes it
// without a second message. The key is MSG_VICTORY or MSG_GM_<current>, e.g. MSG_GM_3. Its OK
// button comes back through OnPress as MERMAID_OK.
void CMapScreen::OnAdded()
{
    CScreenEntity::OnAdded();
    if (Brannok::EntityManager* manager = GetManager())
        manager->PushScreen(this);
    // After the push, so that the message lies over the map on the screen stack.
    if (messageShown)
        return;
    messageShown = true;
    const std::string key = victory ? "MSG_VICTORY" : "MSG_GM_" + std::to_string(current);
    auto* message = new CMermaidScreen(key, this);
    message->SetLayer(kMessageLayer);
    PlayHelpers::AdoptEntity(message);
}

// Creates the GM_Shadow_<index> sprite over the whole picture at double scale. The alpha is a
// parameter so that AfterMessage can create the next shadow at 0 and fade it in. Returns null
// without the picture or an entity manager.
Brannok::CSpriteEntity* CMapScreen::MakeShadow(int index, float shadowAlpha)
{
    Brannok::CSpriteEntity* map = picture.Get();
    Brannok::EntityManager* entities = GetManager();
    if (!map || !entities)
        return nullptr;
    auto& made = entities->Create<Brannok::CSpriteEntity>();
    made.name = "GM_Shadow_" + std::to_string(index);
    if (engine->resources)
        made.SetSprite(engine->resources->GetSprite(made.name.c_str()));
    made.SetParent(map);
    made.SetPosition(0, 0);
    made.SetDepth(kShadowDepth);
    made.SetScale(kShadowScale);
    made.SetAlpha(shadowAlpha);
    return &made;
}

// The show is only created here and is not started: AfterMessage and OnTimer start it. Indexes
// outside 0 to 4 are ignored. Outside victory the vector holds at most one show, which is why
// AfterMessage and EnterZone use its front.
void CMapScreen::AddFireworks(int index)
{
    Brannok::CSpriteEntity* map = picture.Get();
    Brannok::EntityManager* entities = GetManager();
    if (!map || !entities || index < 0 || index >= kZones)
        return;
    auto& show = entities->Create<Brannok::CMultiAnimEntity>();
    show.name = "Fireworks";
    show.SetParent(map);
    const auto [zx, zy] = kZonePositions[static_cast<size_t>(index)];
    show.SetPosition(zx, zy);
    show.SetDepth(kFireworksDepth);
    show.loop = 0;
    show.AddAnimation(std::string("Fireworks_1"));
    show.AddAnimation(std::string("Fireworks_2"));
    fireworks.emplace_back(&show);
}

// A one-off two-key alpha effector on the target, from `from` at time 0 to `to` after `seconds`,
// owned by the entity manager once adopted.
void CMapScreen::FadeAlpha(Brannok::CEntity* target, float from, float to, float seconds)
{
    if (!target)
        return;
    auto* fade = new Brannok::CAnimationEffector();
    fade->SetParent(target);
    fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, 0, from);
    fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, seconds, to);
    fade->Start();
    PlayHelpers::AdoptEntity(fade);
}

// "LocalMap_3" gives 3. "LocalMap_" gives 0 through the length check, "LocalMap_3x" gives 0
// because parsing stops before the end, and "LocalMap_7" gives 0 by range.
int CMapScreen::ZoneFromName(const std::string& button)
{
    static const std::string kPrefix = "LocalMap_";
    if (button.size() <= kPrefix.size() || button.compare(0, kPrefix.size(), kPrefix) != 0)
        return 0;
    int number = 0;
    const char* last = button.data() + button.size();
    auto [stop, error] = std::from_chars(button.data() + kPrefix.size(), last, number);
    if (error != std::errc() || stop != last || number < 1 || number > kZones)
        return 0;
    return number;
}

// Tells whichever control is under the pointer that the pointer left, so that no zone keeps its
// hover state across a change of screens.
void CMapScreen::DropHover()
{
    if (Brannok::CGUIEntity* hovered = CGUIEntityEx::GetHovered())
        hovered->OnHover(false);
}

// The zone and its ribbon are paused and woken together. A ribbon already gone is skipped.
void CMapScreen::SetZoneAwake(int index, bool awake)
{
    if (index < 0 || index >= kZones)
        return;
    for (Brannok::CEntity* entity : {static_cast<Brannok::CEntity*>(zones[static_cast<size_t>(index)].Get()),
                                     static_cast<Brannok::CEntity*>(ribbons[static_cast<size_t>(index)].Get())}) {
        if (!entity)
            continue;
        if (awake)
            entity->Resume();
        else
            entity->Pause();
    }
}

void CMapScreen::OnActivate()
{
    CScreenEntity::OnActivate();
    DropHover();
}

// While another screen, such as the message, is on top, the current zone stays paused;
// AfterMessage wakes it.
void CMapScreen::OnDeactivate()
{
    CScreenEntity::OnDeactivate();
    SetZoneAwake(current - 1, false);
}

// Hovering grows the zone's ribbon from 0.75 to 1.0, and OnLeave sets it back. Because the name
// label is the ribbon's child, it grows along with it.
void CMapScreen::OnEnter(const std::string& button)
{
    const int number = ZoneFromName(button);
    if (number == 0)
        return;
    PlayHelpers::PlaySound("BtnOver");
    if (Brannok::CSpriteEntity* ribbon = ribbons[static_cast<size_t>(number - 1)].Get())
        ribbon->SetScale(kRibbonHoverScale);
}

// The label text is the key LM_<number>, drawn on the ribbon's plate.
void CMapScreen::AddZoneName(Brannok::CSpriteEntity& ribbon, const std::string& number)
{
    auto* label = new Brannok::CTextEntity();
    label->name = "ZoneName_" + number;
    label->SetText(kNameFont, "LM_" + number, true);
    label->SetParent(&ribbon);
    label->SetPosition(0, kNameY);
    label->SetDepth(kNameDepth);
    // A long name in another language shrinks to the plate rather than spilling over it.
    hgeFont* font = engine && engine->resources ? engine->resources->GetFont(kNameFont) : nullptr;
    const char* shown = label->GetShownText();
    if (font && shown && font->GetScale() > 0) {
        // The measured width is divided by the font's scale to get the unscaled width. For
        // example, 130 at scale 1 is over the 104 plate, so the label is scaled to 104 / 130 =
        // 0.8.
        const float width = font->MeasureWidth(shown) / font->GetScale();
        if (width > kNameWidth)
            label->SetScale(kNameWidth / width);
    }
    PlayHelpers::AdoptEntity(label);
}

void CMapScreen::OnLeave(const std::string& button)
{
    const int number = ZoneFromName(button);
    if (number == 0)
        return;
    if (Brannok::CSpriteEntity* ribbon = ribbons[static_cast<size_t>(number - 1)].Get())
        ribbon->SetScale(kRibbonScale);
}

// A zone press is ignored once a zone has been entered (enteredZone is no longer -1) or while the
// screen is closing, so that a second click cannot start a second zoom.
void CMapScreen::OnPress(const std::string& button)
{
    if (button == "MERMAID_OK") {
        AfterMessage();
        return;
    }
    if (const int number = ZoneFromName(button); number != 0 && enteredZone == -1 && !closing)
        EnterZone(number);
}

// The timer is a child of this screen and reports back to OnTimer with kFireworksTimer and
// kTimerEvent.
void CMapScreen::StartFireworksTimer(float delay)
{
    fireworksTimer = StartChildTimer(*this, this, kFireworksTimer, {{kTimerEvent, delay}});
}

// Runs when the message's OK is pressed. Outside victory, it wakes the current zone and starts the
// fireworks over the location just left. It also fades the current shadow out and a new
// GM_Shadow_<current> in; for example, current 2 fades GM_Shadow_1 out and GM_Shadow_2 in. On
// victory, it first puts up the scores or the credits, then resets the profile.
void CMapScreen::AfterMessage()
{
    DropHover();
    PlayHelpers::PlaySound("GMFireworks");
    CGameManager& manager = Manager();
    auto player = manager.GetCurrentPlayer();
    HGE* hge = System();
    if (!victory) {
        SetZoneAwake(current - 1, true);
        // With no fireworks, i.e. at location 1, the shadows are left unchanged.
        if (fireworks.empty())
            return;
        if (Brannok::CMultiAnimEntity* show = fireworks.front().Get())
            show->Start();
        if (Brannok::CSpriteEntity* old = shadow.Get())
            FadeAlpha(old, old->alpha, 0, kShadowFade);
        // At location 5 no next shadow is made; the old one only fades out.
        if (current <= 4) {
            Brannok::CSpriteEntity* next = MakeShadow(current, 0);
            shadow = next;
            FadeAlpha(next, 0, kShadowAlpha, kShadowFade);
        }
        return;
    }
    if (player) {
        // The score goes into the table before the new game zeroes it, and the row shown is the one it took.
        const auto& scores = manager.GetScores();
        // An empty table shows the credits directly. Otherwise the score qualifies when it is at
        // least the first entry's score.
        const bool qualifies = !scores.empty() && player->committedScore >= scores.front().score;
        if (qualifies) {
            const int place = manager.SubmitScore();
            manager.SaveScores();
            // A place from 1 to kEntries becomes the row index place - 1 to highlight; any other
            // result gives -1.
            auto* table = new CScoresScreen(place >= 1 && place <= CScoreTable::kEntries ? place - 1 : -1, this);
            table->SetLayer(kScoresLayer);
            PlayHelpers::AdoptEntity(table);
        } else {
            auto* credits = new CCreditsScreen(this);
            credits->SetLayer(kCreditsLayer);
            PlayHelpers::AdoptEntity(credits);
        }
        player->fieldKind = 0;
        player->fieldRecord.reset();
        manager.ResetProgress();
        manager.SaveAllPlayers();
    }
    if (!fireworks.empty() && hge) {
        // Starts one random show now. The timer, armed 0 to 1 s later, keeps further shows coming
        // through OnTimer.
        const int pick = hge->Random_Int(0, static_cast<int>(fireworks.size()) - 1);
        if (Brannok::CMultiAnimEntity* show =
                fireworks[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(fireworks.size()) - 1))].Get())
            show->Start();
        StartFireworksTimer(hge->Random_Float(0, 1));
    }
}

// The menu timer, armed when the credits close, replaces this screen with the menu. The fireworks
// timer starts a random idle show, trying up to as many times as there are shows, and then re-arms
// itself 1 to 2 s later.
void CMapScreen::OnTimer(int timerId, int eventId)
{
    if (eventId != kTimerEvent)
        return;
    if (timerId == kMenuTimer) {
        if (menuTimer)
            menuTimer->Kill();
        menuTimer = nullptr;
        auto* menu = new CMenuScreen();
        menu->SetLayer(kMenuLayer);
        PlayHelpers::AdoptEntity(menu);
        if (Brannok::EntityManager* manager = GetManager())
            manager->RemoveScreen(this);
        Close();
        return;
    }
    if (timerId != kFireworksTimer)
        return;
    if (fireworksTimer)
        fireworksTimer->Kill();
    fireworksTimer = nullptr;
    HGE* hge = System();
    if (!hge || fireworks.empty())
        return;
    const int count = static_cast<int>(fireworks.size());
    for (int tries = 0; tries < count; ++tries) {
        Brannok::CMultiAnimEntity* show =
            fireworks[static_cast<size_t>(std::clamp(hge->Random_Int(0, count - 1), 0, count - 1))].Get();
        if (show && !show->playing) {
            show->Start();
            break;
        }
    }
    StartFireworksTimer(hge->Random_Float(1, 2));
}

// Victory chain: closing the scores opens the credits; closing the credits arms the one-second
// menu timer, at most once.
void CMapScreen::OnScreenClosed(Brannok::CScreenEntity* screen)
{
    if (!screen || closing)
        return;
    if (screen->name == CScoresScreen::kName) {
        auto* credits = new CCreditsScreen(this);
        credits->SetLayer(kCreditsLayer);
        PlayHelpers::AdoptEntity(credits);
    } else if (screen->name == CCreditsScreen::kName && !menuTimer) {
        menuTimer = StartChildTimer(*this, this, kMenuTimer, {{kTimerEvent, 1.0f}});
    }
}

// Records the choice and hides the chosen ribbon. Zone index 0 leads to the play screen, and any
// other zone to a local map, with the day counter raised. If the play screen cannot be made, the
// menu opens with a notice. The next screen fades in over kZoomTime while the picture zooms into
// the zone. Update closes this screen once the zoom ends.
void CMapScreen::EnterZone(int number)
{
    PlayHelpers::PlaySound("GMGo");
    CGameManager& manager = Manager();
    auto player = manager.GetCurrentPlayer();
    if (player)
        player->travelled = 1;
    if (!fireworks.empty()) {
        if (Brannok::CMultiAnimEntity* show = fireworks.front().Get())
            show->Kill();
        fireworks.erase(fireworks.begin());
    }
    if (Brannok::CSpriteEntity* ribbon = ribbons[static_cast<size_t>(number - 1)].Get())
        ribbon->SetVisible(false);
    enteredZone = number - 1;
    // enteredZone is already set, so even when no zoom starts, further zone presses stay ignored.
    if (zoom || !picture)
        return;
    manager.LoadTempData();
    Brannok::CEntity* next = nullptr;
    if (enteredZone != 0) {
        if (player)
            ++player->dayCounter;
        next = new CLocalMapScreen();
    } else {
        next = CPlayScreen::TryCreate();
        if (!next) {
            manager.menuNotice = CPlayScreen::kUnreadableNotice;
            next = new CMenuScreen();
        }
    }
    next->SetLayer(kNextLayer);
    nextScreen = PlayHelpers::AdoptEntity(next);
    if (nextScreen)
        FadeAlpha(nextScreen.Get(), 0, 1, kZoomTime);

    // Scaling the picture by 3 about its own position moves a child at (zx, zy) to 3 times that
    // offset, so the picture is moved back by 3 × (zx, zy). For example, with the picture at (400,
    // 300), zone 2 at (146, 154) ends the picture at (-38, -162), and the zone's point lands at
    // (-38 + 438, -162 + 462) = (400, 300).
    const auto [zx, zy] = kZonePositions[static_cast<size_t>(enteredZone)];
    const float mx = picture->x, my = picture->y;
    Brannok::EntityManager* entities = GetManager();
    if (!entities)
        return;
    auto& effector = entities->Create<Brannok::CAnimationEffector>();
    effector.SetParent(picture.Get());
    effector.AddKey(Brannok::CAnimationEffector::kTrackScale, 0, 1.0f);
    effector.AddKey(Brannok::CAnimationEffector::kTrackScale, kZoomTime, kZoomScale);
    effector.AddKey(Brannok::CAnimationEffector::kTrackAlpha, 0, 1.0f);
    // The alpha keys hold the picture nearly opaque until halfway, then drop it to 0.1 as the next
    // screen fades in.
    effector.AddKey(Brannok::CAnimationEffector::kTrackAlpha, kZoomTime / 2, 0.9f);
    effector.AddKey(Brannok::CAnimationEffector::kTrackAlpha, kZoomTime, 0.1f);
    effector.AddKey(Brannok::CAnimationEffector::kTrackX, 0, mx);
    effector.AddKey(Brannok::CAnimationEffector::kTrackX, kZoomTime, mx - kZoomScale * zx);
    effector.AddKey(Brannok::CAnimationEffector::kTrackY, 0, my);
    effector.AddKey(Brannok::CAnimationEffector::kTrackY, kZoomTime, my - kZoomScale * zy);
    effector.Start();
    zoom = &effector;
}

// Waits until the zoom effector is gone, or has stopped at or past its end. Then it removes and
// closes this screen once, by clearing `zoom`, and clears the profile's world map flag before
// saving.
void CMapScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (!zoom || closing)
        return;
    if (const Brannok::CAnimationEffector* running = zoom.GetLive();
        running && !(running->paused && running->time >= running->duration))
        return;
    zoom = nullptr;
    if (Brannok::EntityManager* manager = GetManager())
        manager->RemoveScreen(this);
    Close();
    if (auto player = Manager().GetCurrentPlayer()) {
        player->worldMap = 0;
        Manager().SaveAllPlayers();
    }
}

}  // namespace TarnFramework
