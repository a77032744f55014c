/*
 * Builds rotations from degree triples, takes them apart again, combines them, turns vectors by
 * them and measures signed angle differences. Euler and eulerAngles share one axis order, so a
 * change to either formula needs the matching change in the other. Both products assume unit
 * quaternions.
 */
#include "engine/Math.h"

namespace Engine {

Quaternion Quaternion::Euler(Vector3 d) {
    const float hx = d.x * Mathf::Deg2Rad * 0.5f;
    const float hy = d.y * Mathf::Deg2Rad * 0.5f;
    const float hz = d.z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // z first, then x, then y.
    return qy * qx * qz;
}

// fmod keeps the sign of its input, hence the added turn: -30 becomes 330, and 725 becomes 5.
static float Normalize360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the range.
    if (r >= 360.0f) r -= 360.0f;
    // Tiny negative drift from the trig round trip reads as 0, not 359.99998.
    if (360.0f - r < 1e-4f) r = 0.0f;
    return r;
}

Vector3 Quaternion::eulerAngles() const {
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // Near the poles both atan2 arguments below shrink towards zero, and only a combination of y
    // and z can be recovered.
    if (sinX >= 0.99999f || sinX <= -0.99999f) {
        // Looking straight up or down: fold y into z.
        ex = (sinX > 0.0f ? 90.0f : -90.0f);
        ey = 2.0f * std::atan2(y, w) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {Normalize360(ex), Normalize360(ey), Normalize360(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(q x v) + 2 q x (q x v)
    const float tx = 2.0f * (y * v.z - z * v.y);
    const float ty = 2.0f * (z * v.x - x * v.z);
    const float tz = 2.0f * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty),
            v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

namespace Mathf {
float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference is -340, which becomes 20. A difference of -180 comes out
    // as 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace Mathf

}  // namespace Engine
