/** @file CPlayFieldPlanets.cpp Orbits, the geared drag, the animated moves of reset and win, and the win test. */
#include "minigames/CPlayFieldPlanets.h"

#include "entities/ButtonFactory.h"
#include "manager/ErrorReport.h"
#include "minigames/CGameObject.h"
#include "play/PlayHelpers.h"

#include "Engine/CButtonEntity.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {

constexpr float kTwoPi = 6.2831853f;
// The search spans 25 degrees either side in steps of 0.1 degree, about 500 samples.
constexpr float kSearchHalf = 25.0f * 3.1415927f / 180.0f;
constexpr float kSearchStep = 0.1f * 3.1415927f / 180.0f;

std::string Numbered(const char* stem, int index) { return stem + std::to_string(index + 1); }

// The difference of two directions, folded into [-pi, pi].
float AngleBetween(float a, float b)
{
    // remainder rounds the quotient to the nearest whole number, so the result lies in [-pi, pi].
    // For 0.1 and 6.2: -6.1 becomes about 0.183.
    return std::remainder(a - b, kTwoPi);
}

}  // namespace

CPlayFieldPlanets::CPlayFieldPlanets(const std::string& fieldName, CFieldListener* fieldListener)
    : CPlayField(fieldName, fieldListener)
{
}

float CPlayFieldPlanets::Wrap(float angle)
{
    // Folds any angle into [0, 2 pi). For example, -0.5 becomes about 5.783.
    float wrapped = angle - kTwoPi * std::floor(angle / kTwoPi);
    // Rounding can land exactly on 2 pi.
    return wrapped >= kTwoPi ? 0.0f : wrapped;
}

// Gives the point at parametric angle "angle" on an ellipse with semi-axes kSemiA and kSemiB,
// turned by kTilt about the centre.
void CPlayFieldPlanets::OrbitPoint(int planet, float angle, float& x, float& y)
{
    const float a = kSemiA[static_cast<size_t>(planet)], b = kSemiB[static_cast<size_t>(planet)];
    const float c = std::cos(kTilt), s = std::sin(kTilt);
    x = kCentreX + a * std::cos(angle) * c + b * std::sin(angle) * s;
    y = kCentreY + b * std::sin(angle) * c - a * std::cos(angle) * s;
}

float CPlayFieldPlanets::OrbitAngleToward(int planet, float px, float py)
{
    if (px == kCentreX)
        px += 0.01f;
    if (py == kCentreY)
        py += 0.01f;
    const float pointer = std::atan2(py - kCentreY, px - kCentreX);
    // On a circular orbit the point at angle t lies in direction t - kTilt, so pointer + kTilt is
    // exact there. The search corrects for the ellipse.
    const float around = pointer + kTilt;
    float best = around;
    // 10 is larger than any possible miss (at most pi), so the first sample always wins.
    float bestMiss = 10.0f;
    for (float angle = around - kSearchHalf; angle <= around + kSearchHalf; angle += kSearchStep) {
        float x = 0, y = 0;
        OrbitPoint(planet, angle, x, y);
        const float miss = std::fabs(AngleBetween(std::atan2(y - kCentreY, x - kCentreX), pointer));
        if (miss < bestMiss) {
            bestMiss = miss;
            best = angle;
        }
    }
    // The angle is not wrapped here; callers pass it through Wrap.
    return best;
}

void CPlayFieldPlanets::SetUpGame()
{
    std::vector<std::string> needed = {"Area_circle", "Background", "Reset"};
    for (int p = 0; p < kPlanets; ++p) {
        needed.push_back(Numbered("Planet_", p));
        needed.push_back(Numbered("Shell_", p));
    }
    bool complete = true;
    for (const std::string& wanted : needed) {
        if (!FindObject(wanted)) {
            ReportError("Planets minigame object missing", "name", wanted);
            complete = false;
        }
    }
    if (!complete) {
        skipped = true;  // nothing to play: the level goes on as if skipped
        return;
    }
    for (int p = 0; p < kPlanets; ++p) {
        float x = 0, y = 0;
        // Each shell sits at kSolvedAngle on its own planet's orbit, so AllInShells needs only the
        // angles.
        OrbitPoint(p, kSolvedAngle, x, y);
        FindObject(Numbered("Shell_", p))->SetPosition(x, y);
        SPlanet& planet = planets[static_cast<size_t>(p)];
        planet.object = FindObject(Numbered("Planet_", p));
        planet.angle = kStartAngles[static_cast<size_t>(p)];
        Place(p);
    }
    CGameObject* highlight = FindObject("Area_circle");
    highlight->SetParent(FindObject("Background"));
    highlight->SetPosition(0, 0);
    highlight->SetAlpha(0);
    // The highlight rides on the dragged planet: presses there are the planet's.
    ExcludeFromPick(highlight->name);
    CGameObject* reset = FindObject("Reset");
    reset->Hide();
    ExcludeFromPick(reset->name);
    // The Reset picture marks where the real button goes. Its presses are matched by the name
    // "ResetButton".
    resetButton = MakeButton("", "ResetButton", this, this, "mg_planets_Button_reset", reset->x, reset->y,
                             reset->depth, 0);
    ready = true;
}

int CPlayFieldPlanets::PlanetOf(const CGameObject* object) const
{
    for (int p = 0; p < kPlanets; ++p)
        if (object && planets[static_cast<size_t>(p)].object == object)
            return p;
    return -1;
}

