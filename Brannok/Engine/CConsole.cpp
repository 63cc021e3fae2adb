/** @file CConsole.cpp Toggling and sliding the console, its keys, history and completion, and drawing it over the game. */
#include "Engine/CConsole.h"

#include "Engine/CLog.h"
#include "Engine/LogWatcher.h"

#include "SaveFile.h"
#include "hge.h"
#include "hgeKeyboard.h"
#include "hgeFont.h"
#include "hgeSystemFont.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace Brannok {

namespace {

// The text cursor shows during the first half of each period.
constexpr float kBlinkPeriod = 1.0f;
constexpr const char* kPrompt = "> ";
// The autoexec file is capped at 1 MiB.
constexpr size_t kMaxAutoexecBytes = 1u << 20;

// These are the characters completion treats as part of a name. The dot lets "table.fi" be
// completed as a whole.
bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// A level outside the four known ones falls back to Info.
CConsole::Tone ToneOf(CLog::Level level)
{
    switch (level) {
    case CLog::Level::Info: return CConsole::Tone::Info;
    case CLog::Level::Debug: return CConsole::Tone::Debug;
    case CLog::Level::Warning: return CConsole::Tone::Warning;
    case CLog::Level::Error: return CConsole::Tone::Error;
    }
    return CConsole::Tone::Info;
}

// The single console lives here: Open replaces it, Close destroys it, and Get returns null when
// there is none.
std::unique_ptr<CConsole>& Running()
{
    static std::unique_ptr<CConsole> console;
    return console;
}

// The untextured quad's corners go top-left, top-right, bottom-right, bottom-left, all in one
// colour.
void FillRect(HGE* hge, float x1, float y1, float x2, float y2, uint32_t colour)
{
    hgeQuad quad{};
    const float xs[4] = {x1, x2, x2, x1};
    const float ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
        quad.v[i].z = 0.5f;
        quad.v[i].col = colour;
    }
    quad.tex = 0;
    quad.blend = BLEND_DEFAULT;
    hge->Gfx_RenderQuad(&quad);
}

}  // namespace

CConsole& CConsole::Open(HGE* system, const std::string& saveFolder, float screenWidth, float screenHeight)
{
    // The old console's destructor clears the log watcher. It must run before the new one installs
    // its own, or it would remove the new console's watcher.
    Running().reset();
    Running() = std::make_unique<CConsole>(system, saveFolder, screenWidth, screenHeight);
    return *Running();
}

CConsole* CConsole::Get() { return Running().get(); }

void CConsole::Close() { Running().reset(); }

CConsole::CConsole(HGE* system, const std::string& saveFolder, float screenWidth, float screenHeight)
    : hge(system), folder(saveFolder), width(screenWidth), height(screenHeight)
{
    // Script output goes to the Output tone, while log messages get a tone by level through
    // ToneOf.
    script = std::make_unique<CScriptHost>([this](const std::string& text) { Add(text, Tone::Output); });
    script->SetScriptFolder(folder + kScriptsFolder);
    SetLogWatcher([this](CLog::Level level, const std::string& text) { Add(text, ToneOf(level)); });
    LoadHistory();
    // When `recalled` equals the history size, no entry is being browsed and that slot stands for
    // the draft.
    recalled = history.size();
}

// Both callbacks capture `this`, so the log watcher must not outlive the console.
CConsole::~CConsole() { SetLogWatcher(nullptr); }

uint32_t CConsole::ToneColour(Tone tone)
{
    switch (tone) {
    case Tone::Info: return 0xFFC8D0D8;
    case Tone::Debug: return 0xFF8898A8;
    case Tone::Warning: return 0xFFFFD048;
    case Tone::Error: return 0xFFFF5050;
    case Tone::Command: return 0xFF80E0FF;
    case Tone::Output: return 0xFFFFFFFF;
    case Tone::Failure: return 0xFFFF9060;
    }
    return 0xFFFFFFFF;
}

