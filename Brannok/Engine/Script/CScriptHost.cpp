/** @file CScriptHost.cpp The sandboxed Lua state, the gate through which bound C++ functions are called, and running chunks. */
#include "Engine/Script/CScriptHost.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>

namespace Brannok {

namespace {

// Caps the size of a script file that ReadScript will return. The check runs after each 4096-byte
// block is appended, so a file of 1 MiB plus one byte is still rejected.
constexpr size_t kMaxScriptBytes = 1u << 20;

// Reads the host pointer that the constructor stores in the state's extra space before anything
// else runs. Every C function reached from Lua finds its host this way.
CScriptHost* HostOf(lua_State* L) { return *static_cast<CScriptHost**>(lua_getextraspace(L)); }

// Lua raises errors with longjmp: the functions it calls directly below own nothing with a
// destructor, so a jump out of them skips no clean-up. The C++ work happens in calls that have
// returned before anything can jump.
struct RunRequest {
    // Borrows the bytes of the chunk string that CScriptHost::Run builds; that string outlives the
    // protected call that reads them.
    const char* text;
    size_t length;
    const char* name;
    // Set by ScriptGate::Run only when compiling fails, so the caller can tell a syntax error from
    // a runtime error.
    bool compileFailed;
};

// Points into the binding's own strings, which stay alive until Bind's protected call returns.
struct PublishRequest {
    const char* group;
    const char* name;
    // Becomes the upvalue of the published closure; Dispatch turns it back into a slot of
    // bindings.
    lua_Integer index;
};

// Type names for argument errors; "value" covers any enumerator outside the four cases.
const char* ArgName(ScriptArg type)
{
    switch (type) {
    case ScriptArg::Integer: return "integer";
    case ScriptArg::Number: return "number";
    case ScriptArg::String: return "string";
    case ScriptArg::Boolean: return "boolean";
    }
    return "value";
}

}  // namespace

struct ScriptGate {
    // Lua's allocator contract: osize means a size only when ptr is non-null, and nsize 0 frees.
    // For example, with memoryUsed at 1000, growing a 100-byte block to 300 gives 1200. Refusing
    // growth past kMemoryLimit returns null, which Lua raises as a memory error.
    static void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize)
    {
        auto* host = static_cast<CScriptHost*>(ud);
        const size_t old = ptr ? osize : 0;
        if (nsize == 0) {
            std::free(ptr);
            host->memoryUsed -= old;
            return nullptr;
        }
        // Only growth is checked, so freeing or shrinking is never refused by the limit.
        if (nsize > old && host->memoryUsed - old + nsize > CScriptHost::kMemoryLimit)
            return nullptr;
        void* moved = std::realloc(ptr, nsize);
        // A failed realloc leaves the old block and the counter as they were.
        if (moved)
            host->memoryUsed = host->memoryUsed - old + nsize;
        return moved;
    }

    // Runs every kHookInstructions instructions, as set by CScriptHost::Run. Before the deadline
    // it returns at once.
    static void Hook(lua_State* L, lua_Debug*)
    {
        if (std::chrono::steady_clock::now() <= HostOf(L)->deadline)
            return;
        // From now on every instruction fails, so a pcall in a loop cannot swallow the stop.
        lua_sethook(L, &ScriptGate::Hook, LUA_MASKCOUNT, 1);
        luaL_error(L, "stopped: the script ran longer than %d ms", static_cast<int>(CScriptHost::kBudgetSeconds * 1000));
    }

    // The values at 1..count as print shows them, tab-separated, pushed as one string.
    static void JoinValues(lua_State* L, int count)
    {
        // luaL_tolstring pushes each value's text, honouring __tostring as print does.
        // luaL_addvalue then moves it into the buffer.
        luaL_Buffer buffer;
        luaL_buffinit(L, &buffer);
        for (int i = 1; i <= count; ++i) {
            if (i > 1)
                luaL_addchar(&buffer, '\t');
            luaL_tolstring(L, i, nullptr);
            luaL_addvalue(&buffer);
        }
        luaL_pushresult(&buffer);
    }

    static int Print(lua_State* L)
    {
        // The joined string stays on the stack until Emit has used it, and Print returns no
        // values.
        JoinValues(L, lua_gettop(L));
        HostOf(L)->Emit(lua_tostring(L, -1));
        return 0;
    }

