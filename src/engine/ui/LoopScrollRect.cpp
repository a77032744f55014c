/*
 * Keeps the content of a long list filled with just the cells whose lines cross the view.
 * UpdateCells works from the content's anchored position: it turns the scroll offset into a first
 * and last record, hands cells outside that span to a shared pool, and takes cells for records
 * that have none. RefillCells sizes the content for the full list before scrolling, since the
 * scroll range comes from the content's size. The pool is one function-local table, keyed by cell
 * template, so lists with the same key exchange cells; updating_ stops an update from starting
 * inside another.
 */
#include "engine/ui/LoopScrollRect.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/JsonValues.h"
#include "engine/Log.h"
#include "engine/Loop.h"

namespace Engine {

namespace {
struct Pool {
    Ref<GameObject> root;  // inactive holder of pooled cells
    std::map<std::string, std::vector<Ref<GameObject>>> cells;
    bool hooked = false;
};
Pool& P() {
    static Pool p;
    if (!p.hooked) {
        p.hooked = true;
        World::AddResetHook([] {
            P().cells.clear();
            P().root = nullptr;
        });
    }
    return p;
}
Transform* PoolRoot() {
    Pool& p = P();
    if (!p.root) {
        p.root = GameObject::CreateUI("LoopScrollPool");
        p.root->SetActive(false);
    }
    return p.root->transform();
}
void Send(GameObject* cell, const std::function<void(IScrollCell*)>& fn) {
    std::vector<IScrollCell*> targets;
    for (const auto& c : cell->components()) {
        if (auto* s = Detail::ComponentAs<IScrollCell>(c.get())) targets.push_back(s);
    }
    for (IScrollCell* s : targets) fn(s);
}
}  // namespace

size_t LoopScrollPool::Size(const std::string& key) {
    auto it = P().cells.find(key);
    if (it == P().cells.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return bool(r); }));
}

void LoopScrollPool::Clear() {
    Pool& p = P();
    for (auto& [key, list] : p.cells) {
        for (auto& r : list) {
            if (r) Destroy(r.get());
        }
    }
    p.cells.clear();
}

void LoopScrollRect::Awake() {
    ScrollRect::Awake();
    listener_ = onValueChanged.AddListener([this](Vector2) { UpdateCells(); });
}

void LoopScrollRect::OnDestroy() {
    // Cells inside the content die with it; nothing to give back.
    cells_.clear();
}

void LoopScrollRect::ReadJson(const nlohmann::ordered_json& v, JsonReadContext& c) {
    ScrollRect::ReadJson(v, c);
    poolSize = Json::GetInt(v, "poolSize", poolSize);
    totalCount = Json::GetInt(v, "totalCount", totalCount);
    contentConstraintCount = std::max(1, Json::GetInt(v, "contentConstraintCount", contentConstraintCount));
    spacing = Json::GetVector2(v, "spacing", spacing);
    if (v.contains("prefabObject")) prefabObject = c.Read<GameObject>(v["prefabObject"]);
}
void LoopScrollRect::WriteJson(nlohmann::ordered_json& v, JsonWriteContext& c) const {
    ScrollRect::WriteJson(v, c);
    v["poolSize"] = poolSize;
    v["totalCount"] = totalCount;
    v["contentConstraintCount"] = contentConstraintCount;
    v["spacing"] = Json::Write(spacing);
    if (prefabObject) v["prefabObject"] = c.WriteRef(prefabObject.get());
}

// The two prefixes keep a live prefab and a bundle template apart. Templates are told apart by
// name alone, so two lists whose templates share a name draw from the same cells.
std::string LoopScrollRect::PoolKey() const {
    if (prefabObject) return "live:" + std::to_string(prefabObject->GetInstanceID());
    return "tpl:" + prefabSource.name();
}

