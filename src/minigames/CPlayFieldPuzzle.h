/** @file CPlayFieldPuzzle.h The jigsaw minigame: twenty scattered pieces dragged home, where they snap and lock. */
#pragma once

#include "minigames/CPlayField.h"

#include <array>
#include <vector>

namespace TarnFramework {

class CPlayFieldPuzzle : public CPlayField {
public:
    static constexpr int kPieces = 20;
    static constexpr float kSnapTolerance = 15.0f;
    static constexpr float kSnapTime = 0.35f;
    static constexpr float kFirstLiftLayer = 25.0f;
    static constexpr float kHintIdle = 8.0f;
    static constexpr float kTopMargin = 60.0f;
    static constexpr float kPlacedDepth = 2.0f;
    static constexpr float kSkipTime = 0.75f;
    static constexpr uint32_t kLooseTint = 0xBBFFFFFFu, kPlacedTint = 0xFFFFFFFFu;
    static constexpr int kSnapTimer = 5;
    static constexpr std::array<float, kPieces> kStartX = {410, 61,  292, 237, 476, 673, 717, 737, 534, 187,
                                                           137, 224, 603, 226, 754, 505, 506, 326, 119, 86};
    static constexpr std::array<float, kPieces> kStartY = {525, 324, 532, 151, 561, 526, 371, 168, 98, 273,
                                                           429, 552, 401, 75,  325, 231, 509, 85,  75, 197};

    CPlayFieldPuzzle(const std::string& fieldName, CFieldListener* fieldListener);

    void SetUpGame() override;
    void OnObjectDown(CGameObject* object) override;
    void OnObjectUp(CGameObject* object) override;
    void OnPointerReleased() override;
    void OnPointerMove(float oldX, float oldY, float newX, float newY) override;
    void OnGameTimer(int group, int event) override;
    void UpdateGame(float dt) override;
    bool IsLevelComplete() override;

    // Pieces count from 1 as their names do.
    bool IsPlaced(int piece) const { return pieces[static_cast<size_t>(piece - 1)].placed; }
    float TargetX(int piece) const { return pieces[static_cast<size_t>(piece - 1)].targetX; }
    float TargetY(int piece) const { return pieces[static_cast<size_t>(piece - 1)].targetY; }
    int GetLifted() const { return lifted; }
    float GetIdle() const { return idle; }
    bool IsReady() const { return ready; }
    bool IsWon() const { return won; }
    // The last snap's sound: "JwlFind" and "JwlFind2" take turns.
    static const char* LastSnapSound() { return lastSnapSound; }

private:
    struct SPiece {
        Brannok::Handle<CGameObject> object;
        float targetX = 0, targetY = 0;
        bool placed = false;
    };

    int PieceOf(const CGameObject* object) const;
    void Drop();
    void Settle(int piece, float seconds);
    void Hint();

    std::array<SPiece, kPieces> pieces{};
    int lifted = 0;
    float grabX = 0, grabY = 0;
    // The pieces lifted so far, the latest last; each lies at the first lift layer plus its place here, so
    // the layers stay below the help window and the titles however often pieces are lifted.
    std::vector<int> liftOrder;
    float idle = 0;
    bool ready = false;
    bool won = false;
    static bool secondSnapSound;
    static const char* lastSnapSound;
};

}  // namespace TarnFramework
