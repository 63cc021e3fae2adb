/** @file CBoardGrid.h The three grids of a board of cells (cells, the items on them, the stones under those) and how they are laid. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/EntityManager.h"
#include "match3/d2dArray.h"

#include <functional>
#include <utility>

namespace TarnFramework {

class CCellEntity;
class CFieldScreen;
class CCellListener;
class CItemEntity;
class CStoneEntity;
class CStoneListener;
struct SStoneInfo;

class CBoardGrid {
public:
    static constexpr float kCellDepth = 10.0f;
    static constexpr float kStoneDepth = 5.0f;

    // Null outside the grid and where nothing is.
    CCellEntity* GetCell(int column, int row) const;
    CItemEntity* GetItem(int column, int row) const;
    CStoneEntity* GetStone(int column, int row) const;
    void SetBoardSize(int newColumns, int newRows);

    d2dArray<Brannok::Handle<CCellEntity>> cells;
    d2dArray<Brannok::Handle<CItemEntity>> items;
    d2dArray<Brannok::Handle<CStoneEntity>> stones;
    int columns = 0;
    int rows = 0;
    // Cells whose appear or vanish flight has not ended; -1 once the board has been told.
    int cellsAppearing = 0;
    int cellsVanishing = 0;
    // From the level's start to its end: moves are taken and time counts.
    bool running = false;

protected:
    ~CBoardGrid() = default;

    // A cell of the style under the owner, counted as appearing and as vanishing; null where one is already.
    CCellEntity* MakeCell(Brannok::CEntity* owner, CCellListener* listener, int style, int column, int row);
    // An item made as T(args..., column, row) under the owner, hidden until it appears, and put in the grid
    // over whatever was there; null without an entity manager.
    template <class T, class... A>
    T* MakeItem(Brannok::CEntity& owner, float itemDepth, int column, int row, A&&... args)
    {
        Brannok::EntityManager* manager = owner.GetManager();
        if (!manager)
            return nullptr;
        T& item = manager->Create<T>(std::forward<A>(args)..., column, row);
        PlaceItem(owner, item, itemDepth);
        return &item;
    }
    void PlaceItem(Brannok::CEntity& owner, CItemEntity& item, float itemDepth);
    // A stone of the definition on the cell; null without a cell or where a stone lies already.
    CStoneEntity* MakeStone(CStoneListener* listener, int column, int row, const SStoneInfo& definition);
    // Each cell learns which of its eight neighbours exist, for its rims.
    void ComputeBorders();
    // Every cell flies in, one after another from the top-left corner.
    void AppearCells();
    void CountCellAppeared();
    // The cell is gone from the grid.
    void CountCellVanished(int column, int row);
    // True once: in the first check after the last cell has vanished (or when there was none to vanish).
    bool CellsJustClosed();
    // The board's part of a frame, after the field's own: the level starts once its cells have flown in,
    // the listener hears when the last cell has gone, and the items settle. False while the board is not running.
    bool BeginFrame(CFieldScreen& field, const std::function<void()>& startLevel);
    // Every item's ended animations are dealt with now, as its own update would later this frame: the
    // board is updated before its items, so a step or removal that ended last frame would otherwise be
    // seen a frame late by the board's rules.
    void SettleItems();
    // Items and stones grow in one after another from the top-left corner, step x column x row seconds apart.
    void AppearPieces(float step);
    // The board goes: cells vanish step x column x row seconds apart, items play their removal, stones go at once.
    void ClearBoard(float step);
    // Releases the stone's content through the field and breaks it.
    void BreakStoneOf(CFieldScreen& field, int column, int row);
};

}  // namespace TarnFramework
