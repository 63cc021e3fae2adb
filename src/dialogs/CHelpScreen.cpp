/** @file CHelpScreen.cpp The pages' pictures and texts and the arrows that turn them. */
#include "dialogs/CHelpScreen.h"

#include "entities/CButtonEntityEx.h"

#include "Engine/CEngine.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace TarnFramework {

namespace {
constexpr float kCentreX = 400, kCentreY = 300;
constexpr uint32_t kDisabledTint = 0xFFAAAAAA;
constexpr float kBodyScale = 0.72f;
// Pictures stand at the right, clear of the titles and texts on the left.
constexpr float kPictureX = kCentreX + 200, kPictureY = kCentreY - 105;
// The texts run under the pictures and end above the arrows and OK.
constexpr float kBodyLeft = kCentreX - 305, kBodyTop = kCentreY - 32, kBodyWidth = 610, kBodyHeight = 150;
// The page counter's width between the arrows' discs, at whose middle it stands.
constexpr float kCounterRoom = 124;
// Half the height of a row of the first page, picture and text side by side.
constexpr float kRowHalf = 40;
// OK at full size would reach under NEXT and past the window's rim: it is drawn smaller in its place.
constexpr float kOkScale = 0.72f;

// "1. a\n\n2. b..." from the texts of the keys.
std::string Numbered(std::initializer_list<const char*> keys)
{
    std::string out;
    int n = 1;
    for (const char* key : keys) {
        if (!out.empty())
            out += "\n\n";
        out += std::to_string(n++) + ". " + CDialogScreen::Text(key);
    }
    return out;
}
// A table text used as a format must hold exactly two "%d" and no other conversion.
bool IsTwoNumberFormat(const std::string& format)
{
    int numbers = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 >= format.size() || format[i + 1] != 'd')
            return false;
        ++numbers;
        ++i;
    }
    return numbers == 2;
}
}  // namespace

CHelpScreen::CHelpScreen() : CDialogScreen(kName, nullptr)
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowHelp", kCentreX, kCentreY, -1);
    if (CButtonEntityEx* ok = AddButton("OK", "ButtonOk", kCentreX + 255, kCentreY + 160, kEscapeKey))
        ok->SetScale(kOkScale);
    nextButton = AddButton("NEXT", "ButtonArrow", kCentreX + 170, kCentreY + 160, 0, " ");
    prevButton = AddButton("PREV", "ButtonArrow", kCentreX - 30, kCentreY + 160, 0, " ");
    for (hgeQuadSprite* s : {prevButton->normalSprite, prevButton->hoverSprite, prevButton->pressedSprite})
        if (s)
            s->SetFlip(true, false);
    SyncArrows();
}

void CHelpScreen::SyncArrows()
{
    if (prevButton) {
        prevButton->SetEnabled(page > 1);
        prevButton->colour = page > 1 ? 0xFFFFFFFF : kDisabledTint;
    }
    if (nextButton) {
        nextButton->SetEnabled(page < kPages);
        nextButton->colour = page < kPages ? 0xFFFFFFFF : kDisabledTint;
    }
}

void CHelpScreen::TurnPage(int step)
{
    page = std::clamp(page + step, 1, kPages);
    SyncArrows();
}

void CHelpScreen::OnPress(const std::string& button)
{
    if (!Accepting())
        return;
    PlayPress();
    if (button == "OK")
        CloseDialog();
    else if (button == "NEXT")
        TurnPage(1);
    else if (button == "PREV")
        TurnPage(-1);
}

void CHelpScreen::DrawPicture(const char* sprite, float px, float py)
{
    hgeQuadSprite* picture = engine && engine->resources ? engine->resources->GetSprite(sprite) : nullptr;
    if (!picture)
        return;
    picture->SetColour(WithAlpha(0xFFFFFFFF));
    picture->Draw(px, py);
}

void CHelpScreen::DrawBody(const std::string& text, float w, float h, float scale)
{
    // The texts run longer than the pictures leave room for at full size: they sit under the
    // picture's band, a little smaller, every page alike (smaller still would not read).
    DrawBoxed("Main", text, kBodyLeft, kBodyTop, w, h, HGETEXT_LEFT | HGETEXT_TOP, scale * kBodyScale);
}

