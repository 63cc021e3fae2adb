/** @file CBoardView.h What the match-3 rules read of a board: the field answers from its entities, tests from plain data. */
#pragma once

namespace TarnFramework {

struct SBoardPos {
    int column = -1;
    int row = -1;
    bool operator==(const SBoardPos&) const = default;
};

class CBoardView {
public:
    static constexpr int kCrabKind = -107;
    static constexpr int kGoalKind = -207;
    static constexpr int kNoOwner = -1;

    // Every query takes any column and row: positions off the board have no cell, item or stone.
    virtual int Columns() const = 0;
    virtual int Rows() const = 0;
    virtual bool HasCell(int column, int row) const = 0;
    virtual bool IsOpen(int column, int row) const = 0;
    virtual int RouteOwner(int column, int row) const = 0;
    // 'L', 'R', 'U', 'D', another letter, or 0.
    virtual char PathLetter(int column, int row, int crab) const = 0;
    virtual bool HasStone(int column, int row) const = 0;
    virtual bool HasItem(int column, int row) const = 0;
    virtual int Kind(int column, int row) const = 0;
    virtual bool CanFall(int column, int row) const = 0;
    virtual bool CanBeChosen(int column, int row) const = 0;
    virtual bool IsBusy(int column, int row) const = 0;
    virtual bool IsMarked(int column, int row) const = 0;
    // With finishNearlyDone a move more than 95 % done is completed now and no longer counts.
    virtual bool IsMoving(int column, int row, bool finishNearlyDone) = 0;

protected:
    ~CBoardView() = default;
};

}  // namespace TarnFramework
