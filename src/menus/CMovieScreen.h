/** @file CMovieScreen.h The intro movie, skippable for players who have seen it, ending in the main menu. */
#pragma once

#include "Engine/CScreenEntity.h"

namespace TarnFramework {

class CMovieScreen : public Brannok::CScreenEntity {
public:
    static constexpr const char* kMovie = "data\\Video\\intro.ogg";
    static constexpr float kMovieScale = 1.25f;

    CMovieScreen();

    void Update(float dt) override;

    // This build has no movie playback: a movie that cannot play has ended.
    bool IsMoviePlaying() const { return false; }

    unsigned char skippable = 0;
    float remaining = 0;
    unsigned char done = 0;

private:
    void End();
};

}  // namespace TarnFramework
