/** @file CListboxEntity.h A column of text rows, one of which may be selected with the mouse. */
#pragma once

#include "Engine/CGUIEntity.h"

#include <cstdint>
#include <string>
#include <vector>

class hgeQuadSprite;

namespace Brannok {

class CListboxListener;

class CListboxEntity : public CGUIEntity {
public:
    struct Item {
        int id;
        std::string text;
    };

    CListboxEntity(const std::string& boxName, CListboxListener* boxListener);
    ~CListboxEntity() override;

    void Render() override;
    void OnLeftButton(bool down) override;

    void AddItem(const std::string& text, int id);
    // A bad index is ignored; the selection stays on the same item when a row above it goes.
    void RemoveItem(int index);
    int FindItem(const std::string& text) const;
    int FindItemById(int id) const;
    void SetSelectionColour(uint32_t argb) { selectionColour = argb; }
    int GetItemCount() const { return static_cast<int>(items.size()); }

    CListboxListener* listener;
    std::vector<Item> items;
    float rowHeight = 0;
    int selected = -1;
    int firstVisible = 0;
    hgeQuadSprite* highlight;
    std::string font = "Main";
    uint32_t selectionColour = 0x64646464;
};

}  // namespace Brannok
