#include "battle/HeadlessBattleScreen.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <type_traits>

#include "battle/BattleActorCtr.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/BlockPool.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "engine/Delay.h"
#include "engine/Sanitizer.h"
#include "engine/SpareVectors.h"
#include "engine/Time.h"
#include "player/JsonCardModel.h"
#include "templates/BattleEffectModel.h"
#include "templates/CardEnums.h"
#include "text/TextEnums.h"

namespace Velmora {

namespace {
std::string SideName(const BattleActorCtr& side) { return side.Model() ? side.Model()->Name : std::string("?"); }

std::vector<int> Ids(const std::vector<CardPtr>& cards) {
    std::vector<int> out;
    out.reserve(cards.size());
    for (const CardPtr& c : cards) out.push_back(c ? c->Tid : 0);
    return out;
}

// A round of the player never plays more cards than this (a play that leaves its card in hand would
// otherwise repeat for ever).
constexpr int kMaxPlaysPerRound = 100;
// The longest an enemy at 0 holds the player's round waiting for its death.
constexpr double kDeathWaitSeconds = 3.0;

// How many cards the hand's selection bar takes of each kind (the most of a mix is the effect's number).
struct PickLimits {
    int least;
    int most;
};
PickLimits Limits(eSelectCardType kind, int mixCount) {
    using K = eSelectCardType;
    switch (kind) {
        case K::GiveUp:
        case K::RemoveCard: return {1, 1};
        case K::GiveUpAndAdd: return {0, BattleActorModel::MaxHandCard};
        case K::Burn2Cards: return {2, 2};
        case K::Mix: return {2, mixCount};
        default: return {0, 1};
    }
}

constexpr int kNoMixCard = 154;   // a card that would mix itself into every mix
constexpr int kEvolvingNumType = 34;
constexpr int kElementCardType = 7;

// The screen's lists hold a figure or two, most often none: a plain walk, where the library's unrolled
// search would first work out its trip counts. The same first match (or the end) as std::find_if.
template <class List, class Key>
auto FindFigure(List& list, Key key) {
    auto it = list.begin();
    const auto end = list.end();
    for (; it != end; ++it)
        if (it->first == key) break;
    return it;
}
template <class List, class Key>
auto FindSide(List& list, Key key) {
    auto it = list.begin();
    const auto end = list.end();
    for (; it != end; ++it)
        if (*it == key) break;
    return it;
}

// One identity for the screen's handler on the event bus, so a new screen replaces the last one's.
const int kPromptToken = 0;
constexpr const char* kPromptName = "headless screen";
}  // namespace

// ---- policies ----

int RandomChoicePolicy::PickPlay(const std::vector<CardPtr>& playable) {
    if (playable.empty() || gen_.Value() < endChance_) return -1;
    return gen_.Range(0, static_cast<int>(playable.size()));
}

int RandomChoicePolicy::PickCard(eSelectCardType, const std::vector<CardPtr>& candidates) {
    return gen_.Range(0, static_cast<int>(candidates.size()));
}

int RandomChoicePolicy::PickCount(eSelectCardType, int least, int most) {
    return least >= most ? least : gen_.Range(least, most + 1);
}

int RecordingChoicePolicy::PickPlay(const std::vector<CardPtr>& playable) {
    const int i = inner_ ? inner_->PickPlay(playable) : -1;
    plays.push_back(Ids(playable));
    playChoices.push_back(i);
    return i;
}

int RecordingChoicePolicy::PickCount(eSelectCardType kind, int least, int most) {
    return inner_ ? inner_->PickCount(kind, least, most) : least;
}

int RecordingChoicePolicy::PickCard(eSelectCardType kind, const std::vector<CardPtr>& candidates) {
    const int i = inner_ ? inner_->PickCard(kind, candidates) : -1;
    picks.push_back({kind, Ids(candidates), i});
    return i;
}

// ---- the screen ----

HeadlessBattleScreen::HeadlessBattleScreen(std::shared_ptr<IChoicePolicy> policy) : policy_(std::move(policy)) {
    if (!policy_) policy_ = std::make_shared<FirstChoicePolicy>();
}

HeadlessBattleScreen::~HeadlessBattleScreen() {
    Engine::Delay::CancelFor(this);
    ReleaseAttacks();
    // Both lists are empty between steps and attacks as far as anyone reads them: only their room is
    // kept, for the next battle's screen.
    Engine::SpareVectors<std::pair<const BattleActorCtr*, int>>::Give(attacking_);
    Engine::SpareVectors<CardPtr>::Give(playable_);
}

std::shared_ptr<HeadlessBattleScreen> HeadlessBattleScreen::Install(std::shared_ptr<IChoicePolicy> policy) {
    // A screen a battle: its block is the last battle's screen's (under the address sanitizer a fresh one,
    // so that a call reaching a screen already gone is still caught).
    auto screen = [&policy] {
        if constexpr (Engine::kAddressSanitizer) return std::make_shared<HeadlessBattleScreen>(std::move(policy));
        else return std::allocate_shared<HeadlessBattleScreen>(PoolAllocator<HeadlessBattleScreen>{}, std::move(policy));
    }();
    SetBattleScreen(screen);
    SetBattleView(screen);
    // The player side asks the hand to keep or remove cards before its round ends. One handler, made
    // once, answers for the screen installed last; each install moves it to the end of the list.
    static std::weak_ptr<HeadlessBattleScreen> installed;
    static const EventObjAction prompt = EventObjAction::Make(&kPromptToken, kPromptName, [](const std::any& value) {
        const auto live = installed.lock();
        const int* v = std::any_cast<int>(&value);
        if (live && v) live->EndRoundPrompt(*v);
    });
    installed = screen;
    QEventSingleton::Instance().MoveEventToEnd(QEventName::endRoundSelectEquip, prompt);
    return screen;
}

template <class F>
void HeadlessBattleScreen::Next(F&& step, float seconds) {
    // Made for the screen: the end of the battle or the screen cancels what is still due. The call is
    // built right in the queue's argument, not moved through one of this function's own.
    Engine::Delay::CallFor(this, seconds, std::function<void()>(std::forward<F>(step)));
}

void HeadlessBattleScreen::NextPlayerStep(float seconds) {
    // As Next's, made for the screen; a plain call, since the step needs no more than the screen.
    Engine::Delay::CallPlainFor(
        this, seconds, [](void* screen, uintptr_t) { static_cast<HeadlessBattleScreen*>(screen)->PlayerStep(); }, this, 0);
}

void HeadlessBattleScreen::InitBattleInfo(const BattleInitData&) {
    Engine::Delay::CallPlainFor(this, 0.0f, [](void*, uintptr_t) { DreamBattleMng::Instance().RealStart(); }, this, 0);
}

void HeadlessBattleScreen::StartRoundAnim(bool, std::function<void()> finish) {
    ++banners;
    // A finish that is a plain step is queued as one: the same call at the same point, with nothing to
    // hold (the step holds two words and lets go of nothing).
    if (const auto* step = finish.target<Engine::Delay::PlainStep>()) {
        Engine::Delay::CallPlainFor(this, 0.0f, step->fn, step->self, 0);
        return;
    }
    Next(std::move(finish));
}

void HeadlessBattleScreen::EndUIInfo() {
    Engine::Delay::CancelFor(this);
    ReleaseAttacks();
    attacking_.clear();
    stunned_.clear();
    playerStepQueued_ = false;
    promptPending_ = false;
    deathWaitSince_ = -1.0;
}

// ---- presentation only a drawn screen acts on ----

void HeadlessBattleScreen::ClearAnim(BattleActorCtr& side) { shows.push_back("ClearAnim:" + SideName(side)); }

void HeadlessBattleScreen::SetFigureDir(BattleActorCtr& side, bool faceRight) {
    shows.push_back(std::string(faceRight ? "FaceRight:" : "SetDir:") + SideName(side));
}

void HeadlessBattleScreen::ClearGarbage() {
    shows.emplace_back("ClearGarbage");
    IMapBattlingUI::ClearGarbage();
}

void HeadlessBattleScreen::ZhaoHuanPuff(BattleActorCtr& side) { shows.push_back("ZhaoHuan:" + SideName(side)); }

void HeadlessBattleScreen::PlayStunAnim(BattleActorCtr& side) {
    shows.push_back("Stun:" + SideName(side));
    if (std::find(stunned_.begin(), stunned_.end(), &side) == stunned_.end()) stunned_.push_back(&side);
}

void HeadlessBattleScreen::StopStunAnim(BattleActorCtr& side) {
    // As std::erase: every entry of the side goes, the others keep their order.
    const auto first = FindSide(stunned_, &side);
    if (first != stunned_.end()) stunned_.erase(std::remove(first, stunned_.end(), &side), stunned_.end());
}

bool HeadlessBattleScreen::IsStunAnim(BattleActorCtr& side) {
    return std::find(stunned_.begin(), stunned_.end(), &side) != stunned_.end();
}

int HeadlessBattleScreen::FirstHeroId(BattleActorCtr& side) { return side.Model() ? side.Model()->headIconId : 0; }

// ---- attacks ----

namespace {
// Moves an attack into a record that holds no calls and no keep, leaving the source holding what the
// record held: its calls and keep swapped, so no temporary is built and dropped as a move-assign does.
void TakeAttack(ActorAttackInfo& to, ActorAttackInfo& from) {
    to.result = from.result;
    to.lastAtk = from.lastAtk;
    to.superAtk = from.superAtk;
    to.hit.swap(from.hit);
    to.finish.swap(from.finish);
    to.keep.swap(from.keep);
}
}  // namespace

// As a list of the slots cleared or destroyed would, in slot order. One landing when the battle ends (by its
// own calls) still makes its calls and is let go of when it has landed.
void HeadlessBattleScreen::ReleaseAttacks() {
    // A free slot holds nothing: it is let go of when it is freed.
    for (size_t i = 0; i < SlotCount(); ++i) {
        AttackSlot& slot = SlotAt(i);
        if (slot.used && &slot != landing_) slot.Release();
    }
}

void HeadlessBattleScreen::PlayAttack(BattleActorCtr& side, ActorAttackInfo&& info, int) {
    ++attacks;
    const BattleActorCtr* key = &side;
    auto it = FindFigure(attacking_, key);
    if (it == attacking_.end()) {
        // Room for a few figures at once, taken from an earlier screen's list when one is kept.
        if (attacking_.capacity() == 0) Engine::SpareVectors<std::pair<const BattleActorCtr*, int>>::Reserve(attacking_, 4);
        attacking_.emplace_back(key, 1);
    }
    else ++it->second;
    // The attack waits in a slot of its own so that the delayed call captures only this and an index.
    size_t slot = 0;
    while (slot < kInlineSlots && inlineSlots_[slot].used) ++slot;
    if (slot == kInlineSlots) [[unlikely]] {
        while (slot < SlotCount() && SlotAt(slot).used) ++slot;
        if (slot == SlotCount()) moreSlots_.push_back(std::make_unique<AttackSlot>());
    }
    AttackSlot& into = SlotAt(slot);
    into.key = key;
    TakeAttack(into.info, info);
    into.used = true;
    // A plain call: it holds no more than the screen and the slot.
    Engine::Delay::CallPlainFor(
        this, 0.0f, [](void* screen, uintptr_t at) { static_cast<HeadlessBattleScreen*>(screen)->LandAttack(at); }, this, slot);
}

void HeadlessBattleScreen::LandAttack(size_t slot) {
    if (slot >= SlotCount() || !SlotAt(slot).used) return;
    // The attack lands from its slot, which stays taken until its calls are done: those calls may queue
    // attacks of their own (into other slots, none of which moves this one) or end the battle (which leaves
    // this slot to the end of the landing). The slot is then let go of as a record of the landing's own,
    // moved out of it first, would have been at its end: exactly the same calls, values and releases.
    AttackSlot& landing = SlotAt(slot);
    struct Landing {
        HeadlessBattleScreen& screen;
        AttackSlot& slot;
        ~Landing() {
            slot.Release();
            screen.landing_ = nullptr;
        }
    } scope{*this, landing};
    landing_ = &landing;
    const BattleActorCtr* key = landing.key;
    ActorAttackInfo& info = landing.info;
    ++hits;
    if (info.hit) info.hit(info.result, 1, 1);
    // The figure is free again before the attack's end is told: the end may pass the turn on.
    auto a = FindFigure(attacking_, key);
    if (a != attacking_.end() && --a->second <= 0) attacking_.erase(a);
    if (info.finish) info.finish(info.result);
}

bool HeadlessBattleScreen::IsAttacking(BattleActorCtr& side) const {
    const BattleActorCtr* key = &side;
    return FindFigure(attacking_, key) != attacking_.end();
}

// ---- deaths shown by the HP bars ----

void HeadlessBattleScreen::OpUserHp(int, bool, bool, BattleActorCtr& side) {
    if (side.GetCurHp() >= 1) return;
    QueueDeathCheck(side);
}

// Apart from the test above, which most calls end on, so that those keep no registers.
void HeadlessBattleScreen::QueueDeathCheck(BattleActorCtr& side) {
    // The handle is two 32-bit words, carried whole in the call's word.
    static_assert(sizeof(SideRef) == sizeof(uintptr_t) && std::is_trivially_copyable_v<SideRef>);
    Engine::Delay::CallPlainFor(
        this, 0.0f,
        [](void* screen, uintptr_t ref) {
            static_cast<HeadlessBattleScreen*>(screen)->CheckDeath(std::bit_cast<SideRef>(ref).get());
        },
        this, std::bit_cast<uintptr_t>(SideRef(&side)));
}

void HeadlessBattleScreen::UpdateUserHpProgress(int hp, int, bool isLeft, bool) {
    if (hp > 0) return;
    Engine::Delay::CallPlainFor(
        this, 0.0f,
        [](void*, uintptr_t left) {
            const bool isLeft = left != 0;
            auto& mng = DreamBattleMng::Instance();
            BattleActorCtr* side = mng.GetActorCtr(isLeft);
            if (side && side->GetCurHp() < 1) mng.ActorDead(isLeft);
        },
        this, isLeft ? 1 : 0);
}

void HeadlessBattleScreen::CheckDeath(BattleActorCtr* side) {
    if (!side || side->IsEnded() || side->GetCurHp() >= 1) return;
    auto& mng = DreamBattleMng::Instance();
    if (mng.IsLeftSide(side)) {
        mng.ActorDead(true);
        return;
    }
    if (side->isDead) return;
    // The enemy's top bar has run down: the side dies (the last one's death is the battle's result).
    side->Dead();
}

// ---- the player's round ----

void HeadlessBattleScreen::LeftCtr() {
    if (!autoPlay || playerStepQueued_) return;
    playerStepQueued_ = true;
    NextPlayerStep(0.0f);
}

void HeadlessBattleScreen::PlayerStep() {
    playerStepQueued_ = false;
    auto& mng = DreamBattleMng::Instance();
    if (!mng.IsGameState(eBattleState::LeftCtr)) return;
    BattleActorCtr* left = mng.Left();
    if (!left || !left->Model()) return;
    auto retry = [this](float wait) {
        playerStepQueued_ = true;
        NextPlayerStep(wait);
    };
    // An enemy brought to 0 refuses every card until its death has run (its HP bar runs down first): the
    // player waits for it, as for the death pause, and does not end the round on it. A side at 0 that no
    // death follows (one set so at the start) holds the round a few seconds at most.
    bool deathDue = false;
    // Also the side's half of each card's check below: nothing in between changes what it reads.
    const ePlayCardErrorCode sideCheck = mng.CheckPlayCard(left, nullptr);
    if (sideCheck == ePlayCardErrorCode::NpcDead) {
        const double now = Engine::Time::timeAsDouble();
        if (deathWaitSince_ < 0.0) deathWaitSince_ = now;
        deathDue = now - deathWaitSince_ < kDeathWaitSeconds;
    } else {
        deathWaitSince_ = -1.0;
    }
    if (IsAttacking(*left) || mng.NpcDeadCd || mng.IsEnemyChangingState() || deathDue) {
        retry(retryWait);
        return;
    }
    // The step's list is the kept one, empty between steps; it holds its cards until the step ends, as a
    // list of the step's own would. A step inside a step (only a call that runs the frame's delayed calls
    // itself could make one) takes a list of its own, made only then.
    std::optional<std::vector<CardPtr>> inner;
    struct InUse {
        std::vector<CardPtr>& list;
        bool& busy;
        bool nested;
        ~InUse() {
            list.clear();
            busy = nested;
        }
    } use{playableBusy_ ? inner.emplace() : playable_, playableBusy_, playableBusy_};
    playableBusy_ = true;
    std::vector<CardPtr>& playable = use.list;
    Engine::SpareVectors<CardPtr>::Reserve(playable, left->GetListHand().size());
    mng.AppendPlayableHand(left, sideCheck, playable);
    const int i = ++playsThisRound_ > kMaxPlaysPerRound ? -1 : policy_->PickPlay(playable);
    if (i < 0 || i >= static_cast<int>(playable.size())) {
        playsThisRound_ = 0;
        left->WantEndRound(true);
        // A keep or remove prompt ends the round once it is answered.
        if (promptPending_) return;
        if (mng.IsGameState(eBattleState::LeftCtr) && !mng.ChangeCtr()) retry(retryWait);
        return;
    }
    const CardPtr& card = playable[static_cast<size_t>(i)];
    // As the hand does, every card the player plays goes into the battle's history under the round counter.
    BattleHooks().AddHistoryCard(mng.GetCurRound(), card->Tid);
    mng.PlayCard(left, card, 0, true, true, true);
    retry(0.0f);
}

void HeadlessBattleScreen::EndRoundPrompt(int value) {
    const eSelectCardType kind = value == 1   ? eSelectCardType::Save
                                 : value == 2 ? eSelectCardType::EndRoundRemoveCard
                                              : eSelectCardType::None;
    prompts.push_back(value);
    if (kind == eSelectCardType::None) return;
    promptPending_ = true;
    // Answered a frame later, as a player's click would be.
    Engine::Delay::CallPlainFor(
        this, 0.0f,
        [](void* self, uintptr_t k) {
            auto& screen = *static_cast<HeadlessBattleScreen*>(self);
            if (!screen.promptPending_) return;
            const auto kind = static_cast<eSelectCardType>(k);
            screen.Confirm(kind, screen.Pick(kind, 0), nullptr, nullptr);
        },
        this, static_cast<uintptr_t>(kind));
}

// ---- the player's picks ----

std::vector<CardPtr> HeadlessBattleScreen::Candidates(eSelectCardType kind, int cardType, const MixRequest* mix) const {
    std::vector<CardPtr> out;
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!left) return out;
    for (const CardPtr& c : left->GetListHand()) {
        if (!c || c->Tid <= 0) continue;
        if (cardType != 0 && !c->IsBelongType(cardType)) continue;
        switch (kind) {
            case eSelectCardType::Mix:
                if (c->GetCardType() != static_cast<int>(eCardType::WaiGong)) continue;
                if (mix && mix->kind == eVariType::CardType && !c->IsBelongType(mix->target)) continue;
                if (mix && mix->kind == eVariType::CardId && c->Tid != mix->target) continue;
                if (c->Tid == kNoMixCard) continue;
                break;
            case eSelectCardType::PlayCount:
                if (!c->HaveNumType(kEvolvingNumType)) continue;
                break;
            case eSelectCardType::Upgrade:
                if (c->GetHaveLevel() || c->IsBelongType(kElementCardType)) continue;
                break;
            default: break;
        }
        out.push_back(c);
    }
    return out;
}

