/** @file hgeDistortionMesh.h A grid of textured vertices that can be displaced one by one. */
#pragma once

#include "hge.h"

#include <vector>

class hgeDistortionMesh {
public:
    // Values for the reference argument of SetDisplacement and GetDisplacement.
    enum Reference { kNode = 0, kTopLeft = 1, kCentre = 2 };

    hgeDistortionMesh(int columns, int rows);
    hgeDistortionMesh(const hgeDistortionMesh& other);
    hgeDistortionMesh& operator=(const hgeDistortionMesh& other);
    ~hgeDistortionMesh();

    void Render(float x, float y);
    void Clear(DWORD col = 0xFFFFFFFF, float z = 0.5f);

    void SetTexture(HTEXTURE tex) { quad.tex = tex; }
    void SetTextureRect(float x, float y, float w, float h);
    void SetBlendMode(int blend) { quad.blend = blend; }
    void SetZ(int col, int row, float z);
    void SetColour(int col, int row, DWORD color);
    void SetDisplacement(int col, int row, float dx, float dy, int reference);

    HTEXTURE GetTexture() const { return quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    int GetBlendMode() const { return quad.blend; }
    float GetZ(int col, int row) const;
    DWORD GetColour(int col, int row) const;
    void GetDisplacement(int col, int row, float* dx, float* dy, int reference) const;
    int GetRows() const { return rows; }
    int GetColumns() const { return columns; }

private:
    // Indices are zero-based, so col == columns or row == rows already counts as outside.
    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < columns && row < rows; }
    // Row-major index with no bounds check: with 3 columns, (col 1, row 2) maps to 2 * 3 + 1 = 7.
    // Callers must keep the indices Inside.
    hgeVertex& At(int col, int row) { return vertices[static_cast<size_t>(row * columns + col)]; }
    const hgeVertex& At(int col, int row) const { return vertices[static_cast<size_t>(row * columns + col)]; }

    HGE* hge;
    std::vector<hgeVertex> vertices;  // row-major; x, y are displacements from the mesh origin
    int rows, columns;
    float cellWidth = 0, cellHeight = 0;
    float texX = 0, texY = 0, texW = 0, texH = 0;
    // Holds the texture and blend mode that SetTexture and SetBlendMode write and the getters read
    // back; no separate field stores them.
    hgeQuad quad{};
};
