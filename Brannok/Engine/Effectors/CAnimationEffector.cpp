/** @file CAnimationEffector.cpp Linear interpolation along independent tracks, and the run modes at the ends. */
#include "Engine/Effectors/CAnimationEffector.h"

#include <algorithm>

namespace Brannok {

namespace {

// Keeps seven key-frame tracks, each a time-sorted key list with a cursor naming the key the clock
// last passed: -1 before the first key, size() past the last. Start sorts the keys, sets every
// cursor and the first (or, backward, last) values, then resumes. Each Update moves the clock by
// dt, and StepForward or StepBackward interpolates from the cursor key towards its neighbour, with
// Apply writing the result to the parent. Past either end the run mode chooses: ping-pong turns
// round, loop restarts, anything else snaps to the end values and pauses.
bool Earlier(const CAnimationEffector::Key& a, const CAnimationEffector::Key& b) { return a.time < b.time; }

// A zero span gives the later key's value. Keys (0,10) and (2,20) at time 1 give 10 + 1·10/2 = 15.
float Lerp(const CAnimationEffector::Key& from, const CAnimationEffector::Key& to, float at)
{
    const float span = to.time - from.time;
    if (span == 0)
        return to.value;
    return from.value + (at - from.time) * (to.value - from.value) / span;
}

}  // namespace

CAnimationEffector::CAnimationEffector()
{
    // Stays paused until Start resumes it.
    paused = 1;
    cursors.fill(-1);
}

void CAnimationEffector::AddKey(int track, float keyTime, float value)
{
    // Track numbers are 1-based; any other number is ignored.
    if (track < 1 || track > kTrackCount)
        return;
    std::vector<Key>& keys = tracks[track - 1];
    // Dropping a key at the same time first keeps every time in a track unique.
    std::erase_if(keys, [keyTime](const Key& k) { return k.time == keyTime; });
    keys.push_back({keyTime, value});
    std::stable_sort(keys.begin(), keys.end(), Earlier);
    // Duration only grows here; removals recompute it from every track's last key.
    duration = std::max(duration, keyTime);
}

void CAnimationEffector::RemoveKey(int track, float keyTime)
{
    if (track < 1 || track > kTrackCount)
        return;
    std::vector<Key>& keys = tracks[track - 1];
    auto it = std::find_if(keys.begin(), keys.end(), [keyTime](const Key& k) { return k.time == keyTime; });
    if (it != keys.end()) {
        keys.erase(it);
        RecomputeDuration();
    }
}

void CAnimationEffector::ClearKeys()
{
    for (auto& keys : tracks)
        keys.clear();
    cursors.fill(-1);
    duration = 0;
}

void CAnimationEffector::RecomputeDuration()
{
    duration = 0;
    for (const auto& keys : tracks) {
        if (!keys.empty())
            duration = std::max(duration, keys.back().time);
    }
    // Cursors may now point past a shortened track.
    for (int i = 0; i < kTrackCount; ++i)
        cursors[i] = std::min(cursors[i], static_cast<int>(tracks[i].size()));
}

void CAnimationEffector::AddBezierKeys(const hgeVector& p0, const hgeVector& p1, const hgeVector& p3,
                                       const hgeVector& p2, int steps, float timeScale, float timeOffset)
{
    if (steps < 1)
        return;  // no step would divide by zero
    // Gives steps + 1 keys, from timeOffset to timeOffset + timeScale. With steps = 2 they fall at
    // timeOffset, + timeScale/2 and + timeScale.
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        const float v = 1 - u;
        // Cubic Bernstein weights: u = 0 gives p0 and u = 1 gives p3.
        const hgeVector point = p0 * (v * v * v) + p1 * (3 * u * v * v) + p2 * (3 * u * u * v) + p3 * (u * u * u);
        const float at = u * timeScale + timeOffset;
        AddKey(kTrackX, at, point.x);
        AddKey(kTrackY, at, point.y);
    }
}

