/** @file CSliderListener.h What a slider tells its owner when the player moves it. */
#pragma once

#include <string>

namespace Brannok {

class CSliderListener {
public:
    virtual void OnSliderChanged(const std::string&, float) {}

protected:
    ~CSliderListener() = default;
};

}  // namespace Brannok
