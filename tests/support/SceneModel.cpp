#include "SceneModel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double fieldOfViewDegrees = 40.0;
constexpr double eyeDistance = 4.0;
constexpr double globalAmbient = 0.2;
constexpr Rgb white{1, 1, 1};
constexpr Rgb yellow{1, 1, 0};
constexpr Rgb red{1, 0, 0};
constexpr double redAlpha = 0.4;
constexpr double yellowRadius = 0.5;
constexpr double redRadius = 0.8;

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double s, const Vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 unit(const Vec3& a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

struct Hit {
    bool met = false;
    double nearT = 0, farT = 0;
    Vec3 nearNormal{}, farNormal{};
};

// Where the ray t * direction from the eye (the origin of eye space) meets a sphere.
Hit intersect(const Vec3& direction, const Vec3& centre, double radius) {
    const double a = dot(direction, direction);
    const double b = -2.0 * dot(direction, centre);
    const double c = dot(centre, centre) - radius * radius;
    const double disc = b * b - 4 * a * c;
    Hit hit;
    if (disc <= 0) return hit;
    hit.met = true;
    hit.nearT = (-b - std::sqrt(disc)) / (2 * a);
    hit.farT = (-b + std::sqrt(disc)) / (2 * a);
    hit.nearNormal = unit(hit.nearT * direction - centre);
    hit.farNormal = unit(hit.farT * direction - centre);
    return hit;
}

Vec3 rayThrough(int x, int y, int width, int height) {
    const double t = std::tan(fieldOfViewDegrees / 2 * pi / 180);
    const double aspect = static_cast<double>(width) / height;
    const double ndcX = 2.0 * (x + 0.5) / width - 1.0;
    const double ndcY = 2.0 * (y + 0.5) / height - 1.0;
    return {ndcX * t * aspect, ndcY * t, -1.0};
}

}  // namespace

Rgb litColour(const Rgb& m, const Vec3& normal) {
    const double nDotL = std::max(0.0, dot(unit(normal), unit({1, 1, 1})));
    auto channel = [&](double material) {
        return std::clamp(globalAmbient * material + nDotL * material, 0.0, 1.0);
    };
    return {channel(m.r), channel(m.g), channel(m.b)};
}

Rgb blendOver(const Rgb& s, double alpha, const Rgb& d) {
    return {alpha * s.r + (1 - alpha) * d.r, alpha * s.g + (1 - alpha) * d.g,
            alpha * s.b + (1 - alpha) * d.b};
}

bool SceneModel::meetsYellow(int x, int y) const {
    return intersect(rayThrough(x, y, width, height), {offset, 0, -eyeDistance}, yellowRadius).met;
}

bool SceneModel::meetsRed(int x, int y) const {
    return intersect(rayThrough(x, y, width, height), {0, 0, -eyeDistance}, redRadius).met;
}

Rgb SceneModel::expectedAt(int x, int y) const {
    const Vec3 ray = rayThrough(x, y, width, height);
    const Hit opaque = intersect(ray, {offset, 0, -eyeDistance}, yellowRadius);
    const Hit translucent = intersect(ray, {0, 0, -eyeDistance}, redRadius);

    // The opaque pass: yellow where the ray meets the yellow sphere, else the white clear colour.
    Rgb colour = opaque.met ? litColour(yellow, opaque.nearNormal) : white;
    const double depth = opaque.met ? opaque.nearT : INFINITY;
    if (!translucent.met) return colour;

    // The translucent pass: each red layer in front of the opaque depth blends over what is
    // there. GLUT builds its sphere from the +z pole to the -z pole, so with the view not turned
    // the near (+z) layer is drawn first and the far layer blends over it.
    if (translucent.nearT < depth)
        colour = blendOver(litColour(red, translucent.nearNormal), redAlpha, colour);
    if (translucent.farT < depth)
        colour = blendOver(litColour(red, translucent.farNormal), redAlpha, colour);
    return colour;
}
