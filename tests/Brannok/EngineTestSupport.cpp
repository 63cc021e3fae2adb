/** @file EngineTestSupport.cpp Scratch folders, the headless engine fixture and the log readers of the tests. */
#include "EngineTestSupport.h"

#include "Engine/CLog.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace EngineTest {

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened yields an empty string, because both iterators then compare
    // equal.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text)
{
    // Replaces any old content. No folders are created, and a failed open writes nothing without
    // any report.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(path));
    // Splits on '\n'. A last line with no newline is kept, and a trailing '\r' stays in the line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

::testing::AssertionResult LinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    // `at` only moves forward, so each wanted line must match after the previous match, and a
    // repeated wanted line needs its own match. For example, lines {a, x, b} pass for wanted {a,
    // b} but fail for {b, a}.
    size_t at = 0;
    for (const std::string& line : wanted) {
        while (at < lines.size() && lines[at] != line)
            ++at;
        if (at == lines.size())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << line << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> LogRows(const std::string& html)
{
    // A row's level sits in "<FONT color=...>Level:</FONT>" and its text
    // follows "</STRONG></FONT>" up to the tab before "</FONT></TD>".
    std::vector<std::string> rows;
    const std::string levelStart = "\t\t<STRONG><FONT color=\"";
    // Searching again from at + 1 finds the next row. The level name and the text are joined as
    // "Level: text", and the text may span several lines.
    for (size_t at = html.find(levelStart); at != std::string::npos; at = html.find(levelStart, at + 1)) {
        size_t nameStart = html.find('>', at + levelStart.size()) + 1;
        size_t nameEnd = html.find(":</FONT>", nameStart);
        const std::string textMark = "\t\t</STRONG></FONT>";
        size_t textStart = html.find(textMark, nameEnd) + textMark.size();
        size_t textEnd = html.find("\t</FONT></TD>\n</TR>\n", textStart);
        rows.push_back(html.substr(nameStart, nameEnd - nameStart) + ": " + html.substr(textStart, textEnd - textStart));
    }
    return rows;
}

void ScratchTest::SetUp()
{
    // mkdtemp fills in the six X characters in place, which needs the string's own writable
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern + "/";
    std::filesystem::create_directories(folder + "game/data");
    // The save and game folders point into the scratch folder, so the engine writes nothing
    // outside it.
    Brannok::Paths::SetSaveRoots({folder + "home"});
    Brannok::Paths::SetGameFolder(folder + "game");
    Brannok::GetLog().SetPath("");
    // Fixed machine details, so every log shows the same machine facts on every host.
    Brannok::GetLog().SetMachineInfoSource([] {
        return Brannok::MachineInfo{"testbox", "Test OS 1 (Build 1)", "English",
                                    "TestVendor, Test CPU, ~1000 Mhz",
                                    "Test GL, D3D Driver: Test, Version: 1.2.3.4, MaxSimultaneousTextures: 8",
                                    "physical 1.0 mb (available 0.5 mb), virtual 2.0 mb (available 1.0 mb)"};
    });
    // Message boxes are collected into `messageBoxes` instead of being shown.
    Brannok::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, Brannok::MessageIcon) {
        messageBoxes.push_back(caption + ": " + text);
    });
}

void ScratchTest::TearDown()
{
    Brannok::GetLog().SetPath("");
    Brannok::GetLog().SetMachineInfoSource(nullptr);
    Brannok::SetMessageBoxHandler(nullptr);
    Brannok::Paths::Reset();
    // remove_all reports failures through the error_code instead of throwing during teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

namespace {
// Kept between Prepare and TearDown so the engine's HGE instance keeps the headless setting.
HGE* heldSystem = nullptr;
}

void EngineFixture::Prepare()
{
    // Holding a reference keeps our headless setting on the instance the engine
    // gets; a second start in one test begins with a fresh instance.
    if (heldSystem)
        heldSystem->Release();
    heldSystem = hgeCreate(HGE_VERSION);
    heldSystem->System_SetStateBool(HGE_HEADLESS, true);
    // `engine` must already exist when Prepare runs.
    engine->saveFolder = folder;
    // The global flag starts every engine at 0, whatever a previous test left.
    Brannok::exitHandledByGame = 0;
}

void EngineFixture::TearDown()
{
    // The engine goes before the held instance is released.
    engine.reset();
    if (heldSystem) {
        heldSystem->Release();
        heldSystem = nullptr;
    }
    ScratchTest::TearDown();
}

// Runs one HGE frame of `dt` seconds.
void EngineFixture::Step(float dt) { engine->hge->System_RunFrame(dt); }

// Only valid after a start-up that created the manager; a failed start leaves it null.
Brannok::EntityManager& EngineFixture::Entities() { return *engine->entities; }

// The journal may be null, in which case Update and Render only count.
ProbeEntity::ProbeEntity(const std::string& entityName, std::vector<std::string>* journalOut) : journal(journalOut)
{
    name = entityName;
}

void ProbeEntity::Update(float)
{
    ++updates;
    if (journal)
        journal->push_back("U " + name);
}

void ProbeEntity::Render()
{
    ++renders;
    if (journal)
        journal->push_back("R " + name);
}

}  // namespace EngineTest
