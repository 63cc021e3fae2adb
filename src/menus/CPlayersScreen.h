/** @file CPlayersScreen.h The players window as far as the menu needs it: a modal notice that closes with OK. */
#pragma once

#include "Engine/CButtonListener.h"
#include "Engine/CScreenEntity.h"

namespace TarnFramework {

class CPlayersScreen : public Brannok::CScreenEntity, public Brannok::CButtonListener {
public:
    static constexpr const char* kName = "PlayersScreen";

    CPlayersScreen();

    void OnAdded() override;
    void OnPress(const std::string& button) override;
};

}  // namespace TarnFramework
