/** @file EngineDemo.cpp A small application on the engine: a fading screen with a turning tree of coloured squares. */
#include "Engine/CEngine.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/ProcessEntry.h"

#include <cmath>
#include <cstdio>

namespace {

using Brannok::CEntity;

// A square of one colour, drawn with the entity's absolute transform.
class SquareEntity : public CEntity {
public:
    // The side length is stored halved so Render can place each corner at plus or minus half
    // around the centre; a size of 120 gives 60.
    SquareEntity(const std::string& squareName, float size, uint32_t squareColour, float turnSpeed)
        : half(size / 2), colour(squareColour), spin(turnSpeed)
    {
        name = squareName;
    }

    // Only the square's own angle changes, by spin times dt each update; a negative spin, as on
    // the arms, turns the other way, and the absolute angle Render uses also takes in the parents'
    // turns.
    void Update(float dt) override { angle += spin * dt; }

    void Render() override
    {
        const float cx = GetAbsX(), cy = GetAbsY(), turn = GetAbsAngle();
        const float hx = half * GetAbsScaleX(), hy = half * GetAbsScaleY();
        // The top byte of the colour is scaled by the inherited alpha and truncated: 0xFF at alpha
        // 0.5 gives 127, and the backdrop's 0x40 at full alpha stays 64.
        const auto alphaByte = static_cast<uint32_t>(static_cast<float>(colour >> 24) * GetAbsAlpha());
        // The low three bytes are kept as given and only the top byte is replaced by the scaled
        // one.
        const uint32_t drawn = (colour & 0x00FFFFFF) | (alphaByte << 24);
        const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        hgeQuad quad{};
        for (int i = 0; i < 4; ++i) {
            // Each corner offset is rotated by the absolute angle and then moved to the absolute
            // centre; at angle 0 the corner stays at centre plus offset.
            quad.v[i].x = cx + corners[i][0] * std::cos(turn) - corners[i][1] * std::sin(turn);
            quad.v[i].y = cy + corners[i][0] * std::sin(turn) + corners[i][1] * std::cos(turn);
            quad.v[i].z = 0.5f;
            quad.v[i].col = drawn;
        }
        // A zero texture in HGE draws the quad in its vertex colours alone.
        quad.tex = 0;
        quad.blend = BLEND_DEFAULT;
        engine->hge->Gfx_RenderQuad(&quad);
    }

private:
    float half;
    uint32_t colour;
    float spin;
};

class DemoApp : public Brannok::CEngine {
public:
    DemoApp()
    {
        title = "Engine demo";
        version = "0.1";
        // The save folder is found first because the crash reporter is given it together with the
        // title.
        saveFolder = FindSaveFolder("Vorn\\EngineDemo\\", "data\\");
        InstallCrashReporter(saveFolder, title);
    }

    bool Init()
    {
        // When Startup fails, false is returned before any entity is made.
        if (!Startup())
            return false;
        // The screen starts fully transparent with fadingIn set, and the squares below are its
        // descendants, so they get their absolute alpha through it.
        auto* screen = new Brannok::CScreenEntity("DemoScreen", nullptr);
        screen->SetLayer(1);
        screen->alpha = 0;
        screen->fadingIn = 1;
        entities->AddEntity(screen);

        auto* hub = Add(new SquareEntity("hub", 120, 0xFF3060C0, 0.5f), screen, 400, 300, 0);
        const uint32_t colours[4] = {0xFFE04040, 0xFF40E040, 0xFFE0E040, 0xFFE040E0};
        for (int i = 0; i < 4; ++i) {
            // Steps of a quarter turn: i = 1 puts the arm at about (0, 160) from the hub, and i =
            // 2 at about (-160, 0).
            const float a = static_cast<float>(i) * 1.5707964f;
            auto* arm = Add(new SquareEntity("arm" + std::to_string(i), 50, colours[i], -1.0f), hub,
                            160 * std::cos(a), 160 * std::sin(a), 1);
            // Each tip is a child of its arm, 45 units along the arm's own x axis, so it is
            // carried round by both the arm and the hub.
            Add(new SquareEntity("tip", 20, 0xFFFFFFFF, 2.0f), arm, 45, 0, 1);
        }
        // Behind everything on a lower layer, whatever its depth.
        auto* backdrop = new SquareEntity("backdrop", 560, 0x40FFFFFF, 0);
        backdrop->SetPosition(400, 300);
        backdrop->SetDepth(1000);
        entities->AddEntity(backdrop);
        Brannok::exitHandledByGame = 0;
        return true;
    }

    void Shutdown() { hge->System_Log("Demo finished after %.1f seconds.", hge->Timer_GetTime()); }

private:
    // Position, depth and parent are all set before the entity is registered, and the entity is
    // returned so it can become the parent of the next one.
    CEntity* Add(CEntity* entity, CEntity* parent, float x, float y, float depth)
    {
        entity->SetPosition(x, y);
        entity->SetDepth(depth);
        entity->SetParent(parent);
        entities->AddEntity(entity);
        return entity;
    }
};

}  // namespace

int main()
{
    // Unattended runs (a virtual display) must not wait on a dialog.
    Brannok::SetMessageBoxHandler([](const std::string& text, const std::string& caption, Brannok::MessageIcon) {
        // Every message goes to standard error as "caption: text" instead of a dialog.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    });
    return Brannok::RunApplication<DemoApp>();
}
