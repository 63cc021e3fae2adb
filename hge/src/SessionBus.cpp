/** @file SessionBus.cpp Telling the bus library there is no session bus when there is none to find. */
#include "SessionBus.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

void AvoidSessionBusAutolaunch()
{
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // The library looks here by itself before it falls back to launching a bus.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0)
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}
