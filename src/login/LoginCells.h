#pragma once
// The cells of the login folder's lists: made from an object template when more are needed, kept for
// reuse and hidden when surplus.
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace Velmora {

// Adds cells under parent until there are `count`; each new one is handed to init once.
template <class Cell, class Init>
void GrowCells(std::vector<Engine::Ref<Cell>>& cells, size_t count, const Engine::ObjectTemplate& prefab,
               Engine::Transform* parent, Init&& init) {
    while (cells.size() < count && parent) {
        Engine::GameObject* go = Engine::Instantiate(prefab, parent, false);
        if (!go) break;
        Cell* cell = go->GetComponent<Cell>();
        if (!cell) cell = go->AddComponent<Cell>();
        init(cell);
        cells.emplace_back(cell);
    }
}

}  // namespace Velmora
