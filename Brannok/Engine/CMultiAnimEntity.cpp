/** @file CMultiAnimEntity.cpp Handing over from one animation to the next at their cumulative end times. */
#include "Engine/CMultiAnimEntity.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "hgeFrameAnimation.h"

#include <algorithm>

namespace Brannok {

// The container starts with visible cleared; what the player sees is the current child, which
// ShowCurrent shows and resumes.
CMultiAnimEntity::CMultiAnimEntity() { visible = 0; }

void CMultiAnimEntity::AddAnimation(CAnimEntity* anim)
{
    // Null and an animation already in the list are ignored, so each child appears once in anims
    // and once in the end times rebuilt from it.
    if (!anim || std::find(anims.begin(), anims.end(), anim) != anims.end())
        return;
    // The child stays hidden and paused until Start or Update reaches its index; end times are
    // rebuilt only in Start, so Start must follow the last AddAnimation.
    anim->SetParent(this);
    anim->Hide();
    anim->Pause();
    anims.push_back(anim);
    if (EntityManager* manager = GetManager())
        manager->AddEntity(anim);
}

bool CMultiAnimEntity::AddAnimation(const std::string& resourceName)
{
    // A missing engine or resource manager is treated like an undeclared name and gives false.
    hgeFrameAnimation* shared =
        engine && engine->resources ? engine->resources->GetAnimation(resourceName.c_str()) : nullptr;
    if (!shared)
        return false;
    auto* anim = new CAnimEntity();
    anim->name = resourceName;
    anim->CopyAnimation(shared);
    AddAnimation(anim);
    return true;
}

void CMultiAnimEntity::RebuildEndTimes()
{
    // Example: 10 frames at 20 fps, then 6 frames at 12 fps, give end times 0.5 and 1.0; a child
    // with no animation or a speed of 0 adds nothing, so its end time equals the previous one.
    endTimes.clear();
    float sum = 0;
    for (CAnimEntity* anim : anims) {
        const hgeFrameAnimation* a = anim->animation;
        if (a && a->GetSpeed() > 0)
            sum += static_cast<float>(a->GetFrames()) / a->GetSpeed();
        endTimes.push_back(sum);
    }
}

void CMultiAnimEntity::ShowCurrent()
{
    CAnimEntity* anim = anims[current];
    anim->Show();
    anim->Resume();
    if (anim->animation)
        anim->animation->Play();
}

void CMultiAnimEntity::StopCurrent()
{
    CAnimEntity* anim = anims[current];
    anim->Pause();
    anim->Hide();
    if (anim->animation)
        anim->animation->Stop();
}

void CMultiAnimEntity::Start()
{
    // Stops whatever is showing, so restarting mid-sequence never leaves two children visible.
    if (current >= 0 && current < static_cast<int>(anims.size()))
        StopCurrent();
    RebuildEndTimes();
    elapsed = 0;
    if (anims.empty()) {
        current = -1;
        playing = 0;
        return;
    }
    current = 0;
    ShowCurrent();
    playing = 1;
}

void CMultiAnimEntity::Update(float dt)
{
    if (!playing || current < 0 || current >= static_cast<int>(anims.size()))
        return;
    elapsed += dt;
    // The clock runs from Start against cumulative ends, so a frame's overshoot is kept: with ends
    // 0.5 and 1.0 and elapsed 0.52, the second child starts with 0.48 s left.
    if (elapsed <= endTimes[current])
        return;
    StopCurrent();
    ++current;
    if (current < static_cast<int>(anims.size())) {
        ShowCurrent();
    } else if (loop) {
        // Cleared first so that Start does not stop the child that was just stopped.
        current = -1;
        Start();  // the clock starts over too, or each later animation would show for one frame
    } else {
        current = -1;
        playing = 0;
    }
}

void CMultiAnimEntity::Pause()
{
    CEntity::Pause();
    if (current < 0 || current >= static_cast<int>(anims.size()))
        return;
    // The child's frame animation is stopped here and played again in Resume, along with the
    // entity's own pause.
    anims[current]->Pause();
    if (anims[current]->animation)
        anims[current]->animation->Stop();
}

void CMultiAnimEntity::Resume()
{
    CEntity::Resume();
    if (current < 0 || current >= static_cast<int>(anims.size()))
        return;
    anims[current]->Resume();
    if (anims[current]->animation)
        anims[current]->animation->Play();
}

}  // namespace Brannok
