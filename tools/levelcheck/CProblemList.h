/** @file CProblemList.h The problems found, one line each as "<file>: <reason>", in the order they were found. */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace LevelCheck {

struct SProblem {
    std::string file;
    std::string reason;
};

class CProblemList {
public:
    void Add(const std::string& file, const std::string& reason);
    // Printed as found, so a long run shows its news at once.
    void SetEcho(std::FILE* out) { echo = out; }

    const std::vector<SProblem>& All() const { return problems; }
    size_t Count() const { return problems.size(); }
    bool Empty() const { return problems.empty(); }

private:
    std::vector<SProblem> problems;
    std::FILE* echo = nullptr;
};

}  // namespace LevelCheck
