/** @file ScriptBinding.h The records of the console's bindings: values crossing into Lua, checked arguments and one bound call. */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Brannok {

// A value handed to or returned from a bound call; tables hold named or numbered fields.
struct ScriptValue {
    enum class Kind { Nil, Boolean, Integer, Number, String, Table };
    Kind kind = Kind::Nil;
    bool boolean = false;
    long long integer = 0;
    double number = 0;
    std::string text;
    // A field with an empty key is the next array element.
    struct Field;
    std::vector<Field> fields;

    static ScriptValue Bool(bool value);
    static ScriptValue Int(long long value);
    static ScriptValue Num(double value);
    static ScriptValue Str(std::string value);
    static ScriptValue Table();
    ScriptValue& Set(const std::string& key, ScriptValue value);
    ScriptValue& Append(ScriptValue value);
};

// Named apart from the value, so the value is complete before a field needs it (a pair would not be).
struct ScriptValue::Field {
    std::string key;
    ScriptValue value;
};

enum class ScriptArg { Integer, Number, String, Boolean };

struct ScriptParam {
    ScriptArg type;
    std::string name;
    bool optional = false;
};

// One call in progress: checked arguments in, results and errors out.
class ScriptCall {
public:
    explicit ScriptCall(std::vector<ScriptValue> arguments) : args(std::move(arguments)) {}

    bool Has(size_t index) const { return index < args.size() && args[index].kind != ScriptValue::Kind::Nil; }
    long long Int(size_t index, long long fallback = 0) const;
    double Num(size_t index, double fallback = 0) const;
    const std::string& Str(size_t index) const;
    bool Bool(size_t index, bool fallback = false) const;

    void Return(ScriptValue value) { results.push_back(std::move(value)); }
    // Ends the call with a Lua error carrying the text.
    void Fail(std::string text) { error = std::move(text); }
    // The host loads and runs this text as a chunk once the call has returned.
    void RunAfter(std::string chunkText, std::string chunkName)
    {
        chunk = std::move(chunkText);
        chunkLabel = std::move(chunkName);
    }

    std::vector<ScriptValue> args;
    std::vector<ScriptValue> results;
    std::string error;
    std::string chunk, chunkLabel;
};

// A function the console offers, as help() lists it: group.name(params) - description.
struct ScriptBinding {
    std::string group;  // the global table it lives in; empty for a global function
    std::string name;
    std::vector<ScriptParam> params;
    std::string description;
    std::function<void(ScriptCall&)> run;

    std::string FullName() const { return group.empty() ? name : group + "." + name; }
    // The call as help() and the README show it: "game.give(kind, count)", optional ones in brackets.
    std::string Signature() const;
};

}  // namespace Brannok
