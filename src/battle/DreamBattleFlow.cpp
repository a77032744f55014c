// The battle's states and rounds: start, the player's and the enemies' rounds, extra rounds, the end.
#include <algorithm>
#include <bit>
#include <type_traits>

#include "battle/BattleActorCtr.h"
#include "battle/BattleInitData.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "cards/CardModel.h"
#include "core/InlineList.h"
#include "core/QEventSingleton.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "net/QNetMng.h"
#include "player/JsonCardModel.h"
#include "templates/TplBuff.h"

namespace Velmora {

namespace {

// Turns a handle into a side that may still be used. A side that is gone and one that has ended
// both give null, so callers need only the one check.
BattleActorCtr* Live(const SideRef& r) {
    BattleActorCtr* s = r.get();
    return s && !s->IsEnded() ? s : nullptr;
}

// Event payloads arrive as std::any, and any_cast matches the exact type without converting, so
// bool and int are tried in turn. An empty payload or another type counts as false.
bool AnyBool(const std::any& v) {
    if (const bool* b = std::any_cast<bool>(&v)) return *b;
    if (const int* i = std::any_cast<int>(&v)) return *i != 0;
    return false;
}

int AnyInt(const std::any& v) {
    if (const int* i = std::any_cast<int>(&v)) return *i;
    if (const bool* b = std::any_cast<bool>(&v)) return *b ? 1 : 0;
    return 0;
}

// Far beyond any real battle (a round counts each side's phase).
constexpr int kMaxBattleRounds = 1000;

// A side may start at 0 HP, or reach it on a path no HP bar reports: each round's start looks, and a
// battle past the round bound is given up as a loss. True when the battle is over.
bool EndsAtRoundStart(DreamBattleMng& mng) {
    if (mng.BattleIsOver()) return false;
    // The count grows by one for the player's phase and one for the enemies' phase, so without
    // extra rounds this check reads 0, 2, 4 and so on. 1000 still plays; 1002 ends the battle.
    if (mng.GetCurRound() > kMaxBattleRounds) {
        Engine::Log::Error("battle: no result after " + std::to_string(mng.GetCurRound()) +
                           " rounds; the battle ends as a loss");
        mng.ChangeGameState(eBattleState::BattleResult, true);
        return true;
    }
    BattleActorCtr* left = mng.Left();
    // A fake-dead side is left out because it is down on purpose and may come back, and a dead one
    // because its death must not be reported twice.
    if (left && left->Model() && !left->isDead && !left->IsFakeDead() && left->GetCurHp() < 1) {
        Engine::Log::Warning("battle: the player's side is at " + std::to_string(left->GetCurHp()) + " HP");
        mng.ActorDead(true);
        return mng.BattleIsOver();
    }
    const SideSnapshot right(mng.Right());  // a death takes the side off the list
    for (const SideRef& r : right) {
        BattleActorCtr* s = Live(r);
        if (!s || !s->Model() || s->isDead || s->IsFakeDead() || s->GetCurHp() >= 1) continue;
        Engine::Log::Warning("battle: an enemy is at " + std::to_string(s->GetCurHp()) + " HP");
        s->Dead();
        // One death can decide the battle, so the rest of the snapshot is dropped as soon as it is
        // over.
        if (mng.BattleIsOver()) return true;
    }
    return false;
}

// A shared pointer is passed on as it is, while a plain value is copied into a new shared object.
// Another type gives null, which InitBattleInfo refuses.
std::shared_ptr<BattleInitData> AnyInitData(const std::any& v) {
    if (const auto* p = std::any_cast<std::shared_ptr<BattleInitData>>(&v)) return *p;
    if (const auto* d = std::any_cast<BattleInitData>(&v)) return std::make_shared<BattleInitData>(*d);
    return nullptr;
}

// The screen's card move time.
constexpr float kNormalMoveTime = 0.1f;
// The length at which the list of the battle's own delayed calls drops those already run.
constexpr size_t kLaterPruneAt = 16;

}  // namespace

DreamBattleMng::DreamBattleMng() { listTemp.reserve(8); }

// ---- life ----

void DreamBattleMng::Init() {
    InstallBattleFlow();
    auto& bus = QEventSingleton::Instance();
    // Handlers are registered once per bus: bus_ remembers which one has them, so a repeated Init
    // adds nothing. When the singleton has been replaced, ChangeGameState calls Init again before
    // a battle and the new bus gets its handlers here.
    if (bus_.get() != &bus) {
        bus_ = &bus;
        auto on = [this](eBattleState state, std::function<void(const std::any&)> fn) {
            QEventSingleton::ResEvent(state,
                                      EventObjAction::Make(this, QEventSingleton::TranEventName(state), std::move(fn)));
        };
        using S = eBattleState;
        on(S::InitBattle, [this](const std::any& v) { InitBattleInfo(AnyInitData(v)); });
        on(S::LeftBattleStart, [this](const std::any&) { LeftBattleStartH(); });
        on(S::RightBattleStart, [this](const std::any&) { RightBattleStartH(); });
        on(S::LeftStartRound, [this](const std::any& v) { LeftStartRound(AnyBool(v)); });
        on(S::LeftCtr, [this](const std::any&) { LeftCtrH(); });
        on(S::LeftEndRound, [this](const std::any& v) { LeftEndRoundH(AnyBool(v)); });
        on(S::RightStartRound, [this](const std::any&) { RightStartRound(); });
        on(S::RightCtr, [this](const std::any&) { RightCtrH(); });
        on(S::RightEndRound, [this](const std::any& v) { RightEndRoundH(AnyBool(v)); });
        on(S::BattleResult, [this](const std::any& v) { BattleResultH(AnyBool(v)); });
        on(S::ExitBattle, [this](const std::any& v) { ExitBattleH(AnyBool(v)); });
        on(S::StartRevive, [this](const std::any& v) { StartReviveH(AnyInt(v)); });
        on(S::LeftReviving, [this](const std::any&) { LeftRevivingH(); });
        on(S::Escaping, [this](const std::any& v) { EscapingH(AnyBool(v)); });
    }
    auto& net = QNetMng::Instance();
    // Tracked apart from the bus, so replacing one of the two does not register the other's
    // handlers a second time.
    if (net_.get() != &net) {
        net_ = &net;
        net.OpEvent("FactionDreamlandBattleRes",
                    NetHandler(this, "OnFactionDreamlandBattleRes",
                               [this](const nlohmann::ordered_json& j) { OnFactionDreamlandBattleRes(j); }),
                    false);
        net.OpEvent("RuneDreamlandBattleRes",
                    NetHandler(this, "RuneDreamlandBattleRes",
                               [this](const nlohmann::ordered_json& j) { RuneDreamlandBattleRes(j); }),
                    false);
        net.OpEvent("PeakDreamlandBattleRes",
                    NetHandler(this, "PeakDreamlandBattleRes",
                               [this](const nlohmann::ordered_json& j) { PeakDreamlandBattleRes(j); }),
                    false);
    }
}

// Ends every side and returns the manager to state None. The delayed steps are cancelled first,
// since they would otherwise run against sides that are gone or against the next battle.
void DreamBattleMng::End(bool _ExitDream) {
    CancelLater();
    if (Left()) {
        BattleScreen().EndUIInfo();
        BattleActorCtr* left = Left();
        // Both lists are copied before the first End call, because ending a side may change them.
        // Each handle is resolved again in the loops, so a side that an earlier step ended is
        // skipped.
        const SideSnapshot enemies(rightCtr);
        const SideSnapshot dead(deadRight);
        left->End();
        for (const SideRef& r : enemies)
            if (BattleActorCtr* s = Live(r)) s->End();
        for (const SideRef& r : dead)
            if (BattleActorCtr* s = Live(r)) s->End();
        leftCtr.Reset();
        rightCtr.clear();
    }
    rightSet_ = false;
    IsBattling = false;
    curState = eBattleState::None;
    curRound = 0;
    firstRoundFirstRun = false;
    BattleScreen().ClearGarbage();
    // InitBattleInfo passes true when it replaces a running battle, so this track is not started
    // just before its own.
    if (!_ExitDream) BattleHooks().PlayMusic(24, 0.5f);
}

// Remembers a delayed call so that CancelLater can drop it. With 16 ids kept, the next one first
// clears out the calls that have run; if all 16 are still pending, the list simply grows.
void DreamBattleMng::KeepLaterId(int id) {
    // An id of a call that has run only costs a no-op cancel: the list is pruned once it has grown.
    if (laterIds_.size() >= kLaterPruneAt)
        std::erase_if(laterIds_, [](int kept) { return !Engine::Delay::IsPending(kept); });
    laterIds_.push_back(id);
}

void DreamBattleMng::Later(float seconds, std::function<void()> step) {
    KeepLaterId(Engine::Delay::Call(seconds, std::move(step)));
}

// The step gets the manager as its first argument and arg as its second. Whatever it needs must
// fit into that one word, as the side handle in RightStartRound does.
void DreamBattleMng::LaterPlain(float seconds, void (*step)(void* mng, uintptr_t arg), uintptr_t arg) {
    // As Later: no maker and no owner, so only its id cancels it.
    KeepLaterId(Engine::Delay::CallPlainFor(nullptr, seconds, step, this, arg));
}

void DreamBattleMng::CancelLater() {
    for (int id : laterIds_) Engine::Delay::Cancel(id);
    laterIds_.clear();
}

// ---- state ----

bool DreamBattleMng::ChangeGameState(eBattleState gameState, const std::any& _Model) {
    // A battle starts with the handlers on the live event bus.
    if (gameState == eBattleState::InitBattle && bus_ && bus_.get() != &QEventSingleton::Instance()) Init();
    // These two states refuse every change, even InitBattle. They are left only by writing
    // curState directly, as End does.
    if (curState == eBattleState::Escaping || curState == eBattleState::StartRevive) return false;
    // The enemy list may be empty once the last enemy has died. rightSet_ stays true until End, so
    // the result and exit states can still be entered then.
    const bool bothSet = Left() != nullptr && (rightSet_ || !rightCtr.empty());
    // After the result only the exit is let through, so a delayed step or a banner that finishes
    // late cannot start another round.
    if (curState == eBattleState::BattleResult) {
        if (gameState != eBattleState::ExitBattle || !bothSet) return false;
    } else if (gameState != eBattleState::InitBattle && !bothSet) {
        return false;
    }
    // Written before the observer and the handlers run, because they read the state and may change
    // it again: LeftStartRound goes on to LeftCtr by itself. A true result therefore means the
    // change was accepted, not that the state is still gameState.
    curState = gameState;
    if (stateObserver) stateObserver(gameState, _Model);
    QEventSingleton::RunEvent(gameState, _Model);
    return true;
}

// True only if the map node has an event type and it equals the given one; without map data or a
// type the answer is false.
bool DreamBattleMng::IsWinType(eMapEventType type) const {
    if (!mapEventData) return false;
    const std::optional<int> t = BattleHooks().NodeEventType(mapEventData);
    return t && *t == static_cast<int>(type);
}

bool DreamBattleMng::isBattleById(int _battleId, int _npcId) const {
    (void)_npcId;
    return battleData && battleData->npcid == _battleId;
}

BattleActorCtr* DreamBattleMng::IsAnyAIChangingState() const {
    for (const SideRef& r : rightCtr)
        if (BattleActorCtr* s = Live(r); s && s->IsChangingState()) return s;
    return nullptr;
}

// ---- battle start ----

std::vector<BattleActorCtr*> DreamBattleMng::GenerateBattleActor(bool _IsLeft, const std::vector<BattleActorModelPtr>& models,
                                                                 const BattleInitData& data) {
    (void)data;
    std::vector<BattleActorCtr*> out;
    out.reserve(models.size());
    for (size_t i = 0; i < models.size(); ++i) out.push_back(GenerateOneBattleActor(_IsLeft, models[i], i));
    return out;
}

// Creates the object and its side component, then initialises it. The player's side takes First
// and ignores index; an enemy takes its list position plus one, so the third enemy (index 2) gets
// the value 3.
BattleActorCtr* DreamBattleMng::GenerateOneBattleActor(bool _IsLeft, const BattleActorModelPtr& model, size_t index) {
    auto* go = Engine::GameObject::Create(_IsLeft ? "ActorCtr_left" : "ActorCtr_right");
    BattleActorCtr* side = nullptr;
    // The factory may return null to leave the choice to the default component for that side.
    if (sideFactory) side = sideFactory(*go, _IsLeft);
    if (!side) {
        if (_IsLeft) side = go->AddComponent<LeftBAC>();
        else side = go->AddComponent<RightBAC>();
    }
    side->Init(model, _IsLeft ? eActorIndex::First : static_cast<eActorIndex>(static_cast<int>(index) + 1));
    return side;
}

// Builds a battle from its data. Without a player side or at least one enemy it falls back to None
// and touches nothing else; the front() call further down relies on that check.
void DreamBattleMng::InitBattleInfo(const std::shared_ptr<BattleInitData>& data) {
    if (!data || !data->LeftActor || !data->RightActor || data->RightActor->empty()) {
        Engine::Log::Error("battle start without a player side or enemies; the battle does not start");
        curState = eBattleState::None;
        return;
    }
    // A battle still running ends first, with its sides and their handlers.
    if (Left() || !rightCtr.empty()) End(true);
    ++battleSerial_;
    // Set again because End, if it ran just above, has put the state back to None.
    curState = eBattleState::InitBattle;
    isExtraRound = false;
    battleData = data;
    curRound = 0;
    _isLeftRound = false;
    firstRoundFirstRun = false;
    enemyPhaseCounted_ = false;
    selectBeforeTurnEnd.Reset();
    NpcDeadCd = false;
    SetCurrentActor(nullptr);
    BattleHooks().PlayMusic(25, 0.5f);
    BattleHooks().BattleWinner();
    mapEventData = data->MapEventData;

    // As GenerateBattleActor makes them, without its lists: the enemies join the list once all are made.
    leftCtr = GenerateOneBattleActor(true, data->LeftActor, 0);
    rightCtr.clear();
    const std::vector<BattleActorModelPtr>& enemies = *data->RightActor;
    InlineList<BattleActorCtr*, 8> made;
    for (size_t i = 0; i < enemies.size(); ++i) made.push_back(GenerateOneBattleActor(false, enemies[i], i));
    for (BattleActorCtr* s : made) rightCtr.push_back(SideRef(s));
    rightSet_ = true;
    IsBattling = true;
    // Keeps the starting number of enemies, as rightCtr shrinks when they die.
    maxRightCount = static_cast<int>(rightCtr.size());
    deadRight.clear();
    SetCtrSelect(Live(rightCtr.front()));

    IMapBattlingUI& screen = BattleScreen();
    Engine::Transform* parent = screen.GetActorParent();
    if (BattleActorCtr* left = Left()) left->InitBattingStart(parent, false);
    BattleActorCtrExtends::func(rightCtr, [&](const SideRef& r) {
        if (BattleActorCtr* s = Live(r)) {
            screen.PlayAnim(*s, eAnimState::Debut);
            s->InitBattingStart(parent, false);
        }
    });
    screen.InitBattleInfo(*data);
}

// Enters the player's battle start and gives the hand time to be dealt before the enemies start.
// If the first change is refused nothing is queued, and End cancels a step still waiting.
void DreamBattleMng::RealStart() {
    if (!ChangeGameState(eBattleState::LeftBattleStart)) return;
    LaterPlain(GetWaitTimerByHandCard(), [](void* mng, uintptr_t) {
        static_cast<DreamBattleMng*>(mng)->ChangeGameState(eBattleState::RightBattleStart);
    });
}

void DreamBattleMng::LeftBattleStartH() {
    if (BattleActorCtr* left = Left()) left->BattleStart();
    BattleScreen().LeftBattleStart();
}

void DreamBattleMng::RightBattleStartH() {
    // Two passes, so that every enemy has run BattleStart before the first of them fires its
    // BattleStart timing; a trigger that looks at another enemy finds it started. The second pass
    // walks the list the other way.
    BattleActorCtrExtends::func(rightCtr, [](const SideRef& r) {
        if (BattleActorCtr* s = Live(r)) s->BattleStart();
    });
    BattleActorCtrExtends::func_rightToLeft(rightCtr, [](const SideRef& r) {
        if (BattleActorCtr* s = Live(r))
            s->Trigger(eTimingType::BattleStart, eActorType::Self, HookPayload{}, false, nullptr, nullptr, true);
    });
    BattleScreen().RightBattleStart();
}

float DreamBattleMng::GetWaitTimerByHandCard() const {
    int n = 0;
    if (BattleActorCtr* left = Left(); left && left->Model())
        for (const CardPtr& c : left->Model()->ListHand)
            if (c && c->Tid > 0) ++n;
    const float w = (static_cast<float>(n - 1) * 1.5f + 1.0f) * kNormalMoveTime + 0.01f;
    return w < 0.0f ? 0.21f : w;
}

// ---- the player's round ----

void DreamBattleMng::LeftStartRound(bool first) {
    if (EndsAtRoundStart(*this)) return;
    BattleActorCtrExtends::func(rightCtr, [](const SideRef& r) {
        BattleActorCtr* s = Live(r);
        if (!s || !s->Model()) return;
        // Feature skills, then the rest (the order of allSkills), read in place.
        for (const auto* list : {&s->Model()->featureSkills, &s->Model()->skills})
            for (const SkillPtr& skill : *list)
                if (skill) skill->SetTriggerTimeInRound(0);
        // An enemy's charge card counts down at the start of the player's round, not of the
        // enemy's own.
        if (s->IsChangeNow() && s->GetChargeCard()) s->GetChargeCard()->CutRound();
    });
    // Gives the player back the target held when the last round ended, since the enemies' phase
    // moves the selection. A target that has died since is not restored.
    if (BattleActorCtr* prev = Live(selectBeforeTurnEnd); prev && !prev->isDead) SetSelectCtr(prev);
    BattleActorCtr* left = Left();
    if (!left) return;
    // Reached when StartRound stopped the opening round on an earlier call. The side has already
    // started, so a second call with first set only updates the screen and goes on to LeftCtr.
    if (first && firstRoundFirstRun) {
        BattleScreen().LeftStartRound(true);
    } else {
        const bool endNow = left->StartRound(!first);
        BattleScreen().LeftStartRound(first);
        // A true result from StartRound holds the flow in LeftStartRound: control is not handed
        // over here, and something else has to move the battle on.
        if (endNow) {
            firstRoundFirstRun = true;
            return;
        }
    }
    ChangeGameState(eBattleState::LeftCtr);
    firstRoundFirstRun = true;
}

void DreamBattleMng::LeftCtrH() {
    _isLeftRound = true;
    // Cleared so that the next enemy phase counts once again. The first player phase is round 1,
    // the enemies' phase 2, the next player phase 3.
    enemyPhaseCounted_ = false;
    ++curRound;
    BattleScreen().LeftCtr();
}

// Ends the phase of whoever is acting and starts the way to the next one. False means nothing
// changed, either because nobody may act in this state or because an attack is still playing, and
// the caller has to ask again.
bool DreamBattleMng::ChangeCtr() {
    if (BattleIsOver()) return false;
    using S = eBattleState;
    // Nobody acts before the first round and after the player's round ended (the banner is on its way).
    if (curState == S::None || curState == S::InitBattle || curState == S::LeftBattleStart ||
        curState == S::LeftEndRound)
        return false;
    IMapBattlingUI& screen = BattleScreen();
    const bool playerActing = curState == S::LeftStartRound || curState == S::LeftCtr;
    BattleActorCtr* left = Left();
    bool busy;
    if (playerActing) {
        busy = left && screen.IsAttacking(*left);
    } else {
        // The enemy phase counts as busy only while each listed enemy is attacking. The first one
        // that is idle or has ended settles it, and an empty list is not busy.
        busy = !rightCtr.empty();
        const SideSnapshot copy(rightCtr);
        for (const SideRef& r : copy) {
            BattleActorCtr* s = Live(r);
            if (!s || !screen.IsAttacking(*s)) {
                busy = false;
                break;
            }
        }
    }
    // The wish to escape is looked at only once the player's attack has finished, and it takes the
    // place of the normal round end.
    if (playerActing && !busy && left && left->GetWantEscale()) {
        ChangeGameState(S::Escaping, true);
        return true;
    }
    if (busy) return false;
    if (playerActing) {
        ChangeGameState(S::LeftEndRound, isExtraRound);
        // During this wait the state is LeftEndRound, which the check at the top refuses, so a
        // repeated call cannot queue a second banner.
        LaterPlain(GetWaitTimerByHandCard(), [](void* mng, uintptr_t) { static_cast<DreamBattleMng*>(mng)->StartRoundAnim(); });
        return true;
    }
    ChangeGameState(S::RightEndRound, isExtraRound);
    StartRoundAnim();
    return true;
}

void DreamBattleMng::LeftEndRoundH(bool extra) {
    // A fake-dead enemy counts down at the end of the player's round, just before its own turn. A
    // count of 1 becomes 0 and it revives in the coming phase; a count of 2 becomes 1 and it sits
    // this phase out.
    BattleActorCtrExtends::func(rightCtr, [](const SideRef& r) {
        if (BattleActorCtr* s = Live(r); s && s->IsFakeDead()) s->SetFakeRound(s->FakeRound() - 1);
    });
    if (BattleActorCtr* left = Left()) left->EndRound(extra);
    BattleScreen().LeftEndRound();
    // Stored before the selection moves to the front enemy, which acts first; LeftStartRound puts
    // it back.
    selectBeforeTurnEnd = CtrSelect();
    if (!rightCtr.empty()) SetSelectCtr(Live(rightCtr.front()));
}

// ---- between rounds ----

void DreamBattleMng::ScreenSelect(BattleActorCtr* side) {
    // Skips the taunt check of SetSelectCtr: here the selection names the enemy that acts next,
    // and another enemy's taunt must not hold it back.
    BattleView().SetSelectActor(side);
    SetCtrSelect(side);
}

// Decides who follows the round that just ended. After an enemy's round the next enemy in the list
// goes at once without a banner; after the last one, or after the player's round, the banner plays
// and AnotherStartRound runs when it is done.
void DreamBattleMng::StartRoundAnim() {
    bool nextPlayer = false;
    if (IsGameState(eBattleState::RightEndRound)) {
        int i = -1;
        BattleActorCtr* cur = currentActor();
        for (size_t k = 0; k < rightCtr.size(); ++k)
            if (cur && rightCtr[k].get() == cur) i = static_cast<int>(k);
        const size_t n = rightCtr.size();
        // Covers up to three enemies. With three in the list, index 0 hands over to 1 and 1 to 2,
        // while index 2 falls through to the player's round.
        if ((i == 0 && n >= 2) || (i == 1 && n >= 3)) {
            ScreenSelect(Live(rightCtr[static_cast<size_t>(i) + 1]));
            // Called directly, so the state stays RightEndRound and no start event goes out until
            // RealCheck or the fake-dead branch enters RightCtr.
            RightStartRound();
            return;
        }
        if (n > 0) ScreenSelect(Live(rightCtr.front()));
        nextPlayer = true;
    }
    bool bannerLeft = nextPlayer;
    // After the player's round the extra round shows the player's banner, since false equals
    // false, unless an enemy is changing state; then it is the enemies' banner. AnotherStartRound
    // makes the same choice.
    if (isExtraRound) bannerLeft = !(IsGameState(eBattleState::RightEndRound) != IsEnemyChangingState());
    // A plain step: a screen that queues its finish may queue it as a plain call.
    BattleScreen().StartRoundAnim(
        bannerLeft,
        Engine::Delay::PlainStep{[](void* mng, uintptr_t) { static_cast<DreamBattleMng*>(mng)->AnotherStartRound(); }, this});
}

void DreamBattleMng::AnotherStartRound() {
    using S = eBattleState;
    if (IsGameState(S::BattleResult)) return;
    // The extra round is used up here, so the player goes again just once. While an enemy is
    // changing state the flag is kept and the enemies' round comes first.
    if (IsGameState(S::LeftEndRound) && isExtraRound && !IsEnemyChangingState()) {
        isExtraRound = false;
        ChangeGameState(S::LeftStartRound, false);
        return;
    }
    if (IsGameState(S::LeftEndRound)) ChangeGameState(S::RightStartRound, false);
    else ChangeGameState(S::LeftStartRound, false);
}

// ---- the enemies' rounds ----

void DreamBattleMng::RightStartRound() {
    // The selection, not currentActor, names the enemy whose turn it is, so it has to be set
    // before this runs.
    BattleActorCtr* side = CtrSelect();
    if (!side) {
        Engine::Log::Warning("enemy round start without a targeted enemy; the player's round follows");
        LeftStartRound(false);
        return;
    }
    if (side->IsFakeDead() && side->FakeRound() > 0) {
        // The side passes its turn. RightCtr has to come first, because ChangeCtr reads the state
        // to tell who is acting, and the current actor must be set for RightEndRoundH to end the
        // right side and StartRoundAnim to find the next.
        ChangeGameState(eBattleState::RightCtr);
        SetCurrentActor(side);
        BattleScreen().ClearAnim(*side);
        ChangeCtr();
        return;
    }
    if (side->IsFakeDead()) {
        side->Revive();
        // The handle is two 32-bit words, carried whole in the call's word.
        static_assert(sizeof(SideRef) == sizeof(uintptr_t) && std::is_trivially_copyable_v<SideRef>);
        // The revived enemy acts in this same phase, one second later. The handle is resolved
        // again by then, so a side that has gone or ended in between does not start its round.
        LaterPlain(
            1.0f,
            [](void* mng, uintptr_t ref) {
                if (Live(std::bit_cast<SideRef>(ref))) static_cast<DreamBattleMng*>(mng)->RealCheck();
            },
            std::bit_cast<uintptr_t>(SideRef(side)));
        return;
    }
    RealCheck();
}

// Starts the selected enemy's round, or passes it when the enemy is frozen or stunned. An enemy
// that is changing state ignores both. With both present the stun branch is taken, so the stun is
// dealt and the round is still lost.
void DreamBattleMng::RealCheck() {
    BattleActorCtr* side = CtrSelect();
    if (!side || !side->Model()) return;
    const bool changing = side->IsChangingState();
    const bool frozen = side->IsHaveBuff(TplBuff::BingType) && !changing;
    bool stunned = false;
    if (side->IsHaveBuff(TplBuff::GuZhang) && !changing) {
        side->DealBuff(TplBuff::GuZhang, 100);
        stunned = true;
    } else if (!frozen) {
        side->Model()->curRoundGetDamageUseGangTi = 0;
        side->StartRound(true);
        BattleScreen().RightStartRound();
    }
    ChangeGameState(eBattleState::RightCtr);
    // Such a side never got its StartRound, so nothing of its own would end the phase; it is ended
    // from here.
    if (frozen || stunned) {
        SetCurrentActor(side);
        BattleScreen().ClearAnim(*side);
        ChangeCtr();
    }
}

void DreamBattleMng::RightCtrH() {
    // One step per enemy phase, whatever the number of enemies (as the one-enemy count does).
    if (!enemyPhaseCounted_) {
        // Three enemies enter RightCtr three times in one phase, but only the first entry adds to
        // the count.
        ++curRound;
        enemyPhaseCounted_ = true;
    }
    _isLeftRound = false;
}

void DreamBattleMng::RightEndRoundH(bool extra) {
    // Only the enemy that acted ends its round; the others do so after their own turns.
    if (BattleActorCtr* cur = currentActor()) cur->EndRound(extra);
    BattleScreen().RightEndRound();
    BattleScreen().UpdateAllUIInfo(false);
}

}  // namespace Velmora
