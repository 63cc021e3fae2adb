/** @file CMinigameParser.h Reads the minigame element of a level file and builds the game's screen and field. */
#pragma once

#include "data/XMLParser.h"

#include "Engine/EntityHandle.h"

#include <string>

namespace Brannok {
class CEntity;
}

namespace TarnFramework {

class CMinigameScreen;
class CPlayField;

class CMinigameParser : public XMLParser {
public:
    static constexpr int kObjectAttributes = 8;

    explicit CMinigameParser(Brannok::CEntity* target) : target(target) {}
    // A document that broke off leaves nothing half-built behind.
    ~CMinigameParser() override;

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

    // The screen built, once the element has ended; null for an invalid kind.
    CMinigameScreen* GetScreen() const;

private:
    void Finish();

    Brannok::Handle<Brannok::CEntity> target;
    Brannok::Handle<CMinigameScreen> screen;
    Brannok::Handle<CPlayField> field;
    bool finished = false;
};

}  // namespace TarnFramework
