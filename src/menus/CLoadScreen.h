/** @file CLoadScreen.h Loads the resource groups behind a progress bar, then waits for a key to start the intro. */
#pragma once

#include "Engine/CScreenEntity.h"

namespace TarnFramework {

class CLoadScreen : public Brannok::CScreenEntity {
public:
    // Only what the menu and its dialogs draw; the maps and levels load their own group as they open.
    static constexpr int kFirstGroup = 101;
    static constexpr int kGroupSteps = 2;   // groups 101 and 102
    static constexpr int kFullLine = 10;
    static constexpr float kBarStep = 35.6f;
    static constexpr float kBarMax = 356.0f;
    static constexpr float kMovieSeconds = 310.0f;

    CLoadScreen();
    ~CLoadScreen() override;

    void Update(float dt) override;
    void Render() override;

    // The key prompt is up and the next key starts the intro.
    bool IsWaitingForKey() const { return line > kFullLine; }

    int line = 1;
    unsigned char done = 0;

private:
    void ShowPrompt();
    void Leave();
};

}  // namespace TarnFramework
