#include "battle/HeadlessBattleScreen.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "engine/Delay.h"
#include "player/JsonCardModel.h"
#include "templates/BattleEffectModel.h"
#include "text/TextEnums.h"

namespace Velmora {

namespace {
std::vector<int> Ids(const std::vector<CardPtr>& cards) {
    std::vector<int> out;
    out.reserve(cards.size());
    for (const CardPtr& c : cards) out.push_back(c ? c->Tid : 0);
    return out;
}

// A round of the player never plays more cards than this (a play that leaves its card in hand would
// otherwise repeat for ever).
constexpr int kMaxPlaysPerRound = 100;
}  // namespace

// ---- policies ----

int RandomChoicePolicy::PickPlay(const std::vector<CardPtr>& playable) {
    if (playable.empty() || gen_.Value() < endChance_) return -1;
    return gen_.Range(0, static_cast<int>(playable.size()));
}

int RandomChoicePolicy::PickCard(eSelectCardType, const std::vector<CardPtr>& candidates) {
    return gen_.Range(0, static_cast<int>(candidates.size()));
}

int RecordingChoicePolicy::PickPlay(const std::vector<CardPtr>& playable) {
    const int i = inner_ ? inner_->PickPlay(playable) : -1;
    plays.push_back(Ids(playable));
    playChoices.push_back(i);
    return i;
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
    for (int id : pending_) Engine::Delay::Cancel(id);
}

std::shared_ptr<HeadlessBattleScreen> HeadlessBattleScreen::Install(std::shared_ptr<IChoicePolicy> policy) {
    auto screen = std::make_shared<HeadlessBattleScreen>(std::move(policy));
    SetBattleScreen(screen);
    SetBattleView(screen);
    return screen;
}

void HeadlessBattleScreen::Next(std::function<void()> step, float seconds) {
    std::erase_if(pending_, [](int id) { return !Engine::Delay::IsPending(id); });
    pending_.push_back(Engine::Delay::Call(seconds, std::move(step)));
}

void HeadlessBattleScreen::InitBattleInfo(const BattleInitData&) {
    Next([] { DreamBattleMng::Instance().RealStart(); });
}

void HeadlessBattleScreen::StartRoundAnim(bool, std::function<void()> finish) {
    ++banners;
    Next(std::move(finish));
}

void HeadlessBattleScreen::EndUIInfo() {
    for (int id : pending_) Engine::Delay::Cancel(id);
    pending_.clear();
    attacking_.clear();
    playerStepQueued_ = false;
}

// ---- attacks ----

void HeadlessBattleScreen::PlayAttack(BattleActorCtr& side, ActorAttackInfo info, int) {
    ++attacks;
    const BattleActorCtr* key = &side;
    auto it = std::find_if(attacking_.begin(), attacking_.end(), [key](const auto& p) { return p.first == key; });
    if (it == attacking_.end()) attacking_.emplace_back(key, 1);
    else ++it->second;
    Next([this, key, info = std::move(info)] {
        ++hits;
        if (info.hit) info.hit(info.result, 1, 1);
        // The figure is free again before the attack's end is told: the end may pass the turn on.
        auto a = std::find_if(attacking_.begin(), attacking_.end(), [key](const auto& p) { return p.first == key; });
        if (a != attacking_.end() && --a->second <= 0) attacking_.erase(a);
        if (info.finish) info.finish(info.result);
    });
}

bool HeadlessBattleScreen::IsAttacking(BattleActorCtr& side) const {
    const BattleActorCtr* key = &side;
    return std::any_of(attacking_.begin(), attacking_.end(), [key](const auto& p) { return p.first == key; });
}

// ---- deaths shown by the HP bars ----

void HeadlessBattleScreen::OpUserHp(int, bool, bool, BattleActorCtr& side) {
    if (side.GetCurHp() >= 1) return;
    const SideRef ref(&side);
    Next([this, ref] { CheckDeath(ref.get()); });
}

void HeadlessBattleScreen::UpdateUserHpProgress(int hp, int, bool isLeft, bool) {
    if (hp > 0) return;
    Next([isLeft] {
        auto& mng = DreamBattleMng::Instance();
        BattleActorCtr* side = mng.GetActorCtr(isLeft);
        if (side && side->GetCurHp() < 1) mng.ActorDead(isLeft);
    });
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
    Next([this] { PlayerStep(); });
}

void HeadlessBattleScreen::PlayerStep() {
    playerStepQueued_ = false;
    auto& mng = DreamBattleMng::Instance();
    if (!mng.IsGameState(eBattleState::LeftCtr)) return;
    BattleActorCtr* left = mng.Left();
    if (!left || !left->Model()) return;
    auto retry = [this](float wait) {
        playerStepQueued_ = true;
        Next([this] { PlayerStep(); }, wait);
    };
    if (IsAttacking(*left) || mng.NpcDeadCd || mng.IsEnemyChangingState()) {
        retry(retryWait);
        return;
    }
    std::vector<CardPtr> playable;
    for (const CardPtr& c : left->GetListHand())
        if (c && mng.CheckPlayCard(left, c.get()) == ePlayCardErrorCode::Sus) playable.push_back(c);
    const int i = ++playsThisRound_ > kMaxPlaysPerRound ? -1 : policy_->PickPlay(playable);
    if (i < 0 || i >= static_cast<int>(playable.size())) {
        playsThisRound_ = 0;
        left->WantEndRound(true);
        if (mng.IsGameState(eBattleState::LeftCtr) && !mng.ChangeCtr()) retry(retryWait);
        return;
    }
    mng.PlayCard(left, playable[static_cast<size_t>(i)], 0, true, true, true);
    retry(0.0f);
}

// ---- the player's picks ----

CardPtr HeadlessBattleScreen::Pick(eSelectCardType kind, int cardType) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!left) return nullptr;
    std::vector<CardPtr> candidates;
    for (const CardPtr& c : left->GetListHand())
        if (c && (cardType == 0 || c->IsBelongType(cardType))) candidates.push_back(c);
    if (candidates.empty()) return nullptr;
    const int i = policy_->PickCard(kind, candidates);
    return i >= 0 && i < static_cast<int>(candidates.size()) ? candidates[static_cast<size_t>(i)] : nullptr;
}

void HeadlessBattleScreen::PlayerStartSelectCard(eSelectCardType kind, int cardType) {
    CardPtr card = Pick(kind, cardType);
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!card || !left) return;
    switch (kind) {
        case eSelectCardType::RemoveCard: left->RemoveHandCard(card, true, 2); break;
        case eSelectCardType::Upgrade: card->UpgradeLevel(); break;
        case eSelectCardType::PlayCount: card->PlayCard(false, 1); break;
        case eSelectCardType::GiveUp: left->GiveUpCard(card, true, true); break;
        default: break;
    }
}

void HeadlessBattleScreen::PlayerSelectCardAddPower(int cardType, const BattleEffectModel& power) {
    if (CardPtr card = Pick(eSelectCardType::AddPower, cardType))
        card->AddPower(std::make_shared<const BattleEffectModel>(power), false);
}

// ---- dialogs, covers, panels ----

void HeadlessBattleScreen::ShowDialog(const std::string& text, std::function<void()> dismissed) {
    dialogs.push_back(text);
    Next(std::move(dismissed));
}

void HeadlessBattleScreen::BlackCover(std::function<void()> covered) { Next(std::move(covered)); }

void HeadlessBattleScreen::OpenLoserPanel(const std::shared_ptr<MapItemData>&) { ++loserPanels; }

}  // namespace Velmora
