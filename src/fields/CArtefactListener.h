/** @file CArtefactListener.h Told when a tool part carried by a collectable reaches its place. */
#pragma once

#include <string>

namespace TarnFramework {

class CArtefactListener {
public:
    virtual ~CArtefactListener() = default;
    virtual void OnArtefactArrived(const std::string& toolName) = 0;
};

}  // namespace TarnFramework
