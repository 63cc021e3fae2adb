/** @file CMovieScreen.cpp The three ways the intro ends, and the main menu it leaves behind. */
#include "menus/CMovieScreen.h"

#include "menus/CMenuScreen.h"
#include "menus/MenuScreens.h"
#include "menus/ScreenInput.h"
#include "manager/CGameManager.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CMovieEntity.h"
#include "Engine/EntityManager.h"

namespace TarnFramework {

// The film is made only when there is an entity manager; without one the handle stays empty,
// IsMoviePlaying reports false, and the first Update ends the intro.
CMovieScreen::CMovieScreen() : CScreenEntity("MovieScreen", nullptr)
{
    if (engine && engine->entities) {
        auto& film = engine->entities->Create<Brannok::CMovieEntity>();
        film.name = "IntroMovie";
        film.SetParent(this);
        film.SetPosition(400, 300);
        film.SetScale(kMovieScale);
        film.PlayMovie(kMovie);
        movie = &film;
    }
    if (engine && engine->audio)
        engine->audio->PlayMusic("Intro", false, false);
}

Brannok::CMovieEntity* CMovieScreen::GetMovie() const { return movie.Get(); }

bool CMovieScreen::IsMoviePlaying() const { return movie && movie->IsPlaying(); }

void CMovieScreen::End()
{
    // Set first, so any later Update returns before counting down or calling End a second time.
    done = 1;
    if (movie)
        movie->StopMovie();
    if (engine && engine->audio)
        engine->audio->StopMusic("Intro", true);
    // The main menu opens at layer 1 and starts at alpha 1, so it stands at full strength as soon
    // as the intro goes.
    OpenScreen(new CMenuScreen(), 1, 1);
    // The flag is set only when there is a game manager with a current player.
    if (gameManager && gameManager->GetCurrentPlayer())
        gameManager->GetCurrentPlayer()->introSeen = 1;
    Kill();
}

void CMovieScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (done)
        return;
    // remaining counts down from what the opener set. With the default 0 and dt 0.016 it becomes
    // -0.016, so the first Update ends the intro.
    remaining -= dt;
    // A key ends the intro only when skippable is nonzero; running out of time or a stopped film
    // ends it either way.
    const bool skipped = skippable && AnyKeyPressed();
    if (skipped || remaining <= 0 || !IsMoviePlaying())
        End();
}

}  // namespace TarnFramework
