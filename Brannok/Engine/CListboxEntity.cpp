/** @file CListboxEntity.cpp Rows, the highlighted selection and picking a row from the cursor. */
#include "Engine/CListboxEntity.h"

#include "Engine/CEngine.h"
#include "Engine/CListboxListener.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>

namespace Brannok {

namespace {
// Rows are half a line of the font plus this much padding.
constexpr float kRowPadding = 15.0f;
// The text sits this far below the top of its row.
constexpr float kTextDrop = 10.0f - 7.0f;
}  // namespace

CListboxEntity::CListboxEntity(const std::string& boxName, CListboxListener* boxListener)
    : listener(boxListener), highlight(new hgeQuadSprite(0, 0, 0, 1, 1))
{
    name = boxName;
    // The row height is fixed once, here, from the font named by font ("Main" unless changed
    // later); a font 20 high gives 20 * 0.5 + 15 = 25. Without an engine, its resources or that
    // font, rows are kRowPadding high, and changing font afterwards leaves rowHeight as it is.
    hgeFont* rowFont = engine && engine->resources ? engine->resources->GetFont(font.c_str()) : nullptr;
    rowHeight = (rowFont ? rowFont->GetHeight() : 0.0f) * 0.5f + kRowPadding;
}

CListboxEntity::~CListboxEntity() { delete highlight; }

void CListboxEntity::AddItem(const std::string& text, int id)
{
    // Empty text is dropped; repeated texts or ids are kept, and the Find methods return the first
    // match.
    if (!text.empty())
        items.push_back({id, text});
}

void CListboxEntity::RemoveItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    items.erase(items.begin() + index);
    // Example: with row 3 selected, removing row 1 makes the same item row 2; removing row 3
    // itself clears the selection.
    if (index == selected)
        selected = -1;
    else if (index < selected)
        --selected;
}

int CListboxEntity::FindItem(const std::string& text) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items[i].text == text)
            return i;
    }
    return -1;
}

int CListboxEntity::FindItemById(int id) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items[i].id == id)
            return i;
    }
    return -1;
}

void CListboxEntity::OnLeftButton(bool down)
{
    // The row is measured from the hit rectangle's top and offset by the scroll. Example: top 100,
    // cursor 160, rowHeight 25, firstVisible 2 gives 2.4 + 2 = 4.4, so row 4. A point below the
    // last item leaves the selection unchanged.
    const float row = (MouseY() - top) / rowHeight + static_cast<float>(firstVisible);
    if (row >= 0 && row < static_cast<float>(items.size()))
        selected = static_cast<int>(row);
    // Runs on press and release alike, but the listener hears only the press, and hears it even
    // when no row was hit.
    if (down && listener)
        listener->OnListboxSelect(name, std::string());
}

void CListboxEntity::Render()
{
    if (items.empty())
        return;
    hgeFont* rowFont = engine && engine->resources ? engine->resources->GetFont(font.c_str()) : nullptr;
    const float alpha = GetAbsAlpha();
    const float width = right - left;
    const float height = bottom - top;
    const float ax = GetAbsX();
    const float ay = GetAbsY();
    if (rowFont)
        rowFont->SetColor(WhiteAt(alpha));
    // A row is drawn only while height / rowHeight > row + 1: with height 100 and rowHeight 25,
    // rows 0 to 2 are drawn.
    for (int i = std::max(firstVisible, 0); i < GetItemCount(); ++i) {
        const int row = i - firstVisible;
        if (!(height / rowHeight > static_cast<float>(row + 1)))
            break;
        // Rows are laid out from the absolute centre, not from top, which matches the rectangle
        // SetRect centres on the entity.
        const float rowTop = ay - height / 2 + static_cast<float>(row) * rowHeight;
        if (i == selected) {
            highlight->SetColour(FadeColour(selectionColour, alpha));
            highlight->DrawStretched(ax - width / 2, rowTop, ax + width / 2, rowTop + rowHeight);
        }
        if (rowFont)
            rowFont->DrawText(std::floor(ax), std::floor(rowTop + kTextDrop), HGETEXT_CENTER, items[i].text.c_str());
    }
    // The font comes from the shared resources, so its colour is put back for other users.
    if (rowFont)
        rowFont->SetColor(0xFFFFFFFF);
}

}  // namespace Brannok
