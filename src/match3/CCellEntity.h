/** @file CCellEntity.h One square of the board: takes the pointer, shows selection, path and border pictures. */
#pragma once

#include "match3/CGUIEntityEx.h"
#include "Engine/EntityHandle.h"

#include <array>
#include <vector>

namespace Brannok {
class CAnimationEffector;
}

namespace TarnFramework {

class CCellListener;

// A board square that takes pointer input only while open, passes it to its listener, and flies in
// and out through two animation effectors.
class CCellEntity : public CGUIEntityEx {
public:
    static constexpr int kCrabs = 3;

    CCellEntity(CCellListener* cellListener, int column, int row, int style);

    void Update(float dt) override;
    void Render() override;
    void OnMoved() override;
    void OnHover(bool entered) override;
    void OnLeftButton(bool down) override;
    bool HitTest(float px, float py) override;

    void Appear(float delay);
    void Vanish(float delay);
    void Select(bool on);
    bool IsSelected() const { return selected; }
    // Border codes from which of the eight neighbours exist.
    void SetBorders(const std::array<bool, 8>& neighbours);
    const std::vector<int>& Borders() const { return borders; }

    CCellListener* listener;
    int column;
    int row;
    int style;
    // Used for hit testing, the rect and the overlay quads; the grid spacing comes from
    // BoardArt::kCellSize instead.
    float size = 50.0f;
    // A closed cell takes no hover or button input.
    bool open = true;
    bool marked = false;
    bool hot = false;
    int routeOwner = -1;
    // One entry for each crab, from 0 to kCrabs - 1; Render draws each nonzero picture code.
    std::array<char, kCrabs> pathLetters{};
    std::array<int, kCrabs> pathPictures{};

private:
    // Set while a flight runs and dropped when it is done, so each flight reports only once.
    Brannok::Handle<Brannok::CAnimationEffector> appear;
    Brannok::Handle<Brannok::CAnimationEffector> vanish;
    bool selected = false;
    float selectTime = 0;
    // Stays false until the appear flight ends, so the rims show only on a landed cell.
    bool bordersShown = false;
    std::vector<int> borders;
};

}  // namespace TarnFramework
