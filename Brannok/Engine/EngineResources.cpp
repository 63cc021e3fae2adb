/** @file EngineResources.cpp Placeholder: no resource manager exists yet, so none is ever made. */
#include "Engine/EngineResources.h"

namespace Brannok::EngineResources {

ResourceManager* Create(const std::string&) { return nullptr; }

bool LoadGroup(ResourceManager*, int) { return false; }

void Destroy(ResourceManager*) {}

bool DrawSprite(ResourceManager*, const std::string&, float, float) { return false; }

}  // namespace Brannok::EngineResources
