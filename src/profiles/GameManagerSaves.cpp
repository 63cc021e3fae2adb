/** @file GameManagerSaves.cpp The game manager's profile and score-table files: save, load, delete, submit. */
#include "manager/CGameManager.h"

#include "profiles/CProfileFile.h"

#include "Engine/CLog.h"
#include "Engine/MessageBox.h"

#include "SaveFile.h"

#include <algorithm>
#include <cerrno>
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

struct CGameManager::ReadProfile {
    std::shared_ptr<SPlayerInfo> player;
    bool current = false;
    // The file is named after the player stored in it.
    bool ownName = false;
    fs::file_time_type written;
};

namespace {

// Of two files holding one player, the one under the player's own name is the
// real one; between copies, the one further on, then the one written last.
bool Outranks(const auto& a, const auto& b)
{
    if (a.ownName != b.ownName)
        return a.ownName;
    const SPlayerInfo& x = *a.player;
    const SPlayerInfo& y = *b.player;
    if (x.level != y.level)
        return x.level > y.level;
    if (x.committedScore != y.committedScore)
        return x.committedScore > y.committedScore;
    return a.written > b.written;
}

}  // namespace

void CGameManager::ReportSaveFailure(const std::string& path, int error)
{
    const std::string reason = std::strerror(error);
    Brannok::GetLog().Error("Could not save " + path + ": " + reason);
    // Every later save fails the same way; one window says it all.
    if (saveFailureTold)
        return;
    saveFailureTold = true;
    Brannok::ShowMessageBox("Your progress could not be saved in " + saveFolder + " (" + reason +
                                "). What was played since the last good save will be lost when the game ends, "
                                "unless that folder can be written to again.",
                            "Saving failed", Brannok::MessageIcon::Warning);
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
    if (SaveFile::WriteAtomically(path, CProfileFile::Encode(*player, current)))
        return true;
    ReportSaveFailure(path, errno);
    return false;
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
    fs::create_directory(folder, error);
    // A link named "damaged" would carry the player's files off to wherever it points.
    if (!SaveFile::IsRealFolder(folder.string())) {
        Brannok::GetLog().Warning(reason + " Could not move it aside: " + folder.string() + " is not a folder.");
        return;
    }
    fs::path target = folder / source.filename();
    for (int i = 1; fs::exists(fs::symlink_status(target, error)) && i < 1000; ++i)
        target = folder / (source.filename().string() + "." + std::to_string(i));
    fs::rename(source, target, error);
    // Kept where it is when it cannot be moved: a bad save is never deleted.
    Brannok::GetLog().Warning(reason + (error ? " Could not move it aside." : " Moved to " + target.string()));
}

bool CGameManager::ReadProfileFile(const std::string& path, ReadProfile& read) const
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
    if (!CProfileFile::IsValidName(decoded.player->name)) {
        MoveAside(path, path + ": the profile name cannot be a file name.");
        return false;
    }
    read.player = decoded.player;
    read.current = decoded.current;
    read.ownName = fs::path(path).filename().string() == read.player->name + kProfileExtension;
    std::error_code error;
    read.written = fs::last_write_time(path, error);
    return true;
}

void CGameManager::AdoptProfile(const std::string& path, const ReadProfile& read)
{
    // A hand-renamed file still loads; it is written under its own name at the
    // next save, and the renamed copy is kept aside until then.
    if (!read.ownName)
        MoveAside(path, path + ":file name differ with profile name. Renamed.");
    players.push_back(read.player);
    if (read.current && !currentPlayer) {
        SetCurrentPlayer(read.player);
        LoadTempData();
    }
}

bool CGameManager::LoadPlayer(const std::string& path)
{
    ReadProfile read;
    if (!ReadProfileFile(path, read))
        return false;
    if (FindPlayer(read.player->name)) {
        MoveAside(path, path + ": Profile name duplicated.");
        return false;
    }
    AdoptProfile(path, read);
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
        if (SaveFile::IsLeftoverTemp(name)) {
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
    std::vector<std::pair<std::string, ReadProfile>> found;
    for (const std::string& name : names) {
        ReadProfile read;
        if (ReadProfileFile(saveFolder + name, read))
            found.emplace_back(saveFolder + name, read);
        else
            ok = false;
    }
    // Every file is read before one is moved aside, so a stale copy never wins
    // merely by sorting first.
    for (const auto& entry : found) {
        // Named, not bound: clang 14 cannot capture a structured binding in a lambda.
        const std::string& path = entry.first;
        const auto& read = entry.second;
        const bool beaten = std::any_of(found.begin(), found.end(), [&](const auto& other) {
            return other.second.player->name == read.player->name && Outranks(other.second, read);
        });
        if (beaten || FindPlayer(read.player->name)) {
            MoveAside(path, path + ": Profile name duplicated.");
            ok = false;
            continue;
        }
        AdoptProfile(path, read);
    }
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

bool CGameManager::SaveScores()
{
    if (SaveFile::WriteAtomically(GetScoresPath(), scores.Encode()))
        return true;
    ReportSaveFailure(GetScoresPath(), errno);
    return false;
}

int CGameManager::SubmitScore()
{
    if (!currentPlayer)
        return -1;
    return scores.Submit(currentPlayer->name, currentPlayer->committedScore);
}

}  // namespace TarnFramework
