/** @file CGUIEntity.h An entity with a hit rectangle that turns the mouse into hover, press and release calls. */
#pragma once

#include "Engine/CEntity.h"

#include "hge.h"

#include <vector>

namespace Brannok {

class CGUIEntity : public CEntity {
public:
    CGUIEntity();
    ~CGUIEntity() override;

    void Update(float dt) override;
    void OnMoved() override;

    // Slots 14-17, in this order.
    virtual void OnHover(bool entered);
    virtual void OnLeftButton(bool down);
    virtual void OnRightButton(bool down);
    // Half-open: the right and bottom edges belong to the neighbour.
    virtual bool HitTest(float px, float py);

    // Centred on the current absolute position.
    void SetRect(float width, float height);
    void SetRectAt(float newLeft, float newTop, float width, float height);

    // Whether another interactive entity in front takes the point.
    bool IsCovered(float px, float py);
    // A modal window on the screen stack takes the pointer from everything drawn beneath it.
    bool IsBehindModal() const;

    // Every interactive entity of the process, in creation order.
    static const std::vector<CGUIEntity*>& GetAll();

    float left = 0, top = 0, right = 0, bottom = 0;
    unsigned char hovered = 0;
    unsigned char leftDown = 0;
    unsigned char rightDown = 0;

protected:
    // The engine's cursor, in the 800 x 600 picture.
    float MouseX() const;
    float MouseY() const;
    HGE* Hge() const;
};

}  // namespace Brannok
