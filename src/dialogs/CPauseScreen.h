/** @file CPauseScreen.h The pause overlay: silence until the first key or click, then the volumes as they were. */
#pragma once

#include "Engine/CScreenEntity.h"

namespace TarnFramework {

class CPauseScreen : public Brannok::CScreenEntity {
public:
    static constexpr const char* kName = "PauseScreen";

    CPauseScreen();

    void Update(float dt) override;
    void Render() override;

    void OnAdded() override;
    // Puts the saved volumes back, fades out and leaves the screen stack.
    void Leave();

    float savedSound = 1.0f;
    float savedMusic = 0.8f;
    // Set by the play screen while the overlay must ignore keys (the window has no focus).
    bool keepOpen = false;

private:
    void Silence();
    // The key that opened the overlay must not close it in the same frame.
    bool armed = false;
};

}  // namespace TarnFramework
