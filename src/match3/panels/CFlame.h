/** @file CFlame.h The travelling fire of the Wrath magic: it runs cell by cell in one direction and burns what it meets. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

namespace TarnFramework {

class CMatch3Field;
class CParticleSystemEntity;
class CTMovEffector;

class CFlame : public Brannok::CEntity {
public:
    static constexpr float kSpeed = 300.0f;

    // 'L', 'R', 'U' or 'D'; the flame must be made a child of the field before it is attached.
    CFlame(int startColumn, int startRow, char flameDirection);

    void OnAttached() override;
    void Update(float dt) override;
    void Render() override;

    int column;
    int row;
    char direction;
    float cellSize = 50.0f;
    bool finished = false;

private:
    CMatch3Field* Field() const;
    void Burn();

    Brannok::Handle<Brannok::CEntity> head;
    Brannok::Handle<CParticleSystemEntity> particles;
    Brannok::Handle<CTMovEffector> mover;
};

}  // namespace TarnFramework
