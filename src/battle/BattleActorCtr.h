#pragma once
// One side of a card battle, the player's or one enemy's: its data, its round cycle, its numbers, its
// damage intake, death and revival, its piles and hand, and the dispatch of every timing point to what
// hangs on it. The player's and the enemies' sides derive from it and replace its virtual operations.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/AttackInfo.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleEnums.h"
#include "battle/HookPayload.h"
#include "battle/TriggerInfo.h"
#include "engine/Object.h"
#include "core/Hooks.h"

namespace Velmora {

class DealPowerResultModel;
class SkillModel;
struct ActorAttackInfo;
struct BattleEffectModel;
struct ChargeCard;
class BattleSuitEffectCtr;
class TplBuff;
class TplCardFormation;

// Hurt kinds keyed to a sum of buff values (vulnerability, damage reduction), one slot per kind.
struct HurtScaleMap {
    std::array<float, 8> value{};
    std::array<bool, 8> has{};
    void Add(eHurtType t, float v) {
        const auto i = static_cast<size_t>(t);
        if (i >= value.size()) return;
        value[i] += v;
        has[i] = true;
    }
    bool Has(eHurtType t) const {
        const auto i = static_cast<size_t>(t);
        return i < has.size() && has[i];
    }
    float Get(eHurtType t) const { return Has(t) ? value[static_cast<size_t>(t)] : 0.0f; }
    void Set(eHurtType t, float v) {
        const auto i = static_cast<size_t>(t);
        if (i >= value.size()) return;
        value[i] = v;
        has[i] = true;
    }
};

class BattleActorCtr : public Engine::Behaviour {
public:
    VELMORA_HOOKS_OF(BattleActorCtr, "BattleActorCtr", battle);
    static constexpr int LanMaxValue = 999999;
    // Puts a buff made from a (scaled) template copy on a side (BuffTool.AddBuff of the buff rules).
    static inline std::function<void(BattleActorCtr&, std::shared_ptr<TplBuff>, TriggerInfoList*)> AddTplBuff;
    VELMORA_STATIC_HOOK(battle, AddTplBuff);
    // Puts the summon of a played summon card on a side (the summons' rules install it).
    static inline std::function<void(BattleActorCtr&, const CardPtr&)> AddPetHook;
    VELMORA_STATIC_HOOK(battle, AddPetHook);
    // The battle's play of a card outside the hand widget (PlayCardOnData: use state as in PlayCard, the
    // result shown at once). Without one the side plays the card itself with a new result record.
    static inline std::function<void(BattleActorCtr&, const CardPtr&, int use)> PlayCardOnDataHook;
    // The battle shows what a result record holds over the sides (UpdateHudInfo).
    static inline std::function<void(DealPowerResultModel&)> UpdateHudInfoHook;

    BattleActorCtr();
    ~BattleActorCtr() override;

    // ---- fields ----
    std::vector<CardPtr> oneCardPlayLink;
    std::vector<CardPtr> xunhuanCards;
    eActorIndex actorIndex = eActorIndex::None;
    bool isDead = false;
    int beforeFakeDeadMaxHp = -1;
    int roundDiscardNum = 0;
    int battleDiscardNum = 0;
    int drawCardNum = 0;
    int usePowerNum = 0;
    int mapAffixShuffleCount = 0;
    std::vector<int> dicNormalPlayCards[2];   // [Cur - 1], [All - 1]
    std::vector<int> dicSpecialPlayCards[2];
    // How often a power of each trigger condition was dealt, and each effect id fired, this battle.
    std::map<int, int> dicTriggerCount;
    std::map<int, int> dicTriggerEffectCount;
    std::map<int, int> dicRuneTriggerCount;
    // The template ids played normally (or with the IsAllType mark) this round (Cur) or battle (All).
    std::vector<int>& PlayCards(ePowerArea area, bool special) {
        auto& lists = special ? dicSpecialPlayCards : dicNormalPlayCards;
        return lists[area == ePowerArea::Cur ? 0 : 1];
    }
    std::vector<CardPtr> cardPlayInTurn;
    std::vector<CardPtr> listSave;
    std::string strLimitInfo;

