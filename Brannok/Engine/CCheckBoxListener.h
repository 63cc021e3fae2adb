/** @file CCheckBoxListener.h What a check box tells its owner when it is toggled. */
#pragma once

#include <string>

namespace Brannok {

class CCheckBoxListener {
public:
    virtual void OnCheckChanged(const std::string&, bool) {}

protected:
    ~CCheckBoxListener() = default;
};

}  // namespace Brannok
