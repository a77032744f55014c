#pragma once
// Asset values shared by the UI, audio, figures and bundles. Assets are immutable once loaded (except
// materials, whose float properties are set at run time) and held by std::shared_ptr: a widget keeps the
// sprite it shows alive even after its bundle was unloaded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {

struct Texture2D {
    std::string name;
    int width = 0;
    int height = 0;
    std::string file;  // the picture (PNG) a renderer draws; empty: none (drawn white)
};

struct Sprite {
    std::string name;
    int width = 0;   // pixel size: native size of an image showing it
    int height = 0;
    // Optional picture: one alpha byte per pixel, row by row from the bottom-left. Empty means opaque,
    // which is what the alpha hit test assumes of a sprite without one.
    std::vector<uint8_t> alpha;
    std::shared_ptr<Texture2D> texture;
    // Drawing: the picture (PNG) the sprite is cut from (empty: white), the cut in its pixels (x, y from
    // the picture's top-left; an empty rect is the whole picture), and the borders a sliced image keeps
    // at their pixel size (left, bottom, right, top).
    std::string file;
    Rect textureRect{};
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Alpha 0..1 at a point given as a fraction of the sprite's size.
    float AlphaAt(float u, float v) const;
};

struct Font {
    std::string name;
    std::string file;  // a TrueType/OpenType face; empty: the default face (one that covers Chinese)
};

struct TextAsset {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    std::string file;     // WAV or OGG a sound device plays; empty: nothing to play
};

// A material: a shader name and float properties. Headless, it only holds its values.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader, std::string name = {}) : shader_(std::move(shader)), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& shader() const { return shader_; }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;  // 0 when never set
    bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::string shader_;
    std::string name_;
    std::map<std::string, float> floats_;
};

// Materials shared by name: every caller asking for the same name gets the same material, so a property
// set on it is seen by every widget using it.
class Materials {
public:
    static std::shared_ptr<Material> Shared(const std::string& name);
    static bool Has(const std::string& name);
    static void Register(const std::string& name, std::shared_ptr<Material> material);
    static void Reset();
};

}  // namespace Engine
