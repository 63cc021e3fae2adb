/** @file IniFile.h A settings file read and written as the Windows profile functions do. */
#pragma once

#include <optional>
#include <string>

class IniFile {
public:
    void SetPath(const std::string& path) { filePath = path; }
    const std::string& Path() const { return filePath; }

    // The value as written (trimmed), or nothing when the file, section or key is missing.
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // Replaces the value in place, or adds the key (and section); the rest of the file is kept.
    bool Set(const std::string& section, const std::string& key, const std::string& value);

    int GetInt(const std::string& section, const std::string& key, int def) const;
    float GetFloat(const std::string& section, const std::string& key, float def) const;
    void SetInt(const std::string& section, const std::string& key, int value);
    void SetFloat(const std::string& section, const std::string& key, float value);

    // Number reading as atoi/atof do, independent of the locale.
    static int ParseInt(const std::string& text);
    static float ParseFloat(const std::string& text);
    static std::string FormatFloat(float value);

private:
    std::string filePath;
};
