/** @file BoardFixture.h A match-3 level played through its level screen on a still clock: its board, clicks on its cells, its tutorial windows. */
#pragma once

#include "play/PlayTestSupport.h"

#include "dialogs/CDialogScreen.h"
#include "dialogs/CHintScreen.h"
#include "match3/CItemEntity.h"
#include "match3/CReplaceField.h"
#include "play/CTheGameScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CGUIEntity.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <fstream>
#include <memory>
#include <string>

namespace PlayTest {

// The field seeds its generator from the clock when a level starts; a still clock makes every run alike.
class StillClock : public hgeClock {
public:
    explicit StillClock(uint32_t now) : now(now) {}
    uint32_t Milliseconds() override { return now; }
    void Sleep(uint32_t) override {}

private:
    uint32_t now;
};

// The level text (which a derived fixture may change before SetUp) is written as the file and played
// by a new player until the cells and the items have flown in.
template <class BoardType>
class BoardFixture : public PlayFixture {
protected:
    BoardFixture(std::string levelText, std::string fileName, std::string playerName, uint32_t clockTime)
        : levelText(std::move(levelText)), fileName(std::move(fileName)), playerName(std::move(playerName)),
          stillClock(clockTime)
    {
    }

    void SetUp() override
    {
        PlayFixture::SetUp();
        system = hgeCreate(HGE_VERSION);
        system->System_SetClock(&stillClock);
        TarnFramework::RegisterMatch3Fields();
        levelPath = folder + fileName;
        std::ofstream(levelPath) << levelText;
        player = NewPlayer(playerName, true, 1);
        StartPlay(levelPath);
        PlayIntro();
        Run(2.5f);
    }

    void TearDown() override
    {
        system->System_SetClock(nullptr);
        system->Release();
        PlayFixture::TearDown();
    }

    BoardType* Board() const
    {
        return play && play->GetLevelScreen() ? dynamic_cast<BoardType*>(play->GetLevelScreen()->GetField()) : nullptr;
    }

    // A point just inside the cell's top-left corner.
    float CellX(TarnFramework::SBoardPos p) const { return Board()->GetAbsX() + p.column * 50.0f + 3.0f; }
    float CellY(TarnFramework::SBoardPos p) const { return Board()->GetAbsY() + p.row * 50.0f + 3.0f; }

    // A press and release over the cell, as a person would click it.
    void Click(TarnFramework::SBoardPos p)
    {
        Mouse(INPUT_MOUSEMOVE, CellX(p), CellY(p));
        Mouse(INPUT_MBUTTONDOWN, CellX(p), CellY(p));
        Mouse(INPUT_MBUTTONUP, CellX(p), CellY(p));
    }

    // No item busy or moving; an empty cell counts as unsettled unless the board may keep holes.
    bool Settled(bool holesSettle) const
    {
        BoardType* board = Board();
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c) {
                TarnFramework::CItemEntity* item = board->GetItem(c, r);
                if (item ? item->IsBusy() || item->IsMoving() : !holesSettle)
                    return false;
            }
        return true;
    }

    TarnFramework::CHintScreen* OpenHint() const
    {
        for (Brannok::CEntity* screen : engine->entities->GetScreens())
            if (auto* hint = dynamic_cast<TarnFramework::CHintScreen*>(screen); hint && !hint->dead && !hint->closing)
                return hint;
        return nullptr;
    }

    void CloseHint()
    {
        Run(0.6f);  // the window fades in before it takes keys
        Key(TarnFramework::CDialogScreen::kEnterKey);
        Run(0.6f);
    }

    // Whether a click on the cell would land on one of the window's own controls.
    bool UnderWindowControl(const TarnFramework::CHintScreen* hint, TarnFramework::SBoardPos p) const
    {
        for (Brannok::CEntity* child : hint->children)
            if (auto* control = dynamic_cast<Brannok::CGUIEntity*>(child); control && control->HitTest(CellX(p), CellY(p)))
                return true;
        return false;
    }

    std::string levelText;
    std::string levelPath;
    std::shared_ptr<TarnFramework::SPlayerInfo> player;
    HGE* system = nullptr;

private:
    std::string fileName;
    std::string playerName;
    StillClock stillClock;
};

}  // namespace PlayTest
