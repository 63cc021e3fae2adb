/** @file CCellListener.h What a board cell tells its field about the pointer and its own animations. */
#pragma once

namespace TarnFramework {

class CCellListener {
public:
    virtual void OnCellPressed(int column, int row) = 0;
    virtual void OnCellReleased(int column, int row) = 0;
    virtual void OnCellEntered(int column, int row) = 0;
    virtual void OnCellLeft(int column, int row) = 0;
    virtual void OnCellAppeared(int column, int row) = 0;
    virtual void OnCellVanished(int column, int row) = 0;

protected:
    ~CCellListener() = default;
};

}  // namespace TarnFramework
