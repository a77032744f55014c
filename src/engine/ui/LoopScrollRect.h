#pragma once
// A recycling list: a scroll rect whose content holds only the cells that are in view, taken from a
// pool shared by every list of the same cell template. Cells learn what to show through the cell
// messages of IScrollCell: ScrollCellInit with the list's argument array when a cell is placed,
// ScrollCellIndex with the record index it shows, ScrollCellReturn when it goes back to the pool.
//
// Cells are laid out top-down (vertical) or left-to-right (horizontal), `contentConstraintCount` per
// row (or column), each the size of the template's rect plus `spacing`.
#include <any>
#include <string>
#include <vector>

#include "engine/Template.h"
#include "engine/ui/UI.h"

namespace Engine {

struct IScrollCell {
    virtual ~IScrollCell() = default;
    virtual void ScrollCellInit(const std::vector<std::any>& args) { (void)args; }
    virtual void ScrollCellIndex(int index) = 0;
    virtual void ScrollCellReturn() {}
};

class LoopScrollRect : public ScrollRect {
public:
    // The cell template: a template from a bundle, or a live object to clone (prefabObject wins).
    ObjectTemplate prefabSource;
    Ref<GameObject> prefabObject;
    int poolSize = 5;         // cells made in advance when the pool is empty
    int totalCount = 0;       // records in the list
    int contentConstraintCount = 1;
    Vector2 spacing{0.0f, 0.0f};
    bool reverseDirection = false;
    std::vector<std::any> objectsToFill;  // sent with ScrollCellInit

    // Returns every cell to the pool, scrolls to the cell of `offset` (0 = the top) and fills the view.
    void RefillCells(int offset = 0);
    // Sends ScrollCellIndex again to every cell in view, without moving or replacing them.
    void RefreshCells();
    // Every cell back to the pool (the content stays).
    void ClearCells();
    // Visible record indices, first to last.
    std::vector<int> VisibleIndices() const;
    GameObject* CellAt(int index) const;  // null when that record is not in view
    void ScrollToCell(int index);

    void Awake() override;
    void OnDestroy() override;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

private:
    Vector2 CellSize();
    void UpdateCells();
    void Place(GameObject* cell, int index);
    GameObject* TakeCell();
    void ReturnCell(GameObject* cell);
    std::string PoolKey() const;
    std::vector<std::pair<int, Ref<GameObject>>> cells_;
    Vector2 cellSize_{};
    bool updating_ = false;
    int listener_ = 0;
};

// The pool of cells shared by every recycling list, by cell template.
class LoopScrollPool {
public:
    static size_t Size(const std::string& key);
    // Destroys every pooled cell (done at every scene switch by the game).
    static void Clear();
};

}  // namespace Engine
