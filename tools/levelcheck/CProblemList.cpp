/** @file CProblemList.cpp Collecting and printing the problems. */
#include "CProblemList.h"

namespace LevelCheck {

void CProblemList::Add(const std::string& file, const std::string& reason)
{
    // The same fault met twice (a file listed twice, say) is told once.
    for (const SProblem& known : problems) {
        if (known.file == file && known.reason == reason)
            return;
    }
    problems.push_back({file, reason});
    if (echo) {
        std::fprintf(echo, "%s: %s\n", file.c_str(), reason.c_str());
        std::fflush(echo);
    }
}

}  // namespace LevelCheck
