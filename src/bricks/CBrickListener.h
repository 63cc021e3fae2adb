/** @file CBrickListener.h What a tile tells its field. */
#pragma once

namespace TarnFramework {

class CBrickEntity;

class CBrickListener {
public:
    virtual ~CBrickListener() = default;
    // A free tile lying face down was pressed.
    virtual void OnBrickClicked(CBrickEntity& brick) = 0;
    // The removal has ended; the tile is dead from now on.
    virtual void OnBrickRemoved(CBrickEntity& brick) = 0;
};

}  // namespace TarnFramework
