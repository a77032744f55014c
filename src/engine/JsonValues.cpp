/*
 * Converts between JSON values and engine floats, vectors and colours, and looks up typed settings
 * by key. The keyed getters go through Find, which yields null for a missing key or a non-object,
 * and then apply a type check. Vectors and colours share ReadComponents, which works on a float
 * array preloaded with the fallback, so optional components that are absent keep the fallback's
 * value.
 */
#include "engine/JsonValues.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Engine::Json {

// Takes integers as well as floats; out is left untouched on failure, which GetFloat relies on.
bool ReadFloat(const Value& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

namespace {
// Fills out by position from an array or by name from an object. The first `required` components
// must be present; later ones may be missing, and extra elements or keys are ignored. With
// fallback (1, 2, 3), ReadVector3 turns [5, 6] into (5, 6, 3), but [5] and [5, 6, "a"] both give
// (1, 2, 3).
bool ReadComponents(const Value& v, const char* const* names, float* out, size_t n, size_t required) {
    if (v.is_array()) {
        if (v.size() < required) return false;
        // Types are checked in a pass of their own before anything is written, so a failure never
        // leaves out half filled.
        for (size_t i = 0; i < n && i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
        }
        for (size_t i = 0; i < n && i < v.size(); ++i) out[i] = v[i].get<float>();
        return true;
    }
    if (v.is_object()) {
        for (size_t i = 0; i < n; ++i) {
            auto it = v.find(names[i]);
            if (it == v.end()) {
                if (i < required) return false;
                continue;
            }
            if (!it->is_number()) return false;
        }
        for (size_t i = 0; i < n; ++i) {
            auto it = v.find(names[i]);
            if (it != v.end()) out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}
const char* const kXyz[] = {"x", "y", "z"};
const char* const kRgba[] = {"r", "g", "b", "a"};
}  // namespace

Vector2 ReadVector2(const Value& v, Vector2 fallback) {
    // Two names are used out of kXyz, so a third element or a "z" is ignored.
    float f[2] = {fallback.x, fallback.y};
    if (!ReadComponents(v, kXyz, f, 2, 2)) return fallback;
    return {f[0], f[1]};
}

Vector3 ReadVector3(const Value& v, Vector3 fallback) {
    float f[3] = {fallback.x, fallback.y, fallback.z};
    if (!ReadComponents(v, kXyz, f, 3, 2)) return fallback;
    return {f[0], f[1], f[2]};
}

Color ReadColor(const Value& v, Color fallback) {
    float f[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
    // Alpha is optional: [1, 0, 0] keeps the fallback's alpha.
    if (!ReadComponents(v, kRgba, f, 4, 3)) return fallback;
    return {f[0], f[1], f[2], f[3]};
}

Value Write(Vector2 v) { return Value::array({v.x, v.y}); }
Value Write(Vector3 v) { return Value::array({v.x, v.y, v.z}); }
Value Write(Color c) { return Value::array({c.r, c.g, c.b, c.a}); }

namespace {
// The pointer refers into values, so it is good only while values lives unchanged.
const Value* Find(const Value& values, std::string_view key) {
    if (!values.is_object()) return nullptr;
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}
}  // namespace

float GetFloat(const Value& values, std::string_view key, float fallback) {
    const Value* v = Find(values, key);
    float out = fallback;
    if (v) ReadFloat(*v, out);
    return out;
}
int GetInt(const Value& values, std::string_view key, int fallback) {
    const Value* v = Find(values, key);
    if (!v || !v->is_number()) return fallback;
    // Saturated: a number beyond the int range must not wrap or be undefined.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // NaN would fail both range comparisons below and reach the cast, which is undefined for
        // it.
        if (std::isnan(d)) return fallback;
        // The cast drops the fraction toward zero: 2.9 gives 2, -2.9 gives -2, and 1e10 gives
        // 2147483647.
        return d <= lo ? lo : d >= hi ? hi : static_cast<int>(d);
    }
    // Compared as unsigned 64-bit, since a value above the signed 64-bit range would turn negative
    // if read as int64 and saturate at the wrong end.
    if (v->is_number_unsigned()) return v->get<std::uint64_t>() > static_cast<std::uint64_t>(hi) ? hi : v->get<int>();
    const std::int64_t i = v->get<std::int64_t>();
    return i < lo ? lo : i > hi ? hi : static_cast<int>(i);
}
bool GetBool(const Value& values, std::string_view key, bool fallback) {
    const Value* v = Find(values, key);
    // No conversion between kinds: 1 or "true" gives the fallback.
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}
std::string GetString(const Value& values, std::string_view key, std::string fallback) {
    const Value* v = Find(values, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}
Vector2 GetVector2(const Value& values, std::string_view key, Vector2 fallback) {
    const Value* v = Find(values, key);
    return v ? ReadVector2(*v, fallback) : fallback;
}
Vector3 GetVector3(const Value& values, std::string_view key, Vector3 fallback) {
    const Value* v = Find(values, key);
    return v ? ReadVector3(*v, fallback) : fallback;
}
Color GetColor(const Value& values, std::string_view key, Color fallback) {
    const Value* v = Find(values, key);
    return v ? ReadColor(*v, fallback) : fallback;
}

}  // namespace Engine::Json