    // ---- virtual slots ----
    virtual void Init(BattleActorModelPtr _Model, eActorIndex _ActorIndex);
    virtual void End();
    virtual void InitBattingStart(Engine::Transform* _Parent, bool isBossZhaoHuan);
    virtual void OpSpecialEffect(eBattleSpecialType _Type, int _value1, bool _Remove);
    virtual void ActorAttack(int _Value);
    virtual void ShuffleSpecialDeal() {}
    virtual int GetDef();
    virtual int extraDealCutHp(int _value) { return _value; }
    virtual bool CheckDodge();
    virtual void AddZhenfaAnim(BattleZhenFaCtr* _Card) { (void)_Card; }
    virtual void PartCardTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
        (void)_TimeType, (void)_Source, (void)_Info, (void)_Infos;
    }
    virtual void ExtraAddBuff(Buff* _Buff, TriggerInfoList* _Infos) { (void)_Buff, (void)_Infos; }
    virtual void ExtraDelBuff(Buff* _Buff, TriggerInfoList* _Infos) { (void)_Buff, (void)_Infos; }
    virtual void SuitEffectTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
        (void)_TimeType, (void)_Source, (void)_Info, (void)_Infos;
    }
    virtual void BattingStartAdd() {}
    virtual void StartRoundAdd() {}
    virtual void SkillTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos,
                              DealPowerResultModel* _model) {
        (void)_TimeType, (void)_Source, (void)_Info, (void)_Infos, (void)_model;
    }
    virtual int CutHpTrigger(int _cutHpValue) { return _cutHpValue; }
    virtual void shuangShengTrigger(JsonCardModel* _card) { (void)_card; }
    virtual void WantEndRound(bool _CheckSaveCard) { (void)_CheckSaveCard; }
    virtual void WantEscape() {}
    virtual bool GetWantEscale() { return false; }
    virtual bool IsChangingState() { return false; }
    virtual void EndRoundNow() {}
    virtual void NormalAttackEnd() {}
    virtual bool IsUser() const { return false; }
    virtual std::string GetSuits(int _Index) {
        (void)_Index;
        return {};
    }
    virtual int ExtraOpExtraHp(int _ExtraHp) { return _ExtraHp; }
    virtual int ExtraOpCurHp(int _Hp) { return _Hp; }
    virtual float ExtraOpDamageAddScale(bool isCalcul, DealPowerResultModel* resultModel) {
        (void)isCalcul, (void)resultModel;
        return 0.0f;
    }
    virtual int ExtraDealHurtOther(int damage) {
        (void)damage;
        return 0;
    }
    virtual float ExtraOpDamageCutScale() { return 0.0f; }
    virtual float ExtraThoseScale() { return 0.0f; }
    // The guide's scripted draw (card ids), or none.
    virtual const std::vector<int>* GuideUpdate() { return nullptr; }
    virtual bool GetNeedShuffle() { return true; }
    virtual bool HaveSuit(int suitType) {
        (void)suitType;
        return false;
    }
    virtual BattleSuitEffectCtr* GetSuit(int suitType) {
        (void)suitType;
        return nullptr;
    }
    // An enemy being reborn takes no damage (the enemy side answers).
    virtual bool IsReborning() const { return false; }
    virtual void SetReborning(bool v) { (void)v; }
    virtual bool IsEntourageMoving() const { return false; }
    virtual void SetEntourageMoving(bool v) { (void)v; }
    // The enemy side's map-affix work after it dealt damage.
    virtual void DealMapAffixExtraInfo(TriggerInfoList* _Infos) { (void)_Infos; }
    // The enemy side goes on with its boss phase change after a rebirth.
    virtual void ContinuePhaseChangeAfterReborn() {}
    // Card play's reactions of hand cards and run-wide extra buff stacks.
    virtual void HandListTiming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info);
    virtual void ExtraBuffTiming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    // The carry-over of suit 62 at the AP refill (the player's suits answer).
    virtual int suit62Deal(int _Lan) {
        (void)_Lan;
        return 0;
    }

    // ---- life cycle ----
    void BattleStart();
    bool StartRound(bool _Clear);
    bool CheckEndRoundNow();
    void EndRound(bool _IsExtraRound);
    void ClearRoundAttribute();
    void AttackEnd();
    void InitHandCard();
    // True once End ran: the side takes part in nothing any more.
    bool IsEnded() const { return ended_; }

    // ---- queries and small state ----
    BattleActorModel* Model() const { return model.get(); }
    const BattleActorModelPtr& ModelPtr() const { return model; }
    const CardPtr& PreCardModel() const { return preCardModel; }
    void SetPreCardModel(CardPtr card) { preCardModel = std::move(card); }
    const BuffPtr& PreDeBuff() const { return addNewDeBuff; }
    void SetPreDeBuff(BuffPtr b) { addNewDeBuff = std::move(b); }
    BACTriggerCtr* TriggerCtr() const { return triggerCtr; }
    // Read on every dispatch: a side without buffs answers without a call.
    bool IsHaveBuff(int _BuffType) const { return triggerCtr && triggerCtr->IsHaveBuff(_BuffType); }
    // Asked on every hit and play: inline, the model answers from its own table.
    bool HaveSpecialEffect(eBattleSpecialType _Type) const { return model && model->HaveSpeicalEffect(_Type); }
    int GetSpecialEffect(eBattleSpecialType _Type) const;
    bool IsChangeNow() const { return _chargeCard != nullptr; }
    void SetChargeCard(std::shared_ptr<ChargeCard> charge);
    const std::shared_ptr<ChargeCard>& GetChargeCard() const { return _chargeCard; }
    bool HaveChargeCanPlay() const;
    void ClearChargeCard();
    void OpChaseState(bool _Chase) { chase = _Chase; }
    bool GetChase() const { return chase; }
    int GetRetainExtraHpScale() const { return retainExtraHpScale; }
    void SetRetainExtraHpScale(int v) { retainExtraHpScale = v; }

    // ---- display ----
    void SetSelect();
    void SetSelectCircleOnly();
    void UpdateTop();
    void ShowSelf(bool isShow);
    void ShowOrHideTopBar(bool isShow);
    void showHudInfo(const std::string& text);
    void ShowOrHideChargeUI(bool show);
    void ChangeChargeUIValue(int value, int max);
    void AllHeroPlayAnim(eAnimState _State);
    void ShowBingFenEffect(bool _Value);
    bool removeBingFeng();

    // ---- health, armour, attack, defence, cost ----
    // Read on every hit and every shown number: inline, the same reads as before.
    int GetMaxHp() const { return model ? model->MaxHp : 0; }
    int GetCurHp() const { return model ? model->CurHp : 0; }
    // Current over max HP; 0 while max HP is 0.
    float getCurHpScale() const;
    void SetMaxHp(int value);
    int addMaxHp(int _value);
    void OpCurHp(int _Hp, bool _Set);
    int AddCurHp(int _Value, bool _Trigger, bool _ShowHud, TriggerInfoList* triggerInfos);
    int CutHp(eHurtType _Type, int _Hp);
    int GetExtraHp() const { return model ? model->ExtraHp : 0; }
    eExtraHpType GetExtraHpType() const;
    void OpExtraHp(int _Extra, bool _Set);
    int AddExtraHp(int _Value, bool _Trigger, TriggerInfoList* triggerInfos);
    void CutExtraHp(int _Hp, bool _Trigger);
    int GetRetainExtraHp(int oldExtraHp) const;
    int GetAtk(bool _HaveBuff);
    void OpAtk(int _Value);
    void OpDef(int _Value);
    void OpRoundAtk(int _Value);
    void OpRoundDef(int _Value);
    bool GetIsMpFaction() const;
    int GetLan() const;
    int GetMaxAp() const;
    void OpLan(int _Value, bool _CanLessZero);
    void OpCurAp(int _Value, bool _CanLessZero);
    void OpMp(int _Value, bool _CanLessZero);
    int GetBuffStack(int _BuffType) const;
    float GetBuffNowValue(int _BuffType, int _Type) const {
        return triggerCtr ? triggerCtr->GetBuffNowValue(_BuffType, _Type) : 0.0f;
    }
    void ShowHudInfo(eBattleResoultType _Resoult, int _Num, bool _TriggerEffect);

    // ---- damage intake ----
    AttackInfo GetHurtByConDamage(eHurtType _Type, int _Damage, eActorType target, DealPowerResultModel* _Model);
    int GetHurtByConDamage(const AttackInfo& _Info, DealPowerResultModel* _Model);
    int GetHurt(const AttackInfo& _Info, int& _CutExtraNum, DealPowerResultModel* returnResultModel);
    AttackInfo CalculHurtInfo(const AttackInfo& _Info, DealPowerResultModel* _Model);
    float GetDicEasyInfo(eHurtType _Type, int mode);
    float GetDicDiffInfo(eHurtType _Type, bool _IsCal);
    HurtScaleMap GetTypeChange(int buffType, int mode) const;
    static float GetInfo(const HurtScaleMap& map, eHurtType _Type);
    static float getRealHurtScale(float _scale1, float _scale2) { return 1.0f - (1.0f - _scale1) * (1.0f - _scale2); }
    void AddOneBuffById(int buffId, int num);
    BuffPtr GetBuffById(int _BuffId) const;
    void RemoveBuff(const BuffPtr& _Buff);
    void DealBuff(int _Type, int _Count);
    std::vector<BuffPtr> GetBuffs(int _BuffType) const;
    // Puts a buff on the side (through the holder); the buff rules build on it.
    void AddBuffToHolder(BuffPtr _Buff, TriggerInfoList* _Infos, bool playAnim = true);

    // ---- death, fake death, revival ----
    void Dead();
    void FakeDead();
    void Revive();
    void AnimReviving(bool isLeft);
    bool IsFakeDead() const { return isFakeDead; }
    int FakeRound() const { return fakeRound; }
    void SetFakeRound(int v) { fakeRound = v; }
    bool IsRevive() const { return isRevive; }
    void SetIsRevive(bool v) { isRevive = v; }
    void ShowOrHideFakeDeadUI(bool isShow);
    void UpdateFakeDeadUI(int value);
    // Fake-death max HP: 4, 5 above conquest level 6.
    static int FakeDeadMaxHp();

    // ---- piles and hand ----
    void MoveCardToPool(eCardPoolType pile, const CardPtr& card, bool clear);
    void MoveCardToPoolOnTop(eCardPoolType pile, const CardPtr& card, bool clear);
    void moveCardToPool(const CardPtr& card) { MoveCardToPool(eCardPoolType::Pool, card, true); }
    void AddCardsOnModel(eCardPoolType pile, const CardPtr& card, bool isFirst, bool clear);
    void RemovePoolCard(eCardPoolType pile, CardPtr card);
    void AddTrapCard(const CardPtr& card, TriggerInfoList* triggers);
    int CardFromTo(eCardPoolType from, eCardPoolType to, bool random, int count);
    int CopyCardFromTo(eCardPoolType from, eCardPoolType to, int count);
    CardPtr AddHandConCard(CardPtr card, eGetCardState state);
    CardPtr AddHandCard(bool trigger, eCardPoolType pool);
    std::vector<CardPtr> AddHandCardByCount(int count, bool trigger, eCardPoolType pool);
    // The same draws when the caller does not need the drawn cards (no list is made).
    void DrawHandCards(int count, bool trigger, eCardPoolType pool);
    void AddHandCardAddGuide(int count);
    void AddHandCardByEffect(int effect);
    std::vector<CardPtr> AddHandCardByType(int type, int count, eCardPoolType pool);
    std::vector<CardPtr> AddHandCardById(int id, int count, eCardPoolType pool, eGetCardState state);
    std::vector<CardPtr> AddHandCardModelByType(int type, int count, eCardPoolType pool);
    std::vector<CardPtr> AddHandCardModelById(int id, int count, eCardPoolType pool);
    int GetExtraCardNum();
    void CheckPoolZero();
    void MoveCardFromGiveUpToPool();
    CardPtr FindConCardById(int id, eCardSpeicalType mark, bool haveLevel, int star);
    CardPtr FindConCardById(int id, const std::vector<eCardSpeicalType>& marks, bool haveLevel, int star);
    CardPtr FindConCardByIdMoreSpecial(int id, const std::vector<eCardSpeicalType>& marks, bool haveLevel);
    CardPtr FindOneCardByType(int type, eCardSpeicalType mark, bool haveLevel, eVariType variType);
    CardPtr FindOneCardByQua(eThreeQuationType quality, bool haveLevel, eVariType variType, int value);
    CardPtr FindOneCardRange(bool haveLevel, int star, eCardSpeicalType mark);
    std::vector<CardPtr> FindHandCardByIds(const std::vector<int>& ids, bool temporary);
    std::vector<CardPtr> FindHandCardById(int id, int count);
    void GiveUpCard(int count);
    // Cards are taken by value: the caller's reference may be a hand entry that this removes.
    void GiveUpCard(CardPtr card, bool withHook, bool withAnimation);
    void RemoveHandCard(CardPtr card, bool withAnimation, int kind);
    // Deals a discarded card's discard-triggered powers (Revolt, then RevoltPlus).
    virtual void DealCardRevolt(const CardPtr& card);
    void RemoveXuLiHandCard();
    void EndRoundSaveHand(const CardPtr& card);
    void IceCard(int count);

    // ---- hand and pile queries ----
    std::vector<CardPtr>& GetListHand();
    int GetListHandCount() const;
    int GetListHaneCountNOZero() const;
    // GetListHaneCountNOZero() > 0, told by the first real card.
    bool HaveRealHandCard() const;
    CardPtr GetHandCardByIndex(int index) const;
    // None (nullopt) for an empty hand.
    std::optional<std::vector<CardPtr>> GetHandsCardByTypeUnLess(int type, int num, const JsonCardModel* except, bool withFrozen) const;
    std::optional<std::vector<CardPtr>> GetHandsCardByIdUnLess(int id, int num, const JsonCardModel* except, bool withFrozen) const;
    std::optional<std::vector<CardPtr>> GetHandsCardByEffectUnLess(int effect, int num, const JsonCardModel* except, bool withFrozen) const;
    int GetHandTypeCardCount(int type) const;
    std::vector<CardPtr> GetListHandByType(int subType) const;
    std::vector<CardPtr> GetListHandNotPlaying() const;
    std::vector<CardPtr> GetListHandUnLessCard(const JsonCardModel* card) const;
    int GetPoolCardCount(eCardPoolType pool) const;
    std::vector<CardPtr> GetPoolCard(eCardPoolType pool) const;
    int GetCardCountByTypeInPool(eCardPoolType pool, int type) const;
    int GetCardCountByIdInPool(eCardPoolType pool, int id) const;
    int GetAllCardsCount() const;
    std::vector<CardPtr> GetAllCards() const;
    std::vector<CardPtr> GetAllCardsBySubType(int subType) const;
    std::vector<CardPtr> GetAllCardsById(int id) const;
    static bool CardHaveSpeicalEffect(const JsonCardModel* card, eCardSpeicalType mark);
    eHeroFaction GetFac() const;

    // ---- card play ----
    // Plays a card. Use state: 0 the player's paid play from the hand, 1 a free play (recorded), 2 a silent
    // play (not recorded). Without a result the play makes its own.
    void PlayCard(const CardPtr& card, int use, DealPowerResultModel* result);
    void DealCardEffect(const CardPtr& card, DealPowerResultModel* result);
    void dealCardPower(JsonCardModel* card, const BattleEffectModel* power, DealPowerResultModel* result);
    void realDealCardPower(JsonCardModel* card, const BattleEffectModel* power, DealPowerResultModel* result);
    bool DealCardSpecial(JsonCardModel* card, eTriggerCondition condition, DealPowerResultModel* result);
    void DealCardCarom(JsonCardModel* card);
    void DealCardDoublehit(JsonCardModel* card);
    void DealCardEffect29(const JsonCardModel& played);
    void DealCardEffect55();
    // Plays a skill of the side; a skill with a timing only when mustPlay is set.
    void PlaySkill(SkillModel* skill, DealPowerResultModel* result, bool mustPlay, const HookPayload& info = {});
    void TimingGetDamage(DealPowerResultModel& result);
    void ActorUseLan(int amount, bool reset);
    int GetUseLan() const { return model ? model->curRoundUsePower : 0; }
    int GetRoundUsePower() const { return usePowerNum; }
    int GetRoundPlayCardCount() const { return static_cast<int>(cardPlayInTurn.size()); }
    std::vector<int> GetPlayCards(ePowerArea area) const;
    std::vector<int> GetSpecialPlayCards(ePowerArea area) const;
    int GetPlaySpecialCards(ePowerArea area) const;
    int GetPlayCountByType(ePowerArea area, int type);
    int GetPlayCountById(ePowerArea area, int id);
    int GetRoundDiscardNum() const { return roundDiscardNum; }
    int GetBattleDiscardNum() const { return battleDiscardNum; }
    int GetDrawCardNum() const { return drawCardNum; }
    void CleanCardPlayLink() { oneCardPlayLink = {}; }
    // ---- animation forwarders ----
    void PlayAttack(const ActorAttackInfo& info);
    void PlayAttack(const ActorAttackInfo& info, int figureIndex);
    // The same, handing the calls on without copying them.
    void PlayAttack(ActorAttackInfo&& info, int figureIndex);
    void PlaySkillAnim(int figureIndex);
    void PlayAnim(int figureIndex, eAnimState state);
    bool IsAttacking();

    // ---- play conditions ----
    bool IsConditionOk(JsonCardModel* card, eTriggerCondition condition, DealPowerResultModel* result);
    bool CheckRoundStart();
    bool CheckCarom(const JsonCardModel* card) const;
    bool CheckDoubleHit(const JsonCardModel* card) const;
    bool CheckPoolIsOnlyOne() const;
    bool CheckHandIsOnlyOne() const;
    bool CheckShunDown() const;
    bool CheckRolling() const;
    bool CheckVolient() const;
    bool CheckLearnedMore() const;
    bool CheckMaster(const JsonCardModel* card) const;
    bool CheckHandTimiting(const JsonCardModel* card) const;
    // Whether some special condition of the card holds now (the hand's orange frame).
    bool HaveSpecialCondition(JsonCardModel* card);

    // ---- buffs, formations and summons of the side ----
    void AddBuff(const BuffPtr& _Buff, TriggerInfoList* _Infos);
    void CopyBuff(const BuffPtr& _Buff, TriggerInfoList* _Infos);
    void AddOneBuffByType(int buffType, int num);
    void DealDrugBuff(int count, DealPowerResultModel* result);
    eHurtType GetHurtChange(bool isSelf, bool calcul, eHurtType chaos) const;
    // The buff strip: the player's run-wide entries (affixes when asked), then the side's buffs; hidden ones dropped.
    std::vector<BuffPtr> GetBuffAddSpecial(bool withAffix) const;
    void OpTriggerCount(eTriggerCondition condition, int count, bool set);
    int GetTriggerCount(eTriggerCondition condition) const;
    void OpTriggerCount(int effectId, int count, bool set);
    int GetTriggerCount(int effectId) const;
    bool canTriggerRune(int runeId) const;
    void opTriggerRuneCount(int runeId, int count);
    void setTriggerMaxOrCut(int runeId, int max);
    void setTriggerOrAdd(int runeId);
    int getTriggerCount(int runeId) const;
    void clearRuneTriggerCount(int runeId);
    void ClearBuffInfo();
    void ClearTypeBuff(int type);
    bool RemoveBuffByType(int type, int stacks);
    bool haveBuffOrDebuff(bool debuff) const;
    std::vector<IOtherCard*> GetTriggerIds() const;
    BACTriggerCtr* GetTrigger() const { return triggerCtr; }
    bool GetChaseState() const { return chase; }
    void PlayBuffEffect(bool debuff);
    int GetZhenFaCount() const;
    std::vector<std::shared_ptr<BattleZhenFaCtr>> GetZhenFa() const;
    int GetPetCount() const;
    std::vector<int> GetPets() const;
    void RemovePet(int index, int id);
    bool RemoveZhenFa(BattleZhenFaCtr* formation);
    void AddZhenFa(const CardPtr& card, std::shared_ptr<const TplCardFormation> formation, int num);
    void RangeCopyZhenFa(int count);
    void CopyAllZhenFa();
    void RangeKillPet();
    void RangeKillZhenFa();
    void PetAddRound(int count);

    // ---- dispatch ----
    void Trigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, bool _IsContinu,
                 TriggerInfoList* _Infos, DealPowerResultModel* _model, bool _isOrigin);
    // Shorthand for a side's own change: source Self, echoed, no list, no result, origin.
    void TriggerSelf(eTimingType _TimeType, const HookPayload& _Info = {}) {
        Trigger(_TimeType, eActorType::Self, _Info, true, nullptr, nullptr, true);
    }
    bool IsLeft() const { return IsUser(); }