    // load() for text only: a binary chunk could break the interpreter.
    static int LoadText(lua_State* L)
    {
        // Takes the arguments of the standard load: chunk, chunk name, mode at 3 (ignored here)
        // and environment at 4. Only a string chunk is accepted, and mode "t" is forced.
        size_t length = 0;
        const char* text = luaL_checklstring(L, 1, &length);
        const char* name = luaL_optstring(L, 2, "=(load)");
        const bool hasEnv = !lua_isnone(L, 4);
        if (luaL_loadbufferx(L, text, length, name, "t") != LUA_OK) {
            luaL_pushfail(L);
            // Swaps the pushed fail value below the message, giving the standard (fail, message)
            // pair.
            lua_insert(L, -2);
            return 2;
        }
        // The environment becomes the chunk's first upvalue, its _ENV. If there is no upvalue, the
        // pushed value is popped so the chunk stays on top.
        if (hasEnv) {
            lua_pushvalue(L, 4);
            if (!lua_setupvalue(L, -2, 1))
                lua_pop(L, 1);
        }
        return 1;
    }

    // A raw fetch from the registry, so a metatable that scripts put on _G cannot intercept
    // Publish.
    static void RawGlobals(lua_State* L) { lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS); }

    // Called under lua_pcall from the constructor, so a memory error while opening libraries ends
    // in a closed state rather than an unprotected error.
    static int Open(lua_State* L)
    {
        luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
        luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
        luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
        luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
        luaL_requiref(L, LUA_UTF8LIBNAME, luaopen_utf8, 1);
        // Drops the library tables that luaL_requiref left on the stack, so the os module lands at
        // index 1.
        lua_settop(L, 0);
        // Of os only the clocks: nothing that reaches files, processes or the environment.
        luaL_requiref(L, LUA_OSLIBNAME, luaopen_os, 0);
        // A new two-field table holds only time and clock, taken from the full module at index 1,
        // and replaces the global os.
        lua_createtable(L, 0, 2);
        lua_getfield(L, 1, "time");
        lua_setfield(L, -2, "time");
        lua_getfield(L, 1, "clock");
        lua_setfield(L, -2, "clock");
        lua_setglobal(L, "os");
        lua_settop(L, 0);
        lua_pushnil(L);
        lua_setglobal(L, "dofile");
        lua_pushnil(L);
        lua_setglobal(L, "loadfile");
        lua_pushcfunction(L, &ScriptGate::LoadText);
        lua_setglobal(L, "load");
        lua_pushcfunction(L, &ScriptGate::Print);
        lua_setglobal(L, "print");
        // string.dump makes binary chunks, which nothing here may load anyway.
        lua_getglobal(L, LUA_STRLIBNAME);
        lua_pushnil(L);
        lua_setfield(L, -2, "dump");
        lua_settop(L, 0);
        return 0;
    }

    // An empty group publishes into the global table itself. Any other group is fetched raw, and a
    // missing or non-table value under that name is replaced by a new table.
    static int Publish(lua_State* L)
    {
        const auto* what = static_cast<const PublishRequest*>(lua_touserdata(L, 1));
        RawGlobals(L);
        if (what->group[0] != '\0') {
            lua_pushstring(L, what->group);
            lua_rawget(L, -2);
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                lua_newtable(L);
                lua_pushstring(L, what->group);
                lua_pushvalue(L, -2);
                // Index -4 is the globals table, below the new table, the key and the copy. The
                // copy remains as the target of the next rawset.
                lua_rawset(L, -4);
            }
        }
        lua_pushstring(L, what->name);
        lua_pushinteger(L, what->index);
        // The closure carries only the index, so rebinding a name later changes what an existing
        // closure runs.
        lua_pushcclosure(L, &ScriptGate::Dispatch, 1);
        lua_rawset(L, -3);
        return 0;
    }

    // Converts recursively; luaL_checkstack raises "result too deep" at each level when the stack
    // cannot grow.
    static void Push(lua_State* L, const ScriptValue& value)
    {
        luaL_checkstack(L, 4, "result too deep");
        switch (value.kind) {
        case ScriptValue::Kind::Nil: lua_pushnil(L); break;
        case ScriptValue::Kind::Boolean: lua_pushboolean(L, value.boolean ? 1 : 0); break;
        case ScriptValue::Kind::Integer: lua_pushinteger(L, static_cast<lua_Integer>(value.integer)); break;
        case ScriptValue::Kind::Number: lua_pushnumber(L, value.number); break;
        case ScriptValue::Kind::String: lua_pushlstring(L, value.text.data(), value.text.size()); break;
        case ScriptValue::Kind::Table: {
            lua_createtable(L, 0, static_cast<int>(value.fields.size()));
            lua_Integer next = 0;
            for (const auto& field : value.fields) {
                // Unnamed fields get consecutive integers. Fields {"",a},{"x",b},{"",c} become
                // {[1]=a, x=b, [2]=c}, and a repeated key keeps its last value.
                if (field.key.empty())
                    lua_pushinteger(L, ++next);
                else
                    lua_pushlstring(L, field.key.data(), field.key.size());
                Push(L, field.value);
                lua_rawset(L, -3);
            }
            break;
        }
        }
    }

    // The C++ side of a bound call: reads the arguments without any Lua call that could raise,
    // runs the binding, and leaves results or an error in the host. Never throws.
    static bool Invoke(CScriptHost& host, lua_Integer index, lua_State* L) noexcept
    {
        try {
            // Cleared first, so results or a chunk from an earlier call never reach this one.
            host.pendingResults.clear();
            host.pendingError.clear();
            host.pendingChunk.clear();
            if (index < 0 || index >= static_cast<lua_Integer>(host.bindings.size())) {
                host.pendingError = "this function is no longer bound";
                return false;
            }
            const ScriptBinding& binding = host.bindings[static_cast<size_t>(index)];
            const std::string where = "'" + binding.FullName() + "'";
            const int given = lua_gettop(L);
            // Extra arguments are an error, while missing ones fall through as none and are judged
            // by optional.
            if (given > static_cast<int>(binding.params.size())) {
                host.pendingError = "too many arguments to " + where + " (" + binding.Signature() + ")";
                return false;
            }
            std::vector<ScriptValue> args;
            for (size_t i = 0; i < binding.params.size(); ++i) {
                const ScriptParam& param = binding.params[i];
                const int slot = static_cast<int>(i) + 1;
                const int type = slot <= given ? lua_type(L, slot) : LUA_TNONE;
                const auto bad = [&](const std::string& got) {
                    host.pendingError = "bad argument #" + std::to_string(slot) + " '" + param.name + "' to " + where +
                                        " (" + ArgName(param.type) + " expected, got " + got + ")";
                    return false;
                };
                // An optional parameter given nil or nothing gets a default-constructed
                // ScriptValue.
                if (type == LUA_TNONE || type == LUA_TNIL) {
                    if (!param.optional)
                        return bad("no value");
                    args.emplace_back();
                    continue;
                }
                const std::string got = lua_typename(L, type);
                switch (param.type) {
                case ScriptArg::Integer: {
                    int exact = 0;
                    // Only real numbers qualify, with no string coercion. 3.0 is accepted as 3,
                    // while 3.5 reports "a number with a fraction".
                    const lua_Integer value = type == LUA_TNUMBER ? lua_tointegerx(L, slot, &exact) : 0;
                    if (!exact)
                        return bad(type == LUA_TNUMBER ? "a number with a fraction" : got);
                    args.push_back(ScriptValue::Int(value));
                    break;
                }
                case ScriptArg::Number:
                    if (type != LUA_TNUMBER)
                        return bad(got);
                    args.push_back(ScriptValue::Num(lua_tonumberx(L, slot, nullptr)));
                    break;
                case ScriptArg::String: {
                    if (type != LUA_TSTRING)
                        return bad(got);
                    size_t length = 0;
                    const char* text = lua_tolstring(L, slot, &length);
                    args.push_back(ScriptValue::Str(std::string(text, length)));
                    break;
                }
                case ScriptArg::Boolean:
                    if (type != LUA_TBOOLEAN)
                        return bad(got);
                    args.push_back(ScriptValue::Bool(lua_toboolean(L, slot) != 0));
                    break;
                }
            }
            ScriptCall call(std::move(args));
            // Any exception from the binding lands in the catch clauses below, never in Lua.
            binding.run(call);
            if (!call.error.empty()) {
                host.pendingError = binding.FullName() + ": " + call.error;
                return false;
            }
            host.pendingResults = std::move(call.results);
            host.pendingChunk = std::move(call.chunk);
            // The "@" makes Lua show the label as a file name in messages about the chunk.
            host.pendingLabel = "@" + call.chunkLabel;
            return true;
        } catch (const std::exception& e) {
            host.pendingError = e.what();
        } catch (...) {
            host.pendingError = "unknown failure";
        }
        return false;
    }

    static int Dispatch(lua_State* L)
    {
        CScriptHost* host = HostOf(L);
        // Invoke has returned and its locals are destroyed before luaL_error jumps. The "%s" keeps
        // percent signs in the message from being read as format directives.
        if (!Invoke(*host, lua_tointeger(L, lua_upvalueindex(1)), L))
            return luaL_error(L, "%s", host->pendingError.c_str());
        // A binding that asked for a chunk, as exec does, has it compiled and run inside this same
        // call. It therefore runs under the caller's deadline and memory limit, and its results
        // become the call's results.
        if (!host->pendingChunk.empty()) {
            lua_settop(L, 0);
            const int status = luaL_loadbufferx(L, host->pendingChunk.data(), host->pendingChunk.size(),
                                                host->pendingLabel.c_str(), "t");
            // Lua has its own copy after loading. Clearing before the call keeps a nested dispatch
            // from finding this text.
            host->pendingChunk.clear();
            if (status != LUA_OK)
                return lua_error(L);
            lua_call(L, 0, LUA_MULTRET);
            return lua_gettop(L);
        }
        const int count = static_cast<int>(host->pendingResults.size());
        // Grows the stack for the results or raises "too many results" before any is pushed.
        luaL_checkstack(L, count, "too many results");
        for (int i = 0; i < count; ++i)
            Push(L, host->pendingResults[static_cast<size_t>(i)]);
        return count;
    }

    static int Run(lua_State* L)
    {
        auto* request = static_cast<RunRequest*>(lua_touserdata(L, 1));
        lua_settop(L, 0);
        // Called under lua_pcall with the request at index 1, so compile and runtime errors both
        // end in that pcall.
        if (luaL_loadbufferx(L, request->text, request->length, request->name, "t") != LUA_OK) {
            request->compileFailed = true;
            return lua_error(L);
        }
        lua_call(L, 0, LUA_MULTRET);
        const int count = lua_gettop(L);
        // With no values, the pcall's single result is nil, so the caller's text stays empty.
        if (count == 0)
            return 0;
        JoinValues(L, count);
        return 1;
    }
};

