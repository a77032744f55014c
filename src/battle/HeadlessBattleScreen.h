#pragma once
// A battle screen without a window: it does what the screen must do for a battle to go on. It starts the
// battle after its input is shown, finishes the round banner, reports every hit and the end of every
// attack, tells of a death when a shown HP reaches 0, closes dialogs and covers at once, and lets a choice
// policy play the player's rounds and answer the player's card picks. Every callback comes one frame
// later (a delayed call of 0 s), so a battle is a chain of frames rather than one deep call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleActorModel.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "engine/Random.h"

namespace Velmora {

// Who decides for the player: which playable card to play next, and which card a pick takes.
class IChoicePolicy {
public:
    virtual ~IChoicePolicy() = default;
    // The index of the card to play among the playable ones; -1 ends the round.
    virtual int PickPlay(const std::vector<CardPtr>& playable) = 0;
    // The index of the picked card among the candidates (never empty); -1 picks none.
    virtual int PickCard(eSelectCardType kind, const std::vector<CardPtr>& candidates) = 0;
    // How many cards a pick of this kind takes, between least and most (most >= least >= 0, most >= 1).
    // The hand lets a player take more than one card only in a few kinds; by default one card, or none
    // when none is needed and the kind is an end-of-round prompt.
    virtual int PickCount(eSelectCardType kind, int least, int most) {
        (void)kind, (void)most;
        return least > 1 ? least : 1;
    }
};

// Plays every playable card in hand order, then ends the round; picks the first candidate.
class FirstChoicePolicy : public IChoicePolicy {
public:
    int PickPlay(const std::vector<CardPtr>& playable) override { return playable.empty() ? -1 : 0; }
    int PickCard(eSelectCardType, const std::vector<CardPtr>&) override { return 0; }
};

// A random legal choice from its own seeded generator: a random playable card, or now and then the end
// of the round; a random pick.
class RandomChoicePolicy : public IChoicePolicy {
public:
    explicit RandomChoicePolicy(uint32_t seed, float endRoundChance = 0.1f) : gen_(seed), endChance_(endRoundChance) {}
    int PickPlay(const std::vector<CardPtr>& playable) override;
    int PickCard(eSelectCardType kind, const std::vector<CardPtr>& candidates) override;
    int PickCount(eSelectCardType kind, int least, int most) override;
    Engine::SeededRandom& Generator() { return gen_; }

private:
    Engine::SeededRandom gen_;
    float endChance_;
};

// Records every question and answer of another policy (for tests).
class RecordingChoicePolicy : public IChoicePolicy {
public:
    struct Pick {
        eSelectCardType kind;
        std::vector<int> candidates;  // template ids
        int chosen;
    };
    explicit RecordingChoicePolicy(std::shared_ptr<IChoicePolicy> inner) : inner_(std::move(inner)) {}
    int PickPlay(const std::vector<CardPtr>& playable) override;
    int PickCard(eSelectCardType kind, const std::vector<CardPtr>& candidates) override;
    int PickCount(eSelectCardType kind, int least, int most) override;
    std::vector<std::vector<int>> plays;  // the playable ids at each question
    std::vector<int> playChoices;
    std::vector<Pick> picks;

private:
    std::shared_ptr<IChoicePolicy> inner_;
};

class HeadlessBattleScreen : public IMapBattlingUI, public IBattleSideView {
public:
    explicit HeadlessBattleScreen(std::shared_ptr<IChoicePolicy> policy = nullptr);
    ~HeadlessBattleScreen() override;

    // Installs this screen as the battle screen and the sides' view.
    static std::shared_ptr<HeadlessBattleScreen> Install(std::shared_ptr<IChoicePolicy> policy);

    void SetPolicy(std::shared_ptr<IChoicePolicy> policy) { policy_ = std::move(policy); }
    // Whether the player's rounds are played by the policy (else a test plays them).
    bool autoPlay = true;
    // Seconds between two of the player's plays while nothing may be played (an enemy's death pause).
    float retryWait = 0.1f;

    // What the screen was asked to show (tests read it).
    std::vector<std::string> dialogs;
    int attacks = 0;
    int hits = 0;
    int loserPanels = 0;
    int banners = 0;
    // The end-of-round prompts the player side raised ("endRoundSelectEquip": 1 keep, 2 remove).
    std::vector<int> prompts;
    // Presentation calls that only a drawn screen acts on, in call order ("ClearAnim:enemy1", "SetDir:enemy1",
    // "ZhaoHuan:enemy2", "ClearGarbage").
    std::vector<std::string> shows;

