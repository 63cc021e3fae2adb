/** @file CMermaidScreen.cpp The mermaid's window, the message with the player's name, and OK. */
#include "dialogs/CMermaidScreen.h"

#include "entities/CButtonEntityEx.h"
#include "manager/CGameManager.h"

#include "Engine/CEngine.h"

#include "hgeFont.h"

namespace TarnFramework {

namespace {
constexpr float kCentreX = 400, kCentreY = 300;
// OK keeps its height beside the text but stands a little smaller and further in, inside the rim.
constexpr float kOkX = 270, kOkY = 75, kOkScale = 0.8f;
}

CMermaidScreen::CMermaidScreen(const std::string& messageKey, Brannok::CButtonListener* messageCaller)
    : CDialogScreen(kName, nullptr), key(messageKey), caller(messageCaller)
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowMermaid", kCentreX, kCentreY, -1);
    escapeButton = AddButton("MERMAID_OK", "ButtonOk", kCentreX + kOkX, kCentreY + kOkY, kEnterKey, "OK");
    if (escapeButton)
        escapeButton->SetScale(kOkScale);
}

std::string CMermaidScreen::Compose(const std::string& message, const std::string& player)
{
    // Filled by hand, not by printf: the text comes from a file.
    const size_t at = message.find("%s");
    if (at == std::string::npos)
        return message;
    return message.substr(0, at) + player + message.substr(at + 2);
}

void CMermaidScreen::Render()
{
    const auto player = gameManager ? gameManager->GetCurrentPlayer() : nullptr;
    DrawBoxed("Main", Compose(Text(key), player ? player->name : std::string()), kCentreX - 120, kCentreY - 65, 360,
              170, HGETEXT_LEFT | HGETEXT_TOP);
}

void CMermaidScreen::OnPress(const std::string& button)
{
    if (button != "MERMAID_OK" || !Accepting())
        return;
    PlayPress();
    CloseDialog();
    if (caller)
        caller->OnPress(button);
}

}  // namespace TarnFramework
