/** @file AnimationEffectorHelpers.cpp The clock reader and its warning for a null effector. */
#include "Engine/Effectors/AnimationEffectorHelpers.h"

#include "Engine/CLog.h"
#include "Engine/Effectors/CAnimationEffector.h"

namespace Brannok {

namespace {
// The position the game's log has always named for this warning.
constexpr const char* kReportPlace = ".\\Brannok\\Engine\\Effectors\\AnimationEffectorHelpers(90) ";
constexpr const char* kNullEffector = " : Unsuccessful attempt to hack some data from object of CAnimationEffector class !";
}  // namespace

float GetCurrentAnimationEffectorTime(CAnimationEffector* effector)
{
    if (!effector) {
        GetLog().Warning(std::string(kReportPlace) + __PRETTY_FUNCTION__ + kNullEffector);
        return 0;
    }
    return effector->time;
}

}  // namespace Brannok