    // ---- IMapBattlingUI ----
    void InitBattleInfo(const BattleInitData& data) override;
    void LeftCtr() override;
    void StartRoundAnim(bool isLeft, std::function<void()> finish) override;
    void PlayAttack(BattleActorCtr& side, ActorAttackInfo&& info, int figureIndex) override;
    bool IsAttacking(BattleActorCtr& side) const override;
    void PlayerStartSelectCard(eSelectCardType kind, int cardType) override;
    void PlayerSelectCardAddPower(int cardType, const BattleEffectModel& power) override;
    void PlayerSelectCardMix(JsonCardModel& card, int count, eVariType kind, int cardId) override;
    void ShowDialog(const std::string& text, std::function<void()> dismissed) override;
    void BlackCover(std::function<void()> covered) override;
    void OpenLoserPanel(const std::shared_ptr<MapItemData>& node) override;
    void UpdateUserHpProgress(int hp, int max, bool isLeft, bool now) override;
    void EndUIInfo() override;

    void ClearAnim(BattleActorCtr& side) override;
    void SetFigureDir(BattleActorCtr& side, bool faceRight) override;
    void ClearGarbage() override;

    // ---- IBattleSideView ----
    void OpUserHp(int num, bool isUser, bool now, BattleActorCtr& side) override;
    void ZhaoHuanPuff(BattleActorCtr& side) override;
    void PlayStunAnim(BattleActorCtr& side) override;
    void StopStunAnim(BattleActorCtr& side) override;
    bool IsStunAnim(BattleActorCtr& side) override;
    // The hero of the side's first figure: the one its model is shown as.
    int FirstHeroId(BattleActorCtr& side) override;

    // The hand's answer to the player side's end-of-round prompt (1 keep cards, 2 remove one).
    void EndRoundPrompt(int value);

private:
    struct MixRequest {
        JsonCardModel* card = nullptr;
        int count = 0;
        eVariType kind = eVariType::None;
        int target = 0;
    };
    struct AttackSlot {
        const BattleActorCtr* key = nullptr;
        ActorAttackInfo info;
        bool used = false;
        // Lets go of the attack as a destroyed record would (its keep, then its calls: last member first)
        // and frees the slot.
        void Release() {
            info.keep.reset();
            info.finish = nullptr;
            info.hit = nullptr;
            info.result = nullptr;
            key = nullptr;
            used = false;
        }
    };
    // A few slots in the screen itself, the rest made as needed; none moves once made.
    static constexpr size_t kInlineSlots = 4;
    size_t SlotCount() const { return kInlineSlots + moreSlots_.size(); }
    AttackSlot& SlotAt(size_t i) { return i < kInlineSlots ? inlineSlots_[i] : *moreSlots_[i - kInlineSlots]; }
    // Queues a step for a later frame (defined where it is used).
    template <class F>
    void Next(F&& step, float seconds = 0.0f);
    // Queues the player's step for a later frame, as Next would.
    void NextPlayerStep(float seconds);
    void LandAttack(size_t slot);
    // Every slot's attack let go of in slot order, but the landing one's.
    void ReleaseAttacks();
    void PlayerStep();
    // A frame later, the side's death if its HP is still below 1 then.
    [[gnu::noinline]] void QueueDeathCheck(BattleActorCtr& side);
    void CheckDeath(BattleActorCtr* side);
    // The cards of the hand the kind accepts (as the hand's click check does), then the policy's picks.
    std::vector<CardPtr> Candidates(eSelectCardType kind, int cardType, const MixRequest* mix) const;
    std::vector<CardPtr> Pick(eSelectCardType kind, int cardType, const MixRequest* mix = nullptr);
    // The hand's confirm for the picked cards, then the end of the pick.
    void Confirm(eSelectCardType kind, const std::vector<CardPtr>& picked, const BattleEffectModel* power,
                 const MixRequest* mix);
    void Mix(const MixRequest& mix, const std::vector<CardPtr>& picked);

    std::shared_ptr<IChoicePolicy> policy_;
    std::vector<std::pair<const BattleActorCtr*, int>> attacking_;
    // An attack lands from its slot, and what it calls may queue more attacks: no slot moves when more are made.
    AttackSlot inlineSlots_[kInlineSlots];
    std::vector<std::unique_ptr<AttackSlot>> moreSlots_;
    // The slot whose attack is landing, which the end of the battle leaves for the landing to release.
    AttackSlot* landing_ = nullptr;
    std::vector<const BattleActorCtr*> stunned_;
    // The playable cards of the step being decided, a list kept for the battle's every step.
    std::vector<CardPtr> playable_;
    bool playableBusy_ = false;
    bool playerStepQueued_ = false;
    bool promptPending_ = false;
    // Game time since which an enemy at 0 has held the player's round; below 0 when none does.
    double deathWaitSince_ = -1.0;
    int playsThisRound_ = 0;
};

}  // namespace Velmora
