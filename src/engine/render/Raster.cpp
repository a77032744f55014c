/*
 * Turns triangles and quads into blended RGBA pixels, sampling at pixel centres. Quad sends
 * axis-aligned shapes to AxisQuad, which works row by row, and splits other shapes into two
 * Triangle calls, which test pixel centres and pass the hits to Blend. These paths limit
 * themselves to the frame's clip rectangle, scale alpha by the coverage mask when one is set, and
 * end in the same "over" arithmetic. CoverTriangle uses the same edge tests but writes a mask,
 * which a caller can hand to SetCoverage for later draws. Clip and coverage are frame state, so
 * they have to be set before the draws they should limit.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {

namespace {
// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The negated test also sends NaN to 0,
// which a plain v <= 0 would let through to the cast.
inline uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
// Clamping keeps the far edge inside the texture: f = 1.0 with size 4 floors to 4 and becomes 3,
// and f = -0.1 becomes 0. The size must be at least 1, so callers rule out empty textures first.
inline int TexelIndex(float f, int size) {
    int i = static_cast<int>(std::floor(f * static_cast<float>(size)));
    return std::clamp(i, 0, size - 1);
}
// Twice the signed area of a, b, p: (0,0), (4,0), (0,4) gives 16. The sign tells which side of the
// edge a-b the point lies on, and swapping a and b flips it.
inline float Orient(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}
// Of two triangles sharing an edge, a pixel centre exactly on it belongs to one: the edge as walked in
// one direction takes it, the same edge walked the other way does not.
inline bool OwnsEdge(float ax, float ay, float bx, float by) {
    // Walking (0,0) to (0,4) gives dy = 4 and owns the edge; walking it back gives -4 and does
    // not. Horizontal edges have dy = 0, so the sign of dx decides for them.
    const float dy = by - ay, dx = bx - ax;
    return dy > 0.0f || (dy == 0.0f && dx < 0.0f);
}
inline bool Inside(float w, bool owns) { return w > 0.0f || (w == 0.0f && owns); }
// Straight-alpha "over" of one colour onto a pixel.
inline void Over(Rgba& d, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    // An opaque source replaces the pixel, so the old value drops out without any rounding.
    if (a >= 1.0f) {
        d = {ToByte(r), ToByte(g), ToByte(b), 255};
        return;
    }
    // Folds the byte-to-fraction division of the destination into its weight. White at alpha 0.5
    // over opaque black gives colour 0.5, stored as 128, and alpha 0.5 + 0.5 = 1, stored as 255.
    const float k = (1.0f - a) / 255.0f;
    d.r = ToByte(r * a + static_cast<float>(d.r) * k);
    d.g = ToByte(g * a + static_cast<float>(d.g) * k);
    d.b = ToByte(b * a + static_cast<float>(d.b) * k);
    d.a = ToByte(a + static_cast<float>(d.a) * k);
}
}  // namespace


// Points outside the bitmap, and pixels its vector is too short to hold, count as fully
// transparent.
float Bitmap::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    if (alphaOnly) return i < alpha.size() ? static_cast<float>(alpha[i]) / 255.0f : 0.0f;
    return i < rgba.size() ? static_cast<float>(rgba[i].a) / 255.0f : 0.0f;
}

// Rectangles that do not meet give an inverted result, such as [0,4) with [6,10) giving [6,4).
// empty() reports that as empty, and loops over it run zero times.
IntRect IntRect::Intersect(const IntRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Sizes below 1 become 1, so the pixel vector is not empty. The members are initialised in
// declaration order, so width_ and height_ must stay declared before pixels_ and clip_, which are
// computed from them.
Frame::Frame(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)), clip_{0, 0, width_, height_} {}

// Fills the whole frame; the clip and the coverage mask have no effect here.
void Frame::Clear(Rgba colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

Rgba Frame::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// Cutting the clip to the frame is what lets the pixel loops index pixels_ without testing bounds.
void Frame::SetClip(IntRect clip) { clip_ = clip.Intersect({0, 0, width_, height_}); }

// Does not check x and y: Triangle takes them from a range already cut to clip_.
void Frame::Blend(int x, int y, const Bitmap* tex, float u, float v, const float tint[4]) {
    float r = tint[0], g = tint[1], b = tint[2], a = tint[3];
    if (tex && tex->width > 0 && tex->height > 0) {
        const int tx = TexelIndex(u, tex->width), ty = TexelIndex(v, tex->height);
        const size_t ti = static_cast<size_t>(ty) * static_cast<size_t>(tex->width) + static_cast<size_t>(tx);
        if (tex->alphaOnly) {
            // An alpha-only texture leaves the colour to the tint, so one glyph bitmap serves
            // texts of any colour.
            a *= ti < tex->alpha.size() ? static_cast<float>(tex->alpha[ti]) / 255.0f : 0.0f;
        } else if (ti < tex->rgba.size()) {
            const Rgba t = tex->rgba[ti];
            r *= static_cast<float>(t.r) / 255.0f;
            g *= static_cast<float>(t.g) / 255.0f;
            b *= static_cast<float>(t.b) / 255.0f;
            a *= static_cast<float>(t.a) / 255.0f;
        }
    }
    const size_t pi = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (coverage_) {
        const size_t ci = static_cast<size_t>(y) * static_cast<size_t>(coverage_->width) + static_cast<size_t>(x);
        a *= ci < coverage_->values.size() ? static_cast<float>(coverage_->values[ci]) / 255.0f : 0.0f;
    }
    Over(pixels_[pi], r, g, b, a);
}

void Frame::AxisQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Bitmap* tex,
                     Color tint) {
    // The texture coordinates swap along with the corners, so a mirrored quad stays mirrored: x 10
    // to 4 with u 0 to 1 becomes x 4 to 10 with u 1 to 0.
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(u0, u1);
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        std::swap(v0, v1);
    }
    // Also keeps the divisions for du and dv below away from zero.
    if (x1 <= x0 || y1 <= y0) return;
    // Takes the pixels whose centre lies in [x0, x1). From 1.2 to 3.6 the bounds are ceil(0.7) = 1
    // and ceil(3.1) = 4, so pixels 1, 2 and 3. Quads that meet at the same coordinate compute the
    // same bound there, which leaves no gap and no pixel blended twice.
    const int px0 = std::max(clip_.x0, static_cast<int>(std::ceil(x0 - 0.5f)));
    const int px1 = std::min(clip_.x1, static_cast<int>(std::ceil(x1 - 0.5f)));
    const int py0 = std::max(clip_.y0, static_cast<int>(std::ceil(y0 - 0.5f)));
    const int py1 = std::min(clip_.y1, static_cast<int>(std::ceil(y1 - 0.5f)));
    if (px0 >= px1 || py0 >= py1) return;
    // An empty texture draws as the plain tint, as in Blend, and TexelIndex is spared a size of 0.
    if (tex && (tex->width <= 0 || tex->height <= 0)) tex = nullptr;
    // With no texture, no mask and full alpha, Over would store this same colour in each pixel, so
    // whole rows can be filled.
    if (!tex && !coverage_ && tint.a >= 1.0f) {
        const Rgba solid{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), 255};
        for (int y = py0; y < py1; ++y) {
            Rgba* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
            std::fill(row + px0, row + px1, solid);
        }
        return;
    }
    // Texel columns once per quad (nearest sampling at pixel centres), rows once per row.
    const float du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
    // Kept between calls so that its memory is reused; being per thread, it is not shared by
    // frames drawn on different threads.
    thread_local std::vector<int> columns;
    if (tex) {
        columns.resize(static_cast<size_t>(px1 - px0));
        for (int x = px0; x < px1; ++x) {
            // For x0 = 10, x1 = 14, u from 0 to 1 and a texture 2 wide, du is 0.25. Pixel 10
            // samples u = 0.125, column 0, and pixel 12 samples u = 0.625, column 1.
            columns[static_cast<size_t>(x - px0)] = TexelIndex(u0 + (static_cast<float>(x) + 0.5f - x0) * du, tex->width);
        }
    }
    for (int y = py0; y < py1; ++y) {
        Rgba* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
        // The mask is read at frame coordinates, so it has to reach as far as the clipped quad
        // does.
        const uint8_t* cov = coverage_ ? &coverage_->values[static_cast<size_t>(y) * static_cast<size_t>(coverage_->width)] : nullptr;
        if (!tex && !cov) {
            // lutTint_ starts at -1 in all channels, so the first ordinary tint builds the tables.
            // Later rows and quads of the same tint reuse them.
            if (!(lutTint_ == tint)) {
                // The same arithmetic as Over, once per destination value.
                for (int v = 0; v < 256; ++v) {
                    // Over treats the four channels independently, so one pixel holding v
                    // everywhere fills all four tables in one pass. Black at alpha 0.5 maps a
                    // colour byte of 200 to 100.
                    Rgba d{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)};
                    Over(d, tint.r, tint.g, tint.b, tint.a);
                    lut_[0][v] = d.r;
                    lut_[1][v] = d.g;
                    lut_[2][v] = d.b;
                    lut_[3][v] = d.a;
                }
                lutTint_ = tint;
            }
            if (tint.a <= 0.0f) continue;
            for (int x = px0; x < px1; ++x) {
                Rgba& d = row[x];
                d = {lut_[0][d.r], lut_[1][d.g], lut_[2][d.b], lut_[3][d.a]};
            }
            continue;
        }
        // A mask is present here, since the case with neither texture nor mask has already been
        // handled above.
        if (!tex) {
            for (int x = px0; x < px1; ++x) {
                const float a = cov ? tint.a * static_cast<float>(cov[x]) / 255.0f : tint.a;
                Over(row[x], tint.r, tint.g, tint.b, a);
            }
            continue;
        }
        const int ty = TexelIndex(v0 + (static_cast<float>(y) + 0.5f - y0) * dv, tex->height);
        const size_t base = static_cast<size_t>(ty) * static_cast<size_t>(tex->width);
        if (tex->alphaOnly) {
            // Requires the complete texel row to be present, and skips the row otherwise. The
            // column numbers lie in 0 to width - 1, so the reads below need no further test.
            const uint8_t* src = tex->alpha.size() >= base + static_cast<size_t>(tex->width) ? &tex->alpha[base] : nullptr;
            if (!src) continue;
            for (int x = px0; x < px1; ++x) {
                const uint8_t t = src[columns[static_cast<size_t>(x - px0)]];
                if (t == 0) continue;
                float a = tint.a * static_cast<float>(t) / 255.0f;
                if (cov) a *= static_cast<float>(cov[x]) / 255.0f;
                Over(row[x], tint.r, tint.g, tint.b, a);
            }
        } else {
            const Rgba* src = tex->rgba.size() >= base + static_cast<size_t>(tex->width) ? &tex->rgba[base] : nullptr;
            if (!src) continue;
            for (int x = px0; x < px1; ++x) {
                const Rgba t = src[columns[static_cast<size_t>(x - px0)]];
                float a = tint.a * static_cast<float>(t.a) / 255.0f;
                if (cov) a *= static_cast<float>(cov[x]) / 255.0f;
                Over(row[x], tint.r * static_cast<float>(t.r) / 255.0f, tint.g * static_cast<float>(t.g) / 255.0f,
                     tint.b * static_cast<float>(t.b) / 255.0f, a);
            }
        }
    }
}

void Frame::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Bitmap* tex, Color tint) {
    // Besides upright edges, the texture must run along them: u constant on the vertical sides, v
    // on the horizontal ones. Then corners a and c describe the whole quad. A picture turned by 90
    // degrees fails the test and goes through the triangles.
    if (a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x && a.v == b.v && c.v == d.v && a.u == d.u && b.u == c.u) {
        AxisQuad(a.x, a.y, c.x, c.y, a.u, a.v, c.u, c.v, tex, tint);
        return;
    }
    // Both triangles contain the diagonal a-c, walked in opposite directions, so OwnsEdge gives a
    // centre on it to one of them and a translucent quad shows no seam.
    Triangle(a, b, c, tex, tint);
    Triangle(a, c, d, tex, tint);
}

void Frame::Triangle(const Vertex& a, const Vertex& b0, const Vertex& c0, const Bitmap* tex, Color tint) {
    const Vertex* b = &b0;
    const Vertex* c = &c0;
    float area = Orient(a.x, a.y, b->x, b->y, c->x, c->y);
    // Degenerate triangles and those with NaN or infinite area draw nothing; area is a divisor
    // below.
    if (area == 0.0f || !std::isfinite(area)) return;
    // Swapping two corners makes the area positive, so inside means positive weights for either
    // winding. The texture coordinates move with their vertices.
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    const float minX = std::min({a.x, b->x, c->x}), maxX = std::max({a.x, b->x, c->x});
    const float minY = std::min({a.y, b->y, c->y}), maxY = std::max({a.y, b->y, c->y});
    // A generous bounding box cut to the clip; the edge tests make the exact choice.
    const int px0 = std::max(clip_.x0, static_cast<int>(std::floor(minX)));
    const int px1 = std::min(clip_.x1, static_cast<int>(std::ceil(maxX)) + 1);
    const int py0 = std::max(clip_.y0, static_cast<int>(std::floor(minY)));
    const int py1 = std::min(clip_.y1, static_cast<int>(std::ceil(maxY)) + 1);
    const bool ownA = OwnsEdge(b->x, b->y, c->x, c->y);  // edge opposite a
    const bool ownB = OwnsEdge(c->x, c->y, a.x, a.y);
    const bool ownC = OwnsEdge(a.x, a.y, b->x, b->y);
    const float t[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int y = py0; y < py1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = px0; x < px1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // Each weight belongs to the corner opposite its edge, and the three add up to area.
            // At corner a, wa equals area and the others are 0, so the interpolated u is a.u.
            const float wa = Orient(b->x, b->y, c->x, c->y, px, py);
            const float wb = Orient(c->x, c->y, a.x, a.y, px, py);
            const float wc = Orient(a.x, a.y, b->x, b->y, px, py);
            if (!Inside(wa, ownA) || !Inside(wb, ownB) || !Inside(wc, ownC)) continue;
            const float u = (wa * a.u + wb * b->u + wc * c->u) / area;
            const float v = (wa * a.v + wb * b->v + wc * c->v) / area;
            Blend(x, y, tex, u, v, t);
        }
    }
}

// Works on the masks it is given and touches no frame. The vectors must hold width times height
// values, and parent must share out's dimensions because one index serves both.
void Frame::CoverTriangle(Coverage& out, const Coverage* parent, IntRect clip, const Vertex& a, const Vertex& b0,
                          const Vertex& c0, const Bitmap* tex, float alpha) {
    const Vertex* b = &b0;
    const Vertex* c = &c0;
    float area = Orient(a.x, a.y, b->x, b->y, c->x, c->y);
    if (area == 0.0f || !std::isfinite(area)) return;
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    // Keeps the unchecked writes to out.values inside the mask.
    clip = clip.Intersect({0, 0, out.width, out.height});
    const int px0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({a.x, b->x, c->x}))));
    const int px1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({a.x, b->x, c->x}))) + 1);
    const int py0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b->y, c->y}))));
    const int py1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({a.y, b->y, c->y}))) + 1);
    const bool ownA = OwnsEdge(b->x, b->y, c->x, c->y);
    const bool ownB = OwnsEdge(c->x, c->y, a.x, a.y);
    const bool ownC = OwnsEdge(a.x, a.y, b->x, b->y);
    for (int y = py0; y < py1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = px0; x < px1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float wa = Orient(b->x, b->y, c->x, c->y, px, py);
            const float wb = Orient(c->x, c->y, a.x, a.y, px, py);
            const float wc = Orient(a.x, a.y, b->x, b->y, px, py);
            if (!Inside(wa, ownA) || !Inside(wb, ownB) || !Inside(wc, ownC)) continue;
            float k = alpha;
            if (tex && tex->width > 0 && tex->height > 0) {
                const float u = (wa * a.u + wb * b->u + wc * c->u) / area;
                const float v = (wa * a.v + wb * b->v + wc * c->v) / area;
                k *= tex->AlphaAt(TexelIndex(u, tex->width), TexelIndex(v, tex->height));
            }
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x);
            // Nested masks multiply: a parent value of 128 with alpha 0.5 gives about 0.251,
            // stored as 64.
            if (parent) k *= static_cast<float>(parent->values[i]) / 255.0f;
            // Taking the maximum makes overlapping triangles of one mask merge rather than add up
            // or erase one another. It also keeps what out already held, so a fresh mask has to
            // start at zero.
            out.values[i] = std::max(out.values[i], ToByte(k));
        }
    }
}

}  // namespace Engine::Render
