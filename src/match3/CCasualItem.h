/** @file CCasualItem.h The ordinary token on the board, drawn with the current token of its kind. */
#pragma once

#include "match3/CItemEntity.h"

namespace TarnFramework {

class CCasualItem : public CItemEntity {
public:
    CCasualItem(CItemListener* itemListener, int itemKind, int column, int row);

    void Update(float dt) override;
    void PlayRemoval() override;
    void Highlight(bool on) override;
    int ClassId() override { return 1; }
    // One quick run through the token's frames after the delay, to catch the eye.
    void Shine(float delay);
    bool IsShining() const { return shineClock > -1e8f; }

    // The current token's animation of the kind, or the board's own token art when the token has none loaded.
    static std::string TokenAnimation(int kind);

    std::string animationName;

protected:
    void DrawBody(float x, float y, float angle, float scale, float alpha) override;

private:
    int CurrentFrame(int frames, float fps) const;

    float wobbleTime = 0;
    // Below zero while the shine waits for its delay; far below when there is no shine.
    float shineClock = -1e9f;
};

}  // namespace TarnFramework
