/** @file GlGraphics.cpp The OpenGL 3.3 back end: draws into an off-screen picture and letterboxes it onto the window. */
#include "gfx/GlGraphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The colour attribute arrives as the word's bytes B, G, R, A, and .bgra puts them back as R, G,
// B, A. Depth in the 0..1 range is spread over clip depth -1..1, so z = 0 gives -1 and z = 1 gives
// 1; the matrix touches x and y only.
constexpr char kVertexShader[] = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUV;
void main()
{
    vColor = aColor.bgra;
    vUV = aUV;
    vec4 p = uMatrix * vec4(aPos.xy, 0.0, 1.0);
    gl_Position = vec4(p.xy, aPos.z * 2.0 - 1.0, 1.0);
}
)";

// One program per colour mode, chosen by MODE: 0 untextured, 1 texture times colour,
// 2 texture plus colour with alphas multiplied. Branch-free shaders keep the software
// rasteriser on its fast path for plain textured blending; a uniform switch did not.
constexpr char kFragmentShader[] = R"(
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
#if MODE == 0
    fragColor = vColor;
#elif MODE == 1
    fragColor = texture(uTexture, vUV) * vColor;
#else
    vec4 t = texture(uTexture, vUV);
    fragColor = vec4(min(t.rgb + vColor.rgb, vec3(1.0)), t.a * vColor.a);
#endif
}
)";

// DWORD ARGB in memory is the same as BGRA bytes read as one 32-bit value.
constexpr GLenum kPixelFormat = GL_BGRA;
// The word is read as one 32-bit value, with blue in the low byte and alpha in the high byte,
// whatever the byte order of the machine. For example, 0x80FF0000 is a half-transparent red.
constexpr GLenum kPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;
// Unsized on purpose: Mesa then stores texels exactly as we hand them over (BGRA),
// which its software rasteriser can sample and blend on its fast paths; GL_RGBA8 is
// swizzled into RGBA and kept off them.
constexpr GLint kInternalFormat = GL_RGBA;

// This returns 0 on failure, with the driver's message in log (at most 1023 characters,
// zero-terminated by the cleared buffer) and the failed shader already deleted.
GLuint CompileShader(GLenum kind, const char* source, std::string& log)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
        log = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Clears the errors left by earlier calls, so that the glGetError checks which follow report only
// the calls made in between.
void DrainErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

GlGraphics::GlGraphics(GraphicsHost& host, SDL_Window* window, int width, int height, bool zbuffer,
                       bool textureFilter, std::unique_ptr<GlPresenter> opened)
    : RenderCore(host, width, height, zbuffer, textureFilter),
      presenter(opened ? std::move(opened) : std::make_unique<GlPresenter>(window))
{
}

// Every GL call below needs the context open, so this comes first; a failure is posted and nothing
// else is created.
bool GlGraphics::DeviceInit()
{
    std::string why;
    if (!presenter->Open(why)) {
        host.PostError(("Can't create OpenGL context: " + why).c_str());
        return false;
    }
    // The driver's limit replaces the built-in default only once a context exists;
    // DeviceMaxTextureSize reports it.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    if (!CreateProgram()) {
        return false;
    }

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The storage is sized once for the largest batch; DeviceDraw orphans it and refills it for
    // each batch.
    glBufferData(GL_ARRAY_BUFFER, sizeof(hgeVertex) * kMaxVertices, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    // Locations 0, 1 and 2 match aPos, aColor and aUV in the vertex shader, all read from one
    // interleaved hgeVertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(hgeVertex),
                          reinterpret_cast<void*>(offsetof(hgeVertex, x)));
    glEnableVertexAttribArray(1);
    // The ARGB word is B, G, R, A in memory; the shader puts the channels back in order.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(hgeVertex),
                          reinterpret_cast<void*>(offsetof(hgeVertex, col)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(hgeVertex),
                          reinterpret_cast<void*>(offsetof(hgeVertex, tx)));

    // Quad q uses vertices 4q..4q+3 as the triangles (0,1,2) and (2,3,0); for q = 1 that gives
    // 4,5,6,6,7,4. The indices are 16-bit, so 4 * kMaxQuads has to stay within 65536.
    std::vector<GLushort> indices(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        const GLushort base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base, GLushort(base + 1), GLushort(base + 2),
                                  GLushort(base + 2), GLushort(base + 3), base};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);

    // Textures without mip levels get plain filters: a mip filter makes the software
    // rasteriser work out a level of detail for every pixel, for nothing.
    glGenSamplers(4, samplers);
    // The index is bilinear + 2 * mipmapped: 0 is nearest, 1 linear, 2 nearest with nearest mip,
    // and 3 linear with linear mip. Odd indices also magnify linearly.
    const GLint minFilters[4] = {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    for (int i = 0; i < 4; ++i) {
        glSamplerParameteri(samplers[i], GL_TEXTURE_MIN_FILTER, minFilters[i]);
        glSamplerParameteri(samplers[i], GL_TEXTURE_MAG_FILTER, (i & 1) ? GL_LINEAR : GL_NEAREST);
    }
    // Unit 0 is the one each textured program's uTexture was pointed at in CreateProgram.
    glActiveTexture(GL_TEXTURE0);

    // Blending stays on for good, and its factors are chosen per batch. LEQUAL lets a later draw
    // at equal depth pass. The depth test itself is switched per scene.
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);

    return CreateScreenPicture();
}

