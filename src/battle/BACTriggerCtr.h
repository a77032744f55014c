#pragma once
// The holder of everything that sits on a battle side besides its cards: buffs and debuffs, summons,
// formations and counter cards. It answers the side's buff queries, stores and merges new buffs, defers
// buff removal while a buff pass runs, and takes its part of every dispatch.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleOtherCards.h"
#include "battle/Buff.h"
#include "core/PlatformDict.h"
#include "engine/Object.h"
#include "core/Hooks.h"

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;
class TplCardFormation;
using CardPtr = std::shared_ptr<JsonCardModel>;

class BACTriggerCtr : public Engine::Component {
public:
    VELMORA_HOOKS_OF(BACTriggerCtr, "BACTriggerCtr", battle);
    // Makes a counter card for a template (tests and the counter-card rules replace it).
    static inline std::function<std::shared_ptr<BattleFanZhiCtr>()> FanZhiFactory = [] {
        return std::make_shared<BattleFanZhiCtr>();
    };
    VELMORA_STATIC_HOOK(battle, FanZhiFactory);

    ~BACTriggerCtr() override;
    void Init(bool _IsLeft, BattleActorCtr* _Owner = nullptr);
    void End();
    // The side this holder belongs to.
    BattleActorCtr* GetActor() const { return owner_; }
    bool IsLeft() const { return isLeft; }

    // ---- buff storage ----
    void AddBuff(BuffPtr _Buff, TriggerInfoList* _Infos, bool playAnim);
    void RemoveBuff(const BuffPtr& _Buff);
    void RemoveBuffFast(const BuffPtr& _Buff) { RemoveBuff(_Buff); }
    bool RemoveBuff(int _Type, int _Stack);
    void DealBuff(int _Type, int _Count);
    void ClearTypeBuff(int type);

    // ---- buff queries ----
    // Live buffs of the type in list order (-1: every type; type 35 also pending and zero-stack ones).
    std::vector<BuffPtr> GetBuffs(int _BuffType) const;
    bool IsHaveBuff(int _BuffType) const { return !listBuff.empty() && HaveBuffIn(_BuffType); }
    int GetBuffStack(int _BuffType) const;
    // Asked on every hit, mostly of a side that holds no buff: that answer costs no call.
    float GetBuffNowValue(int _BuffType, int _Type) const {
        return listBuff.empty() ? 0.0f : SumBuffNowValue(_BuffType, _Type);
    }
    BuffPtr GetBuffById(int _BuffId) const;
    bool haveBuffOrDebuff(bool _isDebuff) const;
    eHurtType GetHurtChangeBuff(bool _Calcul) const;

    // ---- screen ----
    void AddTopBuffInfo(Buff& _Buff, bool _Real, bool playAnim);
    void UpdateTopBuffInfo();
    void UpdateTopCard();
    void AddTopCardAnim(JsonCardModel& _Card);
    void AddTopCardAnim(IOtherCard& _Card) {
        (void)_Card;
        UpdateTopCard();
    }
    void UpdateCardNumInfo();

    // ---- summons' figures ----
    void AllHeroPlayAnim(eAnimState _State);
    void ResetAnimState();
    void ResetScaleAndPos();

    // ---- summons, formations, counter cards (their own rules fill the tables) ----
    void AddFanZhi(JsonCardModel& _Card);
    void RemoveFanZhi();
    PlatformDict<int, std::shared_ptr<BattlePetCtr>>& DicPet() {
        OpenOthers();
        return dicPet;
    }
    const PlatformDict<int, std::shared_ptr<BattlePetCtr>>& DicPet() const { return dicPet; }

    // ---- formations (BACTriggerZhenFa.cpp) ----
    void AddZhenFa(CardPtr _Card, std::shared_ptr<const TplCardFormation> _Formation, int _Num);
    bool RemoveZhenFa(BattleZhenFaCtr* _Zhenfa);
    std::vector<std::shared_ptr<BattleZhenFaCtr>> GetNoCopyZhenFa() const;
    void CopyAllZhenFa();
    void RangeCopyZhenFa(int _Num);
    void RangeKillZhenFa();
    // A copy of the list, for walking it while it may change; the list itself, for counting.
    std::vector<std::shared_ptr<BattleZhenFaCtr>> GetNewAllZhenFa() const { return listZhenFa; }
    const std::vector<std::shared_ptr<BattleZhenFaCtr>>& GetAllZhenFa() const { return listZhenFa; }

