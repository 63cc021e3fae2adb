/** @file PlayHelpers.cpp The engine's audio, entity manager and string table, reached safely from game code. */
#include "play/PlayHelpers.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "effectors/CMortalEffector.h"

#include "StringManager.h"

namespace TarnFramework::PlayHelpers {

void PlaySound(const std::string& name)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (engine && engine->audio)
        engine->audio->PlaySound(name, false);
}

void StopSound(const std::string& name)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (engine && engine->audio)
        engine->audio->StopSound(name);
}

void FadeAlpha(Brannok::CEntity& entity, float to, float seconds)
{
    constexpr float kHold = 0.5f;
    auto* fade = new Brannok::CAnimationEffector();
    fade->SetParent(&entity);
    fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, 0, entity.alpha);
    fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, seconds, to);
    // An effector stops itself at its last key, and a stopped one would keep its remover from running:
    // the end is held a little longer than the remover waits.
    fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, seconds + kHold, to);
    fade->Start();
    if (AdoptEntity(fade)) {
        auto* end = new CMortalEffector(seconds + kHold / 2);
        end->SetParent(fade);
        AdoptEntity(end);
    }
}

Brannok::CEntity* AdoptEntity(Brannok::CEntity* entity)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (!engine || !engine->entities) {
        delete entity;
        return nullptr;
    }
    engine->entities->AddEntity(entity);
    return entity;
}

HGE* System()
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    return engine ? engine->hge : nullptr;
}

std::string Text(const std::string& key)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    const char* text = engine && engine->strings ? engine->strings->Lookup(key.c_str()) : nullptr;
    return text ? text : key;
}

float ScreenWidth()
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    return engine ? engine->screenWidth : 800.0f;
}

float ScreenHeight()
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    return engine ? engine->screenHeight : 600.0f;
}

}  // namespace TarnFramework::PlayHelpers
