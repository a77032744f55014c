#pragma once
// The transforms from one object up to its root, kept while a walk goes down a tree, so that a world
// point or rect costs one pass up the chain instead of asking every parent for its rect again. The
// arithmetic is Transform::TransformPoint's, step for step, so the answers are the same to the bit.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

class TransformChain {
public:
    // Adds a child of the object on top (or a root when the chain is empty).
    void Push(const Transform* t);
    void Pop() {
        rotatedLevels_ -= levels_.back().rotated ? 1 : 0;
        levels_.pop_back();
    }
    bool empty() const { return levels_.empty(); }
    size_t depth() const { return levels_.size(); }
    void Clear() {
        levels_.clear();
        rotatedLevels_ = 0;
    }
    // Builds the chain of an object from its root.
    void Reset(const Transform* t);

    // The top object's local rect (rect transforms; a plain transform has an empty rect).
    const Rect& rect() const { return levels_.back().rect; }
    bool isRect() const { return levels_.back().isRect; }
    Vector3 ToWorld(Vector3 local) const;
    Vector2 ToWorld2(float x, float y) const { return ToWorld({x, y, 0.0f}).xy(); }
    // The bounds of the top rect's transformed corners (as WorldRect).
    Rect WorldRect() const;

private:
    struct Level {
        Vector3 scale;
        Vector3 position;
        Quaternion rotation;
        bool rotated = false;
        bool isRect = false;
        Rect rect;
    };
    std::vector<Level> levels_;
    int rotatedLevels_ = 0;
};

}  // namespace Engine
