/** @file CMenuBGScreen.cpp The looping menu movie and, over it, the backdrop picture, both centred and scaled to fill the screen. */
#include "menus/CMenuBGScreen.h"

#include "menus/MenuScreens.h"

#include "Engine/CEngine.h"
#include "Engine/CMovieEntity.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

namespace TarnFramework {

namespace {
// The movie lies under the picture, which lets the water show through.
constexpr float kMovieDepth = -1;
constexpr float kStillWaterDepth = -2;
// The colour of the water near the surface.
constexpr uint32_t kStillWaterColour = 0xFF2E9FC6;
}  // namespace

CMenuBGScreen::CMenuBGScreen() : CScreenEntity("MenuBGScreen", nullptr)
{
    if (engine && engine->entities) {
        movie = new Brannok::CMovieEntity();
        movie->name = "MenuMovie";
        movie->SetParent(this);
        movie->SetDepth(kMovieDepth);
        movie->SetPosition(400, 300);
        movie->SetScale(kScale);
        engine->entities->AddEntity(movie);
        movie->SetRepeat(true);
        movie->PlayMovie(kMovie);

        stillWater = new Brannok::CSpriteEntity();
        stillWater->name = "StillWater";
        stillWater->SetParent(this);
        stillWater->CreateSprite("", 0, 0, 800, 600);
        stillWater->colour = kStillWaterColour;
        stillWater->SetDepth(kStillWaterDepth);
        stillWater->SetPosition(400, 300);
        // A full-screen quad costs fill rate: it is drawn only while no movie plays.
        stillWater->SetVisible(!movie->IsPlaying());
        engine->entities->AddEntity(stillWater);
    }
    if (Brannok::CSpriteEntity* backdrop = AddCentredSprite(this, "BGMainMenu", 0))
        backdrop->SetScale(kScale);
}

void CMenuBGScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (movie && stillWater && stillWater->visible == movie->IsPlaying())
        stillWater->SetVisible(!movie->IsPlaying());
}

}  // namespace TarnFramework
