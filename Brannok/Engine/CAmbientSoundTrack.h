/** @file CAmbientSoundTrack.h A streamed background loop: faded like music, but set by the sound volume. */
#pragma once

#include "Engine/CMusicTrack.h"

namespace Brannok {

class CAmbientSoundTrack : public CMusicTrack {
public:
    using CMusicTrack::CMusicTrack;

    void ApplyVolume() override;
};

}  // namespace Brannok
