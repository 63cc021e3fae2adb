/** @file CAnimationEffector.h Animates its parent's position, angle, alpha and scale along key-frame tracks. */
#pragma once

#include "Engine/Effectors/CEffector.h"
#include "Engine/Effectors/RunMode.h"

#include "hgeVector.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Brannok {

class CAnimationEffector : public CEffector {
public:
    enum Track : int {
        kTrackX = 1,
        kTrackY = 2,
        kTrackAngle = 3,
        kTrackAlpha = 4,
        kTrackScale = 5,
        kTrackScaleX = 6,
        kTrackScaleY = 7,
    };
    static constexpr int kTrackCount = 7;

    struct Key {
        float time;
        float value;
    };

    CAnimationEffector();

    void Update(float dt) override;

    // A key at a time the track already has replaces it: two keys at one time would divide by zero.
    void AddKey(int track, float keyTime, float value);
    void RemoveKey(int track, float keyTime);
    void ClearKeys();
    void Start();
    // Samples a cubic curve into x and y keys; note the end point comes before the second control point.
    void AddBezierKeys(const hgeVector& p0, const hgeVector& p1, const hgeVector& p3, const hgeVector& p2, int steps,
                       float timeScale, float timeOffset);

    bool IsBackward() const { return (mode & kRunBackward) != 0; }
    const std::vector<Key>& GetTrack(int track) const { return tracks[track - 1]; }

    std::array<std::vector<Key>, kTrackCount> tracks;  // index = channel - 1
    std::array<int, kTrackCount> cursors;
    float duration = 0;
    float time = 0;
    uint32_t mode = kRunInert;
    unsigned char absolute = 0;

private:
    void Apply(int index, float value);
    void GoToStart();
    void GoToEnd();
    void StepForward();
    void StepBackward();
    void RecomputeDuration();
};

}  // namespace Brannok
