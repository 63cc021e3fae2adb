/** @file Tarn_Exception.h The game's own exceptions: an index outside a board array. */
#pragma once

#include <stdexcept>
#include <string>

namespace TarnFramework::Tarn_Exception {

class Out_of_range : public std::out_of_range {
public:
    explicit Out_of_range(const std::string& what) : std::out_of_range(what) {}
};

}  // namespace TarnFramework::Tarn_Exception
