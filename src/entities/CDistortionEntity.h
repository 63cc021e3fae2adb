/** @file CDistortionEntity.h A whole texture drawn through a grid mesh whose vertices an optional effector moves. */
#pragma once

#include "Engine/CEntity.h"

#include <memory>
#include <string>

class hgeDistortionMesh;

namespace TarnFramework {

class CMeshEffector;

class CDistortionEntity : public Brannok::CEntity {
public:
    // The mesh covers the named texture's picture at its own size.
    CDistortionEntity(const std::string& textureName, int columns, int rows);
    ~CDistortionEntity() override;

    void Update(float dt) override;
    void Render() override;

    void SetEffector(std::unique_ptr<CMeshEffector> value);

    std::string texture;
    std::unique_ptr<hgeDistortionMesh> mesh;
    std::unique_ptr<CMeshEffector> effector;
};

}  // namespace TarnFramework
