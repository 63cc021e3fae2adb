/** @file CHintScreen.h The tutorial and message window: text keys, up to two arrows, OK and an optional auto-close. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include "Engine/Effectors/CTimerListener.h"

#include <string>
#include <vector>

class hgeQuadSprite;

namespace Brannok {
class EntityManager;
}

namespace TarnFramework {

class CHintScreen : public CDialogScreen, public Brannok::CTimerListener {
public:
    static constexpr const char* kName = "HintScreen";
    static constexpr float kNearDistance = 225;

    struct Point {
        float x = 0, y = 0;
        bool IsSet() const { return x != 0 || y != 0; }
    };

    // A target of (0, 0) means none. The caller hears OnPress("HINT_OK") after the window closes by OK.
    CHintScreen(float x1, float y1, float x2, float y2, bool openerFlag, std::vector<std::string> keys,
                Brannok::CButtonListener* caller = nullptr);
    ~CHintScreen() override;

    void Render() override;
    void OnPress(const std::string& button) override;
    void OnTimer(int timerId, int eventId) override;

    void AddKey(const std::string& key) { textKeys.push_back(key); }
    void CloseAfter(float seconds);

    // A tutorial message stands on the manager's screens: the boards show one at a time.
    static bool IsOpen(const Brannok::EntityManager* manager);
    // Every message window of the game opens here: one text at the layer, a child of the owner (so it
    // does not outlive it) or, without one, a screen of its own; arrows at the set points; closing
    // itself after the seconds when above 0. Null when no entity manager took it.
    static CHintScreen* OpenMessage(const std::string& key, float layer, Brannok::CEntity* owner, Point firstTarget,
                                    Point secondTarget, float closeAfter);

    // Where the window goes for the targets: the candidate farthest from them.
    static Point ChoosePlace(Point first, Point second);

    // The text block between the window's top edge and the OK button: the font's scale (below 1
    // only when the texts need more lines than the room holds), its screen top and bottom, and
    // the lines of each text.
    struct TextLayout {
        float scale = 1;
        float top = 0, bottom = 0;
        std::vector<int> lines;
    };
    TextLayout LayOutText() const;
    // The top edge of the OK button on the screen.
    float ButtonTop() const;

    Point first, second;
    Point centre;
    bool flag;
    std::vector<std::string> textKeys;
    Brannok::CButtonListener* caller;

private:
    void Finish();
    void DrawArrow(Point target);

    hgeQuadSprite* stem = nullptr;
    hgeQuadSprite* head = nullptr;
};

}  // namespace TarnFramework