// Measured once and cached as soon as one side is above zero; Place and the scroll arithmetic then
// go on using that size, even if the prefab is resized later.
Vector2 LoopScrollRect::CellSize() {
    if (cellSize_.x > 0.0f || cellSize_.y > 0.0f) return cellSize_;
    if (prefabObject) {
        if (RectTransform* r = prefabObject->rectTransform()) cellSize_ = r->rect().size();
        return cellSize_;
    }
    // A template is measured on a built cell, which then waits in the pool unused.
    GameObject* probe = TakeCell();
    if (probe) {
        cellSize_ = probe->rectTransform() ? probe->rectTransform()->rect().size() : Vector2{};
        probe->transform()->SetParent(PoolRoot(), false);
        P().cells[PoolKey()].push_back(probe);
    }
    return cellSize_;
}

// Hands out the last pooled cell, skipping references that died or are waiting to be destroyed,
// and builds one when the pool runs dry. The cell may still sit under the inactive pool root, so
// the caller has to reparent it and record it; otherwise it belongs to no list.
GameObject* LoopScrollRect::TakeCell() {
    auto& list = P().cells[PoolKey()];
    while (!list.empty()) {
        Ref<GameObject> r = list.back();
        list.pop_back();
        if (r && !r->IsDestroyPending()) return r.get();
    }
    GameObject* made = nullptr;
    if (prefabObject) {
        made = Instantiate(prefabObject.get(), PoolRoot(), false);
    } else if (!prefabSource.empty()) {
        made = Instantiate(prefabSource, PoolRoot(), false);
    }
    if (!made) {
        Log::Error("LoopScrollRect " + name() + ": no cell template");
        return nullptr;
    }
    if (list.empty() && poolSize > 1) {
        // Warm the pool so the first fill does not build cell by cell.
        for (int i = 1; i < poolSize; ++i) {
            GameObject* extra = prefabObject ? Instantiate(prefabObject.get(), PoolRoot(), false)
                                             : Instantiate(prefabSource, PoolRoot(), false);
            if (extra) P().cells[PoolKey()].push_back(extra);
        }
    }
    return made;
}

// Tells the cell first, while it still hangs in the content, then moves it under the inactive
// root, which hides it without touching its own active flag.
void LoopScrollRect::ReturnCell(GameObject* cell) {
    if (!cell) return;
    Send(cell, [](IScrollCell* s) { s->ScrollCellReturn(); });
    cell->transform()->SetParent(PoolRoot(), false);
    P().cells[PoolKey()].push_back(cell);
}

void LoopScrollRect::Place(GameObject* cell, int index) {
    RectTransform* r = cell->rectTransform();
    if (!r || !content) return;
    const Vector2 size = CellSize();
    const int per = std::max(1, contentConstraintCount);
    const int line = index / per, across = index % per;
    float x, y;
    if (vertical || !horizontal) {
        x = static_cast<float>(across) * (size.x + spacing.x);
        y = static_cast<float>(line) * (size.y + spacing.y);
    } else {
        x = static_cast<float>(line) * (size.x + spacing.x);
        y = static_cast<float>(across) * (size.y + spacing.y);
    }
    r->SetAnchorMin({0.0f, 1.0f});
    r->SetAnchorMax({0.0f, 1.0f});
    r->SetSizeDelta(size);
    const Vector2 pivot = r->pivot();
    r->SetAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))});
}

