/** @file LinesLevelcheckTest.cpp Broken lines levels reported with file and reason by the checker. */
#include "CampaignFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace LevelcheckTest {

namespace {

// A board of the given rows at a place on the screen; what else the level says after it.
std::string Lines(const std::vector<std::string>& rows, const std::string& extra = "<time>120</time>",
                  const std::string& place = "x=\"250\" y=\"200\"")
{
    std::string grid;
    for (const std::string& row : rows)
        grid += row;
    return "<?xml version=\"1.0\"?>\n<lines><field " + place + " c=\"" + std::to_string(rows.front().size()) +
           "\" r=\"" + std::to_string(rows.size()) + "\"><active>" + grid + "</active></field>" + extra + "</lines>\n";
}

}  // namespace

TEST(LinesLevelcheckTest, EachBrokenLinesLevelIsReportedWithItsReason)
{
    struct Case {
        const char* fault;
        std::string level;
        const char* reason;
    } cases[] = {
        {"two kinds", Lines({"s0000c", "121200"}), "uses 2 token kinds"},
        {"goal walled off", Lines({"s00-c0", "123-00"}), "the crab can never reach a cell beside its goal"},
        {"no room", Lines({"s123c", "23131"}), "fewer than three free cells"},
        {"off the screen", Lines({"s0123c"}, "<time>60</time>", "x=\"600\" y=\"200\""), "lies outside the 800 x 600 screen"},
        {"no time", Lines({"s0123c"}, ""), "no time given"},
        {"unknown help", Lines({"s0123c"}, "<help><a>lines_tutorial</a></help><time>60</time>"),
         "unknown help name \"lines_tutorial\""},
        {"unknown letter", Lines({"s01x3c"}), "unknown character 'x'"},
    };
    for (const Case& broken : cases)
        ExpectFirstLevelReported(broken.level, broken.fault, broken.reason);
}

}  // namespace LevelcheckTest