// Print and the help binding call this from inside Lua, so an exception from the output callback
// is swallowed here.
void CScriptHost::Emit(const char* text) noexcept
{
    try {
        if (output)
            output(text ? text : "");
    } catch (...) {
    }
}

CScriptHost::CScriptHost(Output out) : output(std::move(out))
{
    // The host itself is the allocator's user data, which is how Alloc counts this state's memory.
    state = lua_newstate(&ScriptGate::Alloc, this);
    // Without a state, bindings are still recorded, and Run reports that the interpreter could not
    // start.
    if (!state)
        return;
    *static_cast<CScriptHost**>(lua_getextraspace(state)) = this;
    lua_pushcfunction(state, &ScriptGate::Open);
    if (lua_pcall(state, 0, 0, 0) != LUA_OK) {
        lua_close(state);
        state = nullptr;
        return;
    }
    // With no prefix, every function is listed; a prefix that matches nothing fails the call.
    Bind({"", "help", {{ScriptArg::String, "prefix", true}}, "lists the console's functions (those starting with prefix)",
          [this](ScriptCall& call) {
              const std::string text = HelpText(call.Str(0));
              if (text.empty())
                  call.Fail("nothing starts with " + call.Str(0));
              else
                  Emit(text.c_str());
          }});
    Bind({"", "exec", {{ScriptArg::String, "name"}}, "runs a script from the scripts folder of the save folder",
          [this](ScriptCall& call) {
              std::string error;
              std::string text = ReadScript(call.Str(0), error);
              if (!error.empty())
                  call.Fail(error);
              else
                  call.RunAfter(std::move(text), call.Str(0));
          }});
}

