/** @file CMenuBGScreen.h The main menu's backdrop: the menu movie under the backdrop picture, both at 1.25 times. */
#pragma once

#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/ResourceGroupHold.h"
#include "app/ResourceGroups.h"

namespace Brannok {
class CMovieEntity;
class CSpriteEntity;
}

namespace TarnFramework {

class CMenuBGScreen : public Brannok::CScreenEntity {
public:
    static constexpr const char* kMovie = "data\\Video\\MainMenu.ogg";
    static constexpr float kScale = 1.25f;

    CMenuBGScreen();

    void Update(float dt) override;

    Brannok::CMovieEntity* GetMovie() const;
    Brannok::CSpriteEntity* GetStillWater() const;

private:
    Brannok::Handle<Brannok::CMovieEntity> movie;
    // Shown in place of a movie that cannot play, so the open water is not left black.
    Brannok::Handle<Brannok::CSpriteEntity> stillWater;
    Brannok::ResourceGroupHold pictures{ResourceGroups::kMenu};
};

}  // namespace TarnFramework
