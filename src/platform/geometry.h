#pragma once
// Small value types of the reference canvas: points, rectangles, colours, 2-D affine maps.
#include <cmath>
#include <cstdint>

namespace kt {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

// Axis-aligned rectangle: x, y is the bottom-left corner (y grows upwards, as in the canvas).
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
  }
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color& p, const Color& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  }
  static Color FromHex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
};

// Maps local points to canvas points: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: first apply `other`, then `this`.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Counter-clockwise rotation in degrees, as the canvas's y axis points up.
  static Affine Rotate(float degrees) {
    // Nearly everything is unturned: the very values cos and sin of 0 give, without them.
    if (degrees == 0 && !std::signbit(degrees)) return {1, 0, -0.0f, 1, 0, 0};
    double r = degrees * 3.14159265358979323846 / 180.0;
    float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
    return {cs, sn, -sn, cs, 0, 0};
  }
  float RotationDegrees() const {
    return static_cast<float>(std::atan2(static_cast<double>(b), static_cast<double>(a)) * 180.0 /
                              3.14159265358979323846);
  }
};

}  // namespace kt
