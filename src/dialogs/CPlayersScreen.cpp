/** @file CPlayersScreen.cpp Creating, choosing and deleting profiles through the game manager. */
#include "dialogs/CPlayersScreen.h"

#include "dialogs/CHintScreen.h"
#include "dialogs/CPNameScreen.h"
#include "entities/CButtonEntityEx.h"
#include "manager/CGameManager.h"
#include "menus/CQuestionScreen.h"

#include "Engine/CEngine.h"
#include "Engine/CListboxEntity.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"

#include "hgeFont.h"

#include <algorithm>

namespace TarnFramework {

namespace {
// Every position in the window is set relative to this centre point.
constexpr float kCentreX = 400, kCentreY = 280;
// Tint of NEW once the list is full. SyncNewButton switches between this and kNormalTint.
constexpr uint32_t kFullTint = 0x82FFFFFF;
// Tint of SELECT while nothing is selected. Update chooses the tint again on every frame.
constexpr uint32_t kDisabledTint = 0xFFCCCCCC;
constexpr uint32_t kNormalTint = 0xFFFFFFFF;

// Names compare without regard to case; only ASCII letters change, so no locale decides.
std::string Upper(std::string text)
{
    // Example: "Ann" becomes "ANN" and so does "ann", so OnReport treats the two as the same name.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}
}  // namespace

CPlayersScreen::CPlayersScreen() : CDialogScreen(kName, nullptr)
{
    // Without an engine or entity manager the window stays empty. list and the buttons remain null
    // handles, and every method here checks them before use.
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowCaption", kCentreX, kCentreY, -1);
    auto& names = engine->entities->Create<Brannok::CListboxEntity>("PL", this);
    names.SetParent(this);
    names.SetDepth(1);
    names.SetPosition(kCentreX, kCentreY + 20);
    names.SetRect(300, 300);
    list = &names;
    newButton = AddButton("NEW", "ButtonNew", kCentreX - 110, kCentreY + 155, 0);
    deleteButton = AddButton("DELETE", "ButtonDelete", kCentreX + 10, kCentreY + 155, 0);
    selectButton = AddButton("SELECT", "ButtonSelect", kCentreX + 130, kCentreY + 155, kEnterKey);
    if (gameManager) {
        // Ids are numbered over the non-null players only. For example, players {A, null, B} give
        // A the id 0 and B the id 1.
        int id = 0;
        for (const auto& player : gameManager->GetPlayers())
            if (player)
                names.AddItem(player->name, id++);
        // Preselects the current player's name, storing whatever index FindItem returns.
        if (const auto current = gameManager->GetCurrentPlayer())
            names.selected = names.FindItem(current->name);
    }
    // Sets NEW's state for the loaded count. For example, eight loaded profiles leave NEW disabled
    // from the start.
    SyncNewButton();
}

void CPlayersScreen::SyncNewButton()
{
    if (!newButton || !list)
        return;
    // There is room while the count is below kMaxProfiles (8). Seven names leave NEW enabled;
    // eight disable it.
    const bool room = list->GetItemCount() < kMaxProfiles;
    newButton->SetEnabled(room);
    newButton->colour = room ? kNormalTint : kFullTint;
}

std::string CPlayersScreen::SelectedName() const
{
    // An out-of-range index, such as -1 after the last name is deleted, gives an empty string.
    // Callers read an empty string as nothing chosen.
    if (!list || list->selected < 0 || list->selected >= list->GetItemCount())
        return {};
    return list->items[list->selected].text;
}

void CPlayersScreen::Update(float dt)
{
    CDialogScreen::Update(dt);
    // Once the window is closing, no name window is opened and the buttons are left as they are.
    if (closing || !list)
        return;
    // The flag is set first, so the window opens only once, even if the list is still empty
    // afterwards.
    if (list->GetItemCount() == 0 && !nameOpenedAutomatically) {
        // Without any profile the game cannot go on: the first one must be made.
        nameOpenedAutomatically = true;
        // false makes the name window impossible to cancel while no profile exists.
        OpenNameWindow(false);
    }
    if (selectButton) {
        const bool chosen = !SelectedName().empty();
        selectButton->SetEnabled(chosen);
        selectButton->colour = chosen ? kNormalTint : kDisabledTint;
    }
}

void CPlayersScreen::Render()
{
    DrawLabel("Main", Text("PLAYERS"), kCentreX + 8, kCentreY - 185, HGETEXT_CENTER, 0.95f);
}

void CPlayersScreen::OpenNameWindow(bool cancellable)
{
    // The layer is at least kSubLayer and one above this window. A window at layer 20 opens the
    // name window at 21; one at layer 3 opens it at 15.
    Open(new CPNameScreen("NEW", this, cancellable), std::max(kSubLayer, layer + 1));
}

void CPlayersScreen::OnPress(const std::string& button)
{
    if (!Accepting())
        return;
    PlayPress();
    if (button == "SELECT") {
        SelectPlayer();
    } else if (button == "DELETE") {
        // The question is asked only when a name is selected. Its answer comes back to OnAnswer
        // under the key "Q_DELETE".
        if (!SelectedName().empty())
            Open(new CQuestionScreen("Q_DELETE", "Q_DELETE", this, true), std::max(kSubLayer, layer + 1));
    } else if (button == "NEW") {
        // The count is checked here as well as by the button's state. The name window can be
        // cancelled only when another profile already exists.
        if (list && list->GetItemCount() < kMaxProfiles)
            OpenNameWindow(list->GetItemCount() > 0);
    }
}

void CPlayersScreen::SelectPlayer()
{
    const std::string chosen = SelectedName();
    if (chosen.empty() || !gameManager)
        return;
    // If the manager no longer knows this name, nothing changes and the window stays open.
    auto player = gameManager->FindPlayer(chosen);
    if (!player)
        return;
    gameManager->SetCurrentPlayer(player);
    // The level counters belong to the chosen player from now on, not to the one before.
    gameManager->LoadTempData();
    if (list->GetItemCount() == 1)
        player->introSeen = 1;
    CloseDialog();
}

void CPlayersScreen::OnAnswer(const std::string& key, bool yes)
{
    if (key != "Q_DELETE" || !yes || !list)
        return;
    const std::string doomed = SelectedName();
    if (doomed.empty())
        return;
    if (gameManager) {
        const auto current = gameManager->GetCurrentPlayer();
        // The current player is dropped before deletion, so the manager ends with no current
        // player rather than the deleted one.
        if (current && current->name == doomed)
            gameManager->SetCurrentPlayer(nullptr);
        gameManager->DeletePlayer(doomed);
    }
    // The item leaves the list even when there is no game manager.
    list->RemoveItem(list->selected);
    // The selection moves to the last remaining name. Deleting from three names selects index 1;
    // deleting the only name gives -1, which SelectedName reads as none.
    list->selected = list->GetItemCount() - 1;
    SyncNewButton();
}

void CPlayersScreen::OnReport(const std::string& key, const std::string& detail)
{
    if (key != "NEW" || !list)
        return;
    // Both sides are compared in upper case. This check runs before the validity check, so a
    // duplicate always gets the hint.
    const std::string wanted = Upper(detail);
    for (const auto& item : list->items) {
        if (Upper(item.text) == wanted) {
            // The hint opens at kHintLayer (50). The name window stays open, so another name can
            // be typed.
            Open(new CHintScreen(0, 0, 0, 0, false, {"MSG_NAME_DUPLICATE"}), kHintLayer);
            return;
        }
    }
    // An invalid name or a full list returns without a message, and the name window stays open.
    if (!gameManager || !CPNameScreen::IsValidName(detail) || list->GetItemCount() >= kMaxProfiles)
        return;
    auto player = gameManager->CreatePlayer(detail);
    if (!player) {
        Brannok::GetLog().Error("The profile \"" + detail + "\" could not be created.");
        return;
    }
    // A profile exists on disk as soon as it is made, so it survives a crash before the first save.
    if (!gameManager->SavePlayer(gameManager->GetProfilePath(detail), player))
        Brannok::GetLog().Error("The profile \"" + detail + "\" could not be written.");
    // The name window asking is the one on top.
    if (Brannok::EntityManager* manager = GetManager())
        if (auto* names = dynamic_cast<CPNameScreen*>(manager->GetTopScreen()))
            names->CloseDialog();
    // The new id is one past the largest id, not the count. After deletions have left ids {0, 2},
    // the new name gets 3, so ids never repeat.
    int id = 0;
    for (const auto& item : list->items)
        id = std::max(id, item.id + 1);
    list->AddItem(detail, id);
    // Selecting the new name lets SelectPlayer pick it up.
    list->selected = list->GetItemCount() - 1;
    SyncNewButton();
    // Makes the new profile current and closes this window as well.
    SelectPlayer();
}

}  // namespace TarnFramework
