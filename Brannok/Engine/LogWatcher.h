/** @file LogWatcher.h One watcher of the log's rows as they are written: the debug console mirrors them. */
#pragma once

#include "Engine/CLog.h"

#include <functional>
#include <string>

namespace Brannok {

using LogWatcher = std::function<void(CLog::Level, const std::string&)>;

// Replaces the watcher; an empty one stops watching.
void SetLogWatcher(LogWatcher watcher);

}  // namespace Brannok
