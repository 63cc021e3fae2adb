/** @file CItemListener.h What a board item tells its field when its animations end. */
#pragma once

namespace TarnFramework {

class CItemListener {
public:
    virtual void OnItemAppeared(int column, int row) = 0;
    virtual void OnItemMoved(int column, int row) = 0;
    virtual void OnItemRemoved(int column, int row) = 0;
    // Where a magic token flies to; false when no magic takes a charge.
    virtual bool MagicTarget(int magic, float& x, float& y) = 0;
    virtual void OnMagicArrived(int magic) = 0;
    virtual void OnSecondMagicArrived() = 0;

protected:
    ~CItemListener() = default;
};

}  // namespace TarnFramework
