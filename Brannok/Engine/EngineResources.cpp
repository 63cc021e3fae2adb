/** @file EngineResources.cpp The engine's four uses of the resource manager. */
#include "Engine/EngineResources.h"

#include "Engine/CLog.h"

#include "ResourceManager.h"

namespace Brannok::EngineResources {

ResourceManager* Create(const std::string& script)
{
    // A script that cannot be read still gives a manager: it reports the fault and declares nothing.
    auto* resources = new ResourceManager(script.c_str());
    resources->SetOnDemandReport([](const std::string& news) { GetLog().Warning(news); });
    return resources;
}

bool LoadGroup(ResourceManager* resources, int group)
{
    if (!resources)
        return false;
    // The first picture waits for this group: its pictures are decoded two at a time.
    resources->DecodeAhead(group);
    return resources->Precache(group);
}

bool HasGroup(ResourceManager* resources, int group)
{
    if (!resources)
        return false;
    for (int type = 0; type < kResTypeCount; ++type) {
        for (const auto& desc : resources->List(static_cast<ResType>(type))) {
            if (desc->group == group)
                return true;
        }
    }
    return false;
}

void Destroy(ResourceManager* resources)
{
    if (!resources)
        return;
    resources->Purge(0);
    delete resources;
}

bool DrawSprite(ResourceManager* resources, const std::string& name, float x, float y)
{
    hgeQuadSprite* sprite = resources ? resources->GetSprite(name.c_str()) : nullptr;
    if (!sprite)
        return false;
    sprite->Draw(x, y);
    return true;
}

}  // namespace Brannok::EngineResources
