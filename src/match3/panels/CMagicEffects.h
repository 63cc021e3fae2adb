/** @file CMagicEffects.h What each of the five magics does to the board when it is applied. */
#pragma once

namespace TarnFramework {

class CMagicEntity;
class CMagicPanel;
class CMatch3Field;

class CMagicEffects {
public:
    // False when the magic found nothing to act on at (column, row): it goes back full.
    static bool Apply(CMatch3Field& field, CMagicPanel& panel, CMagicEntity& magic, int column, int row);

private:
    static bool Trident(CMatch3Field& field, int level, int column, int row);
    static bool FortuneSmile(CMatch3Field& field, int level);
    static bool Clock(CMatch3Field& field, int level);
    static bool Wrath(CMatch3Field& field, int level, int column, int row);
    static bool Tsunami(CMatch3Field& field, CMagicPanel& panel);
};

}  // namespace TarnFramework
