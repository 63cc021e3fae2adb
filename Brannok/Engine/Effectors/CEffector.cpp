/** @file CEffector.cpp Effectors are updated and never drawn. */
#include "Engine/Effectors/CEffector.h"

namespace Brannok {

CEffector::CEffector()
{
    active = 1;
    visible = 0;
}

}  // namespace Brannok
