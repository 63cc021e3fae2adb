/** @file CLockItem.h A token held by one or two chains; each match that includes it breaks one. */
#pragma once

#include "match3/CCasualItem.h"

namespace TarnFramework {

class CLockItem : public CCasualItem {
public:
    CLockItem(CItemListener* itemListener, int itemKind, int column, int row);

    bool CanBeChosen() override { return chains == 0; }
    bool CanFall() override { return chains == 0; }
    void Destroy() override;
    int ClassId() override { return chains == 0 ? 1 : chains == 1 ? 4 : 5; }

    void AddSecondChain() { chains = 2; }
    int Chains() const { return chains; }

protected:
    void DrawBody(float x, float y, float angle, float scale, float alpha) override;

private:
    int chains = 1;
};

}  // namespace TarnFramework
