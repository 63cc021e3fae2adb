/** @file MachineInfo.Linux.cpp The log's machine values from Linux: host name, os-release, locale, /proc and a hidden GL context. */
#include "Engine/MachineInfo.h"
#include "GpuProbe.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace Brannok {

namespace {

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string ComputerName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return "";
    return name;
}

std::string OperatingSystem()
{
    std::string pretty;
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0)
                continue;
            pretty = Trim(line.substr(12));
            if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'') && pretty.back() == pretty.front())
                pretty = pretty.substr(1, pretty.size() - 2);
        }
        if (!pretty.empty())
            break;
    }
    if (pretty.empty())
        return "Unknown";
    // The kernel release stands where Windows shows its build number.
    utsname uts{};
    if (uname(&uts) == 0)
        pretty += std::string(" (Build ") + uts.release + ")";
    return pretty;
}

std::string Language()
{
    // A private locale object: the process's own locale (and so its decimal
    // point) stays untouched.
    locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!locale)
        locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (!locale)
        return "Unknown";
    std::string name;
#ifdef _NL_IDENTIFICATION_LANGUAGE
    if (const char* language = nl_langinfo_l(_NL_IDENTIFICATION_LANGUAGE, locale))
        name = language;
#endif
#ifdef _NL_LOCALE_NAME
    // The plain "C" locale names no language; its own name is still telling.
    if (name.empty()) {
        if (const char* localeName = nl_langinfo_l(_NL_LOCALE_NAME(LC_MESSAGES), locale))
            name = localeName;
    }
#endif
    freelocale(locale);
    return name.empty() ? "Unknown" : name;
}

std::map<std::string, std::string> ReadFields(const char* file, bool firstBlockOnly)
{
    std::map<std::string, std::string> fields;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (firstBlockOnly && Trim(line).empty() && !fields.empty())
            break;
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, colon));
        if (!fields.count(key))
            fields[key] = Trim(line.substr(colon + 1));
    }
    return fields;
}

std::string Processor()
{
    auto fields = ReadFields("/proc/cpuinfo", true);
    std::string clock;
    if (fields.count("cpu MHz"))
        clock = std::to_string(static_cast<long>(std::strtod(fields["cpu MHz"].c_str(), nullptr)));
    return fields["vendor_id"] + ", " + fields["model name"] + ", ~" + clock + " Mhz";
}

std::string Memory()
{
    auto fields = ReadFields("/proc/meminfo", false);
    auto megabytes = [&](const char* key) {
        // /proc/meminfo counts in kB.
        return std::strtod(fields[key].c_str(), nullptr) * 1024.0 / 1048576.0;
    };
    // The commit limit plays the part of the Windows page file: the memory
    // the system will promise to programs.
    double virtualTotal = megabytes("CommitLimit");
    double virtualFree = virtualTotal - megabytes("Committed_AS");
    if (virtualFree < 0)
        virtualFree = 0;
    char text[256];
    std::snprintf(text, sizeof text, "physical %.1f mb (available %.1f mb), virtual %.1f mb (available %.1f mb)",
                  megabytes("MemTotal"), megabytes("MemAvailable"), virtualTotal, virtualFree);
    return text;
}

std::string Video()
{
    // Without a GPU the layer never loads OpenGL; asking it here would load Mesa and LLVM
    // only for this line.
    if (!hgeGpuAvailable())
        return "Software rasteriser, D3D Driver: none (no GPU), Version: 0.0.0.0, MaxSimultaneousTextures: 1";
    // The block is written before the system layer opens its window.
    hgeGlDescription gl;
    if (!hgeDescribeGl(gl))
        return "Unknown";
    std::vector<int> parts;
    for (size_t i = 0; i < gl.version.size() && parts.size() < 4;) {
        if (std::isdigit(static_cast<unsigned char>(gl.version[i]))) {
            size_t end = i;
            while (end < gl.version.size() && std::isdigit(static_cast<unsigned char>(gl.version[end])))
                ++end;
            parts.push_back(std::atoi(gl.version.substr(i, end - i).c_str()));
            i = end;
        } else {
            ++i;
        }
    }
    parts.resize(4, 0);
    char line[512];
    std::snprintf(line, sizeof line, "%s, D3D Driver: %s, Version: %d.%d.%d.%d, MaxSimultaneousTextures: %d",
                  gl.renderer.c_str(), gl.vendor.c_str(), parts[0], parts[1], parts[2], parts[3], gl.textureUnits);
    return line;
}

}  // namespace

MachineInfo MachineInfo::Probe()
{
    MachineInfo info;
    info.computerName = ComputerName();
    info.os = OperatingSystem();
    info.language = Language();
    info.processor = Processor();
    info.video = Video();
    info.memory = Memory();
    return info;
}

}  // namespace Brannok