std::vector<CardPtr> HeadlessBattleScreen::Pick(eSelectCardType kind, int cardType, const MixRequest* mix) {
    std::vector<CardPtr> candidates = Candidates(kind, cardType, mix);
    std::vector<CardPtr> picked;
    if (candidates.empty()) return picked;
    const PickLimits limits = Limits(kind, mix ? mix->count : 0);
    const int available = static_cast<int>(candidates.size());
    const int least = std::min(limits.least, available);
    const int most = std::max(least, std::min(std::max(limits.most, 1), available));
    const int n = std::clamp(policy_->PickCount(kind, least, most), least, most);
    while (static_cast<int>(picked.size()) < n && !candidates.empty()) {
        int i = policy_->PickCard(kind, candidates);
        if (i < 0 || i >= static_cast<int>(candidates.size())) {
            // A kind that needs cards cannot be left without them.
            if (static_cast<int>(picked.size()) >= least) break;
            i = 0;
        }
        picked.push_back(candidates[static_cast<size_t>(i)]);
        candidates.erase(candidates.begin() + i);
    }
    return picked;
}

void HeadlessBattleScreen::PlayerStartSelectCard(eSelectCardType kind, int cardType) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    // The hand starts no pick while it holds no real card.
    if (!left || left->GetListHaneCountNOZero() < 1) return;
    Confirm(kind, Pick(kind, cardType), nullptr, nullptr);
}

