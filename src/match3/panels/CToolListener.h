/** @file CToolListener.h What a tool in the tools panel asks of and tells its panel. */
#pragma once

#include <string>

namespace TarnFramework {

class CToolListener {
public:
    // Pressed or released while it could be carried.
    virtual void OnToolPressed(const std::string& toolName) = 0;
    virtual bool MayUseTools() = 0;

protected:
    ~CToolListener() = default;
};

}  // namespace TarnFramework
