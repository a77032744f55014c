/*
 * Draws the active scenes' UI, figures and particles into a Frame on the CPU side. DrawScene
 * clears the frame, gathers canvases and world objects, sorts both lists and passes them to one
 * Drawer, world objects first. For a canvas, Visit walks the object tree depth first, carrying
 * alpha down as an argument while the transform chain, clip and coverage are changed on entry and
 * restored on exit. Shapes end as quads or triangles whose corners pass through V, which turns
 * local positions into pixels with y running down. The camera, pixel scale and effect offset are
 * members that the drawing methods read, so whoever sets them must put them back.
 */
#include "engine/render/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/Figure.h"
#include "engine/Particles.h"
#include "engine/Scene.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Events.h"
#include "engine/ui/RichText.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/TransformChain.h"
#include "engine/ui/UI.h"

namespace Engine::Render {

namespace {

// A tiled image needing more tiles than this is drawn as one stretched quad: 100 by 41 tiles is
// 4100, which is over the limit.
constexpr int kMaxTiles = 4096;

Rgba ToRgba(Color c) {
    // Clamps first, then rounds to nearest, so 0.5 becomes 128 and values above 1 stay at 255
    // instead of wrapping.
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// A sprite's picture and where its cut sits in it (fractions, v from the top).
struct SpriteView {
    const Bitmap* texture = nullptr;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// The view holds only a raw pointer to the bitmap. The caller's keep owns a share of it and has to
// live until the drawing with this view is done. Without a sprite or a usable picture the texture
// stays null and the fractions cover the whole range.
SpriteView ViewOf(const Sprite* s, std::shared_ptr<const Bitmap>& keep) {
    SpriteView view;
    if (!s) return view;
    std::string file = s->file;
    if (file.empty() && s->texture) file = s->texture->file;
    keep = Pictures::Get(file);
    if (!keep || keep->width <= 0 || keep->height <= 0) return view;
    view.texture = keep.get();
    const Rect r = s->textureRect;
    // A cut without a positive size means the whole picture. Otherwise pixels become fractions: a
    // cut at x 64, 32 wide, in a picture 256 wide gives u from 0.25 to 0.375.
    if (r.width > 0.0f && r.height > 0.0f) {
        const float w = static_cast<float>(keep->width), h = static_cast<float>(keep->height);
        view.u0 = r.x / w;
        view.v0 = r.y / h;
        view.u1 = (r.x + r.width) / w;
        view.v1 = (r.y + r.height) / h;
    }
    return view;
}

class Drawer {
public:
    Drawer(Frame& frame) : frame_(frame), height_(static_cast<float>(frame.height())) {}

    void DrawCanvasRoot(GameObject* g) {
        // The chain starts at the parent because Visit pushes the object's own transform; starting
        // at the object would apply it twice.
        chain_.Reset(g->transform()->parent());
        float alpha = 1.0f;
        for (Transform* t = g->transform()->parent(); t; t = t->parent()) {
            // Groups above a canvas that sorts on its own still fade it.
            for (const auto& c : t->gameObject()->components()) {
                if (auto* cg = Detail::ComponentAs<CanvasGroup>(c.get()); cg && cg->enabled()) alpha *= cg->alpha;
            }
        }
        // Visit compares against this root, so the canvas being drawn isn't skipped as a nested
        // one that sorts on its own.
        root_ = g;
        Visit(g, alpha);
        frame_.ResetClip();
        frame_.SetCoverage(nullptr);
    }

    // A figure or particle system outside every canvas, seen through the camera; sprites there are
    // kPixelsPerUnit pixels to a world unit.
    void DrawWorldObject(GameObject* g, Camera* camera) {
        camera_ = camera;
        // There is no Visit here to push the object, so the chain starts at its own transform.
        chain_.Reset(g->transform());
        pixelScale_ = 1.0f / kPixelsPerUnit;
        for (const auto& c : g->components()) {
            if (!c->enabled()) continue;
            if (auto* fig = Detail::ComponentAs<SkeletonAnimation>(c.get())) DrawFigure(*fig, Color::white());
            else if (auto* ps = Detail::ComponentAs<ParticleSystem>(c.get())) DrawParticles(ps, 1.0f);
        }
        // Back to canvas settings: a camera left set would send later canvas corners through
        // WorldToScreenPoint.
        pixelScale_ = 1.0f;
        camera_ = nullptr;
        chain_.Clear();
    }

    // Totals over all objects this Drawer draws. Each triangle of a radial fill also counts as one
    // quad.
    DrawCounts counts;
    static constexpr float kPixelsPerUnit = 100.0f;

private:
    // One bit per component type, in the same order as the type list in Kinds; the two must change
    // together. A component can carry several bits: DrawGraphic expects an outline to have kShadow
    // as well as kOutline.
    enum : uint32_t {
        kGroup = 1, kMask = 2, kRectMask = 4, kImage = 8, kRaw = 16, kText = 32, kShadow = 64, kOutline = 128,
        kFigure = 256, kCanvas = 512, kParticles = 1024
    };
    static uint32_t Kinds(const Component* c) {
        return Detail::ComponentKinds<CanvasGroup, Mask, RectMask2D, Image, RawImage, Text, Shadow, Outline,
                                      SkeletonGraphic, Canvas, ParticleSystem>(c);
    }

    // Turns a local point into a frame vertex, through the camera when one is set and straight
    // from the chain otherwise. Both sources measure y from the bottom while the frame's rows run
    // from the top: in a frame 600 high, y 100 becomes 500.
    Vertex V(float lx, float ly, float u, float v) const {
        if (camera_) {
            const Vector3 sp = camera_->WorldToScreenPoint(chain_.ToWorld({lx, ly, 0.0f}));
            return {sp.x, height_ - sp.y, u, v};
        }
        const Vector2 w = chain_.ToWorld2(lx, ly);
        return {w.x, height_ - w.y, u, v};
    }

    // A local rectangle with sprite fractions (s, t from the bottom-left of the sprite's cut).
    void LocalQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1, const SpriteView& sv,
                   Color tint) {
        // Empty or inverted rectangles are dropped here, so callers needn't check. The nine-slice
        // code leans on this for borders of zero width.
        if (x1 <= x0 || y1 <= y0) return;
        auto U = [&](float s) { return sv.u0 + (sv.u1 - sv.u0) * s; };
        // t rises from the bottom and v falls from the top, so t 0 maps to v1 and t 1 to v0.
        auto Vv = [&](float t) { return sv.v1 - (sv.v1 - sv.v0) * t; };
        frame_.Quad(V(x0, y0, U(s0), Vv(t0)), V(x1, y0, U(s1), Vv(t0)), V(x1, y1, U(s1), Vv(t1)),
                    V(x0, y1, U(s0), Vv(t1)), sv.texture, tint);
        ++counts.quads;
    }

    // Draws one object and its subtree. The order is fixed: the object's own graphics, then its
    // mask, then its particles, then its children, and last the restoring of clip, coverage and
    // chain. Alpha is passed by value, so a group fades its own subtree and not its siblings.
    void Visit(GameObject* g, float alpha) {
        if (!g->activeInHierarchy()) return;
        const auto& comps = g->components();
        uint32_t all = 0;
        for (const auto& c : comps) {
            const uint32_t k = Kinds(c.get());
            all |= k;
            if ((k & kCanvas) && g != root_) {
                auto* canvas = static_cast<Canvas*>(c.get());
                // A nested canvas that sorts on its own is drawn in its own turn.
                if (canvas->enabled() && canvas->overrideSorting) return;
            }
            if (k & kGroup) {
                auto* cg = static_cast<CanvasGroup*>(c.get());
                if (!cg->enabled()) continue;
                // Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its
                // parents. The object's own graphics are faded too, since this runs before they
                // are drawn.
                alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
            }
        }
        chain_.Push(g->transform());
        const IntRect savedClip = frame_.clip();
        // The frame holds coverage by pointer. A buffer made below belongs to this call, so the
        // earlier pointer must be back in the frame before this call returns and frees it.
        const Coverage* savedCoverage = frame_.coverage();
        std::unique_ptr<Coverage> ownCoverage;

        // The first enabled mask component decides; others on the same object have no effect.
        Mask* mask = nullptr;
        if (all & (kMask | kRectMask)) {
            for (const auto& c : comps) {
                if ((Kinds(c.get()) & (kMask | kRectMask)) && c->enabled()) {
                    mask = static_cast<Mask*>(c.get());
                    break;
                }
            }
        }
        const bool rectMask = mask && (Kinds(mask) & kRectMask);
        if (all & (kImage | kRaw | kText | kFigure)) {
            for (const auto& c : comps) {
                const uint32_t k = Kinds(c.get());
                if (!(k & (kImage | kRaw | kText | kFigure))) continue;
                auto* gr = static_cast<Graphic*>(c.get());
                if (!gr->enabled()) continue;
                // Hides the mask's own picture. Its shape still cuts the children further down.
                if (mask && !rectMask && !mask->showMaskGraphic) continue;
                if (rectMask) {
                    // A rect mask has no graphic of its own to hide; graphics on it draw as usual.
                }
                DrawGraphic(g, gr, k, alpha, all);
            }
        }
        // The mask is applied only now, after the object's own graphics, so these are limited by
        // the masks above and not by their own.
        if (mask && chain_.isRect()) {
            const Rect w = chain_.WorldRect();
            // Rounds each edge to the nearest whole pixel, halves downwards: edges at 10.4 and
            // 20.6 become 10 and 21. Two rects that share an edge get the same pixel boundary. Top
            // and bottom swap because y is flipped.
            IntRect r{static_cast<int>(std::ceil(w.xMin() - 0.5f)), static_cast<int>(std::ceil(height_ - w.yMax() - 0.5f)),
                      static_cast<int>(std::ceil(w.xMax() - 0.5f)), static_cast<int>(std::ceil(height_ - w.yMin() - 0.5f))};
            // Intersecting means a nested mask can only narrow the area and never reopen what a
            // mask above has cut.
            frame_.SetClip(frame_.clip().Intersect(r));
            Image* shape = rectMask ? nullptr : g->GetComponent<Image>();
            std::shared_ptr<const Bitmap> keep;
            const SpriteView sv = shape && shape->sprite() ? ViewOf(shape->sprite().get(), keep) : SpriteView{};
            // Without such a picture the clip rectangle alone does the masking.
            if (sv.texture && !sv.texture->alphaOnly) {
                // Not a rectangle: the mask sprite's alpha decides, narrowed by any mask above.
                ownCoverage = std::make_unique<Coverage>();
                ownCoverage->width = frame_.width();
                ownCoverage->height = frame_.height();
                // One value for each pixel of the frame, starting at 0, so whatever the two
                // triangles below don't touch stays hidden.
                ownCoverage->values.assign(static_cast<size_t>(frame_.width()) * static_cast<size_t>(frame_.height()), 0);
                const Rect lr = chain_.rect();
                const Vertex a = V(lr.xMin(), lr.yMin(), sv.u0, sv.v1), b = V(lr.xMax(), lr.yMin(), sv.u1, sv.v1);
                const Vertex c = V(lr.xMax(), lr.yMax(), sv.u1, sv.v0), d = V(lr.xMin(), lr.yMax(), sv.u0, sv.v0);
                // The two triangles share the diagonal from a to c and together fill the rect,
                // which may be turned and so differ from the clip rectangle.
                Frame::CoverTriangle(*ownCoverage, savedCoverage, frame_.clip(), a, b, c, sv.texture, 1.0f);
                Frame::CoverTriangle(*ownCoverage, savedCoverage, frame_.clip(), a, c, d, sv.texture, 1.0f);
                frame_.SetCoverage(ownCoverage.get());
            }
        }
        if (all & kParticles) {
            for (const auto& c : comps) {
                // Drawn after the mask is set, so particles on a masking object are cut by it, and
                // before the children, which lie over them.
                if ((Kinds(c.get()) & kParticles) && c->enabled()) DrawParticles(static_cast<ParticleSystem*>(c.get()), alpha);
            }
        }
        const auto& kids = g->transform()->children();
        // Children go in list order, so a later sibling covers an earlier one.
        for (size_t i = 0; i < kids.size(); ++i) Visit(kids[i]->gameObject(), alpha);
        frame_.SetClip(savedClip);
        frame_.SetCoverage(savedCoverage);
        chain_.Pop();
    }

    // Draws one graphic with its effects below it. The all argument holds the kinds of every
    // component on the object, which spares a search for shadows where there are none.
    void DrawGraphic(GameObject* g, Graphic* gr, uint32_t kind, float alpha, uint32_t all) {
        if (!chain_.isRect()) return;
        Color tint = gr->color();
        tint.a *= alpha;
        // Ends before the effects, so a graphic faded to nothing casts no shadow and isn't
        // counted.
        if (tint.a <= 0.0f) return;
        ++counts.graphics;
        // Shadows and outlines first, under the graphic.
        if ((all & (kShadow | kOutline)) && (kind & (kText | kImage))) {
            for (const auto& c : g->components()) {
                const uint32_t k = Kinds(c.get());
                if (!(k & kShadow) || !c->enabled()) continue;
                auto* sh = static_cast<Shadow*>(c.get());
                Color ec = sh->effectColor;
                ec.a *= alpha;
                // The alphas multiply: an effect of 0.8 under a group of 0.5 on a graphic of 0.5
                // ends at 0.2. Without this flag it would be 0.4.
                if (sh->useGraphicAlpha) ec.a *= gr->color().a;
                const Vector2 d = sh->effectDistance;
                if (k & kOutline) {
                    // An outline is four copies of the graphic, shifted towards the four
                    // diagonals.
                    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
                    for (const Vector2& o : offsets) DrawOne(gr, kind, ec, o, true);
                } else {
                    DrawOne(gr, kind, ec, d, true);
                }
            }
        }
        DrawOne(gr, kind, tint, {0.0f, 0.0f}, false);
    }

    // Sets the offset that Q, the radial fill and the figures add to their points, and clears it
    // afterwards so that the next draw isn't shifted. The effect flag matters to text alone, where
    // it turns off colours set inside the text.
    void DrawOne(Graphic* gr, uint32_t kind, Color tint, Vector2 offset, bool effect) {
        offset_ = offset;
        if (kind & kImage) DrawImage(static_cast<Image*>(gr), tint);
        else if (kind & kRaw) DrawRaw(static_cast<RawImage*>(gr), tint);
        else if (kind & kText) DrawText(static_cast<Text*>(gr), tint, effect);
        else if (kind & kFigure) DrawFigure(*static_cast<SkeletonGraphic*>(gr), tint);
        offset_ = {};
    }

    void Q(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1, const SpriteView& sv, Color c) {
        LocalQuad(x0 + offset_.x, y0 + offset_.y, x1 + offset_.x, y1 + offset_.y, s0, t0, s1, t1, sv, c);
    }

    // Draws the sprite in the way its type asks. Cases that can't be carried out, such as slicing
    // without borders or tiling a sprite without a size, break out of the switch and end as one
    // stretched quad.
    void DrawImage(Image* img, Color tint) {
        Rect r = chain_.rect();
        const Sprite* sprite = img->sprite().get();
        std::shared_ptr<const Bitmap> keep;
        const SpriteView sv = ViewOf(sprite, keep);
        const float sw = sprite ? static_cast<float>(sprite->width) : 0.0f;
        const float sh = sprite ? static_cast<float>(sprite->height) : 0.0f;
        if (img->preserveAspect && sw > 0.0f && sh > 0.0f && (img->type == Image::Type::Simple || img->type == Image::Type::Filled)) {
            const float aspect = sw / sh;
            // Shrinks the longer side and centres the result: a square sprite in a rect of 200 by
            // 100 becomes 100 by 100, moved 50 to the right.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            } else {
                const float h = r.width / aspect;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            }
        }
        switch (img->type) {
            case Image::Type::Sliced: {
                // The border array runs left, bottom, right, top.
                float l = sprite ? sprite->border[0] : 0.0f, b = sprite ? sprite->border[1] : 0.0f;
                float rt = sprite ? sprite->border[2] : 0.0f, t = sprite ? sprite->border[3] : 0.0f;
                if (sw <= 0.0f || sh <= 0.0f || (l + rt + b + t) <= 0.0f) break;
                // Corners keep their pixel size unless the rect is too small for both.
                const float kx = l + rt > r.width && l + rt > 0.0f ? r.width / (l + rt) : 1.0f;
                const float ky = b + t > r.height && b + t > 0.0f ? r.height / (b + t) : 1.0f;
                const float xs[4] = {r.xMin(), r.xMin() + l * kx, r.xMax() - rt * kx, r.xMax()};
                const float ys[4] = {r.yMin(), r.yMin() + b * ky, r.yMax() - t * ky, r.yMax()};
                // The picture fractions use the unscaled borders, so a shrunken corner still shows
                // its whole part of the sprite.
                const float ss[4] = {0.0f, l / sw, 1.0f - rt / sw, 1.0f};
                const float ts[4] = {0.0f, b / sh, 1.0f - t / sh, 1.0f};
                for (int j = 0; j < 3; ++j) {
                    for (int i = 0; i < 3; ++i) Q(xs[i], ys[j], xs[i + 1], ys[j + 1], ss[i], ts[j], ss[i + 1], ts[j + 1], sv, tint);
                }
                return;
            }
            case Image::Type::Tiled: {
                if (sw <= 0.0f || sh <= 0.0f) break;
                // Rounded up so that a part tile fills the rest: a width of 250 with a sprite of
                // 100 needs 3 columns.
                const int nx = static_cast<int>(std::ceil(r.width / sw)), ny = static_cast<int>(std::ceil(r.height / sh));
                // Multiplied as long long, since the product of two large counts could overflow an
                // int before it is compared.
                if (nx <= 0 || ny <= 0 || static_cast<long long>(nx) * ny > kMaxTiles) break;
                for (int j = 0; j < ny; ++j) {
                    for (int i = 0; i < nx; ++i) {
                        const float x0 = r.xMin() + static_cast<float>(i) * sw, y0 = r.yMin() + static_cast<float>(j) * sh;
                        const float x1 = std::min(x0 + sw, r.xMax()), y1 = std::min(y0 + sh, r.yMax());
                        // A cut tile shows the matching part of the sprite and isn't squeezed: if
                        // 50 of 100 is left, s ends at 0.5.
                        Q(x0, y0, x1, y1, 0.0f, 0.0f, (x1 - x0) / sw, (y1 - y0) / sh, sv, tint);
                    }
                }
                return;
            }
            case Image::Type::Filled:
                DrawFilled(img, r, sv, tint);
                return;
            case Image::Type::Simple:
                break;
        }
        Q(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0.0f, 0.0f, 1.0f, 1.0f, sv, tint);
    }

    // Shows a part of the image by the fill amount. Straight fills cut the rect and the picture
    // fractions alike; the radial ones build a fan of triangles around a pivot. In both, the
    // picture stays in place and is only uncovered.
    void DrawFilled(Image* img, const Rect& r, const SpriteView& sv, Color tint) {
        const float amount = img->fillAmount();
        if (amount <= 0.0f) return;
        const int origin = img->fillOrigin;
        switch (img->fillMethod) {
            case Image::FillMethod::Horizontal: {
                // For a width of 200 and an amount of 0.25, the strip is 50 wide and shows the
                // picture's left quarter, or with origin 1 its right quarter at the right edge.
                const float w = r.width * amount;
                if (origin == 1) Q(r.xMax() - w, r.yMin(), r.xMax(), r.yMax(), 1.0f - amount, 0.0f, 1.0f, 1.0f, sv, tint);
                else Q(r.xMin(), r.yMin(), r.xMin() + w, r.yMax(), 0.0f, 0.0f, amount, 1.0f, sv, tint);
                return;
            }
            case Image::FillMethod::Vertical: {
                const float h = r.height * amount;
                if (origin == 1) Q(r.xMin(), r.yMax() - h, r.xMax(), r.yMax(), 0.0f, 1.0f - amount, 1.0f, 1.0f, sv, tint);
                else Q(r.xMin(), r.yMin(), r.xMax(), r.yMin() + h, 0.0f, 0.0f, 1.0f, amount, sv, tint);
                return;
            }
            default:
                break;
        }
        // Radial: a sector of the rect around a pivot (centre, edge middle or corner by the method).
        Vector2 pivot = r.center();
        // Angles are in degrees, 0 to the right and growing counterclockwise, so a clockwise sweep
        // is negative.
        float start = 0.0f, range = 360.0f;
        const bool cw = img->fillClockwise;
        // Brings any origin into 0 to 3 for the tables below, negative ones too: -1 becomes 3 and
        // 5 becomes 1.
        const int o = ((origin % 4) + 4) % 4;
        if (img->fillMethod == Image::FillMethod::Radial360) {
            static const float edge[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
            start = edge[o];
        } else if (img->fillMethod == Image::FillMethod::Radial180) {
            range = 180.0f;
            static const float edge[4] = {-90.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
            const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
            pivot = mids[o];
            // The start lies a quarter turn to one side of the pivot's edge, so the half turn
            // crosses the rect. From the bottom going clockwise it starts at -180, the left, and
            // passes the top on its way to the right.
            start = cw ? edge[o] - 90.0f : edge[o] + 90.0f;
        } else {
            range = 90.0f;
            static const float bisector[4] = {45.0f, -45.0f, -135.0f, 135.0f};  // BL, TL, TR, BR
            const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            pivot = corners[o];
            // Starts along one of the corner's two sides: from the bottom left, clockwise runs
            // from 90 down to 0 and counterclockwise from 0 up to 90.
            start = cw ? bisector[o] + 45.0f : bisector[o] - 45.0f;
        }
        const float sweep = range * amount * (cw ? -1.0f : 1.0f);
        // Points on the rect's edge: the start, every corner inside the sweep, the end.
        std::vector<std::pair<float, Vector2>> pts;
        // Follows a ray from the pivot to the rect's outline by taking the nearest side it meets.
        auto edgePoint = [&](float deg) {
            const float a = deg * Mathf::Deg2Rad;
            const float dx = std::cos(a), dy = std::sin(a);
            float t = -1.0f;
            auto take = [&](float cand) {
                // The small minimum skips the side the pivot itself lies on, which would otherwise
                // be hit at distance 0.
                if (cand > 1e-4f && (t < 0.0f || cand < t)) t = cand;
            };
            // Directions almost parallel to a side are left out, which avoids dividing by nearly
            // zero.
            if (dx > 1e-6f) take((r.xMax() - pivot.x) / dx);
            if (dx < -1e-6f) take((r.xMin() - pivot.x) / dx);
            if (dy > 1e-6f) take((r.yMax() - pivot.y) / dy);
            if (dy < -1e-6f) take((r.yMin() - pivot.y) / dy);
            // No side was met, as in a rect without size, so the point falls on the pivot.
            if (t < 0.0f) t = 0.0f;
            return Vector2{pivot.x + dx * t, pivot.y + dy * t};
        };
        pts.push_back({0.0f, edgePoint(start)});
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
        for (const Vector2& c : corners) {
            const Vector2 d = c - pivot;
            // A corner that is the pivot has no direction, so it can't be placed along the sweep.
            if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) continue;
            float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
            // How far along the sweep the corner lies, in [0, 360).
            float along = cw ? start - ang : ang - start;
            along = std::fmod(along, 360.0f);
            if (along < 0.0f) along += 360.0f;
            // Take a square filled clockwise from the top with an amount of 0.25. The start is 90
            // and the sweep 90 long; the top right corner at 45 lies 45 along and is kept, while
            // the top left at 135 lies 315 along and is not. Three points make two triangles.
            if (along > 0.0f && along < std::fabs(sweep)) pts.push_back({along, c});
        }
        pts.push_back({std::fabs(sweep), edgePoint(start + sweep)});
        // The fan joins neighbouring points, so they must be in sweep order; the corners were
        // added in a fixed order.
        std::sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Finds the picture fractions from the point's place in the rect. The effect offset moves
        // only the position, so a shifted copy shows the same part.
        auto vert = [&](Vector2 p) {
            const float s = r.width > 0.0f ? (p.x - r.xMin()) / r.width : 0.0f;
            const float t = r.height > 0.0f ? (p.y - r.yMin()) / r.height : 0.0f;
            return V(p.x + offset_.x, p.y + offset_.y, sv.u0 + (sv.u1 - sv.u0) * s, sv.v1 - (sv.v1 - sv.v0) * t);
        };
        const Vertex centre = vert(pivot);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            frame_.Triangle(centre, vert(pts[i].second), vert(pts[i + 1].second), sv.texture, tint);
            ++counts.quads;
        }
    }

    void DrawRaw(RawImage* raw, Color tint) {
        const Rect r = chain_.rect();
        std::shared_ptr<const Bitmap> keep = raw->texture ? Pictures::Get(raw->texture->file) : nullptr;
        // With no texture the quad is still drawn, in the tint alone as far as this method
        // decides.
        SpriteView sv;
        sv.texture = keep.get();
        const Rect uv = raw->uvRect;
        // uvRect is from the bottom-left; the picture's rows run from the top.
        sv.u0 = uv.x;
        sv.u1 = uv.x + uv.width;
        // A uvRect with y 0 and height 0.5 is the lower half of the picture, which gives v from
        // 0.5 to 1.
        sv.v0 = 1.0f - (uv.y + uv.height);
        sv.v1 = 1.0f - uv.y;
        Q(r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0.0f, 0.0f, 1.0f, 1.0f, sv, tint);
    }

    // Covers the glyphs from begin up to but not including end. A maxSize of 0 marks a line
    // without glyphs, whose height is then taken from the text's own size.
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0.0f;
        int maxSize = 0;
    };

