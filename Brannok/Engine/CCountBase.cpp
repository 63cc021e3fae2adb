/** @file CCountBase.cpp The live-object count behind the shut-down leak report. */
#include "Engine/CCountBase.h"

namespace Brannok {

int CCountBase::liveCount = 0;

CCountBase::CCountBase() { ++liveCount; }

CCountBase::~CCountBase()
{
    if (counted)
        --liveCount;
}

int CCountBase::GetLiveCount() { return liveCount; }

}  // namespace Brannok
