/** @file BoardModel.h A plain board for the rule tests: kinds and flags in arrays, moves that finish at once. */
#pragma once

#include "match3/CBoardView.h"
#include "match3/CMatch3Rules.h"
#include "match3/d2dArray.h"

#include <functional>
#include <string>
#include <vector>

namespace TarnTest {

struct ModelItem {
    int kind = 0;
    bool canFall = true;
    bool chosen = true;
    bool busy = false;
    bool moving = false;
    bool marked = false;
};

struct ModelCell {
    bool exists = false;
    bool open = true;
    int owner = -1;
    char letters[3] = {0, 0, 0};
    bool stone = false;
    bool hasItem = false;
    ModelItem item;
};

class BoardModel : public TarnFramework::CBoardView {
public:
    // One string per row: '-' no cell, '.' empty cell, '1'-'5' a token, 'L' a chained lock of kind 1,
    // 'C' a crab, 'G' a goal, '#' a closed empty cell, 's' a stone under an empty cell.
    explicit BoardModel(const std::vector<std::string>& rows);

    int Columns() const override { return grid.Width(); }
    int Rows() const override { return grid.Height(); }
    bool HasCell(int c, int r) const override { return At(c, r) && At(c, r)->exists; }
    bool IsOpen(int c, int r) const override { return HasCell(c, r) && At(c, r)->open; }
    int RouteOwner(int c, int r) const override { return HasCell(c, r) ? At(c, r)->owner : -1; }
    char PathLetter(int c, int r, int crab) const override { return HasCell(c, r) ? At(c, r)->letters[crab] : 0; }
    bool HasStone(int c, int r) const override { return HasCell(c, r) && At(c, r)->stone; }
    bool HasItem(int c, int r) const override { return HasCell(c, r) && At(c, r)->hasItem; }
    int Kind(int c, int r) const override { return HasItem(c, r) ? At(c, r)->item.kind : 0; }
    bool CanFall(int c, int r) const override { return HasItem(c, r) && At(c, r)->item.canFall; }
    bool CanBeChosen(int c, int r) const override { return HasItem(c, r) && At(c, r)->item.chosen; }
    bool IsBusy(int c, int r) const override { return HasItem(c, r) && At(c, r)->item.busy; }
    bool IsMarked(int c, int r) const override { return HasItem(c, r) && At(c, r)->item.marked; }
    bool IsMoving(int c, int r, bool) override { return HasItem(c, r) && At(c, r)->item.moving; }

    ModelCell& Cell(int c, int r) { return grid(c, r); }
    void Put(int c, int r, int kind);
    void Clear(int c, int r) { grid(c, r).hasItem = false; }
    void Swap(int c1, int r1, int c2, int r2);
    // Row strings of the kinds, in the constructor's letters.
    std::vector<std::string> Picture() const;

    // One pass of gravity and refill in the field's order; true when anything changed.
    bool GravityPass(const std::function<int()>& draw);
    // Lines removed (stones under them broken) until none is left, refilling in between; the
    // number of batches, or -1 when it did not settle within the limit.
    int Cascade(const std::function<int()>& draw, int limit, int* removed = nullptr);

private:
    const ModelCell* At(int c, int r) const { return grid.Contains(c, r) ? &grid(c, r) : nullptr; }
    TarnFramework::d2dArray<ModelCell> grid;
};

}  // namespace TarnTest
