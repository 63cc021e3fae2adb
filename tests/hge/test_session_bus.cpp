/** @file test_session_bus.cpp A session bus that exists is kept; where none exists, none is launched. */
#include "SessionBus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Puts a variable back as it was when the test leaves.
class KeptVariable {
public:
    // Saves the variable's value, or the fact that it was not set.
    explicit KeptVariable(const char* name) : name(name)
    {
        if (const char* value = std::getenv(name))
            before = value;
    }
    // Restores the saved value, overwriting whatever the test set. If the variable was unset
    // before, it is unset again.
    ~KeptVariable()
    {
        if (before)
            setenv(name, before->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> before;
};

TEST(SessionBus, OnlyAnAbsentBusIsMarkedAbsent)
{
    KeptVariable address("DBUS_SESSION_BUS_ADDRESS"), runtime("XDG_RUNTIME_DIR");
    // The directory name includes the process id so that runs happening at the same time do not
    // share files. The subdirectory holds no bus file.
    const fs::path withBus = fs::temp_directory_path() / ("session-bus-" + std::to_string(getpid()));
    const fs::path withoutBus = withBus / "empty";
    fs::create_directories(withoutBus);
    // Only the file's existence matters. A newline is written so that the stream creates the file.
    std::ofstream(withBus / "bus").put('\n');

    struct Case {
        const char* address;  // null: unset
        std::string runtime;  // empty: unset
        const char* after;    // null: still unset
    } cases[] = {
        {"unix:path=/run/user/1000/bus", "", "unix:path=/run/user/1000/bus"},
        {nullptr, withBus.string(), nullptr},
        {nullptr, withoutBus.string(), "disabled:"},
        {nullptr, "", "disabled:"},
    };
    // The cases run in order: an address that is set is kept. With no address, it stays unset if
    // the runtime directory holds a bus file. It becomes "disabled:" if the runtime directory has
    // no bus file or is unset.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address ? c.address : "unset") + ", runtime " + c.runtime);
        c.address ? setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
        c.runtime.empty() ? unsetenv("XDG_RUNTIME_DIR") : setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
        AvoidSessionBusAutolaunch();
        const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (c.after)
            EXPECT_STREQ(now, c.after);
        else
            EXPECT_EQ(now, nullptr);
    }
    // Removes both directories and the bus file. The KeptVariable destructors then restore the
    // environment.
    fs::remove_all(withBus);
}

}  // namespace
