/** @file CTokenParser.cpp Fills an STokenInfo and gives it to the game manager when the token ends. */
#include "data/CTokenParser.h"

#include "data/STokenInfo.h"
#include "manager/CGameManager.h"

#include <cstring>

namespace TarnFramework {

void CTokenParser::StartElement(const char*, const char** attributes)
{
    if (Depth() != 1)
        return;
    token = std::make_shared<STokenInfo>();
    chained = HasAttributes(attributes);
}

void CTokenParser::EndElement(const char* name)
{
    if (Depth() == 1)
        manager.AddToken(token, chained);
    else if (std::strcmp(name, "res_type") == 0)
        token->resType = ToInt(Text());
    else if (std::strcmp(name, "score") == 0)
        token->score = ToInt(Text());
    else if (std::strcmp(name, "res") == 0)
        token->res = ToInt(Text());
    else if (std::strcmp(name, "anim") == 0)
        token->anim = Text();
}

}  // namespace TarnFramework
