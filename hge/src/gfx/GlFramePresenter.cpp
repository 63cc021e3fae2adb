/** @file GlFramePresenter.cpp Shows a finished CPU picture on an OpenGL window: uploaded, then letterboxed by the context. */
#include "gfx/GlFramePresenter.h"

#include <epoxy/gl.h>

// When the caller hands over an already opened context it is kept; otherwise one is made for the
// window. Either way, Open runs the context's Open before any GL name is generated.
GlFramePresenter::GlFramePresenter(SDL_Window* window, std::unique_ptr<GlPresenter> opened)
    : context(opened ? std::move(opened) : std::make_unique<GlPresenter>(window))
{
}

bool GlFramePresenter::Open(std::string& why)
{
    // GL names can only be made once the context is open, so a failed open leaves texture at 0 and
    // Show does nothing.
    if (!context->Open(why)) {
        why = "Can't create OpenGL context: " + why;
        return false;
    }
    glGenTextures(1, &texture);
    glGenFramebuffers(1, &framebuffer);
    return true;
}

void GlFramePresenter::Close()
{
    // The fields are reset even when nothing could be deleted, so a second Close, such as the
    // destructor's after an explicit one, deletes nothing twice.
    if ((texture || framebuffer) && context->MakeCurrent()) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
    texture = framebuffer = 0;
    textureW = textureH = 0;
    context->Close();
}

void GlFramePresenter::Show(const DWORD* pixels, int width, int height, const std::vector<ClipRect>*)
{
    if (!texture || !context->MakeCurrent()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // A row length of 0 makes GL read rows packed at exactly width words each.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The size is recorded only after the framebuffer proves complete. An incomplete one returns
    // without presenting, and the next Show tries the full allocation again.
    if (width != textureW || height != textureH) {
        // Unsized and in BGRA order, so that Mesa keeps the words exactly as we hand them over.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            return;
        }
        textureW = width;
        textureH = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    }
    // The context is given the read framebuffer holding the picture, together with its size in
    // picture pixels.
    context->Present(framebuffer, width, height);
}
