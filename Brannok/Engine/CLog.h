/** @file CLog.h "Log.html": one block of machine values per start and one table row per message. */
#pragma once

#include "Engine/MachineInfo.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace Brannok {

class CLog {
public:
    enum class Level { Info, Debug, Error, Warning };

    CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;

    void SetPath(const std::string& newPath);
    const std::string& GetPath() const { return path; }

    // Starts this run's block: keeps the last five earlier starts and rewrites the file.
    void OpenRun();

    void Info(const std::string& text) { Write(Level::Info, text); }
    void Debug(const std::string& text) { Write(Level::Debug, text); }
    void Error(const std::string& text) { Write(Level::Error, text); }
    void Warning(const std::string& text) { Write(Level::Warning, text); }
    void Write(Level level, const std::string& text);
    // Error rows written in this process, whether or not a file was open: runs check it stays put.
    int GetErrorCount() const { return errorRows; }

    // Tests pin the machine values; null restores the real probe.
    void SetMachineInfoSource(std::function<MachineInfo()> source);

    // Copies the texts of the last rows, oldest first, one per line, without
    // allocating: the crash reporter calls it from a signal handler.
    static size_t CopyRecentRows(char* out, size_t capacity);

    static const char* const kFooter;

private:
    static std::string EscapeHtml(const std::string& text);
    static void RememberRow(const char* label, const std::string& text);
    std::string BuildStartBlock(const MachineInfo& info) const;
    std::string BuildRow(Level level, const std::string& text) const;

    std::FILE* handle = nullptr;
    std::string path;
    std::string body;
    std::string footer;
    std::function<MachineInfo()> machineInfoSource;
    int errorRows = 0;
};

// The process-wide log, created on first use.
CLog& GetLog();

}  // namespace Brannok
