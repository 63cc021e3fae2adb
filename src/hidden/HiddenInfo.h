/** @file HiddenInfo.h The plain records of a hidden-object scene: its kinds of object, its list lines and its placed objects. */
#pragma once

#include <cstdint>
#include <string>

namespace TarnFramework {

// A kind of scene object: the string-table key of its name and the sprite that draws it.
struct SHObjectInfo {
    int32_t id = 0;
    std::string name;
    std::string sprite;
};

// One line of the panel; x and y are relative to the panel's text origin.
struct STargetInfo {
    std::string name;
    int32_t remaining = 1;
    uint8_t struck = 0;
    float x = 0, y = 0;
};

// A placed object as it is stored.
struct SHObjectRecord {
    int32_t unitId = 0;
    float x = 0, y = 0, z = 0;
    float scx = 1.0f, scy = 1.0f;
};

}  // namespace TarnFramework