void CPlayFieldPlanets::Place(int planet)
{
    SPlanet& record = planets[static_cast<size_t>(planet)];
    float x = 0, y = 0;
    OrbitPoint(planet, record.angle, x, y);
    if (record.object)
        record.object->SetPosition(x, y);
}

void CPlayFieldPlanets::OnObjectDown(CGameObject* object)
{
    const int planet = PlanetOf(object);
    // Only one planet can be dragged at a time, and none after the win.
    if (planet < 0 || !ready || won || dragged >= 0)
        return;
    dragged = planet;
    // Grabbing a planet cancels any reset motion it still has.
    planets[static_cast<size_t>(planet)].moving = false;
    CGameObject* highlight = FindObject("Area_circle");
    highlight->SetParent(object);
    highlight->SetPosition(0, 0);
    highlight->SetAlpha(1.0f);
    PlayHelpers::PlaySound("PlanetsDrag");
}

void CPlayFieldPlanets::OnPointerMove(float, float, float newX, float newY)
{
    if (dragged < 0 || won)
        return;
    const float target = OrbitAngleToward(dragged, newX, newY);
    // Each planet with a nonzero ratio in the dragged planet's row moves by ratio times this
    // change. A ratio of -2 and a change of 0.1 moves it by -0.2. The dragged planet goes straight
    // to the target.
    const float delta = target - planets[static_cast<size_t>(dragged)].angle;
    const auto& gears = kCoupling[static_cast<size_t>(dragged)];
    for (int p = 0; p < kPlanets; ++p) {
        const int ratio = gears[static_cast<size_t>(p)];
        if (ratio == 0)
            continue;
        SPlanet& record = planets[static_cast<size_t>(p)];
        // A geared move also cancels any reset motion still running.
        record.moving = false;
        record.angle = Wrap(p == dragged ? target : record.angle + static_cast<float>(ratio) * delta);
        Place(p);
    }
}

void CPlayFieldPlanets::EndDrag()
{
    // Up, leave and release all end a drag, so a second call finds dragged at -1 and returns.
    if (dragged < 0)
        return;
    dragged = -1;
    if (CGameObject* highlight = FindObject("Area_circle")) {
        highlight->SetParent(FindObject("Background"));
        highlight->SetPosition(0, 0);
        highlight->SetAlpha(0);
    }
    // The win is tested only when a drag ends, not while the planets move.
    if (!won && AllInShells())
        Win();
}

void CPlayFieldPlanets::OnObjectUp(CGameObject*) { EndDrag(); }

void CPlayFieldPlanets::OnObjectLeave(CGameObject*) { EndDrag(); }

void CPlayFieldPlanets::OnPointerReleased() { EndDrag(); }

void CPlayFieldPlanets::MoveTo(int planet, float target)
{
    SPlanet& record = planets[static_cast<size_t>(planet)];
    record.target = Wrap(target);
    // Direction picks the shorter way round, using the folded difference.
    record.direction = AngleBetween(record.target, record.angle) >= 0 ? 1.0f : -1.0f;
    // A planet already on its target does not move.
    record.moving = std::fabs(AngleBetween(record.target, record.angle)) > 0;
}

void CPlayFieldPlanets::OnGameButton(const std::string& button)
{
    if (button != "ResetButton" || !ready || won)
        return;
    // A drag in progress ends before the planets head back to their start angles.
    EndDrag();
    for (int p = 0; p < kPlanets; ++p)
        MoveTo(p, kStartAngles[static_cast<size_t>(p)]);
    PlayHelpers::PlaySound("PlanetsReset");
}

void CPlayFieldPlanets::UpdateGame(float dt)
{
    CPlayField::UpdateGame(dt);
    for (int p = 0; p < kPlanets; ++p) {
        SPlanet& record = planets[static_cast<size_t>(p)];
        if (!record.moving)
            continue;
        // A step longer than the arc left would carry the planet past its target and round the orbit again.
        const float left = std::fabs(AngleBetween(record.target, record.angle));
        // Each frame moves kSpeed times dt along the shorter arc, capped at the arc left.
        record.angle = Wrap(record.angle + record.direction * std::min(kSpeed * dt, left));
        // Within kArrival the planet snaps onto its target and stops.
        if (std::fabs(AngleBetween(record.target, record.angle)) < kArrival) {
            record.angle = record.target;
            record.moving = false;
        }
        Place(p);
    }
}

bool CPlayFieldPlanets::AllInShells() const
{
    for (const SPlanet& record : planets)
        if (std::fabs(record.angle - kSolvedAngle) > kTolerance)
            return false;
    return true;
}

void CPlayFieldPlanets::Win()
{
    won = true;
    dragged = -1;
    // The planets glide the rest of the way into their shells after the win, through UpdateGame.
    for (int p = 0; p < kPlanets; ++p)
        MoveTo(p, kSolvedAngle);
    if (resetButton)
        resetButton->Pause();
    // Unlike the other games, this one reports at once, without a win timer.
    ReportComplete();
}

bool CPlayFieldPlanets::IsLevelComplete()
{
    if (CPlayField::IsLevelComplete()) {
        // A skip sends the planets into their shells and reports true.
        if (ready && !won)
            Win();
        return true;
    }
    // Otherwise this polls: a resting board with every planet in its shell wins here.
    if (!won && ready && dragged < 0 && AllInShells())
        Win();
    return won;
}

}  // namespace TarnFramework
