/** @file CMinigameParser.cpp The kind, the objects, the resource group and the help of a minigame level. */
#include "minigames/CMinigameParser.h"

#include "manager/ErrorReport.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayField.h"
#include "play/CPlayScreen.h"

#include <cstring>
#include <stdexcept>

namespace TarnFramework {

namespace {

bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Objects are drawn with these; beyond them a picture is lost off the screen or swallows it.
constexpr float kMaxCoordinate = 10000.0f, kMaxScale = 100.0f;

float Bounded(float value, float limit, const char* what)
{
    if (!(value >= -limit && value <= limit))
        throw std::invalid_argument(std::string("minigame object ") + what + " out of range");
    return value;
}

}  // namespace

CMinigameParser::~CMinigameParser()
{
    if (CMinigameScreen* unfinished = finished ? nullptr : screen.Get())
        unfinished->Kill();
}

CMinigameScreen* CMinigameParser::GetScreen() const { return finished ? screen.Get() : nullptr; }

void CMinigameParser::StartElement(const char* name, const char** attributes)
{
    if (Depth() == 1) {
        const std::string kind = HasAttributes(attributes) ? Attribute(attributes, 0) : std::string();
        if (!CMinigameScreen::IsKind(kind)) {
            ReportError("Invalid minigame", "atts[1]", kind);
            return;
        }
        CMinigameScreen* made = CMinigameScreen::Make(target.Get());
        screen = made;
        field = made ? made->MakeField(kind) : nullptr;
        return;
    }
    if (Depth() == 2 && Is(name, "object")) {
        const std::string objectName = Attribute(attributes, 0);
        const std::string animation = Attribute(attributes, 1);
        // After the two names: x, y, depth, rotation, scale x and scale y.
        float values[kObjectAttributes - 2];
        for (int i = 0; i < kObjectAttributes - 2; ++i)
            values[i] = ToFloat(Attribute(attributes, i + 2));
        const float px = Bounded(values[0], kMaxCoordinate, "x"), py = Bounded(values[1], kMaxCoordinate, "y");
        const float objectDepth = Bounded(values[2], kMaxCoordinate, "depth");
        const float rotation = Bounded(values[3], kMaxCoordinate, "rotation");
        const float sx = Bounded(values[4], kMaxScale, "scale"), sy = Bounded(values[5], kMaxScale, "scale");
        if (field)
            field->AddObject(objectName, animation, px, py, objectDepth, rotation, sx, sy);
    }
}

void CMinigameParser::EndElement(const char* name)
{
    if (Depth() == 1) {
        Finish();
        return;
    }
    if (Depth() != 2)
        return;
    if (Is(name, "res")) {
        const int group = ToInt(Text());
        // Group 0 is every resource and 1 the start-up group: freeing either would strip the menus.
        if (group <= 1)
            throw std::invalid_argument("minigame names resource group " + Text());
        if (field)
            field->SetResourceGroup(group);
    } else if (Is(name, "help") && field) {
        field->SetHelpKey(Text());
    }
}

void CMinigameParser::Finish()
{
    finished = true;
    CMinigameScreen* made = screen.Get();
    if (!made)
        return;
    if (CPlayField* game = field.Get())
        game->SetUpGame();
    auto* play = dynamic_cast<CPlayScreen*>(target.Get());
    if (!play)
        return;
    if (play->GetLevelScreen()) {
        play->SetMinigameScreen(made);
    } else {
        // A minigame that is a level of its own: its screen is the level's, with SKIP and HELP on its bar.
        play->SetLevelScreen(made);
        made->ServeAsLevel();
    }
}

}  // namespace TarnFramework
