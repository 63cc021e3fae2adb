/** @file FramePresenter.h How the software back end hands a finished picture to the window. */
#pragma once

#include "gfx/RenderRecords.h"
#include "hge.h"

#include <string>
#include <vector>

// The picture is drawn on the CPU in any case; only the way it reaches the window differs:
// through OpenGL on an OpenGL window, or through the window's own surface on a plain one.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    // false with the reason in why.
    virtual bool Open(std::string& why) = 0;
    virtual void Close() = 0;
    virtual void SetOutputSize(int drawableW, int drawableH) = 0;
    // Letterboxes the picture (rows top first, 0xAARRGGBB) into the window and shows it.
    // `changed`, when given, lists the only areas that differ from the picture shown last.
    virtual void Show(const DWORD* pixels, int width, int height, const std::vector<ClipRect>* changed) = 0;
    // Memory that shows in the window as it is, laid out as a picture of width x height, where the
    // picture may be drawn straight in (Show is then handed this very memory); null where it
    // cannot be. `fresh` when it holds nothing shown so far: new memory, or the same after it was lost.
    virtual DWORD* Canvas(int /*width*/, int /*height*/, bool& fresh)
    {
        fresh = false;
        return nullptr;
    }
    // How the picture reaches the window, for the log.
    virtual std::string Describe() = 0;
};
