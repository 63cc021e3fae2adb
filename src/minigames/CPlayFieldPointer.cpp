/** @file CPlayFieldPointer.cpp Handing the surface's presses to its field. */
#include "minigames/CPlayFieldPointer.h"

#include "minigames/CPlayField.h"

#include "hge.h"

namespace TarnFramework {

CPlayFieldPointer::CPlayFieldPointer(CPlayField& owner) : field(owner) { name = "PointerArea"; }

void CPlayFieldPointer::Update(float dt)
{
    CGUIEntity::Update(dt);
    // A widget in front keeps what happens over it to itself, but a piece lifted or a planet taken here
    // must still be let go when the button comes up over that widget.
    HGE* hge = Hge();
    const struct {
        unsigned char& down;
        int key;
        bool alternate;
    } buttons[] = {{leftDown, HGEK_LBUTTON, false}, {rightDown, HGEK_RBUTTON, true}};
    for (const auto& button : buttons) {
        if (hge && button.down && hge->Input_KeyUp(button.key)) {
            button.down = 0;
            field.OnPointerButton(false, button.alternate);
        }
    }
}

void CPlayFieldPointer::OnLeftButton(bool down) { field.OnPointerButton(down, false); }

void CPlayFieldPointer::OnRightButton(bool down) { field.OnPointerButton(down, true); }

}  // namespace TarnFramework
