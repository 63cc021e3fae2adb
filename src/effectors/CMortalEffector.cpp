/** @file CMortalEffector.cpp Counting down to the parent's removal. */
#include "effectors/CMortalEffector.h"

namespace TarnFramework {

CMortalEffector::CMortalEffector(float seconds) : lifetime(seconds) {}

void CMortalEffector::Update(float dt)
{
    if (lifetime == 0)
        return;
    elapsed += dt;
    if (lifetime < elapsed) {
        // The effector is a child: it goes with the parent. Alone, it only removes itself.
        if (parent)
            parent->Kill();
        else
            Kill();
    }
}

}  // namespace TarnFramework