CScriptHost::~CScriptHost()
{
    if (state)
        lua_close(state);
}

void CScriptHost::Bind(ScriptBinding binding)
{
    // A binding whose full name already exists replaces the old one in its slot. The index is
    // kept, so closures already published reach the new code.
    auto same = std::find_if(bindings.begin(), bindings.end(),
                             [&](const ScriptBinding& b) { return b.FullName() == binding.FullName(); });
    size_t index = bindings.size();
    if (same != bindings.end()) {
        index = static_cast<size_t>(same - bindings.begin());
        *same = std::move(binding);
    } else {
        bindings.push_back(std::move(binding));
    }
    if (!state)
        return;
    const ScriptBinding& bound = bindings[index];
    PublishRequest request{bound.group.c_str(), bound.name.c_str(), static_cast<lua_Integer>(index)};
    lua_pushcfunction(state, &ScriptGate::Publish);
    lua_pushlightuserdata(state, &request);
    // If publishing fails, the error is popped; the binding stays listed but has no Lua function.
    if (lua_pcall(state, 1, 0, 0) != LUA_OK)
        lua_pop(state, 1);
}

CScriptHost::Result CScriptHost::Run(const std::string& text, const std::string& name, bool expression,
                                     bool& compileFailed)
{
    Result result;
    if (!state) {
        result.ok = false;
        result.text = "the script interpreter could not be started";
        return result;
    }
    // Each run gets a fresh budget of kBudgetSeconds from now.
    deadline = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kBudgetSeconds));
    lua_sethook(state, &ScriptGate::Hook, LUA_MASKCOUNT, kHookInstructions);
    const std::string chunk = expression ? "return " + text : text;
    RunRequest request{chunk.data(), chunk.size(), name.c_str(), false};
    // Restored at the end, so the error or result never accumulates on the stack across runs.
    const int base = lua_gettop(state);
    lua_pushcfunction(state, &ScriptGate::Run);
    lua_pushlightuserdata(state, &request);
    const int status = lua_pcall(state, 1, 1, 0);
    // Removing the hook also undoes the every-instruction mode Hook may have set, so Publish and
    // later runs start unhooked.
    lua_sethook(state, nullptr, 0, 0);
    result.ok = status == LUA_OK;
    // A string is kept as the text whether it is a joined result or an error message.
    if (lua_type(state, -1) == LUA_TSTRING) {
        size_t length = 0;
        const char* out = lua_tolstring(state, -1, &length);
        result.text.assign(out, length);
    } else if (!result.ok) {
        // A non-string error object is described by its type, except a memory error, which has its
        // own message.
        result.text = status == LUA_ERRMEM ? "not enough memory for the script"
                                           : std::string("error object is a ") + luaL_typename(state, -1) + " value";
    }
    lua_settop(state, base);
    compileFailed = request.compileFailed;
    return result;
}