bool GlGraphics::CreateProgram()
{
    // #version must be the first line, so it is prepended together with the MODE define. For m = 2
    // the source begins "#version 330 core\n#define MODE 2\n".
    for (int m = 0; m < kModeCount; ++m) {
        std::string log;
        const std::string fragment = "#version 330 core\n#define MODE " + std::to_string(m) + "\n" + kFragmentShader;
        GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader, log);
        // The fragment shader is compiled only when the vertex one succeeded, so log holds
        // whichever failed.
        GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, fragment.c_str(), log) : 0;
        if (!vs || !fs) {
            if (vs) {
                glDeleteShader(vs);
            }
            host.PostError(("Can't compile shader: " + log).c_str());
            return false;
        }
        programs[m] = glCreateProgram();
        glAttachShader(programs[m], vs);
        glAttachShader(programs[m], fs);
        glLinkProgram(programs[m]);
        // Once linked, the program keeps what it needs, and the shaders are only flagged for
        // deletion while attached.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(programs[m], GL_LINK_STATUS, &ok);
        if (!ok) {
            host.PostError("Can't link shader program");
            return false;
        }
        // glUniform1i sets the uniform of the program in use, hence the switch first. The
        // untextured program has no uTexture.
        glUseProgram(programs[m]);
        uMatrix[m] = glGetUniformLocation(programs[m], "uMatrix");
        if (m != 0) {
            glUniform1i(glGetUniformLocation(programs[m], "uTexture"), 0);
        }
    }
    // The last program of the loop is still in use, so mode records it and DeviceDraw switches
    // only when a batch needs another.
    mode = kModeCount - 1;
    return true;
}

bool GlGraphics::CreateScreenPicture()
{
    glGenTextures(1, &screenColor);
    glBindTexture(GL_TEXTURE_2D, screenColor);
    // A single-level texture of the game's size, with undefined texels until the clear below.
    // Binding it changes the texture binding, so boundTexture follows.
    glTexImage2D(GL_TEXTURE_2D, 0, kInternalFormat, screenWidth, screenHeight, 0, kPixelFormat, kPixelType, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    boundTexture = screenColor;
    glGenFramebuffers(1, &screenFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenColor, 0);
    // Depth is 24-bit here, and attached only when the game asked for a z-buffer.
    if (zbuffer) {
        glGenRenderbuffers(1, &screenDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, screenDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, screenWidth, screenHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth);
    }
    // The framebuffer is bound to both draw and read points, and drawFbo records the draw side so
    // BeginScene skips a redundant bind.
    drawFbo = screenFbo;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        host.PostError("Can't create the screen picture");
        return false;
    }
    // The screen starts opaque black, with depth at its far value.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | (zbuffer ? GL_DEPTH_BUFFER_BIT : 0));
    return true;
}

void GlGraphics::DeviceShutdown()
{
    // Deleting needs the context current; without it every name is left as it is. Names of 0 are
    // ignored by GL, so a partly failed init still shuts down through the same calls.
    if (!MakeCurrent()) {
        return;
    }
    glDeleteFramebuffers(1, &screenFbo);
    glDeleteTextures(1, &screenColor);
    glDeleteRenderbuffers(1, &screenDepth);
    glDeleteSamplers(4, samplers);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
    for (unsigned& p : programs) {
        glDeleteProgram(p);
        p = 0;
    }
    screenFbo = screenColor = screenDepth = vbo = ebo = vao = 0;
    std::fill(std::begin(samplers), std::end(samplers), 0u);
    presenter->Close();
}