// The text is split at each newline, one stored line per piece. "a\nb" gives "a" and "b", "a\n"
// gives "a" and an empty line, and empty text gives one empty line.
void CConsole::Add(const std::string& text, Tone tone)
{
    size_t start = 0;
    int added = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back({text.substr(start, end - start), tone});
        ++added;
        start = end + 1;
    }
    // Once the buffer passes kMaxLines, the oldest lines are dropped.
    while (lines.size() > kMaxLines)
        lines.pop_front();
    // A reader looking back keeps the same rows in view while new ones arrive.
    if (scroll > 0)
        ScrollBy(added);
}

void CConsole::HandleInput(float dt)
{
    if (!hge)
        return;
    const bool wasOpen = open;
    if (!open) {
        // While the console is closed, only its two keys are checked and all other input stays
        // with the game.
        if (hge->Input_KeyDown(HGEK_GRAVE) || hge->Input_KeyDown(HGEK_F12)) {
            open = true;
            // The key that opened it is not typed and not seen by the game.
            hgeTakeKeyboard(hge);
        }
    } else {
        hgeInputEvent event;
        // The loop stops as soon as a key closes the console, leaving later events unread.
        while (open && hge->Input_GetEvent(&event)) {
            if (event.type == INPUT_KEYDOWN)
                OnKey(event.key, event.chr);
            else if (event.type == INPUT_MOUSEWHEEL)
                ScrollBy(event.wheel * kWheelRows);
        }
    }
    // The keyboard is taken in every frame that began open, including the one in which it closes,
    // so the closing key never reaches the game.
    if (wasOpen)
        hgeTakeKeyboard(hge);
    const float step = dt / kSlideSeconds;
    // The panel moves by dt / kSlideSeconds per frame and stays within 0..1.
    slide = std::clamp(open ? slide + step : slide - step, 0.0f, 1.0f);
    blink = std::fmod(blink + dt, kBlinkPeriod);
}

void CConsole::OnKey(int key, int chr)
{
    // The cursor shows at once after any key.
    blink = 0;
    switch (key) {
    case HGEK_GRAVE:
    case HGEK_F12: open = false; return;
    case HGEK_ENTER: {
        // The line is copied so the input field can be emptied before the line runs.
        const std::string line = input;
        input.clear();
        cursor = 0;
        Submit(line);
        return;
    }
    case HGEK_ESCAPE:
        // Escape clears typed text, and only on an already empty field does it close the console.
        if (input.empty())
            open = false;
        input.clear();
        cursor = 0;
        return;
    case HGEK_BACKSPACE:
        // The pre-decrement moves the cursor back, so the character before it is the one removed.
        if (cursor > 0)
            input.erase(--cursor, 1);
        return;
    case HGEK_DELETE:
        if (cursor < input.size())
            input.erase(cursor, 1);
        return;
    case HGEK_LEFT:
        if (cursor > 0)
            --cursor;
        return;
    case HGEK_RIGHT:
        if (cursor < input.size())
            ++cursor;
        return;
    case HGEK_HOME: cursor = 0; return;
    case HGEK_END: cursor = input.size(); return;
    case HGEK_UP: Recall(-1); return;
    case HGEK_DOWN: Recall(1); return;
    // A page is one row less than the view, so one row stays in sight.
    case HGEK_PGUP: ScrollBy(VisibleRows() - 1); return;
    case HGEK_PGDN: ScrollBy(1 - VisibleRows()); return;
    case HGEK_TAB: Complete(); return;
    default: break;
    }
    // Single-byte text, as the font draws it.
    if (chr >= 32 && chr != 127 && chr < 256) {
        input.insert(cursor, 1, static_cast<char>(chr));
        ++cursor;
    }
}