void CHelpScreen::Render()
{
    const float x = kCentreX, y = kCentreY;
    // The page counter is a format from the string table: only the numbers are put in.
    const std::string format = Text("HELP_PAGE");
    char counter[128];
    if (IsTwoNumberFormat(format))
        std::snprintf(counter, sizeof counter, format.c_str(), page, kPages);
    else
        std::snprintf(counter, sizeof counter, "%d / %d", page, kPages);
    // Between the arrows; a longer translation is drawn narrower rather than under them.
    float counterScale = 1;
    if (hgeFont* font = Font("Main")) {
        const float width = font->MeasureWidth(counter) / std::max(0.01f, font->GetScale());
        if (width > kCounterRoom)
            counterScale = kCounterRoom / width;
    }
    DrawLabel("Main", counter, x + 60, y + 145, HGETEXT_CENTER, counterScale);
    // The window's plaque carries the name of the window.
    DrawLabel("Main", Text("HELP"), x, y - 196, HGETEXT_CENTER, 0.95f);

    auto title = [&](const char* key, float left) {
        DrawBoxed("Main", Text(key), left - 200, y - 150, 400, 100, HGETEXT_LEFT | HGETEXT_TOP, 0.9f, kTitleColour);
    };
    switch (page) {
    case 1:
        // Each text stands level with its picture, however many lines it takes in the chosen language.
        for (const auto& [picture, key, py] : {std::tuple{"HelpTime", "HELP_TIME", y - 130},
                                               std::tuple{"HelpHeart", "HELP_LIFES", y - 20},
                                               std::tuple{"HelpResources", "HELP_RESOURCES", y + 85}}) {
            DrawPicture(picture, x - 220, py);
            DrawBoxed("Main", Text(key), x - 110, py - kRowHalf, 400, 2 * kRowHalf, HGETEXT_LEFT | HGETEXT_MIDDLE,
                      0.8f);
        }
        break;
    case 2:
        DrawPicture("HelpBuildTop", kPictureX, kPictureY);
        DrawPicture("HelpBuildLeft", kPictureX, kPictureY + 150);
        // Below the title plaque, beside the two pictures.
        DrawBoxed("Main", Text("HELP_LM_BUILD2"), x - 300, y - 140, 360, 270, HGETEXT_LEFT | HGETEXT_TOP, 0.8f);
        break;
    case 3:
        title("SWAP_TILES", x - 100);
        DrawPicture("HelpSwapTiles", kPictureX, kPictureY);
        DrawBody(Numbered({"HELP_CRAB_MOTION", "HELP_TILES_SWAP", "HELP_STONE_DESTROY"}), kBodyWidth, kBodyHeight);
        break;
    case 4:
        title("COLLAPSE_GROUP", x - 100);
        DrawPicture("HelpCollapseTiles", kPictureX, kPictureY);
        DrawBody(Numbered({"HELP_TILES_CLICK", "HELP_STONE_DESTROY"}), kBodyWidth, kBodyHeight);
        break;
    case 5:
        title("GROUP_TILES", x - 100);
        DrawPicture("HelpGroupTiles", kPictureX, kPictureY);
        DrawBody(Numbered({"HELP_LINES_CRAB", "HELP_LINES_TILES"}), kBodyWidth, kBodyHeight);
        break;
    case 6:
        title("FIND_PAIR", x - 120);
        DrawPicture("HelpFindPair", kPictureX, kPictureY);
        DrawBody(Numbered({"HELP_BRICK"}), kBodyWidth, kBodyHeight);
        break;
    case 7:
        title("HIDDEN_OBJECT", x - 120);
        DrawPicture("HelpHiddenObject", kPictureX, kPictureY);
        DrawBody(Numbered({"HELP_HIDDEN", "HELP_HIDDEN_HINT"}), kBodyWidth, kBodyHeight);
        break;
    case 8:
        DrawPicture("HelpPowerup", kPictureX, kPictureY);
        DrawBody(Text("HELP_POWERUP_OPEN"), kBodyWidth, kBodyHeight);
        break;
    default:
        DrawPicture("HelpToolObstacle", kPictureX, kPictureY);
        DrawBody(Text("HELP_TOOL_OBSTACLE"), kBodyWidth, kBodyHeight);
        break;
    }
}

}  // namespace TarnFramework
