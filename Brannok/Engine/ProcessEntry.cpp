/** @file ProcessEntry.cpp The last-resort exception handling of the process entry. */
#include "Engine/ProcessEntry.h"

#include "Engine/CFileReadException.h"
#include "Engine/CLog.h"

#include <cstdio>
#include <new>
#include <string>
#include <typeinfo>

namespace Brannok {

namespace {

int Fatal(const std::string& text)
{
    GetLog().Error(text);
    // Rows logged before the log has its path are lost; the terminal keeps this one.
    std::fprintf(stderr, "%s\n", text.c_str());
    return kExitFailure;
}

}  // namespace

int RunGuarded(const std::function<int()>& body)
{
    // Order matters: the more specific kinds first.
    try {
        return body();
    } catch (const std::bad_alloc& e) {
        return Fatal(std::string("std::bad_alloc: ") + e.what());
    } catch (const std::bad_cast& e) {
        return Fatal(std::string("std::bad_cast: ") + e.what());
    } catch (const CFileReadException& e) {
        return Fatal(std::string("CFileReadError: ") + e.what());
    } catch (const std::exception& e) {
        return Fatal(std::string("std::exception: ") + e.what());
    } catch (...) {
        return Fatal("Unexpected fatal error");
    }
}

}  // namespace Brannok