void CConsole::Submit(const std::string& line)
{
    // Submitting jumps back to the newest line. Every line is echoed, but blank or whitespace-only
    // lines are neither run nor stored.
    scroll = 0;
    Add(kPrompt + line, Tone::Command);
    if (line.find_first_not_of(" \t") == std::string::npos)
        return;
    // A repeat of the previous line is not stored again. Past kMaxHistory the oldest entry goes,
    // and the file is rewritten on each new entry.
    if (history.empty() || history.back() != line) {
        history.push_back(line);
        if (history.size() > kMaxHistory)
            history.erase(history.begin());
        SaveHistory();
    }
    recalled = history.size();
    draft.clear();
    const CScriptHost::Result result = script->RunLine(line);
    if (!result.ok)
        Add(result.text, Tone::Failure);
    else if (!result.text.empty())
        Add(result.text, Tone::Output);
}

// A step of -1 goes to an older entry and +1 to a newer one. With 3 entries and `recalled` at 3,
// Up gives 2, while Down asks for 4 and is ignored.
void CConsole::Recall(int step)
{
    if (history.empty())
        return;
    // Leaving the draft slot saves what was typed, so coming back down restores it.
    if (recalled == history.size())
        draft = input;
    const long long target = static_cast<long long>(recalled) + step;
    if (target < 0 || target > static_cast<long long>(history.size()))
        return;
    recalled = static_cast<size_t>(target);
    input = recalled == history.size() ? draft : history[recalled];
    cursor = input.size();
}

void CConsole::Complete()
{
    size_t start = cursor;
    // The prefix is the run of name characters just left of the cursor.
    while (start > 0 && IsNameChar(input[start - 1]))
        --start;
    const std::string prefix = input.substr(start, cursor - start);
    const std::vector<std::string> names = script->Complete(prefix);
    if (names.empty())
        return;
    std::string common = names.front();
    // This reduces the names to their longest common start: "print" and "printf" for the prefix
    // "pr" give "print".
    for (const std::string& name : names) {
        size_t same = 0;
        while (same < common.size() && same < name.size() && common[same] == name[same])
            ++same;
        common.resize(same);
    }
    // A whole function name gets its opening bracket; a table name already ends in its dot.
    if (names.size() == 1 && common.back() != '.')
        common += '(';
    // When the common start adds nothing to what was typed, the candidates are listed instead, two
    // spaces apart.
    if (common.size() > prefix.size()) {
        input.replace(start, prefix.size(), common);
        cursor = start + common.size();
        return;
    }
    std::string listed;
    for (const std::string& name : names)
        listed += (listed.empty() ? "" : "  ") + name;
    Add(listed, Tone::Output);
}

// This is the usable panel height divided by the row height, less one row for the input line. It
// is never below 1.
int CConsole::VisibleRows() const
{
    const float rowHeight = 32 * kTextScale;
    return std::max(1, static_cast<int>((height * kHeightShare - 2 * kMargin) / rowHeight) - 1);
}

void CConsole::ScrollBy(int rows)
{
    // Positive rows scroll back. With 100 lines and 20 visible rows, `scroll` stays within 0..80.
    const int most = std::max(0, static_cast<int>(lines.size()) - VisibleRows());
    scroll = std::clamp(scroll + rows, 0, most);
}

// A missing file leaves the history empty. CR and NUL bytes are dropped, empty lines are skipped,
// a last line without a newline is kept, and only the newest kMaxHistory entries survive.
void CConsole::LoadHistory()
{
    std::vector<uint8_t> bytes;
    if (!SaveFile::ReadAll(folder + kHistoryFile, bytes))
        return;
    std::string line;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            if (!line.empty())
                history.push_back(line);
            line.clear();
        } else if (b != '\r' && b != 0) {
            line += static_cast<char>(b);
        }
    }
    if (!line.empty())
        history.push_back(line);
    if (history.size() > kMaxHistory)
        history.erase(history.begin(), history.end() - static_cast<long>(kMaxHistory));
}

// Entries are written one per line; a failed write only logs a warning.
void CConsole::SaveHistory() const
{
    std::string text;
    for (const std::string& line : history)
        text += line + '\n';
    if (!SaveFile::WriteAtomically(folder + kHistoryFile, text.data(), text.size()))
        GetLog().Warning("The console history could not be written to " + folder + kHistoryFile);
}