    // Lines as the text's preferred height counts them: a line breaks before the code point that
    // would pass the wrap width, unless that is closing punctuation.
    static std::vector<Line> BreakLines(const std::vector<RichGlyph>& glyphs, const Font* font, float wrap,
                                        std::vector<float>& advances) {
        const ITextMetrics& m = TextMetrics::Current();
        std::vector<Line> lines(1);
        // One entry per glyph, including line breaks, which stay at 0, so DrawText can use the
        // same index for both lists.
        advances.assign(glyphs.size(), 0.0f);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const RichGlyph& g = glyphs[i];
            if (g.cp == U'\n') {
                lines.back().end = i;
                // The new line begins after the line break itself, so that is never drawn. A break
                // at the very end leaves an empty last line that still counts for the height.
                lines.push_back({i + 1, i + 1, 0.0f, 0});
                continue;
            }
            const float adv = m.Advance(font, g.size, g.cp);
            advances[i] = adv;
            // A line must already have some width before it may wrap, so a glyph wider than the
            // whole rect stays on its line and doesn't leave an empty one above it. At a wrap
            // width of 100, a glyph of 10 after 95 starts the next line.
            if (wrap > 0.0f && lines.back().width > 0.0f && lines.back().width + adv > wrap && MayBreakBefore(g.cp)) {
                lines.back().end = i;
                lines.push_back({i, i, 0.0f, 0});
            }
            lines.back().width += adv;
            lines.back().maxSize = std::max(lines.back().maxSize, g.size);
            lines.back().end = i + 1;
        }
        return lines;
    }

