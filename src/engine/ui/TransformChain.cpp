/*
 * Caches the scale, rotation, position and rect of the objects from a root down to one object, so
 * points can be mapped to world space from the cache. Push relies on the level above it for the
 * parent's rect, so objects must be added parent first, as Reset does. The values are copies: a
 * transform changed after its Push is not seen until the chain is rebuilt.
 */
#include "engine/ui/TransformChain.h"

#include <algorithm>

namespace Engine {

void TransformChain::Push(const Transform* t) {
    if (levels_.capacity() == 0) levels_.reserve(16);
    // Points into levels_, so it has to be used up before the push_back below, which may move the
    // vector's storage.
    const Rect* parentRect = !levels_.empty() && levels_.back().isRect ? &levels_.back().rect : nullptr;
    Level l;
    l.scale = t->localScale();
    l.rotated = !(t->localEulerAngles() == Vector3::zero());
    if (l.rotated) {
        l.rotation = t->localRotation();
        ++rotatedLevels_;
    }
    const bool parentIsRect = t->parent() && t->parent()->isRect();
    if (t->isRect()) {
        const auto* rt = static_cast<const RectTransform*>(t);
        const Rect* pr = parentIsRect ? parentRect : nullptr;
        // A chain that does not know the parent's rect (started midway) asks the object itself.
        if (parentIsRect && !pr) {
            l.rect = rt->rect();
            l.position = rt->localPosition();
        } else {
            l.rect = rt->RectIn(pr);
            l.position = pr ? rt->LocalPositionIn(pr) : rt->localPosition();
        }
        l.isRect = true;
    } else {
        l.position = t->localPosition();
    }
    levels_.push_back(l);
}

void TransformChain::Reset(const Transform* t) {
    Clear();
    std::vector<const Transform*> up;
    for (; t; t = t->parent()) up.push_back(t);
    for (auto it = up.rbegin(); it != up.rend(); ++it) Push(*it);
}

// Goes from the top object to the root, scaling, rotating and then shifting at each level. With x
// = 10, scale 2 and position 5 give 25; a parent with scale 3 and position 1 makes it 76.
Vector3 TransformChain::ToWorld(Vector3 p) const {
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
        Vector3 q = Vector3::Scale(it->scale, p);
        if (it->rotated) q = it->rotation * q;
        q += it->position;
        p = q;
    }
    return p;
}

Rect TransformChain::WorldRect() const {
    const Rect r = rect();
    if (rotatedLevels_ == 0) {
        // Unrotated, x and y are mapped on their own: two corners give all four (walked together, with
        // ToWorld's arithmetic).
        Vector3 a{r.xMin(), r.yMin(), 0.0f}, b{r.xMax(), r.yMax(), 0.0f};
        for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
            a = Vector3::Scale(it->scale, a) + it->position;
            b = Vector3::Scale(it->scale, b) + it->position;
        }
        // A negative scale can swap the two corners, so the smaller coordinate is chosen again.
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    const Vector3 corners[4] = {ToWorld({r.xMin(), r.yMin(), 0.0f}), ToWorld({r.xMax(), r.yMin(), 0.0f}),
                                ToWorld({r.xMin(), r.yMax(), 0.0f}), ToWorld({r.xMax(), r.yMax(), 0.0f})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
