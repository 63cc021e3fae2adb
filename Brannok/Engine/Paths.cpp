/** @file Paths.cpp XDG folders and the executable's folder, with overrides for tests. */
#include "Engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace Brannok {

namespace {

// Each override is set by its Set function and cleared by Reset; while one is present it replaces
// the system lookup entirely.
std::optional<std::string> gameOverride;
std::optional<std::vector<std::string>> rootsOverride;
std::optional<std::string> fallbackOverride;

// A trailing '/' is added only to a non-empty folder, so an empty result stays empty instead of
// becoming "/", which would turn every relative path built on it into an absolute one.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ExecutableFolder()
{
    char buffer[4096];
    // readlink does not terminate the text, so the string is built from the returned length; one
    // byte is held back.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "./";
    std::string path(buffer, static_cast<size_t>(length));
    // Keeps the folder with its trailing slash, e.g. "/opt/game/bin/brannok" gives
    // "/opt/game/bin/"; a path without any '/' gives npos + 1, which wraps to 0, so the result is
    // empty.
    return path.substr(0, path.rfind('/') + 1);
}

// An XDG variable is honoured only when it holds an absolute path, as the
// base-directory rules say.
std::string XdgFolder(const char* variable, const char* homeRelative)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        // Started without HOME (a service, a bare sudo): the account still has one.
        const passwd* account = getpwuid(geteuid());
        home = account ? account->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return "";
    // No trailing slash is added: HOME=/home/a with ".local/share" gives "/home/a/.local/share".
    return std::string(home) + "/" + homeRelative;
}

std::string FirstSystemDataFolder()
{
    const char* value = std::getenv("XDG_DATA_DIRS");
    // Only the first list entry counts: "/usr/share:/opt/share" gives "/usr/share". A relative
    // first entry yields "", which SaveRoots callers skip.
    std::string list = value && value[0] ? value : "/usr/local/share/:/usr/share/";
    std::string first = list.substr(0, list.find(':'));
    return first.empty() || first[0] != '/' ? "" : first;
}

}  // namespace

std::string Paths::GameFolder() { return WithSlash(gameOverride ? *gameOverride : ExecutableFolder()); }

void Paths::SetGameFolder(const std::string& folder) { gameOverride = folder; }

std::vector<std::string> Paths::SaveRoots()
{
    if (rootsOverride)
        return *rootsOverride;
    // The order is the lookup order; a failed lookup stays in place as "".
    return {XdgFolder("XDG_DATA_HOME", ".local/share"), FirstSystemDataFolder(),
            XdgFolder("XDG_STATE_HOME", ".local/state")};
}

void Paths::SetSaveRoots(const std::vector<std::string>& roots) { rootsOverride = roots; }

std::string Paths::FallbackSaveRoot()
{
    if (fallbackOverride)
        return WithSlash(*fallbackOverride);
    const char* value = std::getenv("TMPDIR");
    const std::string temp = value && value[0] == '/' ? value : "/tmp";
    // Example: TMPDIR unset and effective uid 1000 give "/tmp/marelune3-1000/"; the uid suffix
    // keeps each user's fallback apart.
    return WithSlash(temp) + "marelune3-" + std::to_string(geteuid()) + "/";
}

void Paths::SetFallbackSaveRoot(const std::string& folder) { fallbackOverride = folder; }

void Paths::Reset()
{
    fallbackOverride.reset();
    gameOverride.reset();
    rootsOverride.reset();
}

std::string Paths::ToNative(const std::string& path)
{
    std::string out = path;
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

std::string Paths::InGameFolder(const std::string& path)
{
    std::string native = ToNative(path);
    // The check runs after ToNative, so a backslash-led path also counts as absolute.
    if (!native.empty() && native[0] == '/')
        return native;
    return GameFolder() + native;
}

}  // namespace Brannok
