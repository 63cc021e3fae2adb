/** @file ConsoleBindings.h The game's functions for the debug console: levels, counters, progress and maps. */
#pragma once

namespace Brannok {
class CScriptHost;
}

namespace TarnFramework {

class CGameApp;

void BindGameFunctions(Brannok::CScriptHost& host, CGameApp& app);

}  // namespace TarnFramework
