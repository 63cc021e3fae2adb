/** @file CDataFileCheck.h The files besides the levels that the game reads: fonts, pictures, particles, string tables, sounds and movies. */
#pragma once

#include "CHeadlessGame.h"
#include "CProblemList.h"

#include <set>
#include <string>

namespace LevelCheck {

class CDataFileCheck {
public:
    CDataFileCheck(CHeadlessGame& game, CProblemList& problems) : game(game), problems(problems) {}

    // Every file the resource script declares and every file of the folders the game reads by path.
    void CheckAll();

private:
    void CheckFonts();
    void CheckTextures();
    void CheckParticles();
    void CheckStringTables();
    void CheckSounds();
    void CheckMovies();

    void CheckFont(const std::string& file);
    void CheckTexture(const std::string& file);
    void CheckParticle(const std::string& file);
    // Data paths of the files in a data folder with that extension (lower case), sorted.
    std::set<std::string> FilesIn(const std::string& folder, const std::string& extension) const;
    // Once per file, however many resources name it.
    bool FirstVisit(const std::string& file);
    void Report(const std::string& file, const std::string& reason);

    CHeadlessGame& game;
    CProblemList& problems;
    std::set<std::string> visited;
};

}  // namespace LevelCheck