void CAnimationEffector::Apply(int index, float value)
{
    CEntity* target = parent;
    // The index is 0-based, so adding 1 matches it to the Track numbers. Callers test parent
    // before calling.
    switch (index + 1) {
    case kTrackX:
        // Bit 1 of absolute routes x and y through the absolute setters; otherwise the local field
        // is set and OnMoved is called.
        if (absolute & 1) {
            target->SetAbsX(value);
        } else {
            target->x = value;
            target->OnMoved();
        }
        break;
    case kTrackY:
        if (absolute & 1) {
            target->SetAbsY(value);
        } else {
            target->y = value;
            target->OnMoved();
        }
        break;
    case kTrackAngle: target->angle = value; break;
    case kTrackAlpha: target->SetAlpha(value); break;
    case kTrackScale: target->SetScale(value); break;
    case kTrackScaleX:
        target->scaleX = value;
        target->OnScaled();
        break;
    case kTrackScaleY:
        target->scaleY = value;
        target->OnScaled();
        break;
    }
}

void CAnimationEffector::GoToStart()
{
    time = 0;
    for (int i = 0; i < kTrackCount; ++i) {
        // With cursor -1, StepForward leaves the track alone until the clock reaches its first
        // key.
        cursors[i] = -1;
        if (!tracks[i].empty())
            Apply(i, tracks[i].front().value);
    }
}

void CAnimationEffector::GoToEnd()
{
    time = duration;
    for (int i = 0; i < kTrackCount; ++i) {
        // A cursor of size() is the backward counterpart of -1.
        cursors[i] = static_cast<int>(tracks[i].size());
        if (!tracks[i].empty())
            Apply(i, tracks[i].back().value);
    }
}

void CAnimationEffector::Start()
{
    if (!parent)
        return;
    // The tracks are public, so keys pushed onto them directly are put in order here.
    for (auto& keys : tracks)
        std::stable_sort(keys.begin(), keys.end(), Earlier);
    if (IsBackward())
        GoToEnd();
    else
        GoToStart();
    Resume();
}

void CAnimationEffector::StepForward()
{
    for (int i = 0; i < kTrackCount && parent; ++i) {
        const std::vector<Key>& keys = tracks[i];
        if (keys.empty())
            continue;
        int& cursor = cursors[i];
        // The track joins once the clock reaches its first key.
        if (cursor == -1 && time >= keys.front().time)
            cursor = 0;
        const int last = static_cast<int>(keys.size()) - 1;
        // At or past the last key the track keeps the value it ends on.
        if (cursor < 0 || cursor >= last)
            continue;
        const Key from = keys[cursor];
        const Key to = keys[cursor + 1];
        Apply(i, Lerp(from, to, time));
        // A passed key moves the cursor on by one and is applied exactly. At most one key is
        // passed per update, so after a long frame the track catches up over the next frames.
        if (time >= to.time) {
            ++cursor;
            Apply(i, to.value);
        }
    }
}

void CAnimationEffector::StepBackward()
{
    for (int i = 0; i < kTrackCount && parent; ++i) {
        const std::vector<Key>& keys = tracks[i];
        if (keys.empty())
            continue;
        const int count = static_cast<int>(keys.size());
        int& cursor = cursors[i];
        // Mirror of the forward step: the last key is picked up once the clock falls to it.
        if (cursor == count && time <= keys.back().time)
            cursor = count - 1;
        if (cursor <= 0 || cursor >= count)
            continue;
        const Key from = keys[cursor];
        const Key to = keys[cursor - 1];
        Apply(i, Lerp(from, to, time));
        if (time <= to.time) {
            --cursor;
            Apply(i, to.value);
        }
    }
}

void CAnimationEffector::Update(float dt)
{
    if (!parent)
        return;
    if (!IsBackward()) {
        time += dt;
        if (time <= duration) {
            StepForward();
        } else if (mode & kRunPingPong) {
            // Ping-pong sets the backward bit, so the next Update counts down from duration.
            mode |= kRunBackward;
            GoToEnd();
            Resume();
        } else if (mode & kRunLoop) {
            GoToStart();
            Resume();
        } else {
            GoToEnd();  // the exact last values, however far the frame overshot
            Pause();
        }
    } else {
        time -= dt;
        if (time >= 0) {
            StepBackward();
        } else if (mode & kRunPingPong) {
            // Clearing the bit sends the run forward again from time 0.
            mode &= ~kRunBackward;
            GoToStart();
            Resume();
        } else if (mode & kRunLoop) {
            GoToEnd();
            Resume();
        } else {
            GoToStart();
            Pause();
        }
    }
}

}  // namespace Brannok
