/** @file EngineTestSupport.h A scratch folder per test and a headless engine driven by fixed time steps. */
#pragma once

#include "Engine/CEngine.h"
#include "Engine/CEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EngineTest {

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

// The index of each wanted line, in order, or a failure naming the first one missing.
::testing::AssertionResult LinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted);

// Row texts of "Log.html", with their level: "Info: HGE is created.".
std::vector<std::string> LogRows(const std::string& html);

// A fresh folder under the temporary directory, removed at the end; the
// save-folder candidates and the data folder point into it, the log's
// machine values are fixed and message boxes are collected, so no test
// touches the real home or waits on a dialog.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string folder;  // ends with '/'
    std::vector<std::string> messageBoxes;
};

// Builds an engine of type E headless and starts it.
class EngineFixture : public ScratchTest {
protected:
    void TearDown() override;

    // Configure runs between construction and start-up, as a derived application's constructor would.
    template <class E = Brannok::CEngine>
    E* StartEngine(const std::function<void(E&)>& configure = {})
    {
        engine.reset();
        auto made = std::make_unique<E>();
        E* raw = made.get();
        engine = std::move(made);
        Prepare();
        if (configure)
            configure(*raw);
        started = engine->Startup();
        return raw;
    }
    void StopEngine() { engine.reset(); }
    // One frame of the system layer: the engine's frame and render callbacks.
    void Step(float dt);
    Brannok::EntityManager& Entities();

    std::unique_ptr<Brannok::CEngine> engine;
    bool started = false;

private:
    void Prepare();
};

// Writes what happens to it into a shared journal: "U name" per update, "R name" per draw.
class ProbeEntity : public Brannok::CEntity {
public:
    ProbeEntity(const std::string& entityName, std::vector<std::string>* journal);
    void Update(float dt) override;
    void Render() override;

    std::vector<std::string>* journal;
    int updates = 0;
    int renders = 0;
};

}  // namespace EngineTest
