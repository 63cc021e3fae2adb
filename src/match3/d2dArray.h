/** @file d2dArray.h A width x height grid in one row-major vector whose every access is bounds-checked. */
#pragma once

#include "match3/Tarn_Exception.h"

#include <vector>

namespace TarnFramework {

template <class T>
class d2dArray {
public:
    d2dArray() = default;
    d2dArray(int width, int height) { Resize(width, height); }

    // Negative sizes count as 0: a damaged level or record must not ask for a huge block.
    void Resize(int newWidth, int newHeight)
    {
        width = newWidth > 0 ? newWidth : 0;
        height = newHeight > 0 ? newHeight : 0;
        if (width == 0 || height == 0)
            width = height = 0;
        cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), T{});
    }
    void Fill(const T& value) { cells.assign(cells.size(), value); }

    T& operator()(int column, int row) { return cells[Index(column, row)]; }
    const T& operator()(int column, int row) const { return cells[Index(column, row)]; }
    T& at(int column, int row) { return cells[Index(column, row)]; }
    const T& at(int column, int row) const { return cells[Index(column, row)]; }

    bool Contains(int column, int row) const { return column >= 0 && column < width && row >= 0 && row < height; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    size_t Index(int column, int row) const
    {
        if (!Contains(column, row))
            throw Tarn_Exception::Out_of_range("d2dArray");
        return static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(width);
    }

    int width = 0;
    int height = 0;
    std::vector<T> cells;
};

}  // namespace TarnFramework
