/** @file PathResolver.cpp Case-insensitive lookup of Windows-style paths. */
#include "PathResolver.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>

namespace PathResolver {

namespace {

// Any kind of entry counts, file or folder, since stat alone decides; stat follows links, so a
// link whose target is gone counts as absent.
bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Only spaces are trimmed, and only at the end of one component, so "save \data" becomes
// "save/data".
void TrimTrailingBlanks(std::string& component)
{
    while (!component.empty() && component.back() == ' ')
        component.pop_back();
}

// The entry of a folder whose name equals the component up to letter case.
bool FindInFolder(const std::string& folder, const std::string& component, std::string* found)
{
    // An empty folder means the current one. The first entry readdir returns that matches wins, so
    // with both "Data" and "DATA" present, which one is found is not fixed.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool ok = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, component.c_str()) == 0) {
            *found = entry->d_name;
            ok = true;
            break;
        }
    }
    closedir(dir);
    return ok;
}

}  // namespace

std::string Normalize(const std::string& path)
{
    std::string out;
    std::string component;
    auto flush = [&] {
        TrimTrailingBlanks(component);
        out += component;
        component.clear();
    };
    for (char c : path) {
        if (c == '\\' || c == '/') {
            flush();
            out += '/';
        } else {
            component += c;
        }
    }
    flush();
    return out;
}

std::string Resolve(const std::string& path)
{
    std::string normal = Normalize(path);
    // A path that exists as written, once normalized, comes back without any folder scan.
    if (normal.empty() || Exists(normal))
        return normal;

    std::string result;
    size_t pos = 0;
    // A leading slash makes the path absolute, so lookups start at the root instead of the current
    // folder.
    if (normal[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool resolving = true;
    // The bound is <= so the piece after the last slash, even an empty one, is also visited; pos
    // then ends one past the size.
    while (pos <= normal.size()) {
        size_t slash = normal.find('/', pos);
        if (slash == std::string::npos)
            slash = normal.size();
        std::string component = normal.substr(pos, slash - pos);
        pos = slash + 1;
        // Empty components come from doubled or trailing slashes; they add at most one slash and
        // are never looked up.
        if (component.empty()) {
            if (slash < normal.size() && !result.empty() && result.back() != '/')
                result += '/';
            continue;
        }
        std::string folder = result;
        std::string candidate = folder + component;
        // Each component is tried as written first, and its folder is scanned only on a miss. Dot
        // names are never scanned for. After the first component that cannot be found, the rest is
        // copied as given, e.g. "DATA/new.sav" beside a folder "data" becomes "data/new.sav".
        if (resolving && !Exists(candidate)) {
            std::string found;
            std::string lookIn = folder.empty() ? "." : folder;
            if (component != "." && component != ".." && FindInFolder(lookIn, component, &found))
                candidate = folder + found;
            else
                resolving = false;  // the rest does not exist yet
        }
        result = candidate;
        if (slash < normal.size())
            result += '/';
    }
    return result;
}

// '?' matches any one character and '*' any run, letters compared without case. On a mismatch
// after a '*', the star takes one more character of the name, e.g. "*.png" against "a.b.png" fails
// at ".b" and then matches from ".png".
bool WildcardMatch(const char* pattern, const char* name)
{
    // Iterative match with one backtrack point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' ||
                   std::tolower(static_cast<unsigned char>(*pattern)) ==
                       std::tolower(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Once the name is used up, only trailing stars may remain, so "abc*" matches "abc".
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

}  // namespace PathResolver
