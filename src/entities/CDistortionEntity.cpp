/** @file CDistortionEntity.cpp Building the mesh over the texture and drawing it at the world position. */
#include "entities/CDistortionEntity.h"

#include "entities/CMeshEffector.h"

#include "Engine/CEngine.h"

#include "ResourceManager.h"
#include "hgeDistortionMesh.h"

#include <algorithm>

namespace TarnFramework {

namespace {
// A mesh needs at least one cell.
constexpr int kMinNodes = 2;
}  // namespace

CDistortionEntity::CDistortionEntity(const std::string& textureName, int columns, int rows)
    : texture(textureName),
      mesh(std::make_unique<hgeDistortionMesh>(std::max(columns, kMinNodes), std::max(rows, kMinNodes)))
{
    HTEXTURE tex = engine && engine->resources ? engine->resources->GetTexture(textureName.c_str()) : 0;
    if (!tex || !engine->hge)
        return;
    mesh->SetTexture(tex);
    // The image's own size: the texture may be padded beyond it.
    const auto w = static_cast<float>(engine->hge->Texture_GetWidth(tex, true));
    const auto h = static_cast<float>(engine->hge->Texture_GetHeight(tex, true));
    mesh->SetTextureRect(0, 0, w, h);
}

CDistortionEntity::~CDistortionEntity() = default;

void CDistortionEntity::SetEffector(std::unique_ptr<CMeshEffector> value) { effector = std::move(value); }

void CDistortionEntity::Update(float dt)
{
    if (effector)
        effector->Update(*mesh, dt);
}

void CDistortionEntity::Render() { mesh->Render(GetAbsX(), GetAbsY()); }

}  // namespace TarnFramework
