/** @file hgeDistortionMesh.cpp Waving pictures: a displaced vertex grid drawn cell by cell. */
#include "hgeDistortionMesh.h"

#include <algorithm>

// Both sizes are clamped to at least 2, so the divisors columns - 1 and rows - 1 used in
// SetTextureRect are never zero and the mesh has at least one cell.
hgeDistortionMesh::hgeDistortionMesh(int cols, int rowCount)
    : hge(hgeCreate(HGE_VERSION)), rows(std::max(2, rowCount)), columns(std::max(2, cols))
{
    vertices.assign(static_cast<size_t>(rows * columns), hgeVertex{0, 0, 0.5f, 0xFFFFFFFF, 0, 0});
    quad.tex = 0;
    quad.blend = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE;
}

// Each instance takes its own hge reference and the assignment never copies it, so every
// destructor releases exactly the reference its constructor took.
hgeDistortionMesh::hgeDistortionMesh(const hgeDistortionMesh& other) : hge(hgeCreate(HGE_VERSION)), rows(0), columns(0)
{
    *this = other;
}

hgeDistortionMesh& hgeDistortionMesh::operator=(const hgeDistortionMesh& other)
{
    if (this != &other) {
        vertices = other.vertices;
        rows = other.rows;
        columns = other.columns;
        cellWidth = other.cellWidth;
        cellHeight = other.cellHeight;
        texX = other.texX;
        texY = other.texY;
        texW = other.texW;
        texH = other.texH;
        quad = other.quad;
    }
    return *this;
}

hgeDistortionMesh::~hgeDistortionMesh()
{
    hge->Release();
}

// This resets every vertex to the undistorted grid, which discards all displacements. Texture
// coordinates are divided by the texture's pixel size if a texture is set, and by the rectangle
// size otherwise. Example: w = 64 with 5 columns gives cellWidth 16, and column 2 sits at x 32
// with tx (x + 32) / tw.
void hgeDistortionMesh::SetTextureRect(float x, float y, float w, float h)
{
    texX = x;
    texY = y;
    texW = w;
    texH = h;
    float tw = w, th = h;
    if (quad.tex) {
        tw = static_cast<float>(hge->Texture_GetWidth(quad.tex));
        th = static_cast<float>(hge->Texture_GetHeight(quad.tex));
    }
    cellWidth = w / static_cast<float>(columns - 1);
    cellHeight = h / static_cast<float>(rows - 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            hgeVertex& v = At(j, i);
            v.tx = tw > 0 ? (x + j * cellWidth) / tw : 0.0f;
            v.ty = th > 0 ? (y + i * cellHeight) / th : 0.0f;
            v.x = j * cellWidth;
            v.y = i * cellHeight;
        }
}

void hgeDistortionMesh::GetTextureRect(float* x, float* y, float* w, float* h) const
{
    *x = texX;
    *y = texY;
    *w = texW;
    *h = texH;
}

// Texture coordinates are not touched; positions go back to the rest grid, and colour and z are
// set on every vertex.
void hgeDistortionMesh::Clear(DWORD col, float z)
{
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            hgeVertex& v = At(j, i);
            v.x = j * cellWidth;
            v.y = i * cellHeight;
            v.col = col;
            v.z = z;
        }
}

void hgeDistortionMesh::SetZ(int col, int row, float z)
{
    if (Inside(col, row))
        At(col, row).z = z;
}

void hgeDistortionMesh::SetColour(int col, int row, DWORD color)
{
    if (Inside(col, row))
        At(col, row).col = color;
}

// With kNode, (dx, dy) is relative to the node's rest position; with kCentre it is relative to the
// mesh centre; any other value is absolute in mesh space. Example: cellWidth 16, 5 columns and
// kCentre with dx 0 place the node at x 32.
void hgeDistortionMesh::SetDisplacement(int col, int row, float dx, float dy, int reference)
{
    if (!Inside(col, row))
        return;
    switch (reference) {
    case kNode:
        dx += col * cellWidth;
        dy += row * cellHeight;
        break;
    case kCentre:
        dx += cellWidth * (columns - 1) / 2.0f;
        dy += cellHeight * (rows - 1) / 2.0f;
        break;
    default: break;
    }
    At(col, row).x = dx;
    At(col, row).y = dy;
}

float hgeDistortionMesh::GetZ(int col, int row) const
{
    return Inside(col, row) ? At(col, row).z : 0.0f;
}

DWORD hgeDistortionMesh::GetColour(int col, int row) const
{
    return Inside(col, row) ? At(col, row).col : 0;
}

// This undoes SetDisplacement for the same reference, so a value written is read back unchanged. A
// node outside the grid reads as (0, 0).
void hgeDistortionMesh::GetDisplacement(int col, int row, float* dx, float* dy, int reference) const
{
    if (!Inside(col, row)) {
        *dx = *dy = 0.0f;
        return;
    }
    const hgeVertex& v = At(col, row);
    *dx = v.x;
    *dy = v.y;
    if (reference == kNode) {
        *dx -= col * cellWidth;
        *dy -= row * cellHeight;
    } else if (reference == kCentre) {
        *dx -= cellWidth * (columns - 1) / 2.0f;
        *dy -= cellHeight * (rows - 1) / 2.0f;
    }
}

// The mesh draws (rows - 1) * (columns - 1) quads. Corners are listed clockwise from the top-left,
// and the whole mesh is shifted by (x, y). The single quad is reused for each cell, so its tex and
// blend apply to every cell.
void hgeDistortionMesh::Render(float x, float y)
{
    for (int i = 0; i < rows - 1; ++i)
        for (int j = 0; j < columns - 1; ++j) {
            const hgeVertex* corners[4] = {&At(j, i), &At(j + 1, i), &At(j + 1, i + 1), &At(j, i + 1)};
            for (int k = 0; k < 4; ++k) {
                quad.v[k] = *corners[k];
                quad.v[k].x += x;
                quad.v[k].y += y;
            }
            hge->Gfx_RenderQuad(&quad);
        }
}
