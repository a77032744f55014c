#pragma once
// Reading and writing engine value types in component JSON: [x, y(, z)] arrays, also {"x":..,"y":..}
// objects on input; colours as [r, g, b, a] or {"r":..}. A bad value keeps the fallback.
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace Engine::Json {

using Value = nlohmann::ordered_json;

bool ReadFloat(const Value& v, float& out);
Vector2 ReadVector2(const Value& v, Vector2 fallback);
Vector3 ReadVector3(const Value& v, Vector3 fallback);
Color ReadColor(const Value& v, Color fallback);
Value Write(Vector2 v);
Value Write(Vector3 v);
Value Write(Color c);

// values[key] when present and of a fitting kind, else the fallback.
float GetFloat(const Value& values, std::string_view key, float fallback);
int GetInt(const Value& values, std::string_view key, int fallback);
bool GetBool(const Value& values, std::string_view key, bool fallback);
std::string GetString(const Value& values, std::string_view key, std::string fallback);
Vector2 GetVector2(const Value& values, std::string_view key, Vector2 fallback);
Vector3 GetVector3(const Value& values, std::string_view key, Vector3 fallback);
Color GetColor(const Value& values, std::string_view key, Color fallback);

}  // namespace Engine::Json
