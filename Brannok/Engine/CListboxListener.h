/** @file CListboxListener.h What a list box tells its owner when a row is clicked. */
#pragma once

#include <string>

namespace Brannok {

class CListboxListener {
public:
    // The second argument carries nothing; listeners read the list box's selection.
    virtual void OnListboxSelect(const std::string&, const std::string&) {}

protected:
    ~CListboxListener() = default;
};

}  // namespace Brannok
