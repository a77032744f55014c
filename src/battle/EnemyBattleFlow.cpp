/*
 * Holds the one shared flow that enemy sides call; a do-nothing default stands in until one is
 * installed and again after a reset.
 */
#include "battle/EnemyBattleFlow.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
std::shared_ptr<IEnemyBattleFlow>& FlowSlot() {
    static std::shared_ptr<IEnemyBattleFlow> flow = std::make_shared<IEnemyBattleFlow>();
    return flow;
}
}  // namespace

void SetEnemyBattleFlow(std::shared_ptr<IEnemyBattleFlow> flow) {
    // Null restores the default, so the slot is never empty when EnemyBattleFlow dereferences it.
    FlowSlot() = flow ? std::move(flow) : std::make_shared<IEnemyBattleFlow>();
}

IEnemyBattleFlow& EnemyBattleFlow() { return *FlowSlot(); }

namespace {
const Hooks::Slot kEnemyFlowHook{"EnemyBattleFlow", "battle", "battle",
                                 [] { return Hooks::IsA<IEnemyBattleFlow>(EnemyBattleFlow()); },
                                 [] { SetEnemyBattleFlow(nullptr); }};
}  // namespace

}  // namespace Velmora
