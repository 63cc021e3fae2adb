/** @file LevelDesign.h One level (swap, click, tile pairs or lines) as the generator plans it, and its XML in the game's level format. */
#pragma once

#include <array>
#include <string>
#include <vector>

namespace LevelGen {

struct StoneDef {
    char ch = '1';
    std::string texture;
    int key = 0;         // item kind of the lock on the stone; 0 = no lock
    bool chained = false;  // written as dkey: a second chain
    std::string content;  // what the stone releases when it breaks
};

struct ObstacleSpec {
    std::string name;
    int column = 0, row = 0;
};

// One tile of a tile-pair level, relative to the field's origin.
struct BrickTile {
    int picture = 1;
    int x = 0, y = 0, z = 1;
    std::string content;  // a treasure tile pays this instead of pairing
};

struct LevelDesign {
    static constexpr int kCrabs = 3;
    enum class Mode { Match3, Bricks, Lines };

    int number = 0;
    Mode mode = Mode::Match3;
    bool click = false;  // groups are clicked away instead of tiles swapped into lines
    int columns = 0, rows = 0;
    float x = 0, y = 0;
    std::string active;  // row-major, '-' = no cell, '0' = plain cell, else a stone character
    std::vector<StoneDef> stones;
    std::array<std::string, kCrabs> paths;  // empty = no crab
    std::array<std::string, kCrabs> aims;   // goal contents
    std::vector<ObstacleSpec> obstacles;
    int timeLimit = 0;
    std::vector<std::string> help;
    std::vector<std::string> tools;  // offered by the level: their outlines wait on the tools panel
    std::string note;  // the file's opening comment
    // Tile pairs: the tiles in file order.
    std::vector<BrickTile> tiles;
    // Lines: the stone grid under the items ('-' none); active holds the crab 's', the goal and the items.
    std::string stoneGrid;

    int Index(int column, int row) const { return row * columns + column; }
    bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
    bool HasCell(int column, int row) const { return Inside(column, row) && active[static_cast<size_t>(Index(column, row))] != '-'; }
    const StoneDef* Stone(char ch) const;

    // The board centred on the play area between the HUD panels.
    void CentreOnScreen();
    std::string ToXml() const;

private:
    std::string Match3Xml() const;
    std::string BricksXml() const;
    std::string LinesXml() const;
    std::string StonesXml() const;
    // The XML declaration and the opening comment.
    std::string Heading() const;
    // The help names, each in an element named `tag`; empty without help.
    std::string HelpXml(const char* tag) const;
};

}  // namespace LevelGen
