/** @file EngineBindings.h The console functions the engine itself offers: entities, time, log, sound and movies. */
#pragma once

namespace Brannok {

class CEngine;
class CScriptHost;

void BindEngineFunctions(CScriptHost& host, CEngine& engine);

}  // namespace Brannok
