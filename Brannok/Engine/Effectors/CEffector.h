/** @file CEffector.h An invisible entity that acts on its parent. */
#pragma once

#include "Engine/CEntity.h"

namespace Brannok {

class CEffector : public CEntity {
public:
    CEffector();
};

}  // namespace Brannok
