/** @file hgeVector.h A two-component float vector for screen positions. */
#pragma once

#include <cmath>

class hgeVector {
public:
    float x = 0.0f;
    float y = 0.0f;

    hgeVector() = default;
    hgeVector(float ax, float ay) : x(ax), y(ay) {}

    hgeVector operator-() const { return {-x, -y}; }
    hgeVector operator+(const hgeVector& v) const { return {x + v.x, y + v.y}; }
    hgeVector operator-(const hgeVector& v) const { return {x - v.x, y - v.y}; }
    hgeVector operator*(float s) const { return {x * s, y * s}; }
    hgeVector operator/(float s) const { return {x / s, y / s}; }
    hgeVector& operator+=(const hgeVector& v) { x += v.x; y += v.y; return *this; }
    hgeVector& operator-=(const hgeVector& v) { x -= v.x; y -= v.y; return *this; }
    hgeVector& operator*=(float s) { x *= s; y *= s; return *this; }
    // Components are compared exactly, with no tolerance, so results of separate float arithmetic
    // may differ by rounding.
    bool operator==(const hgeVector& v) const { return x == v.x && y == v.y; }
    bool operator!=(const hgeVector& v) const { return !(*this == v); }

    float Dot(const hgeVector& v) const { return x * v.x + y * v.y; }
    // The root of the vector's dot product with itself; e.g. (3, 4) gives sqrt(9 + 16) = 5.
    float Length() const { return std::sqrt(Dot(*this)); }

    // A zero vector stays zero rather than turning into NaNs.
    hgeVector& Normalize()
    {
        const float len = Length();
        if (len > 0.0f) {
            x /= len;
            y /= len;
        }
        return *this;
    }

    // Applies the standard rotation matrix for an angle in radians; e.g. (1, 0) turned by pi/2
    // gives about (0, 1).
    hgeVector& Rotate(float angle)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        // The new x is held aside because the new y still needs the old x.
        const float nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return *this;
    }
};

// Lets a scalar stand on the left, so 2 * v gives the same result as v * 2.
inline hgeVector operator*(float s, const hgeVector& v) { return v * s; }
