/** @file CHiddenParser.cpp The elements of a hidden-object level; anything out of order or out of range refuses the level. */
#include "hidden/CHiddenParser.h"

#include <cstring>
#include <stdexcept>

namespace TarnFramework {

namespace {

// Exact, case-sensitive match of an element name.
bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

}  // namespace

// Returns the text unchanged, or throws when it is longer than kMaxText.
std::string CHiddenParser::Checked(const std::string& text, const char* what)
{
    // The record keeps 128 bytes with the terminating zero.
    if (text.size() > kMaxText)
        throw std::invalid_argument(std::string("hidden-object ") + what + " longer than 127 characters");
    return text;
}

void CHiddenParser::StartElement(const char* name, const char** attributes)
{
    // Depth 2 holds the hidden element's children: units and the minigame must all come before the
    // single field.
    if (Depth() == 2) {
        if (Is(name, "unit")) {
            if (sawField)
                throw std::invalid_argument("hidden-object unit after the field");
            // Reset so that values a new unit leaves out do not carry over from the previous unit.
            unit = {};
        } else if (Is(name, "field")) {
            if (sawField)
                throw std::invalid_argument("hidden-object level with two fields");
            sawField = true;
        } else if (Is(name, "minigame")) {
            // The zone is set up with the scene, so it must be known before.
            if (sawField)
                throw std::invalid_argument("hidden-object minigame after the field");
            sawMinigame = true;
            // Attributes 0 and 1 give the zone's position and are read when the element opens; the
            // minigame's name arrives in EndTopLevel.
            level.zoneX = ToFloat(Attribute(attributes, 0));
            level.zoneY = ToFloat(Attribute(attributes, 1));
        }
    } else if (Depth() == 3 && Is(name, "object")) {
        object = {};
    }
}

void CHiddenParser::EndElement(const char* name)
{
    const int depth = Depth();
    // The hidden element itself has closed: Finish checks the whole level and hands it on.
    if (depth == 1) {
        Finish();
        return;
    }
    if (depth == 2) {
        EndTopLevel(name);
        return;
    }
    // Depth-3 id, name and sprite belong to a unit, while an object's values are its depth-4
    // children; unknown names are ignored.
    const std::string text = Text();
    if (depth == 3 && Is(name, "id")) {
        unit.id = ToInt(text);
    } else if (depth == 3 && Is(name, "name")) {
        unit.name = Checked(text, "name");
    } else if (depth == 3 && Is(name, "sprite")) {
        unit.sprite = Checked(text, "sprite");
    } else if (depth == 3 && Is(name, "object")) {
        // The object is stored only when its element closes, with the values its children set.
        level.objects.push_back(object);
    } else if (depth == 4) {
        if (Is(name, "id"))
            object.unitId = ToInt(text);
        else if (Is(name, "x"))
            object.x = ToFloat(text);
        else if (Is(name, "y"))
            object.y = ToFloat(text);
        else if (Is(name, "z"))
            object.z = ToFloat(text);
        else if (Is(name, "scx"))
            object.scx = ToFloat(text);
        else if (Is(name, "scy"))
            object.scy = ToFloat(text);
    }
}

void CHiddenParser::EndTopLevel(const char* name)
{
    const std::string text = Text();
    if (Is(name, "unit")) {
        level.units.push_back(unit);
    } else if (Is(name, "help")) {
        // The element's presence alone sets the flag; its text is ignored.
        level.help = true;
    } else if (Is(name, "minigame")) {
        level.minigame = Checked(text, "minigame name");
    } else if (Is(name, "target_count")) {
        // target_count must follow the field.
        if (!sawField)
            throw std::invalid_argument("hidden-object target_count before the field");
        level.targetCount = ToInt(text);
        sawTargets = true;
    } else if (Is(name, "time")) {
        level.timeLimit = ToFloat(text);
        if (level.timeLimit < 0)
            throw std::invalid_argument("hidden-object level with a negative time");
        sawTime = true;
    } else if (Is(name, "res")) {
        // Group 0 is every resource and 1 the start-up group: freeing either would strip the menus.
        level.resourceGroup = ToInt(text);
        // For example, res 1 throws and res 2 is accepted.
        if (level.resourceGroup <= 1)
            throw std::invalid_argument("hidden-object level names resource group " + text);
    } else if (Is(name, "background")) {
        level.background = Checked(text, "background");
    } else if (Is(name, "foreground")) {
        level.foreground = Checked(text, "foreground");
    } else if (Is(name, "powerup")) {
        level.powerup = ToInt(text);
    }
}

void CHiddenParser::Finish()
{
    // field, target_count and time are each required.
    if (!sawField)
        throw std::invalid_argument("hidden-object level without a field");
    if (!sawTargets)
        throw std::invalid_argument("hidden-object level without a target_count");
    if (!sawTime)
        throw std::invalid_argument("hidden-object level without a time");
    const int objects = static_cast<int>(level.objects.size());
    const int wanted = level.targetCount;
    // More targets than objects could never be drawn, and one of one leaves no room for the list.
    if (wanted < 1 || wanted > objects || (wanted == 1 && objects == 1))
        throw std::invalid_argument("hidden-object target_count " + std::to_string(wanted) + " does not fit " +
                                    std::to_string(objects) + " objects");
    (void)sawMinigame;
    // build runs only after every check has passed; without it, the level stays readable through
    // GetLevel.
    if (build)
        build(level);
}

}  // namespace TarnFramework
