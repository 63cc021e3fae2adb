/** @file EngineResources.h What the engine asks of the resource manager, in one seam. */
#pragma once

#include <string>

class ResourceManager;

namespace Brannok::EngineResources {

// Null when no manager can be made from the script.
ResourceManager* Create(const std::string& script);
bool LoadGroup(ResourceManager* resources, int group);
// Whether the script declared anything in the group.
bool HasGroup(ResourceManager* resources, int group);
// Frees every object, then the manager itself.
void Destroy(ResourceManager* resources);
// Draws a named sprite at a point; false when there is no such sprite.
bool DrawSprite(ResourceManager* resources, const std::string& name, float x, float y);

}  // namespace Brannok::EngineResources
