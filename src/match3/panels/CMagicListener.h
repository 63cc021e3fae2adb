/** @file CMagicListener.h What a magic of the magic panel asks of and tells its panel. */
#pragma once

#include <string>

namespace TarnFramework {

class CMagicListener {
public:
    // Pressed or released while it could be picked up.
    virtual void OnMagicPressed(const std::string& magicName) = 0;
    virtual bool MayUseMagics() = 0;

protected:
    ~CMagicListener() = default;
};

}  // namespace TarnFramework
