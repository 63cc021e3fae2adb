/** @file CItemEntity.h A playing piece on the board: appears, steps, settles, and is removed or flies to a counter. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <string>

namespace Brannok {
class CAnimationEffector;
}

namespace TarnFramework {

class CItemListener;

class CItemEntity : public Brannok::CEntity {
public:
    static constexpr int kCrabKind = -107;
    static constexpr int kGoalKind = -207;
    static constexpr float kStepTime = 0.2f;

    CItemEntity(CItemListener* itemListener, const std::string& pictureName, int itemKind, int column, int row);

    void Update(float dt) override;
    void Render() override;

    virtual bool CanBeChosen() { return true; }
    virtual bool CanFall() { return true; }
    virtual void PlayRemoval();
    virtual void FlyToMagic(float targetX, float targetY);
    virtual void FlyToCounter();
    virtual void Destroy();
    // 'L', 'R', 'U', 'D', '<' or '>'; the offset is where a vertical step lands before it settles.
    virtual void MoveStep(char direction, float verticalOffset);
    virtual void AfterMove() {}
    virtual void Highlight(bool on) { highlighted = on; }
    virtual int ClassId() = 0;
    virtual int Index() { return 0; }

    void Appear(float delay);
    bool IsBusy() const { return appear || removal; }
    bool IsMoving() const { return static_cast<bool>(move); }
    bool IsAppearing() const { return static_cast<bool>(appear); }
    bool IsRemoving() const { return static_cast<bool>(removal); }
    // Completes an appear, move or removal more than 95 % played, with the usual reports.
    void FinishNearlyDone();
    // Only the step: the line scan asks whether a piece has as good as landed.
    void FinishMoveIfNearlyDone();
    // Checks the animations as the frame would.
    void SettleAnimations();

    CItemListener* listener;
    std::string picture;
    int kind;
    int column;
    int row;
    bool highlighted = false;
    bool marked = false;
    bool extraOnRemoval = false;
    bool dying = false;
    // A magic has paid for it and it goes when its delay ends: nothing else may take or pay for it meanwhile.
    bool doomed = false;
    float stepTime = kStepTime;

protected:
    // The token look: an animation, else a plain picture.
    virtual void DrawBody(float x, float y, float angle, float scale, float alpha);
    void Fly(float targetX, float targetY);

    Brannok::Handle<Brannok::CAnimationEffector> appear;
    Brannok::Handle<Brannok::CAnimationEffector> removal;
    Brannok::Handle<Brannok::CAnimationEffector> move;
    Brannok::Handle<Brannok::CAnimationEffector> settle;
};

}  // namespace TarnFramework
