#include "battle/EnemyBattleFlow.h"

namespace Velmora {

namespace {
std::shared_ptr<IEnemyBattleFlow>& FlowSlot() {
    static std::shared_ptr<IEnemyBattleFlow> flow = std::make_shared<IEnemyBattleFlow>();
    return flow;
}
}  // namespace

void SetEnemyBattleFlow(std::shared_ptr<IEnemyBattleFlow> flow) {
    FlowSlot() = flow ? std::move(flow) : std::make_shared<IEnemyBattleFlow>();
}

IEnemyBattleFlow& EnemyBattleFlow() { return *FlowSlot(); }

}  // namespace Velmora