void CConsole::RunAutoexec()
{
    const std::string path = folder + kAutoexecFile;
    struct stat info;
    // A missing autoexec file is skipped silently. A non-regular file, a file over the cap or a
    // failed read logs a warning instead.
    if (stat(path.c_str(), &info) != 0)
        return;
    std::vector<uint8_t> bytes;
    if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kMaxAutoexecBytes) ||
        !SaveFile::ReadAll(path, bytes)) {
        GetLog().Warning(std::string(kAutoexecFile) + " could not be read");
        return;
    }
    const CScriptHost::Result result =
        script->RunChunk(std::string(bytes.begin(), bytes.end()), kAutoexecFile);
    if (result.ok)
        GetLog().Info(std::string(kAutoexecFile) + " has run");
    else
        GetLog().Warning(std::string(kAutoexecFile) + ": " + result.text);
}

void CConsole::Render()
{
    if (!hge || slide <= 0)
        return;
    // The font is created once, when first needed. `fontTried` stops a failed creation from being
    // retried every frame, and without a font only the panel is drawn.
    if (!font && !fontTried) {
        fontTried = true;
        font.reset(hgeCreateSystemFont());
    }
    const float full = std::round(height * kHeightShare);
    // Eased so it slows into place.
    const float shown = 1 - (1 - slide) * (1 - slide);
    const float bottom = std::round(full * shown);
    // The panel hangs from above the screen. With full = 300 and slide 0.5, bottom is 225 and top
    // is -75.
    const float top = bottom - full;
    FillRect(hge, 0, top, width, bottom, kBackColour);
    FillRect(hge, 0, bottom - 2, width, bottom, kEdgeColour);
    if (!font)
        return;
    const float oldScale = font->GetScale();
    const DWORD oldColour = font->GetColor();
    font->SetScale(kTextScale);
    const float row = font->GetHeight() * kTextScale;
    // The input row sits just above the 2-pixel edge at the panel's bottom.
    const float inputY = bottom - kMargin - 2 - row;
    font->SetColor(ToneColour(Tone::Command));
    const std::string shownInput = kPrompt + input;
    font->DrawText(kMargin, inputY, HGETEXT_LEFT, shownInput.c_str());
    if (open && blink < kBlinkPeriod / 2) {
        const std::string before = kPrompt + input.substr(0, cursor);
        // The cursor's x is the measured width of the prompt plus the text before the cursor.
        const float x = kMargin + font->MeasureWidth(before.c_str());
        FillRect(hge, x, inputY + 2, x + 2, inputY + row - 1, 0xFFFFFFFF);
    }
    const int rows = VisibleRows();
    // This is the newest line in view after skipping `scroll` lines; older lines are drawn upwards
    // from the input row.
    const int newest = static_cast<int>(lines.size()) - 1 - scroll;
    for (int i = 0; i < rows && newest - i >= 0; ++i) {
        const Line& line = lines[static_cast<size_t>(newest - i)];
        const float y = inputY - row * static_cast<float>(i + 1);
        // Drawing stops once a row lies wholly above the top of the screen.
        if (y + row < 0)
            break;
        font->SetColor(ToneColour(line.tone));
        // The font has no tab: print's columns are drawn as spaces.
        std::string shownText = line.text;
        std::replace(shownText.begin(), shownText.end(), '\t', ' ');
        font->DrawText(kMargin, y, HGETEXT_LEFT, shownText.c_str());
    }
    // While scrolled back, the number of hidden newer lines is shown at the right of the input
    // row.
    if (scroll > 0) {
        font->SetColor(ToneColour(Tone::Warning));
        const std::string mark = "-- " + std::to_string(scroll) + " more below --";
        font->DrawText(width - kMargin, inputY, HGETEXT_RIGHT, mark.c_str());
    }
    font->SetScale(oldScale);
    font->SetColor(oldColour);
}

}  // namespace Brannok
