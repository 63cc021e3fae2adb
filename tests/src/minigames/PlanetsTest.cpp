/** @file PlanetsTest.cpp The planets minigame played headless: geared drags, a solution worked out from the state, reset and skip. */
#include "minigames/MinigameTestSupport.h"

#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldPlanets.h"
#include "play/PlayHelpers.h"

#include <cmath>

using namespace TarnFramework;

namespace PlayTest {

namespace {

using Planets = CPlayFieldPlanets;
// This is 2π in float.
constexpr float kTwoPi = 6.2831853f;

// std::remainder gives the signed difference in [−π, π], so a crossing of 0 reads as a short turn.
// For example, after 0.05 and before 6.25 give −6.2 + 2π, about 0.083.
float Turned(float after, float before) { return std::remainder(after - before, kTwoPi); }

}  // namespace

class PlanetsTest : public MinigameFixture {
protected:
    // Every object uses the plain sprite. The planets are drawn at depths 2.1..2.5 above their
    // shells at depth 1.
    static std::string PlanetsXml()
    {
        std::string xml = "<level><minigame kind=\"planets\">\n";
        auto object = [&](const std::string& name, float x, float y, float depth, float scale) {
            xml += "<object name=\"" + name + "\" anim=\"Plain\" x=\"" + std::to_string(x) + "\" y=\"" +
                   std::to_string(y) + "\" z=\"" + std::to_string(depth) + "\" r=\"0\" sx=\"" + std::to_string(scale) +
                   "\" sy=\"" + std::to_string(scale) + "\"/>\n";
        };
        object("Background", 400, 295, 0.1f, 0.01f);
        object("Area_circle", 0, 0, 0.5f, 0.6f);
        object("Reset", 80, 80, 3, 0.5f);
        for (int p = 1; p <= 5; ++p) {
            object("Shell_" + std::to_string(p), 0, 0, 1, 0.2f);
            object("Planet_" + std::to_string(p), 0, 0, 2.0f + 0.1f * static_cast<float>(p), 0.35f);
        }
        return xml + "</minigame></level>\n";
    }
    Planets* StartPlanets()
    {
        NewPlayer("Vega", false, 1);
        StartPlay(WriteFile("planets.xml", PlanetsXml()));
        PlayIntro();
        Run(0.1f);
        // This is null when the level did not come up as the planets game.
        return dynamic_cast<Planets*>(Game());
    }
    // Presses on the planet, follows its orbit in small steps by the amount, and lets go.
    void Drag(Planets& game, int planet, float amount)
    {
        float x = 0, y = 0;
        // The press lands on the planet's orbit point at its current angle, and the press must
        // pick that planet. Otherwise the ASSERT leaves only this helper.
        Planets::OrbitPoint(planet, game.GetAngle(planet), x, y);
        Mouse(INPUT_MOUSEMOVE, x, y);
        Mouse(INPUT_MBUTTONDOWN, x, y);
        ASSERT_EQ(game.GetDragged(), planet);
        const float start = game.GetAngle(planet);
        // The step count is |amount| / 0.1 rounded up, and at least 1. For example, 0.25 becomes 3
        // moves of about 0.083 each.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(amount) / 0.1f)));
        for (int i = 1; i <= steps; ++i) {
            Planets::OrbitPoint(planet, start + amount * static_cast<float>(i) / static_cast<float>(steps), x, y);
            Mouse(INPUT_MOUSEMOVE, x, y);
        }
        Mouse(INPUT_MBUTTONUP, x, y);
        // Releasing the button ends the drag and clears the dragged index to −1.
        EXPECT_EQ(game.GetDragged(), -1);
    }
    // The signed turn still needed to bring the planet to kSolvedAngle.
    static float Need(const Planets& game, int planet) { return Turned(Planets::kSolvedAngle, game.GetAngle(planet)); }
};

TEST_F(PlanetsTest, DraggingAPlanetTurnsItsGearedNeighboursByTheirRatios)
{
    Planets* game = StartPlanets();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsReady());
    for (int p = 0; p < 5; ++p)
        EXPECT_FLOAT_EQ(game->GetAngle(p), Planets::kStartAngles[static_cast<size_t>(p)]);
    // Each chosen planet is dragged by 0.1, and every planet must turn by its kCoupling ratio
    // times the dragged turn. For the dragged planet itself, this holds only if its own ratio is
    // 1.
    for (int dragged : {0, 2, 3}) {
        SCOPED_TRACE(dragged);
        std::array<float, 5> before{};
        for (int p = 0; p < 5; ++p)
            before[static_cast<size_t>(p)] = game->GetAngle(p);
        Drag(*game, dragged, 0.1f);
        const float moved = Turned(game->GetAngle(dragged), before[static_cast<size_t>(dragged)]);
        EXPECT_NEAR(moved, 0.1f, 0.01f);
        for (int p = 0; p < 5; ++p) {
            const float ratio = static_cast<float>(Planets::kCoupling[static_cast<size_t>(dragged)][static_cast<size_t>(p)]);
            EXPECT_NEAR(Turned(game->GetAngle(p), before[static_cast<size_t>(p)]), ratio * moved, 1e-3f) << p;
            // Every angle stays within [0, 2π).
            EXPECT_GE(game->GetAngle(p), 0.0f);
            EXPECT_LT(game->GetAngle(p), kTwoPi);
        }
    }
}

