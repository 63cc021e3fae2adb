/** @file CPlayersScreen.h The players window: the list of profiles with NEW, DELETE and SELECT. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include "Engine/CListboxListener.h"
#include "Engine/CQuestionListener.h"

#include <string>

namespace Brannok {
class CListboxEntity;
}

namespace TarnFramework {

class CPNameScreen;

class CPlayersScreen : public CDialogScreen, public Brannok::CQuestionListener, public Brannok::CListboxListener {
public:
    static constexpr const char* kName = "PlayersScreen";
    static constexpr int kMaxProfiles = 8;
    static constexpr float kSubLayer = 15;
    static constexpr float kHintLayer = 50;

    CPlayersScreen();

    void Update(float dt) override;
    void Render() override;
    void OnPress(const std::string& button) override;
    void OnAnswer(const std::string& key, bool yes) override;
    // The name window's answer: "NEW" and the typed name.
    void OnReport(const std::string& key, const std::string& detail) override;

    Brannok::Handle<Brannok::CListboxEntity> list;
    Brannok::Handle<CButtonEntityEx> newButton;
    Brannok::Handle<CButtonEntityEx> deleteButton;
    Brannok::Handle<CButtonEntityEx> selectButton;
    bool nameOpenedAutomatically = false;

private:
    void OpenNameWindow(bool cancellable);
    void SelectPlayer();
    void SyncNewButton();
    std::string SelectedName() const;
};

}  // namespace TarnFramework
