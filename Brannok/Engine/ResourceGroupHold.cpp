/** @file ResourceGroupHold.cpp Holding and letting go of a resource group through the engine's manager. */
#include "Engine/ResourceGroupHold.h"

#include "Engine/CEngine.h"

#include "ResourceManager.h"

namespace Brannok {

ResourceGroupHold::ResourceGroupHold(int group) : group(group)
{
    CEngine* engine = CEngine::GetInstance();
    resources = engine ? engine->resources : nullptr;
    if (resources)
        resources->HoldGroup(group);
}

ResourceGroupHold::~ResourceGroupHold()
{
    // The engine lets its entities go before its resource manager, so the manager is still here.
    if (resources && CEngine::GetInstance() && CEngine::GetInstance()->resources == resources)
        resources->ReleaseGroup(group);
}

}  // namespace Brannok