// The line is first tried as "return line", so "1+2" shows 3. A statement such as "x = 1" fails to
// compile as an expression and is then run as written. A line that compiled as an expression is
// never run twice, even if it failed at runtime.
CScriptHost::Result CScriptHost::RunLine(const std::string& line)
{
    bool notExpression = false;
    Result result = Run(line, "=console", true, notExpression);
    if (notExpression)
        result = Run(line, "=console", false, notExpression);
    return result;
}

CScriptHost::Result CScriptHost::RunChunk(const std::string& text, const std::string& name)
{
    bool unused = false;
    // Files are never retried as expressions, so the flag is ignored.
    return Run(text, "@" + name, false, unused);
}

std::string CScriptHost::ReadScript(const std::string& name, std::string& error) const
{
    // Rejects separators, a colon, a leading dot and embedded NUL, so the name cannot leave
    // scriptFolder.
    const bool plain = !name.empty() && name.find_first_of("/\\:") == std::string::npos && name[0] != '.' &&
                       name.find('\0') == std::string::npos;
    if (!plain) {
        error = "exec takes a plain file name from the scripts folder, not \"" + name + "\"";
        return {};
    }
    if (scriptFolder.empty()) {
        error = "there is no scripts folder";
        return {};
    }
    // "init" reads "init.lua", while "init.lua" is used as given.
    const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0;
    const std::string path = scriptFolder + name + (hasExtension ? "" : ".lua");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no script " + name + " in " + scriptFolder;
        return {};
    }
    std::string text;
    char block[4096];
    // The last read fails on a short block, but gcount still holds its bytes, so the block is
    // appended.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = "the script " + name + " is too long";
            return {};
        }
    }
    return text;
}

std::vector<std::string> CScriptHost::Complete(const std::string& prefix) const
{
    std::vector<std::string> names;
    // Group names are offered with a trailing dot so completion can continue into the table; each
    // name appears once.
    const auto offer = [&](const std::string& name) {
        if (name.compare(0, prefix.size(), prefix) == 0 &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const ScriptBinding& b : bindings) {
        if (!b.group.empty())
            offer(b.group + ".");
        offer(b.FullName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The pointers point into bindings and stay valid only until the next Bind.
std::vector<const ScriptBinding*> CScriptHost::Listed(const std::string& prefix) const
{
    // Grouped by table in the order the tables were first bound.
    std::vector<std::string> groups;
    for (const ScriptBinding& b : bindings)
        if (std::find(groups.begin(), groups.end(), b.group) == groups.end())
            groups.push_back(b.group);
    std::vector<const ScriptBinding*> listed;
    for (const std::string& group : groups)
        for (const ScriptBinding& b : bindings)
            if (b.group == group && b.FullName().compare(0, prefix.size(), prefix) == 0)
                listed.push_back(&b);
    return listed;
}

std::string CScriptHost::HelpText(const std::string& prefix) const
{
    std::string text;
    for (const ScriptBinding* b : Listed(prefix))
        text += (text.empty() ? "" : "\n") + b->Signature() + " - " + b->description;
    return text;
}

}  // namespace Brannok
