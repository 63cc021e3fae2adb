/** @file ResDescValues.h Readers of parameter values shared by the descriptor sources. */
#pragma once

#include "ResDesc.h"

namespace resvalue {

std::string String(ScriptParser& p);
int Int(ScriptParser& p);
float Float(ScriptParser& p);
bool Bool(ScriptParser& p);
uint32_t Color(ScriptParser& p);
// Constant lists set or clear bits of the value they start from.
int Blend(ScriptParser& p, ResourceManager& rm, int value);
int Mode(ScriptParser& p, ResourceManager& rm, int value);
void Floats(ScriptParser& p, float* out, int count);
bool SpriteParameter(ScriptParser& p, ResourceManager& rm, ResDesc& desc, SpriteFields& f);

} // namespace resvalue