TEST_F(PlanetsTest, SolvedByDraggingTheAmountsTheGearsAsk)
{
    Planets* game = StartPlanets();
    ASSERT_NE(game, nullptr);
    // Planet 1 alone, then 2 (which carries 3 into its shell too), then 4 and 5 together.
    Drag(*game, 0, Need(*game, 0));
    Drag(*game, 1, Need(*game, 1));
    EXPECT_NEAR(Need(*game, 2), 0.0f, Planets::kTolerance) << "the gears leave planet 3 in place";
    // a = (d4+d5)/3 and b = (d5−2·d4)/3 solve a − b = d4 and 2a + b = d5. These are the gear sums
    // if dragging 4 turns 5 twice as far and dragging 5 turns 4 back by the same amount. For
    // example, d4 = 0.3 and d5 = 0.6 give a = 0.3 and b = 0.
    const float d4 = Need(*game, 3), d5 = Need(*game, 4);
    EXPECT_FALSE(game->IsWon());
    Drag(*game, 3, (d4 + d5) / 3);
    Drag(*game, 4, (d5 - 2 * d4) / 3);
    EXPECT_TRUE(game->IsWon());
    // The win is reported at once, with no delay being run.
    EXPECT_TRUE(game->IsReported());
    // One second at 1/60 s steps lets every planet settle.
    Run(1.0f, 1.0f / 60);
    for (int p = 0; p < 5; ++p)
        EXPECT_FLOAT_EQ(game->GetAngle(p), Planets::kSolvedAngle) << "settled exactly in its shell";
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE"));
}

TEST_F(PlanetsTest, ResetTurnsEveryPlanetBackAndSkipWinsAtOnce)
{
    Planets* game = StartPlanets();
    ASSERT_NE(game, nullptr);
    Drag(*game, 2, 0.8f);
    // The reset is pressed directly by name, after a drag has moved the planets off their start
    // angles.
    game->OnPress("ResetButton");
    EXPECT_TRUE(game->IsMoving(1));
    // At the display's rate a step is longer than the arrival window: a planet must still stop on its mark.
    Run(1.5f, 1.0f / 60);
    // After the reset every planet has stopped exactly on its start angle.
    for (int p = 0; p < 5; ++p) {
        EXPECT_FALSE(game->IsMoving(p));
        EXPECT_FLOAT_EQ(game->GetAngle(p), Planets::kStartAngles[static_cast<size_t>(p)]);
    }
    GetGameManager().skipRequest = true;
    // A skip request wins and reports within one short Run.
    Run(0.05f);
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsReported());
    Run(1.5f, 1.0f / 60);
    // The last planet has also settled exactly on the solved angle.
    EXPECT_FLOAT_EQ(game->GetAngle(4), Planets::kSolvedAngle);
}

}  // namespace PlayTest
