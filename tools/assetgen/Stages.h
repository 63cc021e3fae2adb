// The generator's stages; each writes one area of the data folder.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Every stage takes the data folder (…/game/data) and creates the sub folders it writes.
void MakeFonts(const std::string& dataDir);
void MakeStartupArt(const std::string& dataDir);
void MakeDialogArt(const std::string& dataDir);
void MakeMenuArt(const std::string& dataDir);
void MakeSounds(const std::string& dataDir);
void MakeMusic(const std::string& dataDir);
void MakeScores(const std::string& dataDir);
void MakeAppArt(const std::string& dataDir);
void MakeMatch3Art(const std::string& dataDir);
void MakeMatch3TokenArt(const std::string& dataDir);
void MakeMatch3CrabArt(const std::string& dataDir);
void MakeMatch3ObstacleArt(const std::string& dataDir);
void MakeHudArt(const std::string& dataDir);
void MakeDialogExtrasArt(const std::string& dataDir);
void MakeHiddenArt(const std::string& dataDir);
void MakeHiddenScenes(const std::string& dataDir);
void MakeMapArt(const std::string& dataDir);
void MakeToolArt(const std::string& dataDir);
void MakeFishArt(const std::string& dataDir);
void MakeMagicArt(const std::string& dataDir);
void MakeMovieArt(const std::string& dataDir);
void MakeBricksArt(const std::string& dataDir);
void MakeLinesArt(const std::string& dataDir);
void MakeMinigameArt(const std::string& dataDir);

// The stems of every sound effect, and one effect on its own (tests use it).
std::vector<std::string> SoundStems();
void MakeSound(const std::string& stem, const std::string& folder);
// The stems of the music files.
std::vector<std::string> MusicStems();

// Creates a folder and its parents; throws std::runtime_error when it cannot.
std::string EnsureFolder(const std::string& dataDir, const std::string& sub);

}  // namespace assetgen