std::vector<int> LoopScrollRect::VisibleIndices() const {
    std::vector<int> out;
    for (const auto& [i, r] : cells_) {
        if (r) out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    return out;
}

GameObject* LoopScrollRect::CellAt(int index) const {
    for (const auto& [i, r] : cells_) {
        if (i == index) return r.get();
    }
    return nullptr;
}

void LoopScrollRect::UpdateCells() {
    if (updating_ || !content) return;
    updating_ = true;
    const Vector2 size = CellSize();
    const bool vert = vertical || !horizontal;
    const float step = vert ? size.y + spacing.y : size.x + spacing.x;
    const int per = std::max(1, contentConstraintCount);
    // An empty span, kept when there are no records or the step is not positive, sends the held
    // cells back and places none.
    int first = 0, last = -1;
    if (step > 0.0f && totalCount > 0) {
        const Rect view = ViewRect();
        // How far the content has moved past the view's start (top, or left).
        const float offset = vert ? content->anchoredPosition().y : -content->anchoredPosition().x;
        const float length = vert ? view.height : view.width;
        const int lines = (totalCount + per - 1) / per;
        int firstLine = static_cast<int>(std::floor(std::max(0.0f, offset) / step));
        int lastLine = static_cast<int>(std::floor((std::max(0.0f, offset) + length - 0.001f) / step));
        firstLine = std::clamp(firstLine, 0, lines - 1);
        lastLine = std::clamp(lastLine, firstLine, lines - 1);
        first = firstLine * per;
        last = std::min(totalCount - 1, lastLine * per + per - 1);
    }
    // Cells that left the view go back first, so the pool can hand them out again.
    std::vector<std::pair<int, Ref<GameObject>>> kept;
    for (auto& [i, r] : cells_) {
        if (!r) continue;
        if (i < first || i > last) ReturnCell(r.get());
        else kept.push_back({i, r});
    }
    cells_ = std::move(kept);
    for (int i = first; i <= last; ++i) {
        if (CellAt(i)) continue;
        GameObject* cell = TakeCell();
        if (!cell) break;
        cell->transform()->SetParent(content.get(), false);
        cell->SetActive(true);
        Place(cell, i);
        // Recorded before the messages go out, so CellAt finds the cell while its own handlers
        // run. Init comes before the index because the index handler may rely on the arguments.
        cells_.push_back({i, cell});
        Send(cell, [this](IScrollCell* s) { s->ScrollCellInit(objectsToFill); });
        Send(cell, [i](IScrollCell* s) { s->ScrollCellIndex(i); });
    }
    std::sort(cells_.begin(), cells_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    updating_ = false;
}

void LoopScrollRect::ClearCells() {
    for (auto& [i, r] : cells_) {
        if (r) ReturnCell(r.get());
    }
    cells_.clear();
}

void LoopScrollRect::RefillCells(int offset) {
    ClearCells();
    if (!content) {
        Log::Error("LoopScrollRect " + name() + ": no content");
        return;
    }
    const Vector2 size = CellSize();
    const int per = std::max(1, contentConstraintCount);
    const int lines = totalCount > 0 ? (totalCount + per - 1) / per : 0;
    const bool vert = vertical || !horizontal;
    // For nine records, two per line, cells 40 high and spacing 10, the content becomes 5 * 40 + 4
    // * 10 = 240 high: gaps lie between lines, with none after the last.
    const float along = lines > 0 ? static_cast<float>(lines) * (vert ? size.y : size.x) +
                                        static_cast<float>(lines - 1) * (vert ? spacing.y : spacing.x)
                                  : 0.0f;
    content->SetSizeWithCurrentAnchors(vert ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, along);
    updating_ = true;
    content->SetAnchoredPosition({0.0f, 0.0f});
    updating_ = false;
    ScrollToCell(std::clamp(offset, 0, std::max(0, totalCount - 1)));
    UpdateCells();
}

void LoopScrollRect::ScrollToCell(int index) {
    if (!content) return;
    const Vector2 size = CellSize();
    const int per = std::max(1, contentConstraintCount);
    const bool vert = vertical || !horizontal;
    const float step = vert ? size.y + spacing.y : size.x + spacing.x;
    const float want = static_cast<float>(index / per) * step;
    const Rect view = ViewRect();
    const float along = vert ? content->rect().height : content->rect().width;
    const float maxOffset = std::max(0.0f, along - (vert ? view.height : view.width));
    const float offset = std::clamp(want, 0.0f, maxOffset);
    content->SetAnchoredPosition(vert ? Vector2{content->anchoredPosition().x, offset}
                                      : Vector2{-offset, content->anchoredPosition().y});
    UpdateCells();
}

void LoopScrollRect::RefreshCells() {
    // Walks a copy, since a handler that scrolls or refills would change cells_ under the loop.
    // Cells whose record is past a lowered totalCount are left as they are.
    for (auto& [i, r] : std::vector<std::pair<int, Ref<GameObject>>>(cells_)) {
        const int index = i;
        if (r && index < totalCount) Send(r.get(), [index](IScrollCell* s) { s->ScrollCellIndex(index); });
    }
}

}  // namespace Engine