    // Line spacing stretches every line but the last: two lines of 20 with a spacing of 1.5 make
    // 30 + 20 = 50.
    static float BlockHeight(const std::vector<Line>& lines, const Font* font, int fontSize, float spacing) {
        const ITextMetrics& m = TextMetrics::Current();
        float h = 0.0f;
        for (size_t i = 0; i < lines.size(); ++i) {
            const float lh = m.LineHeight(font, lines[i].maxSize > 0 ? lines[i].maxSize : fontSize);
            h += i + 1 < lines.size() ? lh * spacing : lh;
        }
        return h;
    }

    // Lays the text out from scratch at each call: parse, break into lines, fit the size, cut what
    // overflows, align and draw. An outlined text goes through this five times, so nothing here
    // may depend on an earlier pass.
    void DrawText(Text* text, Color tint, bool effect) {
        const Rect r = chain_.rect();
        if (text->text().empty()) return;
        // A wrap width of 0 tells BreakLines not to wrap.
        const float wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(0.0f, r.width) : 0.0f;
        int size = text->fontSize;
        std::vector<RichGlyph> glyphs = ParseRichText(text->text(), text->supportRichText, size);
        std::vector<float> adv;
        std::vector<Line> lines = BreakLines(glyphs, text->font.get(), wrap, adv);
        if (text->resizeTextForBestFit) {
            // The largest size in the range whose lines fit the rect.
            const int lo = std::max(1, text->resizeTextMinSize), hi = std::max(lo, std::min(text->resizeTextMaxSize, 512));
            // Tries sizes from large to small and stops at the first that fits. If none does, the
            // last try stands, which is the smallest size. Glyph sizes are set while parsing, so
            // each try parses and breaks again, and adv always matches the final glyphs.
            for (int s = hi; s >= lo; --s) {
                size = s;
                glyphs = ParseRichText(text->text(), text->supportRichText, s);
                lines = BreakLines(glyphs, text->font.get(), wrap, adv);
                float widest = 0.0f;
                for (const Line& l : lines) widest = std::max(widest, l.width);
                if (BlockHeight(lines, text->font.get(), s, text->lineSpacing) <= r.height && widest <= r.width) break;
            }
        }
        const ITextMetrics& m = TextMetrics::Current();
        // Truncate: only lines that fit whole are shown (the first one always).
        if (text->verticalOverflow == VerticalWrapMode::Truncate) {
            float h = 0.0f;
            size_t keep = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                const float lh = m.LineHeight(text->font.get(), lines[i].maxSize > 0 ? lines[i].maxSize : size);
                // The line is counted without spacing, as BlockHeight counts the last one, so two
                // lines of 20 at 1.5 just fit a height of 50. The 0.01 forgives rounding.
                if (i > 0 && h + lh > r.height + 0.01f) break;
                h += lh * text->lineSpacing;
                keep = i + 1;
            }
            lines.resize(keep);
        }
        const float block = BlockHeight(lines, text->font.get(), size, text->lineSpacing);
        const int anchor = static_cast<int>(text->alignment);
        // Alignment counts through the rows from the top left: 5 gives row 1 and column 2, so
        // middle height and right edge.
        const int row = anchor / 3, col = anchor % 3;
        float top = r.yMax();
        // A block taller than the rect makes the difference negative and sticks out equally at top
        // and bottom.
        if (row == 1) top = r.yMax() - (r.height - block) * 0.5f;
        if (row == 2) top = r.yMin() + block;
        for (const Line& line : lines) {
            const int lineSize = line.maxSize > 0 ? line.maxSize : size;
            const float lh = m.LineHeight(text->font.get(), lineSize);
            float x = r.xMin();
            if (col == 1) x = r.xMin() + (r.width - line.width) * 0.5f;
            if (col == 2) x = r.xMax() - line.width;
            for (size_t i = line.begin; i < line.end && i < glyphs.size(); ++i) {
                const RichGlyph& g = glyphs[i];
                FontStyle style = text->fontStyle;
                // Marks in the text add to the base style and never take from it: bold inside
                // italic text gives both.
                if (g.bold) style = style == FontStyle::Italic ? FontStyle::BoldAndItalic : (style == FontStyle::BoldAndItalic ? style : FontStyle::Bold);
                if (g.italic) style = style == FontStyle::Bold ? FontStyle::BoldAndItalic : (style == FontStyle::BoldAndItalic ? style : FontStyle::Italic);
                // With no glyph picture nothing is drawn, but x still moves on by the advance, so
                // the layout stays the same.
                const GlyphImage* gi = Fonts::started() ? Fonts::Glyph(text->font.get(), g.size, style, g.cp) : nullptr;
                if (gi && gi->bitmap.width > 0 && gi->bitmap.height > 0) {
                    Color c = tint;
                    // A colour set in the text replaces the tint's colour but is still faded by
                    // its alpha. Shadows and outlines skip this and keep a single colour.
                    if (g.color && !effect) c = Color{g.color->r, g.color->g, g.color->b, g.color->a * tint.a};
                    SpriteView sv;
                    sv.texture = &gi->bitmap;
                    // Glyphs of a smaller run sit on the line's baseline side (bottom of the line).
                    const float gy = top - (lh - m.LineHeight(text->font.get(), g.size));
                    const float x0 = x + static_cast<float>(gi->offsetX);
                    Q(x0, gy - static_cast<float>(gi->bitmap.height), x0 + static_cast<float>(gi->bitmap.width), gy, 0.0f, 0.0f,
                      1.0f, 1.0f, sv, c);
                }
                x += adv[i];
            }
            top -= lh * text->lineSpacing;
        }
    }

    // Draws a square per live particle, centred on its position, in the system's local space. It
    // serves both canvases and the world, since V chooses the projection.
    void DrawParticles(ParticleSystem* ps, float alpha) {
        std::shared_ptr<const Bitmap> keep;
        const SpriteView sv = ViewOf(ps->sprite.get(), keep);
        for (const auto& p : ps->LiveParticles()) {
            Color c = p.color;
            c.a *= alpha;
            const float h = p.size * 0.5f;
            LocalQuad(p.position.x - h, p.position.y - h, p.position.x + h, p.position.y + h, 0.0f, 0.0f, 1.0f, 1.0f, sv, c);
            ++counts.graphics;
        }
    }

    // Draws a posed skeleton slot by slot, in a canvas or in the world. A slot is passed over if
    // it has no picture or its bone isn't found.
    void DrawFigure(FigureBase& fig, Color tint) {
        const SkeletonData* data = fig.skeleton().data();
        if (!data) return;
        Skeleton& sk = fig.skeleton();
        // The skeleton's own colour multiplies the tint, so fading either one fades the whole
        // figure.
        tint = tint * sk.color;
        // Slots in draw order; a slot without an attachment shows nothing.
        for (const auto& slot : data->slots) {
            const std::shared_ptr<Sprite> sprite = SlotPicture(sk, slot.name);
            if (!sprite) continue;
            std::shared_ptr<const Bitmap> keep;
            const SpriteView sv = ViewOf(sprite.get(), keep);
            const Skeleton::BoneWorld* w = sk.BoneWorldOf(slot.bone);
            if (!w) continue;
            // The picture centred on its bone, turned and scaled with the bone's posed transform.
            const float hw = static_cast<float>(sprite->width) * 0.5f * pixelScale_;
            const float hh = static_cast<float>(sprite->height) * 0.5f * pixelScale_;
            auto corner = [&](float cx, float cy, float s, float t) {
                // The bone's matrix comes first and the skeleton's scale after it, so a scaleX of
                // -1 mirrors the whole figure about its origin and not each picture on its own
                // bone.
                const float x = (w->x + w->a * cx + w->b * cy) * sk.scaleX + offset_.x;
                const float y = (w->y + w->c * cx + w->d * cy) * sk.scaleY + offset_.y;
                return V(x, y, sv.u0 + (sv.u1 - sv.u0) * s, sv.v1 - (sv.v1 - sv.v0) * t);
            };
            frame_.Quad(corner(-hw, -hh, 0.0f, 0.0f), corner(hw, -hh, 1.0f, 0.0f), corner(hw, hh, 1.0f, 1.0f),
                        corner(-hw, hh, 0.0f, 1.0f), sv.texture, tint);
            ++counts.quads;
        }
    }

    Frame& frame_;
    float height_;
    TransformChain chain_;
    GameObject* root_ = nullptr;
    Vector2 offset_{};
    // Set only while a world object is drawn; null makes V use the chain's flat canvas positions.
    Camera* camera_ = nullptr;
    float pixelScale_ = 1.0f;
};

