#pragma once
// The software rasteriser every drawing backend shares: an RGBA frame, textures (RGBA or alpha-only),
// textured and tinted triangles with a clip rectangle and an optional coverage mask. Pixel centres are
// sampled (x + 0.5, y + 0.5); the frame's row 0 is the top of the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace Engine::Render {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Pixels of a texture: RGBA, or one alpha byte per pixel (glyphs, masks). Row 0 is the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    bool alphaOnly = false;
    std::vector<Rgba> rgba;
    std::vector<uint8_t> alpha;
    float AlphaAt(int x, int y) const;
};

// Per-pixel coverage 0..255 limiting what is drawn (a non-rectangular mask).
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
};

struct Vertex {
    float x = 0.0f, y = 0.0f;  // frame pixels
    float u = 0.0f, v = 0.0f;  // texture fractions, v = 0 at the texture's top
};

struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect Intersect(const IntRect& o) const;
};

class Frame {
public:
    Frame(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    void Clear(Rgba colour);
    Rgba At(int x, int y) const;
    const std::vector<Rgba>& pixels() const { return pixels_; }
    std::vector<Rgba>& pixels() { return pixels_; }

    // What later draws are limited to.
    void SetClip(IntRect clip);
    IntRect clip() const { return clip_; }
    void ResetClip() { clip_ = {0, 0, width_, height_}; }
    void SetCoverage(const Coverage* coverage) { coverage_ = coverage; }
    const Coverage* coverage() const { return coverage_; }

    // Blends a triangle: the texture's colour (white without one) times the tint.
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Bitmap* texture, Color tint);
    // Two triangles a-b-c, a-c-d; an axis-aligned quad takes a faster path with the same result.
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Bitmap* texture, Color tint);
    // Writes a triangle's coverage (texture alpha times tint alpha) into a mask, limited by the clip
    // and by the mask already there (nested masks narrow).
    static void CoverTriangle(Coverage& out, const Coverage* parent, IntRect clip, const Vertex& a, const Vertex& b,
                              const Vertex& c, const Bitmap* texture, float alpha);

private:
    void Blend(int x, int y, const Bitmap* texture, float u, float v, const float tint[4]);
    void AxisQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Bitmap* texture,
                  Color tint);
    int width_, height_;
    // One colour blended at a fixed alpha maps each destination byte to one result: tables of the last
    // such colour (UI frames draw many quads of the same tint).
    Color lutTint_{-1.0f, -1.0f, -1.0f, -1.0f};
    uint8_t lut_[4][256] = {};
    std::vector<Rgba> pixels_;
    IntRect clip_;
    const Coverage* coverage_ = nullptr;
};

}  // namespace Engine::Render
