/*
 * Finds or makes a goods cell under a holder, with the name as the key: the same name gives the
 * same cell again, another name gives a separate one.
 */
#include "runui/RunPageCells.h"

#include "core/AppServices.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "items/GoodUICtr.h"

namespace Velmora {

GoodUICtr* GoodCellUnder(Engine::Transform* holder, const std::string& name) {
    if (!holder) return nullptr;
    if (Engine::Transform* t = holder->Find(name))
        if (auto* cell = t->gameObject()->GetComponent<GoodUICtr>()) return cell;
    Engine::GameObject* go = Engine::Instantiate(AppHooks().load->LoadGo(eABType::UnlessLoginPrefab, "GoodUICtr"), holder);
    auto* cell = go ? go->GetComponent<GoodUICtr>() : nullptr;
    if (!cell) return nullptr;
    // The name is what Find looks for on the next call; without it each call would add another
    // cell.
    go->SetName(name);
    cell->Init([](GoodUICtr* c) { GoodUICtr::NormalShowInfo(c); });
    return cell;
}

}  // namespace Velmora
