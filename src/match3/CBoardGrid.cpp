/** @file CBoardGrid.cpp Laying cells and stones in the grids, their rims, and counting their flights. */
#include "match3/CBoardGrid.h"

#include "fields/CFieldScreen.h"
#include "fields/TypeContent.h"
#include "match3/CCellEntity.h"
#include "match3/CItemEntity.h"
#include "match3/CStoneEntity.h"
#include "match3/SStoneInfo.h"
#include "match3/level/SMatch3Level.h"

#include "Engine/EntityManager.h"
#include "play/CFieldListener.h"

namespace TarnFramework {

// Each getter checks the bounds first, so callers may probe positions off the board, as
// ComputeBorders does with its neighbour offsets; inside the grid the result is whatever the
// handle's Get returns.
CCellEntity* CBoardGrid::GetCell(int c, int r) const { return cells.Contains(c, r) ? cells(c, r).Get() : nullptr; }
CItemEntity* CBoardGrid::GetItem(int c, int r) const { return items.Contains(c, r) ? items(c, r).Get() : nullptr; }
CStoneEntity* CBoardGrid::GetStone(int c, int r) const { return stones.Contains(c, r) ? stones(c, r).Get() : nullptr; }

// All three grids are resized together so that one column and row address the same square in each
// of them.
void CBoardGrid::SetBoardSize(int newColumns, int newRows)
{
    cells.Resize(newColumns, newRows);
    items.Resize(newColumns, newRows);
    stones.Resize(newColumns, newRows);
    // The counts are read back from the cell grid, not copied from the arguments, so they always
    // match the grid that the loops index.
    columns = cells.Width();
    rows = cells.Height();
}

CCellEntity* CBoardGrid::MakeCell(Brannok::CEntity* owner, CCellListener* listener, int style, int c, int r)
{
    Brannok::EntityManager* manager = owner ? owner->GetManager() : nullptr;
    // A cell is refused without an owner with a manager, outside the grid, or where the grid
    // already holds a cell, so a second MakeCell at one square never replaces the first.
    if (!manager || !cells.Contains(c, r) || cells(c, r))
        return nullptr;
    auto& cell = manager->Create<CCellEntity>(listener, c, r, style);
    cell.SetParent(owner);
    cell.SetDepth(kCellDepth);
    cells(c, r) = &cell;
    // Each cell is counted twice: the appear count falls as CountCellAppeared is called, and the
    // vanish count falls as cells leave through CountCellVanished.
    ++cellsAppearing;
    ++cellsVanishing;
    return &cell;
}

void CBoardGrid::PlaceItem(Brannok::CEntity& owner, CItemEntity& item, float itemDepth)
{
    item.SetParent(&owner);
    item.SetDepth(itemDepth);
    item.SetVisible(false);
    // The item's own column and row pick the slot, and any handle already there is overwritten.
    items(item.column, item.row) = &item;
}

CStoneEntity* CBoardGrid::MakeStone(CStoneListener* listener, int c, int r, const SStoneInfo& definition)
{
    CCellEntity* cell = GetCell(c, r);
    Brannok::EntityManager* manager = cell ? cell->GetManager() : nullptr;
    // A stone needs a cell at the square, because the cell's manager makes it and the cell becomes
    // its parent.
    if (!manager || GetStone(c, r))
        return nullptr;
    // Only a tool part needs its name: the others are known by their content type alone.
    auto& stone = manager->Create<CStoneEntity>(listener, definition.texture, definition.ch, definition.contentId,
                                                definition.contentId == CONTENT_TOOL ? definition.content
                                                                                     : std::string());
    stone.SetParent(cell);
    stone.SetDepth(kStoneDepth);
    stones(c, r) = &stone;
    return &stone;
}

void CBoardGrid::ComputeBorders()
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CCellEntity* cell = GetCell(c, r);
            if (!cell)
                continue;
            // The eight flags go in the order that CCellEntity::SetBorders reads: left, right, up,
            // down, up-left, up-right, down-left, down-right. A lone cell gets eight falses.
            auto has = [&](int dc, int dr) { return GetCell(c + dc, r + dr) != nullptr; };
            cell->SetBorders({has(-1, 0), has(1, 0), has(0, -1), has(0, 1), has(-1, -1), has(1, -1), has(-1, 1),
                              has(1, 1)});
        }
    }
}

void CBoardGrid::AppearCells()
{
    // Row by row, each cell gets its own delay from SMatch3Level::AppearDelay.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CCellEntity* cell = GetCell(c, r))
                cell->Appear(SMatch3Level::AppearDelay(c, r));
}

void CBoardGrid::CountCellAppeared()
{
    // The guard keeps extra reports from taking the count below zero. BeginFrame calls startLevel
    // on every frame while this count is zero.
    if (cellsAppearing > 0)
        --cellsAppearing;
}

void CBoardGrid::CountCellVanished(int c, int r)
{
    // The slot is cleared only if it still holds a cell; the vanish count falls either way.
    if (GetCell(c, r))
        cells(c, r) = nullptr;
    if (cellsVanishing > 0)
        --cellsVanishing;
}

bool CBoardGrid::CellsJustClosed()
{
    // Example: two cells made leave the count at 2; two vanish reports bring it to 0, this check
    // returns true and sets -1, and every later check returns false.
    if (cellsVanishing != 0)
        return false;
    cellsVanishing = -1;
    return true;
}

bool CBoardGrid::BeginFrame(CFieldScreen& field, const std::function<void()>& startLevel)
{
    // Both checks run before the running test, so they still happen while the board is not
    // running.
    if (cellsAppearing == 0)
        startLevel();
    if (CellsJustClosed() && field.GetListener())
        field.GetListener()->OnFieldClosed();
    if (!running)
        return false;
    SettleItems();
    return true;
}

void CBoardGrid::SettleItems()
{
    // The loops stay inside columns and rows, which SetBoardSize read from the grids, so items is
    // indexed here without a bounds check.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CItemEntity* item = items(c, r).GetLive())
                item->SettleAnimations();
}

void CBoardGrid::AppearPieces(float step)
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The delay grows with the product of column and row, so the whole top row and left
            // column start together; with step 0.015, square (3,4) waits 0.18 s.
            const float delay = step * static_cast<float>(c * r);
            if (CItemEntity* item = GetItem(c, r))
                item->Appear(delay);
            if (CStoneEntity* stone = GetStone(c, r))
                stone->Appear(delay);
        }
    }
}

void CBoardGrid::ClearBoard(float step)
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Cells leave the grid only later, when their vanish report reaches CountCellVanished.
            if (CCellEntity* cell = GetCell(c, r))
                cell->Vanish(step * static_cast<float>(c * r));
            if (CItemEntity* item = GetItem(c, r))
                item->PlayRemoval();
            if (CStoneEntity* stone = GetStone(c, r)) {
                // Stones, unlike cells, are killed and taken off the grid in the same step.
                stone->Kill();
                stones(c, r) = nullptr;
            }
        }
    }
}

void CBoardGrid::BreakStoneOf(CFieldScreen& field, int c, int r)
{
    CStoneEntity* stone = GetStone(c, r);
    if (!stone)
        return;
    // The slot is emptied before the content is released and the stone breaks, so anything those
    // calls reach finds no stone at this square.
    stones(c, r) = nullptr;
    // A content id of zero skips the field. Any other id is passed to the field with the stone and
    // -1.
    if (stone->contentId != 0)
        field.AnalysisContent(*stone, stone->contentId, -1);
    stone->Break();
}

}  // namespace TarnFramework
