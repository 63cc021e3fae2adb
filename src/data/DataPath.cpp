/** @file DataPath.cpp Data paths start at the game folder and go through the layer's one resolver. */
#include "data/DataPath.h"

#include "Engine/Paths.h"
#include "PathResolver.h"

namespace TarnFramework::DataPath {

std::string Resolve(const std::string& path)
{
    return PathResolver::Resolve(Brannok::Paths::InGameFolder(path));
}

}  // namespace TarnFramework::DataPath
