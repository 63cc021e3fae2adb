// The asset generator: makes one stage of the game's data folder per run.
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "Stages.h"

int main(int argc, char** argv) {
  using Stage = void (*)(const std::string&);
  // Each key names a stage; std::map keeps them sorted, so the usage text lists them
  // alphabetically.
  const std::map<std::string, Stage> stages = {
      {"fonts", assetgen::MakeFonts},     {"startup", assetgen::MakeStartupArt},
      {"dialogs", assetgen::MakeDialogArt}, {"menu", assetgen::MakeMenuArt}, {"sounds", assetgen::MakeSounds},
      {"music", assetgen::MakeMusic},     {"scores", assetgen::MakeScores},
      {"appart", assetgen::MakeAppArt},
      {"match3", assetgen::MakeMatch3Art},
      {"match3tokens", assetgen::MakeMatch3TokenArt},
      {"match3crabs", assetgen::MakeMatch3CrabArt},
      {"match3obstacles", assetgen::MakeMatch3ObstacleArt},
      {"hud", assetgen::MakeHudArt},
      {"dialogextras", assetgen::MakeDialogExtrasArt},
      {"hidden", assetgen::MakeHiddenArt},
      {"hiddenscenes", assetgen::MakeHiddenScenes},
      {"maps", assetgen::MakeMapArt},
      {"tools", assetgen::MakeToolArt},
      {"fish", assetgen::MakeFishArt},
      {"magic", assetgen::MakeMagicArt},
      {"movies", assetgen::MakeMovieArt},
      {"bricks", assetgen::MakeBricksArt},
      {"lines", assetgen::MakeLinesArt},
      {"minigame", assetgen::MakeMinigameArt},
  };
  // Exactly two arguments are needed, a known stage and the data folder; anything else prints
  // usage and exits with 2.
  if (argc != 3 || !stages.count(argv[1])) {
    std::fprintf(stderr, "usage: assetgen <stage> <data folder>\nstages:");
    for (const auto& s : stages) std::fprintf(stderr, " %s", s.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // A failing stage throws; its message is printed with the stage name and the exit code is 1,
  // while success returns 0.
  try {
    stages.at(argv[1])(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