void HeadlessBattleScreen::PlayerSelectCardAddPower(int cardType, const BattleEffectModel& power) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!left || left->GetListHaneCountNOZero() < 1) return;
    Confirm(eSelectCardType::AddPower, Pick(eSelectCardType::AddPower, cardType), &power, nullptr);
}

void HeadlessBattleScreen::PlayerSelectCardMix(JsonCardModel& card, int count, eVariType kind, int cardId) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!left || left->GetListHaneCountNOZero() < 1) return;
    MixRequest mix{&card, count, kind, cardId};
    Confirm(eSelectCardType::Mix, Pick(eSelectCardType::Mix, 0, &mix), nullptr, &mix);
}

void HeadlessBattleScreen::Confirm(eSelectCardType kind, const std::vector<CardPtr>& picked, const BattleEffectModel* power,
                                   const MixRequest* mix) {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    if (!left) return;
    using K = eSelectCardType;
    for (const CardPtr& card : picked) {
        switch (kind) {
            case K::GiveUp:
            case K::GiveUpAndAdd: left->GiveUpCard(card, true, true); break;
            case K::Save: left->EndRoundSaveHand(card); break;
            case K::Copy:
                if (const auto* run = RunCardOf(card.get()))
                    if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, true)) {
                        copy->SetHaveLevel(card->GetHaveLevel());
                        left->AddHandConCard(copy, eGetCardState::AddCard);
                    }
                break;
            case K::AddPower:
                if (!power) break;
                card->AddPower(std::make_shared<const BattleEffectModel>(*power), false);
                // A card given the extra-use power costs one less.
                if (power->EffectType == 29) card->OpExtraUse(-1);
                break;
            case K::Upgrade: card->UpgradeLevel(); break;
            case K::PlayCount: BattleSuitEffectCtr::CardJinHua(left, card.get(), true); break;
            case K::RemoveCard:
            case K::EndRoundRemoveCard:
            case K::Burn2Cards: left->RemoveHandCard(card, true, 3); break;
            default: break;
        }
    }
    if (kind == K::GiveUpAndAdd && !picked.empty())
        left->AddHandCardByCount(static_cast<int>(picked.size()), true, eCardPoolType::Pool);
    if (kind == K::Mix && mix && !picked.empty()) Mix(*mix, picked);
    // The end of a keep or remove prompt lets the round end go on, without asking again.
    if (kind == K::Save || kind == K::EndRoundRemoveCard) {
        promptPending_ = false;
        if (mng.Left() == left && mng.IsGameState(eBattleState::LeftCtr)) {
            left->WantEndRound(false);
            if (mng.IsGameState(eBattleState::LeftCtr) && autoPlay && !playerStepQueued_) {
                playerStepQueued_ = true;
                NextPlayerStep(retryWait);
            }
        }
    }
    if (!picked.empty() && mng.Left() == left) left->CheckEndRoundNow();
}

