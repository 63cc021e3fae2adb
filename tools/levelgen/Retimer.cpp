/** @file Retimer.cpp Reading the solver's figures and writing the time of each level. */
#include "Retimer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace LevelGen {

namespace {

constexpr int kFirstLocationEnd = 44;
// Beginners play slower than the bot and should never see the clock run out while learning.
constexpr double kFirstLocationMargin = 1.6;
constexpr double kMargin = 1.35;
constexpr int kFloor = 60;

}  // namespace

bool Retimer::ReadReport(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        // level, name, seed, result, game_time, time_limit, ...
        if (fields.size() < 6 || fields[0].empty() || !std::isdigit(static_cast<unsigned char>(fields[0][0])))
            continue;
        Plays& plays = levels[std::atoi(fields[0].c_str())];
        if (fields[3] == "won") {
            ++plays.won;
            plays.slowest = std::max(plays.slowest, std::atof(fields[4].c_str()));
        } else {
            ++plays.lost;
        }
    }
    return !levels.empty();
}

int Retimer::Limit(int number, double slowest, int current, int teaching)
{
    const double margin = number <= kFirstLocationEnd || teaching ? kFirstLocationMargin : kMargin;
    int limit = std::max(kFloor, static_cast<int>(std::ceil(slowest * margin / 10.0)) * 10);
    // The first boards keep the roomy limits they were designed with.
    if (number <= 10 || teaching == 1)
        limit = std::max(limit, current);
    return limit;
}

bool Retimer::SetTime(const std::string& path, int seconds)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    in.close();
    const size_t a = text.find("<time>");
    const size_t b = a == std::string::npos ? a : text.find("</time>", a);
    if (b == std::string::npos)
        return false;
    text.replace(a + 6, b - a - 6, std::to_string(seconds));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace LevelGen
