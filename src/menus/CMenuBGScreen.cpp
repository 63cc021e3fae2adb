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
        auto& film = engine->entities->Create<Brannok::CMovieEntity>();
        film.name = "MenuMovie";
        film.SetParent(this);
        film.SetDepth(kMovieDepth);
        film.SetPosition(400, 300);
        film.SetScale(kScale);
        film.SetRepeat(true);
        film.PlayMovie(kMovie);
        movie = &film;

        auto& water = engine->entities->Create<Brannok::CSpriteEntity>();
        water.name = "StillWater";
        water.SetParent(this);
        water.CreateSprite("", 0, 0, 800, 600);
        water.colour = kStillWaterColour;
        water.SetDepth(kStillWaterDepth);
        water.SetPosition(400, 300);
        // A full-screen quad costs fill rate: it is drawn only while no movie plays.
        water.SetVisible(!film.IsPlaying());
        stillWater = &water;
    }
    if (Brannok::CSpriteEntity* backdrop = AddCentredSprite(this, "BGMainMenu", 0))
        backdrop->SetScale(kScale);
}

Brannok::CMovieEntity* CMenuBGScreen::GetMovie() const { return movie.Get(); }

Brannok::CSpriteEntity* CMenuBGScreen::GetStillWater() const { return stillWater.Get(); }

void CMenuBGScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (movie && stillWater && stillWater->visible == movie->IsPlaying())
        stillWater->SetVisible(!movie->IsPlaying());
}

}  // namespace TarnFramework
