/** @file CLockItem.cpp Breaking chains one by one before the token can be removed like any other. */
#include "match3/CLockItem.h"

#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

namespace TarnFramework {

namespace {
constexpr float kBurstDepth = 20.0f;
constexpr float kBurstLife = 1.5f;
}  // namespace

CLockItem::CLockItem(CItemListener* itemListener, int itemKind, int column, int row)
    : CCasualItem(itemListener, itemKind, column, row)
{
}

// While chains remain, a destroy request only breaks one: the count drops, a burst and a sound
// play, and the item stays. With no chain left it is destroyed as a casual item. For example, a
// two-chain lock needs three calls to go: 2 to 1, 1 to 0, then removal.
void CLockItem::Destroy()
{
    marked = false;
    if (chains == 0) {
        CCasualItem::Destroy();
        return;
    }
    --chains;
    BoardArt::Burst(parent, x, y, kBurstDepth, "Part09", "data\\Particle\\piece_expl.psi", kBurstLife);
    PlayHelpers::PlaySound("LockOpen");
}

// The chain sprite is drawn over the token once for each remaining chain, the second turned by the
// added angle. With no chain left only the token shows.
void CLockItem::DrawBody(float px, float py, float angle, float scale, float alpha)
{
    CCasualItem::DrawBody(px, py, angle, scale, alpha);
    hgeQuadSprite* chain = BoardArt::Sprite("Chain");
    if (chains >= 1)
        BoardArt::Draw(chain, px, py, angle, scale, alpha);
    if (chains >= 2)
        BoardArt::Draw(chain, px, py, angle + 1.5707963f, scale, alpha);
}

}  // namespace TarnFramework
