/** @file CHeadlessGame.h The game's engine started without a window over one data folder, as the checker and solver need it. */
#pragma once

#include "Engine/CEngine.h"

#include <memory>
#include <string>

namespace LevelCheck {

class CHeadlessGame {
public:
    // The data folder's parent becomes the game folder; saves go to a fresh temp folder.
    explicit CHeadlessGame(const std::string& dataFolder);
    ~CHeadlessGame();
    CHeadlessGame(const CHeadlessGame&) = delete;
    CHeadlessGame& operator=(const CHeadlessGame&) = delete;

    // False, with the reason, when the engine could not start.
    bool Start(std::string& error);

    Brannok::CEngine& Engine() { return *engine; }
    HGE* System() const { return system; }
    const std::string& SaveFolder() const { return saveFolder; }

    bool HasSprite(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;
    bool HasText(const std::string& key) const;
    // Whether the resource script puts anything into that group.
    bool HasResourceGroup(int group) const;

    // A data path as written in the files ("data\Level\x.xml") resolved on this disk, and
    // the same path as the report shows it: from the game folder, with slashes.
    static std::string Resolve(const std::string& dataPath);
    std::string Shown(const std::string& dataPath) const;
    bool FileExists(const std::string& dataPath) const;

private:
    std::string gameFolder;
    std::string saveFolder;
    HGE* system = nullptr;
    std::unique_ptr<Brannok::CEngine> engine;
};

}  // namespace LevelCheck
