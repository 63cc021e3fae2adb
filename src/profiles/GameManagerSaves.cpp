/** @file GameManagerSaves.cpp The game manager's profile and score-table files: save, load, delete, submit. */
#include "manager/CGameManager.h"

#include "profiles/CProfileFile.h"
#include "profiles/SaveFile.h"

#include "Engine/CLog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace TarnFramework {

namespace fs = std::filesystem;

void CGameManager::SetSaveFolder(const std::string& folder)
{
    saveFolder = folder;
    if (!saveFolder.empty() && saveFolder.back() != '/')
        saveFolder += '/';
}

bool CGameManager::SavePlayer(const std::string& path, const std::shared_ptr<SPlayerInfo>& player)
{
    if (!player)
        return false;
    bool current = player == currentPlayer;
    if (current && player->fieldKind == 0) {
        player->coins = temp.coins;
        player->jewels = temp.jewels;
        player->corals = temp.corals;
    }
    return SaveFile::WriteAtomically(path, CProfileFile::Encode(*player, current));
}

bool CGameManager::SaveAllPlayers()
{
    bool ok = true;
    for (const auto& player : players) {
        // Loading and creating refuse such names; never build a path from one.
        if (!CProfileFile::IsValidName(player->name)) {
            ok = false;
            continue;
        }
        ok = SavePlayer(GetProfilePath(player->name), player) && ok;
    }
    return ok;
}

void CGameManager::MoveAside(const std::string& path, const std::string& reason) const
{
    std::error_code error;
    fs::path source(path);
    fs::path folder = source.parent_path() / "damaged";
    fs::create_directories(folder, error);
    fs::path target = folder / source.filename();
    for (int i = 1; fs::exists(target, error) && i < 1000; ++i)
        target = folder / (source.filename().string() + "." + std::to_string(i));
    fs::rename(source, target, error);
    // Kept where it is when it cannot be moved: a bad save is never deleted.
    Brannok::GetLog().Warning(reason + (error ? " Could not move it aside." : " Moved to " + target.string()));
}

bool CGameManager::LoadPlayer(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!SaveFile::ReadAll(path, bytes))
        return false;

    CProfileFile::Decoded decoded = CProfileFile::Decode(bytes);
    switch (decoded.status) {
    case CProfileFile::Status::Ok: break;
    case CProfileFile::Status::BadChecksum: MoveAside(path, path + ": invalid checksum"); return false;
    case CProfileFile::Status::OldVersion: MoveAside(path, path + ": file version is out of date"); return false;
    case CProfileFile::Status::Corrupted: MoveAside(path, "The file " + path + " is corrupted."); return false;
    }
    std::shared_ptr<SPlayerInfo> player = decoded.player;
    if (!CProfileFile::IsValidName(player->name)) {
        MoveAside(path, path + ": the profile name cannot be a file name.");
        return false;
    }
    if (FindPlayer(player->name)) {
        MoveAside(path, path + ": Profile name duplicated.");
        return false;
    }
    // A hand-renamed file still loads; it is written under its own name at the
    // next save, and the renamed copy is kept aside until then.
    if (fs::path(path).filename().string() != player->name + kProfileExtension)
        MoveAside(path, path + ":file name differ with profile name. Renamed.");

    players.push_back(player);
    if (decoded.current && !currentPlayer) {
        SetCurrentPlayer(player);
        LoadTempData();
    }
    return true;
}

bool CGameManager::LoadAllPlayers()
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(saveFolder.empty() ? "." : saveFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        // Left by a save that never finished; the old file it was to replace is intact.
        if (name.size() > std::strlen(SaveFile::kTempSuffix) &&
            name.ends_with(SaveFile::kTempSuffix) && name.find(".dat.") != std::string::npos) {
            fs::remove(it->path(), error);
            error.clear();
            continue;
        }
        if (name.size() > 4 && name.ends_with(kProfileExtension))
            names.push_back(name);
    }
    // A fixed order, so that the same one of two duplicates wins every time.
    std::sort(names.begin(), names.end());
    bool ok = true;
    for (const std::string& name : names)
        ok = LoadPlayer(saveFolder + name) && ok;
    return ok;
}

void CGameManager::DeletePlayer(const std::string& name)
{
    auto found = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p->name == name; });
    if (found == players.end())
        return;
    if (*found == currentPlayer)
        SetCurrentPlayer(nullptr);
    players.erase(found);
    if (CProfileFile::IsValidName(name)) {
        std::error_code error;
        fs::remove(GetProfilePath(name), error);
    }
}

std::shared_ptr<SPlayerInfo> CGameManager::CreatePlayer(const std::string& name)
{
    if (!CProfileFile::IsValidName(name) || FindPlayer(name))
        return nullptr;
    auto player = std::make_shared<SPlayerInfo>();
    player->name = name;
    players.push_back(player);
    return player;
}

bool CGameManager::LoadScores()
{
    std::vector<uint8_t> bytes;
    if (SaveFile::ReadAll(GetScoresPath(), bytes) && scores.Decode(bytes))
        return true;
    scores.Clear();
    return false;
}

bool CGameManager::SaveScores() { return SaveFile::WriteAtomically(GetScoresPath(), scores.Encode()); }

int CGameManager::SubmitScore()
{
    if (!currentPlayer)
        return -1;
    return scores.Submit(currentPlayer->name, currentPlayer->committedScore);
}

}  // namespace TarnFramework
