/** @file CScriptHost.h The console's Lua interpreter: a sandboxed state, the bound functions, a time budget per chunk. */
#pragma once

#include "Engine/Script/ScriptBinding.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct lua_State;

namespace Brannok {

class CScriptHost {
public:
    // Wall-clock time one chunk may run, nested exec() included.
    static constexpr double kBudgetSeconds = 0.25;
    // Memory all scripts together may hold; beyond it an allocation fails as a Lua error.
    static constexpr size_t kMemoryLimit = 64u << 20;
    static constexpr int kHookInstructions = 1000;

    // print() and the values of bare expressions go here.
    using Output = std::function<void(const std::string&)>;

    explicit CScriptHost(Output output);
    ~CScriptHost();
    CScriptHost(const CScriptHost&) = delete;
    CScriptHost& operator=(const CScriptHost&) = delete;

    // Later bindings with the same full name replace earlier ones.
    void Bind(ScriptBinding binding);
    const std::vector<ScriptBinding>& Bindings() const { return bindings; }
    // The folder exec() reads plain file names from; empty turns exec() off.
    void SetScriptFolder(const std::string& folder) { scriptFolder = folder; }
    const std::string& GetScriptFolder() const { return scriptFolder; }

    struct Result {
        bool ok = true;
        std::string text;  // what a bare expression gave, or the error
    };
    // A console line: tried first as an expression whose values are shown, then as statements.
    Result RunLine(const std::string& line);
    // A whole script (text only, never a binary chunk) under the given name.
    Result RunChunk(const std::string& text, const std::string& name);

    // Bound names and the names of their tables that start with the prefix, sorted.
    std::vector<std::string> Complete(const std::string& prefix) const;
    // The bindings whose full names start with the prefix, grouped by table: what help() prints and
    // the README lists.
    std::vector<const ScriptBinding*> Listed(const std::string& prefix = {}) const;
    // One line per binding, grouped, as help() prints it.
    std::string HelpText(const std::string& prefix = {}) const;
    // Hands text to the output; safe to call from the functions Lua calls.
    void Emit(const char* text) noexcept;

    // The state for the bound C functions; tests read nothing else of it.
    lua_State* State() const { return state; }

private:
    friend struct ScriptGate;

    void OpenSandbox();
    void Publish(const ScriptBinding& binding);
    // compileFailed tells a chunk that did not compile from one that failed while running.
    Result Run(const std::string& text, const std::string& name, bool expression, bool& compileFailed);
    std::string ReadScript(const std::string& name, std::string& error) const;

    lua_State* state = nullptr;
    Output output;
    std::vector<ScriptBinding> bindings;
    std::string scriptFolder;
    size_t memoryUsed = 0;
    std::chrono::steady_clock::time_point deadline;
    // Kept by the host, not on the stack, so no frame that Lua may jump out of owns them.
    std::vector<ScriptValue> pendingResults;
    std::string pendingError, pendingChunk, pendingLabel;
};

}  // namespace Brannok
