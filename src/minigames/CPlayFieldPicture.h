/** @file CPlayFieldPicture.h The picture minigame: a 5 x 5 picture shuffled, two parts at a time change places. */
#pragma once

#include "minigames/CPlayField.h"

#include <array>
#include <set>

namespace TarnFramework {

class CPlayFieldPicture : public CPlayField {
public:
    static constexpr int kColumns = 5;
    static constexpr int kParts = kColumns * kColumns;
    static constexpr int kCentreSlot = 12;
    static constexpr float kOriginX = 216.0f, kOriginY = 118.0f, kSlotSize = 74.0f;
    static constexpr float kSwapTime = 0.3f;
    static constexpr float kMovingDepth = 10.0f, kHomeDepth = 2.0f, kRestDepth = 5.0f;
    static constexpr uint32_t kDimTint = 0xFF808080u, kLitTint = 0xFFFFFFFFu;
    static constexpr int kArrived = 100;
    static constexpr int kWinTimer = 1, kWinEvent = 105;
    static constexpr float kWinDelay = kSwapTime + 0.01f + 1.0f;

    CPlayFieldPicture(const std::string& fieldName, CFieldListener* fieldListener);

    void SetUpGame() override;
    void OnObjectDown(CGameObject* object) override;
    void OnGameTimer(int group, int event) override;
    bool IsLevelComplete() override;

    // Part numbers count from 1, slots from 0 row by row.
    int SlotOf(int part) const { return slots[static_cast<size_t>(part - 1)]; }
    static float SlotX(int slot) { return kOriginX + kSlotSize * static_cast<float>(slot % kColumns) + kSlotSize / 2; }
    static float SlotY(int slot) { return kOriginY + kSlotSize * static_cast<float>(slot / kColumns) + kSlotSize / 2; }
    bool IsLocked(int part) const;
    int GetSelected() const { return selected; }
    bool IsReady() const { return ready; }
    bool IsWon() const { return won; }
    bool AllHome() const;

private:
    static std::string PartName(int part) { return "Part_" + std::to_string(part); }
    // The part number of a "Part_n" object, or 0 for anything else.
    static int PartOf(const CGameObject* object);
    void Swap(int first, int second);
    void StartWin();

    std::array<int, kParts> slots{};
    std::set<int> locked;
    int selected = 0;
    bool ready = false;
    bool won = false;
};

}  // namespace TarnFramework
