/** @file CScreenEntity.h A page of the user interface that fades in and out and closes itself. */
#pragma once

#include "Engine/CEntity.h"

#include <string>

namespace TarnFramework {
class CGameManager;
}

namespace Brannok {

class CQuestionListener;
class CScreenListener;

class CScreenEntity : public CEntity {
public:
    CScreenEntity(const std::string& screenName, CScreenListener* screenListener);
    ~CScreenEntity() override;

    void Update(float dt) override;
    void Hide() override;
    void Show() override;

    // Fades out, then kills itself and tells the listener.
    void Close();

    bool IsFading() const { return fadingIn || fadingOut || closing; }

    // The game registers its manager once; screens built afterwards link to it.
    static void SetSharedGameManager(TarnFramework::CGameManager* manager);

    CScreenListener* listener = nullptr;
    unsigned char fadingOut = 0;
    unsigned char fadingIn = 0;
    unsigned char closing = 0;
    TarnFramework::CGameManager* gameManager = nullptr;

protected:
    // What a question dialog does when YES or NO is pressed: ignored while the
    // dialog fades or closes; otherwise the click sound, the answer to the
    // listener, and the dialog closes and leaves the screen stack. True when
    // the answer was delivered.
    bool DeliverAnswer(CQuestionListener* target, const std::string& key, bool yes);

    // Alpha units per second: a full fade takes half a second.
    static constexpr float kFadeRate = 2.0f;
};

}  // namespace Brannok