std::string GlGraphics::DeviceDescription()
{
    return presenter->Describe();
}

void GlGraphics::SetOutputSize(int drawableW, int drawableH)
{
    presenter->SetOutputSize(drawableW, drawableH);
}

void GlGraphics::DeviceBeginScene(TargetRecord* target)
{
    MakeCurrent();
    // A null target means the screen picture.
    const unsigned fbo = target ? target->glFramebuffer : screenFbo;
    if (fbo != drawFbo) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        drawFbo = fbo;
    }
    // Size and depth of whatever is drawn into now are kept for the clip test, the matrix and the
    // clear.
    fbWidth = target ? target->width : screenWidth;
    fbHeight = target ? target->height : screenHeight;
    fbDepth = target ? target->zbuffer : zbuffer;
    glViewport(0, 0, fbWidth, fbHeight);
    if (fbDepth) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // The matrix depends on fbWidth and fbHeight, so every program has to upload it again.
    matrixDirty = kAllModes;
}

void GlGraphics::DeviceEndScene(TargetRecord* target)
{
    // The clip is dropped so that none carries into presenting or into the next scene.
    glDisable(GL_SCISSOR_TEST);
    if (!target) {
        Present();
    }
}

void GlGraphics::Present()
{
    presenter->Present(screenFbo, screenWidth, screenHeight);
    // 0 differs from screenFbo, so the next BeginScene binds its framebuffer again instead of
    // trusting the cached binding.
    drawFbo = 0;
}

