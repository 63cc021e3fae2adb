/** @file CPlayFieldPointer.cpp Handing the surface's presses to its field. */
#include "minigames/CPlayFieldPointer.h"

#include "minigames/CPlayField.h"

namespace TarnFramework {

CPlayFieldPointer::CPlayFieldPointer(CPlayField& owner) : field(owner) { name = "PointerArea"; }

void CPlayFieldPointer::OnLeftButton(bool down) { field.OnPointerButton(down, false); }

void CPlayFieldPointer::OnRightButton(bool down) { field.OnPointerButton(down, true); }

}  // namespace TarnFramework
