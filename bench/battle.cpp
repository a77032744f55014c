// Battle side hot path: one hit through a side's damage intake and one timing point through the
// dispatcher, with one player and three enemies each carrying eight buffs. The baseline is the same hit
// on a bare side (no buffs, no opponents listening); compare the medians of repeated runs:
//   bench_battle --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/BattleActorCtr.h"
#include "battle/BattleCardHooks.h"
#include "battle/Buff.h"
#include "battle/DreamBattleMng.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace {

using namespace Velmora;

class ValueBuff : public Buff {
public:
    ValueBuff(int type, float value) : type_(type), value_(value) {}
    int GetBuffType() const override { return type_; }
    int GetBuffId() const override { return type_ * 100; }
    int GetStack(int) const override { return 1; }
    float GetNowValue(int) override { return value_; }

private:
    int type_;
    float value_;
};

class PlainSide : public BattleActorCtr {
public:
    bool user = false;
    bool IsUser() const override { return user; }
};

PlainSide* MakeSide(bool user, int buffs) {
    auto* side = Engine::GameObject::Create(user ? "ActorCtr_left" : "ActorCtr_right")->AddComponent<PlainSide>();
    side->user = user;
    auto model = std::make_shared<BattleActorModel>("bench", eHeroFaction::ZhongLi, 1);
    model->SetHpInfo(2000000000).SetApInfo(5);
    side->Init(model, user ? eActorIndex::None : eActorIndex::First);
    // Types read by the intake (vulnerability, reduction, burn, cap) with neutral values, and others.
    const int types[] = {4, 6, 10, 7, 2, 3, 12, 13};
    for (int i = 0; i < buffs; ++i) side->AddBuffToHolder(std::make_shared<ValueBuff>(types[i % 8], 0.0f), nullptr, false);
    return side;
}

struct Battle {
    PlainSide* player = nullptr;
    std::vector<PlainSide*> enemies;
    Battle(int enemyCount, int buffs) {
        Engine::Log::SetConsoleEnabled(false);
        InstallBattleCardHooks();
        auto& mng = DreamBattleMng::Instance();
        mng.ClearSides();
        player = MakeSide(true, buffs);
        mng.SetLeft(player);
        for (int i = 0; i < enemyCount; ++i) {
            enemies.push_back(MakeSide(false, buffs));
            mng.Right().push_back(SideRef(enemies.back()));
        }
        if (!enemies.empty()) mng.SetCtrSelect(enemies.front());
    }
    ~Battle() { DreamBattleMng::Instance().ClearSides(); }
};

void BM_HitBareSide(benchmark::State& state) {
    Battle b(0, 0);
    PlainSide* target = MakeSide(false, 0);
    const AttackInfo hit(eHurtType::Normal, 1, eActorType::Other);
    int cut = 0;
    for (auto _ : state) benchmark::DoNotOptimize(target->GetHurt(hit, cut, nullptr));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitBareSide);

void BM_HitSideWithBuffsAndOpponents(benchmark::State& state) {
    Battle b(3, 8);
    PlainSide* target = b.enemies[1];
    const AttackInfo hit(eHurtType::Normal, 1, eActorType::Other);
    int cut = 0;
    for (auto _ : state) benchmark::DoNotOptimize(target->GetHurt(hit, cut, nullptr));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HitSideWithBuffsAndOpponents);

void BM_DispatchPlayerEvent(benchmark::State& state) {
    Battle b(3, 8);
    for (auto _ : state) b.player->TriggerSelf(eTimingType::AddAp, HookPayload(1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchPlayerEvent);

}  // namespace

BENCHMARK_MAIN();
