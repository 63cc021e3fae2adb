/** @file CHObjectListener.h What a scene object tells its field. */
#pragma once

namespace TarnFramework {

class CHObjectEntity;

class CHObjectListener {
public:
    virtual void OnObjectClicked(CHObjectEntity& object) = 0;
    // The object's last animation is over; the field removes it.
    virtual void OnObjectFinished(CHObjectEntity& object) = 0;

protected:
    ~CHObjectListener() = default;
};

}  // namespace TarnFramework
