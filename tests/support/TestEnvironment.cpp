/** @file TestEnvironment.cpp The video and audio drivers a test executable runs with, unless its caller chose others. */
#include <cstdlib>
#include <string>

namespace {

// Set before main, so before any library reads them. The list is "NAME=value|NAME=value".
struct DriverDefaults {
    DriverDefaults()
    {
        std::string all = MARELUNE_TEST_ENVIRONMENT;
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find('|', start);
            if (end == std::string::npos)
                end = all.size();
            std::string pair = all.substr(start, end - start);
            size_t eq = pair.find('=');
            if (eq != std::string::npos)
                setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 0);
            start = end + 1;
        }
    }
} defaults;

}  // namespace
