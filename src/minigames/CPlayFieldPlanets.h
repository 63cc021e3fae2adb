/** @file CPlayFieldPlanets.h The planets minigame: five geared planets dragged along tilted orbits into their shells. */
#pragma once

#include "minigames/CPlayField.h"

#include <array>

namespace Brannok {
class CButtonEntity;
}

namespace TarnFramework {

class CPlayFieldPlanets : public CPlayField {
public:
    static constexpr int kPlanets = 5;
    static constexpr float kCentreX = 400.0f, kCentreY = 295.0f;
    static constexpr float kTilt = -0.3490658f;
    static constexpr std::array<float, kPlanets> kSemiA = {280.0f, 225.0f, 170.0f, 115.0f, 65.0f};
    static constexpr std::array<float, kPlanets> kSemiB = {215.384615f, 173.076923f, 130.769231f, 88.461538f, 50.0f};
    static constexpr float kSolvedAngle = 3.4015927f;
    static constexpr float kTolerance = 0.1308997f;
    static constexpr float kSpeed = 3.9269909f;
    static constexpr float kArrival = 0.05f;
    static constexpr std::array<float, kPlanets> kStartAngles = {1.811876f, 3.828984f, 6.153639f, 5.090324f, 1.742448f};
    // Row: the dragged planet; column: how far each planet turns with it.
    static constexpr std::array<std::array<int, kPlanets>, kPlanets> kCoupling = {{
        {1, -2, 0, 0, 0},
        {0, 1, -1, 0, 0},
        {0, -1, 1, 2, 0},
        {0, 0, 0, 1, 2},
        {0, 0, 0, -1, 1},
    }};

    CPlayFieldPlanets(const std::string& fieldName, CFieldListener* fieldListener);

    void SetUpGame() override;
    void OnObjectDown(CGameObject* object) override;
    void OnObjectUp(CGameObject* object) override;
    void OnObjectLeave(CGameObject* object) override;
    void OnPointerReleased() override;
    void OnPointerMove(float oldX, float oldY, float newX, float newY) override;
    void OnGameButton(const std::string& button) override;
    void UpdateGame(float dt) override;
    bool IsLevelComplete() override;

    // Planets count from 0 here; the level's names from 1.
    float GetAngle(int planet) const { return planets[static_cast<size_t>(planet)].angle; }
    bool IsMoving(int planet) const { return planets[static_cast<size_t>(planet)].moving; }
    int GetDragged() const { return dragged; }
    bool IsReady() const { return ready; }
    bool IsWon() const { return won; }
    // Where an orbit angle lies on a planet's orbit.
    static void OrbitPoint(int planet, float angle, float& x, float& y);
    // The orbit angle of a planet's orbit that lies most nearly in the direction of a point.
    static float OrbitAngleToward(int planet, float px, float py);
    static float Wrap(float angle);

private:
    struct SPlanet {
        Brannok::Handle<CGameObject> object;
        float angle = 0;
        bool moving = false;
        float target = 0;
        float direction = 1;
    };

    int PlanetOf(const CGameObject* object) const;
    void Place(int planet);
    void MoveTo(int planet, float target);
    void EndDrag();
    bool AllInShells() const;
    void Win();

    std::array<SPlanet, kPlanets> planets{};
    Brannok::Handle<Brannok::CButtonEntity> resetButton;
    int dragged = -1;
    bool ready = false;
    bool won = false;
};

}  // namespace TarnFramework
