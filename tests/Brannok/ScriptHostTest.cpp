/** @file ScriptHostTest.cpp The console's interpreter on its own: the sandbox, checked arguments, the time budget and exec(). */
#include "Engine/Script/CScriptHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Brannok::CScriptHost;
using Brannok::ScriptArg;
using Brannok::ScriptCall;
using Brannok::ScriptValue;

namespace {

class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place, so pattern then holds the path it created. This
        // needs the writable buffer that data() gives.
        std::string pattern = (std::filesystem::temp_directory_path() / "script-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
        std::filesystem::create_directories(folder + "scripts");
        // exec looks only in scripts/. outside.lua is written one level up so that escapes can be
        // tested.
        host.SetScriptFolder(folder + "scripts/");
        // Each binding gives a namespace, a name, typed arguments (a true third field marks one
        // optional), a description and a handler. The test expects t.add(2) to show 2, so a
        // missing b counts as zero.
        host.Bind({"t", "add", {{ScriptArg::Integer, "a"}, {ScriptArg::Integer, "b", true}}, "adds",
                   [](ScriptCall& call) { call.Return(ScriptValue::Int(call.Int(0) + call.Int(1))); }});
        host.Bind({"t", "say", {{ScriptArg::String, "text"}, {ScriptArg::Boolean, "loud", true}}, "says",
                   [](ScriptCall& call) {
                       // Fail becomes a script error prefixed with the binding's full name:
                       // "t.say: nothing to say".
                       if (call.Str(0).empty())
                           return call.Fail("nothing to say");
                       call.Return(ScriptValue::Str(call.Bool(1) ? call.Str(0) + "!" : call.Str(0)));
                   }});
        // Returns {n = 1.5, list = {7, "b"}}. The first test reads list[1] + n = 8.5 from it.
        host.Bind({"t", "info", {}, "a table", [](ScriptCall& call) {
                       ScriptValue list = ScriptValue::Table();
                       list.Append(ScriptValue::Int(7)).Append(ScriptValue::Str("b"));
                       ScriptValue t = ScriptValue::Table();
                       t.Set("n", ScriptValue::Num(1.5)).Set("list", std::move(list));
                       call.Return(std::move(t));
                   }});
        // The thrown exception must come out as an ordinary script error whose text is the
        // exception's message.
        host.Bind({"t", "boom", {}, "throws", [](ScriptCall&) { throw std::runtime_error("thrown inside"); }});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Failures get an "ERR " prefix, so one string comparison checks both the outcome and the
    // text.
    std::string Line(const std::string& line)
    {
        const CScriptHost::Result r = host.RunLine(line);
        return (r.ok ? "" : "ERR ") + r.text;
    }

    std::string folder;
    std::vector<std::string> printed;
    // host is declared after printed, so printed is built before the print callback that captures
    // this can run.
    CScriptHost host{[this](const std::string& text) { printed.push_back(text); }};
};

TEST_F(ScriptHostTest, BareExpressionsShowTheirValuesAndStatementsKeepState)
{
    EXPECT_EQ(Line("1 + 2"), "3");
    EXPECT_EQ(Line("x = 5"), "");
    // Several values are joined by tabs and nil is shown as "nil". A statement (x = 5) shows
    // nothing, yet x persists.
    EXPECT_EQ(Line("x, 'a', nil"), "5\ta\tnil");
    EXPECT_EQ(Line("for i = 1, 2 do print(i, x) end"), "");
    EXPECT_EQ(printed, (std::vector<std::string>{"1\t5", "2\t5"}));
    EXPECT_EQ(Line("t.info().list[1] + t.info().n"), "8.5");
    EXPECT_EQ(Line("t.info().list[2]"), "b");
}

TEST_F(ScriptHostTest, ArgumentsAreCheckedByType)
{
    struct Case {
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        {"t.add(2, 3)", "5"},
        {"t.add(2)", "2"},
        {"t.add(2.0, nil)", "2"},
        {"t.add('2', 3)", "ERR bad argument #1 'a' to 't.add' (integer expected, got string)"},
        {"t.add(2.5)", "ERR bad argument #1 'a' to 't.add' (integer expected, got a number with a fraction)"},
        {"t.add()", "ERR bad argument #1 'a' to 't.add' (integer expected, got no value)"},
        {"t.add(1, 2, 3)", "ERR too many arguments to 't.add' (t.add(a [, b]))"},
        {"t.say(5)", "ERR bad argument #1 'text' to 't.say' (string expected, got number)"},
        {"t.say('hi', 1)", "ERR bad argument #2 'loud' to 't.say' (boolean expected, got number)"},
        {"t.say('hi', true)", "hi!"},
        {"t.say('')", "ERR t.say: nothing to say"},
        {"t.boom()", "ERR thrown inside"},
    };
    for (const Case& c : cases) {
        // Inside this loop, 11 is the length of "console:1: ", the prefix that gets stripped
        // before comparing.
        std::string shown = Line(c.line);
        // Lua puts where the error came from in front: "console:1: ".
        if (const size_t at = shown.find("console:1: "); at != std::string::npos)
            shown.erase(at, 11);
        EXPECT_EQ(shown, c.shown) << c.line;
    }
    // Errors are caught by pcall like any Lua error, and the state goes on.
    EXPECT_EQ(Line("pcall(t.add, 'x')"), "false\tbad argument #1 'a' to 't.add' (integer expected, got string)");
    // After the pcall'd error, the state still answers normally.
    EXPECT_EQ(Line("t.add(40, 2)"), "42");
}

TEST_F(ScriptHostTest, TheSandboxHasOnlyTheSafeLibraries)
{
    const char* absent[] = {"io", "os.execute", "os.remove", "os.getenv", "os.exit", "require", "package",
                            "debug", "dofile", "loadfile", "string.dump", "coroutine"};
    // Each removed library or function must read as nil, not raise an error.
    for (const char* name : absent)
        EXPECT_EQ(Line(name), "nil") << name;
    EXPECT_EQ(Line("type(os.time()), type(os.clock())"), "number\tnumber");
    EXPECT_EQ(Line("string.upper('a'), table.concat({1, 2}), math.max(1, 4), utf8.char(65)"), "A\t12\t4\tA");
    EXPECT_EQ(Line("load('return 6 * 7')()"), "42");
    // A binary chunk is refused whatever load is asked.
    const std::string binary = Line("select(2, load('\\27Lua\\84\\0', 'x', 'b'))");
    // select(2, ...) takes load's error message, which must mention that binary chunks are
    // refused.
    EXPECT_NE(binary.find("binary"), std::string::npos) << binary;
    // The string metatable leads back to the string table, and string.dump is gone there too, so
    // the expression is nil.
    EXPECT_EQ(Line("getmetatable('').__index == string and string.dump"), "nil");
}

TEST_F(ScriptHostTest, ARunawayChunkIsStoppedAndTheStateGoesOn)
{
    // The third chunk is a tail call, so it never overflows the stack; only the time budget can
    // stop it.
    const char* runaways[] = {
        "while true do end",
        // pcall cannot swallow the stop.
        "while true do pcall(function() while true do end end) end",
        "local function f() return f() end f()",
    };
    for (const char* chunk : runaways) {
        const auto result = host.RunChunk(chunk, "runaway.lua");
        EXPECT_FALSE(result.ok) << chunk;
        EXPECT_NE(result.text.find("stopped"), std::string::npos) << chunk << ": " << result.text;
    }
    // Memory: refused as a Lua error long before the process would suffer.
    const auto big = host.RunChunk("local s = string.rep('x', 1 << 30)", "big.lua");
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(Line("1 + 1"), "2");
}

TEST_F(ScriptHostTest, ExecRunsOnlyPlainNamesFromTheScriptsFolder)
{
    std::ofstream(folder + "scripts/hello.lua") << "greeting = 'hello'\nreturn 1, 2\n";
    std::ofstream(folder + "outside.lua") << "greeting = 'outside'\n";
    EXPECT_EQ(Line("exec('hello')"), "1\t2");
    EXPECT_EQ(Line("greeting"), "hello");
    // A name that already ends in .lua is accepted as well, and both return values come back.
    EXPECT_EQ(Line("select('#', exec('hello.lua'))"), "2");
    // Names that are refused: parent paths, an absolute path, a subfolder, a backslash path, a
    // dot-file and the empty name.
    for (const char* name : {"../outside", "../outside.lua", "/etc/passwd", "sub/hello", "..\\\\outside", ".hidden", ""}) {
        const std::string shown = Line(std::string("exec('") + name + "')");
        EXPECT_EQ(shown.rfind("ERR ", 0), 0u) << name << ": " << shown;
    }
    // greeting is still "hello", so none of the refused names ran outside.lua.
    EXPECT_EQ(Line("greeting"), "hello");
    EXPECT_NE(Line("exec('missing')").find("no script missing"), std::string::npos);
    // A script that calls itself ends in an error, not a crash.
    std::ofstream(folder + "scripts/again.lua") << "exec('again')\n";
    EXPECT_EQ(Line("exec('again')").rfind("ERR ", 0), 0u);
}

TEST_F(ScriptHostTest, HelpAndCompletionComeFromTheBindings)
{
    // help prints its matches through the print callback and returns nothing. Optional arguments
    // show in brackets.
    EXPECT_EQ(Line("help('t.a')"), "");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "t.add(a [, b]) - adds");
    printed.clear();
    // help() with no argument prints every binding as one single printed text.
    Line("help()");
    ASSERT_EQ(printed.size(), 1u);
    for (const auto& b : host.Bindings())
        EXPECT_NE(printed[0].find(b.Signature() + " - " + b.description), std::string::npos) << b.FullName();
    EXPECT_EQ(host.Complete("t.b"), (std::vector<std::string>{"t.boom"}));
    // The namespace itself ("t.") is offered before its members, which come in this order.
    EXPECT_EQ(host.Complete("t"), (std::vector<std::string>{"t.", "t.add", "t.boom", "t.info", "t.say"}));
    // exec is a built-in, not a binding, but it is still completed.
    EXPECT_EQ(host.Complete("e"), (std::vector<std::string>{"exec"}));
    // A binding bound again replaces the old one under the same name.
    host.Bind({"t", "add", {}, "now a constant", [](ScriptCall& call) { call.Return(ScriptValue::Int(9)); }});
    EXPECT_EQ(Line("t.add()"), "9");
}

}  // namespace