protected:
    void OnDestroy() override;
    // RemoveHandCard for a card the caller holds itself, outside any list a hook or the removal may change.
    void RemoveHeldHandCard(const CardPtr& card, bool withAnimation, int kind);
    // AddHandConCard's work on a card the caller holds; true where it answers the card, false where null.
    bool EnterHand(const CardPtr& card, eGetCardState state);
    // AddHandCard's work into the caller's holder; true where it answers the drawn card.
    bool DrawIntoHand(CardPtr& card, bool trigger, eCardPoolType pool);
    // ShowHudInfo's every kind, for those that take more than the one call.
    [[gnu::noinline]] void ShowHudInfoAll(eBattleResoultType _Resoult, int _Num, bool _TriggerEffect);

    BattleActorModelPtr model;
    BACTriggerCtr* triggerCtr = nullptr;
    CardPtr preCardModel;
    bool chase = false;
    BuffPtr addNewDeBuff;
    int retainExtraHpScale = 0;
    bool isFakeDead = false;
    int fakeRound = 0;
    bool isRevive = false;
    std::shared_ptr<ChargeCard> _chargeCard;
    bool ended_ = false;
    // The ids of the delayed steps bound to this side; cancelled when it ends.
    std::vector<int> delayIds_;
    int Later(float seconds, std::function<void()> step);
    // AddHandCardByEffect; pileCleared: every card of the draw pile was put in by EnqueueCard just after
    // being cleared, so the pile has no empty slot, repeat or card to clear.
    void TakeHandCardsByEffect(int effect, bool pileCleared);
    // HandListTiming's walk of the hand, once a card row has the point.
    void HandTimingWalk(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info);
};

}  // namespace Velmora