struct CanvasEntry {
    int order;
    size_t seq;
    GameObject* object;
};

// Canvases to draw, and (outside every canvas) figures and particle systems with their sorting order.
void CollectCanvases(GameObject* g, bool inCanvas, std::vector<CanvasEntry>& out, std::vector<CanvasEntry>& world) {
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!g->activeInHierarchy()) return;
    bool found = false;
    for (const auto& c : g->components()) {
        // Only the first canvas on an object counts, so an object enters the list at most once.
        if (auto* canvas = Detail::ComponentAs<Canvas>(c.get()); canvas && !found) {
            found = true;
            // A disabled canvas doesn't set this, so figures below it may still be taken as world
            // objects. The flag is passed by value and so reaches the children but not the
            // siblings.
            if (canvas->enabled()) inCanvas = true;
            if (canvas->enabled() && (canvas->overrideSorting || canvas->isRootCanvas())) {
                out.push_back({canvas->sortingOrder, out.size(), g});
            }
        }
    }
    if (!inCanvas) {
        for (const auto& c : g->components()) {
            if (auto* fig = Detail::ComponentAs<SkeletonAnimation>(c.get())) {
                world.push_back({fig->sortingOrder, world.size(), g});
                // One entry is enough: DrawWorldObject draws every figure and particle system on
                // the object, and a second entry would draw them twice.
                break;
            }
            if (Detail::ComponentAs<ParticleSystem>(c.get())) {
                auto* r = g->GetComponent<Renderer>();
                world.push_back({r ? r->sortingOrder : 0, world.size(), g});
                break;
            }
        }
    }
    for (Transform* t : g->transform()->children()) CollectCanvases(t->gameObject(), inCanvas, out, world);
}

}  // namespace

