/** @file CBuildingParser.cpp Fills an SBuildingInfo from the texts of its elements and appends it to its map. */
#include "data/CBuildingParser.h"

#include "data/SLocalMapInfo.h"

#include <cstring>

namespace TarnFramework {

// Depth 1 is the building element itself. Its name comes from the first attribute by position. Its
// number is 1-based after those already in the map, so with two present it gets 3.
void CBuildingParser::StartElement(const char*, const char** attributes)
{
    if (Depth() != 1)
        return;
    building = std::make_shared<SBuildingInfo>();
    building->name = Attribute(attributes, 0);
    building->number = static_cast<int>(map.buildings.size()) + 1;
}

void CBuildingParser::EndElement(const char* name)
{
    // This assumes StartElement already made the record at depth 1; before that, building is null.
    SBuildingInfo& b = *building;
    if (Depth() == 1) {
        // The building is appended only when its element closes, with built always reset to false.
        b.built = false;
        map.buildings.push_back(building);
        return;
    }
    // Tables of member pointers map each tag to the field it fills, so a new field needs only one
    // row.
    struct IntField { const char* tag; int SBuildingInfo::*field; };
    struct FloatField { const char* tag; float SBuildingInfo::*field; };
    struct TextField { const char* tag; std::string SBuildingInfo::*field; };
    static constexpr IntField kInts[] = {
        {"coin", &SBuildingInfo::priceCoin},   {"coral", &SBuildingInfo::priceCoral},
        {"jewel", &SBuildingInfo::priceJewel}, {"powerup", &SBuildingInfo::powerup},
        {"res_type", &SBuildingInfo::resType},
    };
    static constexpr FloatField kFloats[] = {
        {"posx", &SBuildingInfo::posX},       {"posy", &SBuildingInfo::posY},       {"posz", &SBuildingInfo::posZ},
        {"targetx", &SBuildingInfo::targetX}, {"targety", &SBuildingInfo::targetY},
    };
    static const TextField kTexts[] = {
        {"sprite_button_name", &SBuildingInfo::buttonSpriteName},
        {"sprite_built_name", &SBuildingInfo::builtSpriteName},
        {"sprite_mask_name", &SBuildingInfo::maskSpriteName},
        {"ho_file_name", &SBuildingInfo::hoFileName},
        {"backprize", &SBuildingInfo::backprize},
        {"description", &SBuildingInfo::description},
    };
    // Every table is scanned for each closing tag. A tag found in none is ignored, and a repeated
    // tag overwrites the earlier value.
    for (const IntField& f : kInts) {
        if (std::strcmp(name, f.tag) == 0)
            b.*f.field = ToInt(Text());
    }
    for (const FloatField& f : kFloats) {
        if (std::strcmp(name, f.tag) == 0)
            b.*f.field = ToFloat(Text());
    }
    for (const TextField& f : kTexts) {
        if (std::strcmp(name, f.tag) == 0)
            b.*f.field = Text();
    }
}

}  // namespace TarnFramework
