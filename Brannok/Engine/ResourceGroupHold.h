/** @file ResourceGroupHold.h Keeps a resource group's pictures loaded for as long as its owner lives. */
#pragma once

class ResourceManager;

namespace Brannok {

// A screen that draws a group's pictures owns one: the group is loaded when the first holder
// opens and freed when the last one closes, so screens that hand over to each other share it.
class ResourceGroupHold {
public:
    explicit ResourceGroupHold(int group);
    ~ResourceGroupHold();
    ResourceGroupHold(const ResourceGroupHold&) = delete;
    ResourceGroupHold& operator=(const ResourceGroupHold&) = delete;

private:
    ResourceManager* resources = nullptr;
    int group;
};

}  // namespace Brannok