// Draws one whole frame and returns what was drawn. Clip and coverage are reset first, so nothing
// left from an earlier use of the frame can limit the clear.
DrawCounts DrawScene(Frame& frame, Color background) {
    frame.ResetClip();
    frame.SetCoverage(nullptr);
    frame.Clear(ToRgba(background));
    std::vector<CanvasEntry> canvases, world;
    // Both scenes feed the same lists, so sorting orders are compared across them.
    for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyScene()}) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root) CollectCanvases(root, false, canvases, world);
        }
    }
    auto byOrder = [](const CanvasEntry& a, const CanvasEntry& b) { return a.order < b.order; };
    // The stable sort keeps the order of the walk for equal sorting orders, so later objects lie
    // on top and the picture doesn't change from frame to frame.
    std::stable_sort(canvases.begin(), canvases.end(), byOrder);
    std::stable_sort(world.begin(), world.end(), byOrder);
    Drawer d(frame);
    // The world through the main camera first; screen-space canvases lie over it.
    if (Camera* camera = world.empty() ? nullptr : Camera::main()) {
        for (const CanvasEntry& e : world) d.DrawWorldObject(e.object, camera);
    }
    for (const CanvasEntry& e : canvases) d.DrawCanvasRoot(e.object);
    return d.counts;
}

}  // namespace Engine::Render
