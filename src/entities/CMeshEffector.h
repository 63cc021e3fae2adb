/** @file CMeshEffector.h Moves the vertices of a distortion mesh each frame. */
#pragma once

class hgeDistortionMesh;

namespace TarnFramework {

class CMeshEffector {
public:
    virtual ~CMeshEffector() = default;
    virtual void Update(hgeDistortionMesh& mesh, float dt) = 0;
};

}  // namespace TarnFramework
