/*
 * Plain aggregates with componentwise arithmetic that returns new values and leaves the operands
 * unchanged.
 */
#pragma once
// Small value types for positions, sizes and colours in design units.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Compares the floats exactly, without tolerance: results that differ by rounding are unequal,
    // and a NaN component never equals itself.
    friend bool operator==(Vec2 a, Vec2 b) = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    [[nodiscard]] Vec2 XY() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 One() { return {1, 1, 1}; }
};

// Defaults to opaque white. Channels are not clamped, which lets UiFieldReader::Colour use -1 as a
// marker for a failed conversion.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
};

}  // namespace engine
