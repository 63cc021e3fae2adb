/** @file CLogCapture.h The Error and Warning rows the game's readers write to the log while one file is read. */
#pragma once

#include <string>
#include <vector>

namespace LevelCheck {

class CLogCapture {
public:
    // Marks the log; rows written after this are the capture's.
    CLogCapture();

    // The rows' messages without the reporter's source position, in order. The file
    // name, when given, is taken out of the readers' messages, which repeat it.
    std::vector<std::string> Messages(const std::string& fileName = {}) const;

    // One row's message as a level designer wants to read it.
    static std::string Clean(const std::string& row, const std::string& fileName);

private:
    std::string marker;
};

}  // namespace LevelCheck
