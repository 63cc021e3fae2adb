/** @file MachineInfo.h The machine values written into each start block of the HTML log. */
#pragma once

#include <string>

namespace Brannok {

struct MachineInfo {
    std::string computerName;
    std::string os;
    std::string language;
    std::string processor;  // "vendor, model, ~clock Mhz"
    std::string video;      // "renderer, D3D Driver: vendor, Version: a.b.c.d, MaxSimultaneousTextures: n"
    std::string memory;     // "physical ... mb (available ... mb), virtual ... mb (available ... mb)"

    // Asks the running system; slow parts (a hidden GL context) are tried once per call.
    static MachineInfo Probe();
};

}  // namespace Brannok
