/** @file CConsole.h The drop-down debug console: log rows and script output, an input line with history and completion. */
#pragma once

#include "Engine/Script/CScriptHost.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class HGE;
class hgeFont;

namespace Brannok {

class CConsole {
public:
    static constexpr float kHeightShare = 0.4f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kTextScale = 0.5f;  // the built-in font is 32 pixels high
    static constexpr float kMargin = 6;
    static constexpr uint32_t kBackColour = 0xC0101C2C;
    static constexpr uint32_t kEdgeColour = 0xFF5FA8C8;
    static constexpr size_t kMaxLines = 500;
    static constexpr size_t kMaxHistory = 200;
    static constexpr int kWheelRows = 3;
    static constexpr const char* kHistoryFile = "console_history.txt";
    static constexpr const char* kAutoexecFile = "autoexec.lua";
    static constexpr const char* kScriptsFolder = "scripts/";

    enum class Tone { Info, Debug, Warning, Error, Command, Output, Failure };
    struct Line {
        std::string text;
        Tone tone;
    };

    // The one console of the process: made by the engine's start-up when the settings' SYSTEM section
    // has "_CONSOLE" = 1, ended before the engine's managers. Get is null while there is none.
    static CConsole& Open(HGE* system, const std::string& saveFolder, float screenWidth, float screenHeight);
    static CConsole* Get();
    static void Close();

    CConsole(HGE* system, const std::string& saveFolder, float screenWidth, float screenHeight);
    ~CConsole();
    CConsole(const CConsole&) = delete;
    CConsole& operator=(const CConsole&) = delete;

    // First thing in a frame: the toggle keys, and while open every key, which the game then does not see.
    void HandleInput(float dt);
    // Last thing in a frame, above everything.
    void Render();

    // As if the line were typed and Enter pressed.
    void Submit(const std::string& line);
    // The save folder's autoexec.lua, when there is one.
    void RunAutoexec();
    void Add(const std::string& text, Tone tone);

    bool IsOpen() const { return open; }
    // 0 hidden to 1 fully down.
    float GetSlide() const { return slide; }
    const std::deque<Line>& GetLines() const { return lines; }
    const std::string& GetInput() const { return input; }
    size_t GetCursor() const { return cursor; }
    int GetScroll() const { return scroll; }
    const std::vector<std::string>& GetHistory() const { return history; }
    CScriptHost& Script() { return *script; }
    static uint32_t ToneColour(Tone tone);

private:
    void OnKey(int key, int chr);
    void Complete();
    void Recall(int step);
    void ScrollBy(int rows);
    int VisibleRows() const;
    void LoadHistory();
    void SaveHistory() const;

    HGE* hge;
    std::string folder;
    float width, height;
    std::unique_ptr<CScriptHost> script;
    std::unique_ptr<hgeFont> font;
    bool fontTried = false;
    bool open = false;
    float slide = 0;
    float blink = 0;
    std::deque<Line> lines;
    std::string input;
    size_t cursor = 0;
    int scroll = 0;  // rows back from the newest
    std::vector<std::string> history;
    size_t recalled = 0;  // == history.size() while editing a new line
    std::string draft;
};

}  // namespace Brannok