void GlGraphics::DeviceClear(DWORD color)
{
    // Each channel is divided by 255: 0xFF336699 clears to (0.2, 0.4, 0.6, 1.0).
    glClearColor(GETR(color) / 255.0f, GETG(color) / 255.0f, GETB(color) / 255.0f, GETA(color) / 255.0f);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (fbDepth) {
        // glClear leaves depth untouched while depth writes are off, so they are switched on first
        // and the cache follows.
        if (depthMask != 1) {
            glDepthMask(GL_TRUE);
            depthMask = 1;
        }
        glClearDepth(1.0);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
}

void GlGraphics::DeviceSetClip(const ClipRect& clip)
{
    // An idle scissor test still keeps the software rasteriser off its fast paths.
    if (clip.x == 0 && clip.y == 0 && clip.w == fbWidth && clip.h == fbHeight) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rows are stored top first, so game rows are GL rows as they are.
    glScissor(clip.x, clip.y, clip.w, clip.h);
}

void GlGraphics::DeviceSetTransform(const Affine2D& t)
{
    deviceTransform = t;
    // Each program holds its own copy of uMatrix, so each gets the new one when it is next used.
    matrixDirty = kAllModes;
}

void GlGraphics::UploadMatrix()
{
    const float* a = deviceTransform.m;
    // x' = (a0*x + a1*y + a2) * 2/W - 1, and the same for y with a3..a5 and H, in column-major
    // order. With the identity on 800x600, pixel (0, 0) maps to (-1, -1) and (800, 600) to (1, 1).
    const float sx = 2.0f / fbWidth, sy = 2.0f / fbHeight;
    const float m[16] = {a[0] * sx, a[3] * sy, 0, 0,  //
                         a[1] * sx, a[4] * sy, 0, 0,  //
                         0,         0,         1, 0,  //
                         a[2] * sx - 1, a[5] * sy - 1, 0, 1};
    glUniformMatrix4fv(uMatrix[mode], 1, GL_FALSE, m);
    // Only the program in use is brought up to date; the others keep their bit until DeviceDraw
    // uses them.
    matrixDirty &= ~(1u << mode);
}

void GlGraphics::DeviceSetFilter(bool on)
{
    // This is read at the next textured batch, when its sampler is picked.
    filter = on;
}

void GlGraphics::BindTexture(unsigned name)
{
    // ~0u means the binding is unknown, so the next call always binds.
    if (name != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture = name;
    }
}

void GlGraphics::DeviceDraw(const DrawState& state, const hgeVertex* vertices, int nprim)
{
    const bool textured = state.texture && state.texture->glTexture;
    // Untextured gives 0; textured with BLEND_COLORADD gives 2, otherwise 1.
    const int wantMode = textured ? ((state.blend & BLEND_COLORADD) ? 2 : 1) : 0;
    if (textured) {
        BindTexture(state.texture->glTexture);
        // With filtering on and a mipmapped texture, the index is 1 + 2 = 3.
        const unsigned sampler = samplers[(filter ? 1 : 0) + (state.texture->mipmap ? 2 : 0)];
        if (sampler != boundSampler) {
            glBindSampler(0, sampler);
            boundSampler = sampler;
        }
    }
    if (wantMode != mode) {
        glUseProgram(programs[wantMode]);
        mode = wantMode;
    }
    // The source is always weighted by its alpha; the destination is kept by 1 - alpha for alpha
    // blending, and otherwise added in full.
    const int wantDst = (state.blend & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE;
    if (wantDst != blendDst) {
        glBlendFunc(GL_SRC_ALPHA, wantDst);
        blendDst = wantDst;
    }
    // Without a depth buffer the mask is left alone, since it would have no effect.
    if (fbDepth) {
        const int wantMask = (state.blend & BLEND_ZWRITE) ? 1 : 0;
        if (wantMask != depthMask) {
            glDepthMask(wantMask ? GL_TRUE : GL_FALSE);
            depthMask = wantMask;
        }
    }
    // The upload comes after the program switch because glUniformMatrix4fv writes to the program
    // in use.
    if (matrixDirty & (1u << mode)) {
        UploadMatrix();
    }

    // For triples, for example, 5 primitives make 15 vertices.
    const GLsizei count = nprim * state.primType;
    // Orphaning the buffer lets the driver keep drawing the previous batch from the old storage.
    glBufferData(GL_ARRAY_BUFFER, sizeof(hgeVertex) * kMaxVertices, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(hgeVertex) * count, vertices);
    switch (state.primType) {
    case HGEPRIM_LINES:
        glDrawArrays(GL_LINES, 0, count);
        break;
    case HGEPRIM_TRIPLES:
        glDrawArrays(GL_TRIANGLES, 0, count);
        break;
    default:
        // Any other type is drawn as quads: four vertices each through the shared index buffer, so
        // 3 quads read 18 indices over vertices 0 to 11.
        glDrawElements(GL_TRIANGLES, nprim * 6, GL_UNSIGNED_SHORT, nullptr);
        break;
    }
}

bool GlGraphics::DeviceCreateTexture(TextureRecord& tex)
{
    if (!MakeCurrent()) {
        return false;
    }
    // The error check after the upload should see only this texture's calls.
    DrainErrors();
    glGenTextures(1, &tex.glTexture);
    BindTexture(tex.glTexture);
    // The driver wants the padded picture; a compact copy is widened only for the upload.
    const std::vector<DWORD> padded = tex.Compact() ? PaddedPixels(tex) : std::vector<DWORD>{};
    const DWORD* texels = tex.Compact() ? padded.data() : tex.pixels.empty() ? nullptr : tex.pixels.data();
    // An empty, non-compact texture passes null, which allocates the texels without filling them.
    glTexImage2D(GL_TEXTURE_2D, 0, kInternalFormat, tex.width, tex.height, 0, kPixelFormat, kPixelType, texels);
    if (tex.mipmap) {
        glGenerateMipmap(GL_TEXTURE_2D);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // Swapping with an empty vector releases the memory, which clear would keep. onDeviceOnly
    // marks that the pixels have to be read back from the driver.
    if (tex.imageWidth > 0 && !tex.ownerTarget) {
        // A picture from a file is only drawn from now on: the driver's copy is enough,
        // and the rare lock reads it back.
        std::vector<DWORD>().swap(tex.pixels);
        tex.onDeviceOnly = true;
    }
    return true;
}

void GlGraphics::DeviceReadTexture(TextureRecord& tex)
{
    if (!tex.glTexture || !MakeCurrent()) {
        return;
    }
    DrainErrors();
    // Level 0 only, at the texture's full size.
    tex.pixels.resize(static_cast<size_t>(tex.width) * tex.height);
    BindTexture(tex.glTexture);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Each row is width four-byte texels, so an alignment of 4 never adds padding and rows land
    // back to back.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, kPixelFormat, kPixelType, tex.pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        // On failure the pixels are emptied, so the caller sees no data rather than stale data.
        tex.pixels.clear();
    }
}

void GlGraphics::DeviceUploadTexture(TextureRecord& tex, int x, int y, int w, int h)
{
    if (!tex.glTexture || !MakeCurrent()) {
        return;
    }
    BindTexture(tex.glTexture);
    // GL steps a full texture row between rows of the rectangle. With width 256, a rectangle at
    // (10, 20) starts at index 20 * 256 + 10 = 5130.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, tex.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, kPixelFormat, kPixelType,
                    &tex.pixels[static_cast<size_t>(y) * tex.width + x]);
    // The other uploads here expect packed rows, so the default is restored.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (tex.mipmap) {
        // All levels are rebuilt from level 0, since smaller levels cannot be patched piecewise.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void GlGraphics::DeviceFreeTexture(TextureRecord& tex)
{
    if (tex.glTexture && MakeCurrent()) {
        if (boundTexture == tex.glTexture) {
            // Deleting a bound texture leaves 0 bound, so the cache is made unknown and the next
            // BindTexture binds for real.
            boundTexture = ~0u;
        }
        glDeleteTextures(1, &tex.glTexture);
    }
    // The name is dropped even when the context could not be made current.
    tex.glTexture = 0;
}

RenderCore::TargetError GlGraphics::DeviceCreateTarget(TargetRecord& target, TextureRecord& tex)
{
    if (!MakeCurrent()) {
        return TargetError::kTexture;
    }
    DrainErrors();
    glGenTextures(1, &tex.glTexture);
    BindTexture(tex.glTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, kInternalFormat, target.width, target.height, 0, kPixelFormat, kPixelType, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Made while a scene may be open: whatever is bound for drawing is put back afterwards.
    const unsigned previousFbo = drawFbo;
    auto restore = [&] {
        // ~0u means the binding was unknown, so the window's framebuffer 0 is bound instead.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previousFbo == ~0u ? 0 : previousFbo);
        drawFbo = previousFbo == ~0u ? 0 : previousFbo;
    };
    glGenFramebuffers(1, &target.glFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.glFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.glTexture, 0);
    if (glGetError() != GL_NO_ERROR) {
        restore();
        DeviceFreeTarget(target);
        DeviceFreeTexture(tex);
        return TargetError::kTexture;
    }
    if (target.zbuffer) {
        glGenRenderbuffers(1, &target.glDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.glDepth);
        // Targets get 16-bit depth, unlike the screen picture's 24.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, target.width, target.height);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.glDepth);
    }
    if (glGetError() != GL_NO_ERROR ||
        glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // A target that asked for depth reports a depth failure, even though the colour attachment
        // is checked in the same test.
        const bool depthFailed = target.zbuffer;
        restore();
        DeviceFreeTarget(target);
        DeviceFreeTexture(tex);
        return depthFailed ? TargetError::kDepth : TargetError::kTexture;
    }
    // A new target starts transparent black, not with whatever the driver had.
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    restore();
    return TargetError::kNone;
}

void GlGraphics::DeviceFreeTarget(TargetRecord& target)
{
    if (!MakeCurrent()) {
        return;
    }
    if (target.glFramebuffer) {
        if (drawFbo == target.glFramebuffer) {
            // Deleting a bound framebuffer leaves 0 bound, so drawFbo becomes unknown and the next
            // scene binds again.
            drawFbo = ~0u;
        }
        glDeleteFramebuffers(1, &target.glFramebuffer);
    }
    if (target.glDepth) {
        glDeleteRenderbuffers(1, &target.glDepth);
    }
    target.glFramebuffer = target.glDepth = 0;
}

void GlGraphics::DeviceReadTarget(TargetRecord& target, TextureRecord& tex)
{
    if (!target.glFramebuffer || !MakeCurrent()) {
        return;
    }
    tex.pixels.resize(static_cast<size_t>(tex.width) * tex.height);
    // Rows come back in framebuffer order, which here is top row first, matching tex.pixels.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.glFramebuffer);
    glReadPixels(0, 0, tex.width, tex.height, kPixelFormat, kPixelType, tex.pixels.data());
}

bool GlGraphics::DeviceReadPixels(TargetRecord* target, int x, int y, int w, int h, DWORD* out)
{
    if (!MakeCurrent()) {
        return false;
    }
    // A null target reads the screen picture. x and y are game pixels as they are, since row 0 is
    // the top.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target ? target->glFramebuffer : screenFbo);
    glReadPixels(x, y, w, h, kPixelFormat, kPixelType, out);
    return glGetError() == GL_NO_ERROR;
}
