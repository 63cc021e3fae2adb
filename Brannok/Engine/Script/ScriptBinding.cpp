/** @file ScriptBinding.cpp Building script values, reading checked arguments and writing a binding's signature. */
#include "Engine/Script/ScriptBinding.h"

namespace Brannok {

// Each factory starts from a default Nil value and sets only the kind and its one matching member;
// the others keep their zero or empty defaults.
ScriptValue ScriptValue::Bool(bool value)
{
    ScriptValue v;
    v.kind = Kind::Boolean;
    v.boolean = value;
    return v;
}

ScriptValue ScriptValue::Int(long long value)
{
    ScriptValue v;
    v.kind = Kind::Integer;
    v.integer = value;
    return v;
}

ScriptValue ScriptValue::Num(double value)
{
    ScriptValue v;
    v.kind = Kind::Number;
    v.number = value;
    return v;
}

ScriptValue ScriptValue::Str(std::string value)
{
    ScriptValue v;
    v.kind = Kind::String;
    v.text = std::move(value);
    return v;
}

ScriptValue ScriptValue::Table()
{
    ScriptValue v;
    v.kind = Kind::Table;
    return v;
}

// Appends without looking for the key, so setting the same key twice leaves two fields, in call
// order.
ScriptValue& ScriptValue::Set(const std::string& key, ScriptValue value)
{
    fields.push_back(Field{key, std::move(value)});
    return *this;
}

// An empty key marks the field as the next array element.
ScriptValue& ScriptValue::Append(ScriptValue value) { return Set(std::string(), std::move(value)); }

long long ScriptCall::Int(size_t index, long long fallback) const
{
    // The getters read the member for the expected type without checking kind; a missing or nil
    // argument gives the fallback.
    return Has(index) ? args[index].integer : fallback;
}

double ScriptCall::Num(size_t index, double fallback) const { return Has(index) ? args[index].number : fallback; }

const std::string& ScriptCall::Str(size_t index) const
{
    // A static empty string keeps the returned reference valid when the argument is missing.
    static const std::string empty;
    return Has(index) ? args[index].text : empty;
}

bool ScriptCall::Bool(size_t index, bool fallback) const { return Has(index) ? args[index].boolean : fallback; }

// Params kind and an optional count give "game.give(kind [, count])"; a first optional param gives
// "(count]"-free "[count]".
std::string ScriptBinding::Signature() const
{
    std::string text = FullName() + "(";
    bool first = true;
    for (const ScriptParam& p : params) {
        if (p.optional)
            text += first ? "[" : " [";
        if (!first)
            text += ", ";
        text += p.name;
        if (p.optional)
            text += "]";
        first = false;
    }
    return text + ")";
}

}  // namespace Brannok