    // ---- summons (BACTriggerPet.cpp) ----
    void AddPet(const CardPtr& _CarInfo);
    // The keys of the present summons, in table order.
    std::vector<int> getPetList() const;
    int getSuitPetIndex();
    void RemovePet(int _Index, int _Id);
    void RangeKillPet();
    void PetAddRound(int _Count);
    std::vector<std::shared_ptr<BattleZhenFaCtr>>& ListZhenFa() {
        OpenOthers();
        return listZhenFa;
    }
    PlatformDict<int, std::shared_ptr<BattleFanZhiCtr>>& DicFanZhi() {
        OpenOthers();
        return dicFanZhi;
    }
    bool CounterCardsEmpty() const { return dicFanZhi.Empty(); }

    // ---- dispatch ----
    void TriggerInfo(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    void BuffTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    void PetTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    void ZhenFaTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    void FanZhiTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    // Formations in list order, then live counter cards, then live summons.
    std::vector<IOtherCard*> GetTriggerIds() const;

    // Raw lists (for the side's own rules and tests).
    const std::vector<BuffPtr>& ListBuff() const { return listBuff; }
    const std::vector<BuffPtr>& ListRemoveBuff() const { return listRemoveBuff; }
    bool BuffLock() const { return buffLock; }
    // True where no summon, formation, counter card or buff waiting to leave is held. Most holders hold
    // none: while the note below says so, that is one test instead of four.
    bool OthersQuiet() const {
        return others_ == 0 ||
               (listRemoveBuff.empty() && dicPet.Empty() && listZhenFa.empty() && dicFanZhi.Empty());
    }
    // Where the stored buffs (pending ones too, until they leave the list) may react.
    const TimingListen& BuffListen() const { return buffListen_; }
    // False while no holder stores a buff of the taunt type (a spent or leaving one counts as stored):
    // then no side has taunt, and a look for it need not visit the sides.
    static bool AnyTauntStored() { return tauntsStored_ != 0; }
    static size_t TauntsStored() { return tauntsStored_; }

    // Calls f for each buff GetBuffs would answer, in order, without building the list. The count is
    // taken first: buffs stored meanwhile are not visited. Each buff is held while f runs: a use that
    // spends its last stack may set off a reaction that clears the holder.
    template <class F>
    void ForEachBuff(int _BuffType, F&& f) const {
        if (!listBuff.empty()) WalkBuffs(_BuffType, f);
    }

private:
    template <class F>
    void WalkBuffs(int _BuffType, F& f) const {
        size_t count = listBuff.size();
        for (size_t i = 0; i < count && i < listBuff.size();) {
            Buff* b = listBuff[i].get();
            // Only a buff f is called for can change the list.
            if (!b || (_BuffType != -1 && b->GetBuffType() != _BuffType) || (_BuffType != 35 && !IsLive(b))) {
                ++i;
                continue;
            }
            const BuffPtr keep = listBuff[i];
            f(*b);
            // Taken out on the way (itself or one before it): the next buff has moved into its place.
            if (i < listBuff.size() && listBuff[i] == keep) ++i;
            else --count;
        }
    }

    bool HaveBuffIn(int _BuffType) const;
    float SumBuffNowValue(int _BuffType, int _Type) const;
    bool IsPending(const Buff* b) const;
    bool IsLive(const Buff* b) const;

    bool isLeft = false;
    BattleActorCtr* owner_ = nullptr;
    PlatformDict<int, std::shared_ptr<BattlePetCtr>> dicPet;
    std::vector<std::shared_ptr<BattleZhenFaCtr>> listZhenFa;
    PlatformDict<int, std::shared_ptr<BattleFanZhiCtr>> dicFanZhi;
    bool buffLock = false;
    // Whether the summons, formations, counter cards or buffs waiting to leave may hold anything.
    // kOthersHeld is set again wherever this holder adds to those tables (a clear may leave it set: the
    // full test then answers); kOthersOpen, set for good once a table is handed out to be changed
    // elsewhere, keeps the full test (what is done through the reference is not seen here).
    static constexpr uint8_t kOthersHeld = 1, kOthersOpen = 2;
    uint8_t others_ = 0;
    void NoteOthers() {
        const bool held = !listRemoveBuff.empty() || !dicPet.Empty() || !listZhenFa.empty() || !dicFanZhi.Empty();
        others_ = static_cast<uint8_t>((others_ & kOthersOpen) | (held ? kOthersHeld : 0));
    }
    void OpenOthers() { others_ |= kOthersOpen; }
    std::vector<BuffPtr> listBuff;
    std::vector<BuffPtr> listRemoveBuff;
    std::vector<int> listIndex;
    // Kept with listBuff: grows as a buff is stored, made again when buffs leave.
    TimingListen buffListen_;
    void RebuildBuffListen();
    // The taunt-type buffs in listBuff, and their sum over every holder: set wherever listBuff changes.
    size_t taunts_ = 0;
    static inline size_t tauntsStored_ = 0;
    void SetTaunts(size_t n) {
        tauntsStored_ = tauntsStored_ - taunts_ + n;
        taunts_ = n;
    }
};

}  // namespace Velmora