void HeadlessBattleScreen::Mix(const MixRequest& mix, const std::vector<CardPtr>& picked) {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    if (!left || !mix.card) return;
    auto* target = RunCardOf(mix.card);
    // What the card keeps through a removal comes back after the mixed-in powers.
    const BattleEffectList kept = target ? target->GetAfterRemoveEffect() : BattleEffectList{};
    mix.card->RemovePowers();
    mix.card->RemovePowerEx(63);
    for (const CardPtr& c : picked)
        if (const auto powers = c->GetPowers())
            for (const auto& p : *powers) mix.card->AddPower(p, true);
    for (const auto& p : kept) mix.card->AddPower(p, true);
    if (!mix.card->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp))
        for (const CardPtr& c : picked) left->RemoveHandCard(c, true, 1);
    if (!target) return;
    if (auto copy = CardLoadMng::Instance().CopyOneCard(*target, true)) mng.PlayCard(left, copy, 1, true, true, true);
}

// ---- dialogs, covers, panels ----

void HeadlessBattleScreen::ShowDialog(const std::string& text, std::function<void()> dismissed) {
    dialogs.push_back(text);
    Next(std::move(dismissed));
}

void HeadlessBattleScreen::BlackCover(std::function<void()> covered) { Next(std::move(covered)); }

void HeadlessBattleScreen::OpenLoserPanel(const std::shared_ptr<MapItemData>&) { ++loserPanels; }

}  // namespace Velmora
