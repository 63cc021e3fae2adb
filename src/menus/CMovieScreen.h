/** @file CMovieScreen.h The intro movie, skippable for players who have seen it, ending in the main menu. */
#pragma once

#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"

namespace Brannok {
class CMovieEntity;
}

namespace TarnFramework {

class CMovieScreen : public Brannok::CScreenEntity {
public:
    static constexpr const char* kMovie = "data\\Video\\intro.ogg";
    static constexpr float kMovieScale = 1.25f;

    CMovieScreen();

    void Update(float dt) override;

    // A movie that cannot play has ended: a damaged file never holds the player here.
    bool IsMoviePlaying() const;
    Brannok::CMovieEntity* GetMovie() const;

    unsigned char skippable = 0;
    float remaining = 0;
    unsigned char done = 0;

private:
    void End();

    Brannok::Handle<Brannok::CMovieEntity> movie;
};

}  // namespace TarnFramework
