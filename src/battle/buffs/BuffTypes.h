/*
 * Lists the buff classes that BuffTool creates by type number, each overriding just what differs
 * from BuffModel. A buff is offered a newcomer through CanAdd and AddBuff, is asked for its
 * strength through GetNowValue, and names the moments it reacts to in Listens. Types that react to
 * more moments extend the base list instead of replacing it; otherwise their rounds would stop
 * counting down. Related types derive from one another and change little more than a limit, a
 * condition or the icon.
 */
#pragma once
// The buff types 1 to 36: what each merges, reports in each value mode and does on its hooks.
#include <array>
#include <string>
#include <vector>

#include "battle/buffs/BuffModel.h"
#include "battle/BattleActorModel.h"
#include "cards/CardModel.h"
#include "templates/TplBuff.h"

namespace Velmora {

class DealPowerResultModel;

// Dodge: 0.1 per stack; a dodge spends ten stacks (or what is left).
class Buff1 : public BuffModel {
public:
    float scale = 0.1f;
    // Ten stacks at 0.1 each are worth 1.0, so a use pays for one full dodge.
    static constexpr int power = 10;
    float GetNowValue(int _Type) override;
    void DealBuff(int _Count) override;
    // The template id alone decides; the rounds may differ.
    bool CanAdd(const Buff& _Buff) const override { return _Buff.GetBuffId() == GetBuffId(); }
    void AddBuff(Buff& _Buff) override;
    std::string GetBuffCountInfo() override;
    // Rows with stable set to 1 get an icon of their own.
    std::string GetIconStr() override { return tpl && tpl->stable == 1 ? "1_1" : "1"; }
};

// Attack gained at each round start, taken back on removal.
class Buff2 : public BuffModel {
public:
    // Total attack given so far, needed to take the same amount back on removal.
    int atk = 0;
    void Init() override { atk = 0; }
    void RealStartRound() override;
    void removeBuff() override;
    void AddBuff(Buff& _Buff) override;
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "2"; }
};

// Double damage.
class Buff3 : public BuffModel {
public:
    // A real use (mode 1) costs a stack; without counted stacks the remaining rounds serve as the
    // value.
    float GetNowValue(int _Type) override { return SomeGetNowValue(_Type); }
    void cutRoundCount() override;
    // An uncounted buff shows no number rather than "-1".
    std::string GetBuffCountInfo() override { return GetStack(0) >= 1 ? std::to_string(GetStack(0)) : std::string(); }
    std::string GetIconStr() override { return "3"; }
};

// Damage kind with a share.
class Buff4 : public BuffModel {
public:
    // Read from value1 in Init; it is None until then.
    eHurtType type = eHurtType::None;
    void Init() override;
    // Names the kind, while GetNowValue tells how large its share is.
    eHurtType GetChangeHurtType() const override { return type; }
    float GetNowValue(int _Type) override;
    bool CanAdd(const Buff& _Buff) const override;
    std::string GetBuffCountInfo() override;
    // The icon depends on the damage kind: kind number 2 gives "4_2".
    std::string GetIconStr() override { return GetIconPrefix() + std::to_string(static_cast<int>(type)); }

protected:
    // Lets Buff6 reuse the icon rule with its own prefix.
    virtual std::string GetIconPrefix() const { return "4_"; }
};

// Turns the damage kind of the owner's hits.
class Buff5 : public BuffModel {
public:
    // Also taken from value1 by Init, so the row must be set before that.
    eHurtType type = eHurtType::None;
    void Init() override;
    eHurtType GetHurtType(bool _Calcul) override;
    void AddBuff(Buff& _Buff) override;
    std::string GetIconStr() override { return "5_" + std::to_string(static_cast<int>(type)); }
};

// Works like Buff4, merge rule included, but its share never goes above 1.
class Buff6 : public Buff4 {
public:
    float GetNowValue(int _Type) override;
    std::string GetBuffCountInfo() override;

protected:
    std::string GetIconPrefix() const override { return "6_"; }
};

// Hit cap.
class Buff7 : public BuffModel {
public:
    float GetNowValue(int _Type) override;
    bool CanAdd(const Buff& _Buff) const override;
    // Adds rounds instead of stacks, unlike the base class.
    void AddBuff(Buff& _Buff) override;
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "7"; }
};

// Cancels the opponent's cards; at most two stacks once merged.
class Buff8 : public BuffModel {
public:
    // The base AddBuff reads this limit, so 1 stack merged with 2 ends at 2.
    void Init() override { MaxStack = 2; }
    float GetNowValue(int _Type) override;
    std::string GetBuffCountInfo() override { return std::to_string(GetStack(0)); }
    std::string GetIconStr() override { return "8"; }
};

// Poison: damage when its owner plays a card (or on demand).
class Buff9 : public BuffModel {
public:
    // Resolves the poison _Count times; the damage dealt.
    int DelBuff(int _Count, DealPowerResultModel* _Model);
    std::string GetBuffCountInfo() override { return std::to_string(GetStack(0)); }
    std::string GetIconStr() override { return "9"; }
};

// Burn (raises damage taken) and frost (lowers damage dealt).
class Buff10 : public BuffModel {
public:
    // Applied through Clamp. A derived class that declares its own MaxInfo hides this one and must
    // override Clamp too.
    static constexpr float MaxInfo = 1.0f;
    float GetNowValue(int _Type) override;
    void AddBuff(Buff& _Buff) override;
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "10"; }

protected:
    // The stacks a use spends (the player's element suits keep an enemy's).
    virtual int UseCount() const;
    // Receives value1 times stacks, before any stack is spent.
    virtual float Clamp(float v) const;
};

// Takes its value, merging and count text from Buff10 and changes the limit, the suit and the
// icon.
class Buff11 : public Buff10 {
public:
    static constexpr float MaxInfo = 0.5f;
    std::string GetIconStr() override { return "11"; }

protected:
    int UseCount() const override;
    float Clamp(float v) const override;
};

// Keeps the base merge rules, so merging adds stacks or rounds and leaves the number of cards as
// it is.
class Buff12 : public BuffModel {
public:
    float GetNowValue(int _Type) override;
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "12"; }
};

// GetNowValue gives the number without a sign, as in Buff12. The minus exists in the shown text
// alone, so the caller has to subtract.
class Buff13 : public Buff12 {
public:
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "13"; }
};

// Thorns.
class Buff14 : public BuffModel {
public:
    // Grows with stacks and has no upper limit: 0.2 with 6 stacks gives 1.2.
    float GetNowValue(int _Type) override;
    void cutRoundCount() override;
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "14"; }
};

// Heal, cost resource or armour at each round start.
class Buff15 : public BuffModel {
public:
    // Acts and then spends a stack, so for a row that spends stacks the count tells how many
    // rounds still pay out.
    void RealStartRound() override;
    void AddBuff(Buff& _Buff) override;
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "15"; }
};
// Merging and count text come from Buff15, so amounts add up here too.
class Buff16 : public Buff15 {
public:
    void RealStartRound() override;
    std::string GetIconStr() override { return "16"; }
};
class Buff17 : public Buff15 {
public:
    void RealStartRound() override;
    std::string GetIconStr() override { return "17"; }
};

// Attack bonus.
class Buff18 : public BuffModel {
public:
    float GetNowValue(int _Type) override;
    void AddBuff(Buff& _Buff) override;
    std::string GetBuffCountInfo() override;
    std::string GetIconStr() override { return "18"; }
};

// Condition markers: spent when a power of their condition resolves for the owner.
class Buff19 : public BuffModel {
public:
    void DealTriggerCondition(int _Condition, bool _IsSelf) override;
    // Listens to both sides, because DealTriggerCondition itself gets _IsSelf and drops the
    // opponent's.
    TimingListen Listens() const override {
        return BuffModel::Listens().AddAnySource(eTimingType::DealTriggerCondition);
    }
    // Built from the type number, so the three derived markers need no icon of their own.
    std::string GetIconStr() override { return std::to_string(GetBuffType()); }

protected:
    // The single point in which the four markers differ.
    virtual eTriggerCondition Condition() const { return eTriggerCondition::Rolling; }
};
class Buff20 : public Buff19 {
protected:
    eTriggerCondition Condition() const override { return eTriggerCondition::Violent; }
};
class Buff21 : public Buff19 {
protected:
    eTriggerCondition Condition() const override { return eTriggerCondition::ShunDown; }
};
class Buff22 : public Buff19 {
protected:
    eTriggerCondition Condition() const override { return eTriggerCondition::Chase; }
};

// Every hand card counts as every card type.
class Buff23 : public BuffModel {
public:
    // The cards Init has marked, kept until removeBuff lifts the mark again.
    std::vector<CardPtr> ids;
    void Init() override;
    void AddHandCard(CardModel* _Card) override;
    // Without this extra moment, cards drawn later would not reach AddHandCard.
    TimingListen Listens() const override {
        return BuffModel::Listens().Add(eTimingType::AddHandCard, eActorType::Self);
    }
    void removeBuff() override;
    void AddBuff(Buff& _Buff) override;
    std::string GetIconStr() override { return "23"; }
};

// Lifesteal.
class Buff24 : public Buff18 {
public:
    // Value and merging are those of Buff18; only the number on the icon is left out.
    std::string GetBuffCountInfo() override { return {}; }
    std::string GetIconStr() override { return "24"; }
};

// Mana shield.
class Buff25 : public BuffModel {
public:
    // Indexed by awaken level minus 1, so level 1 gives 0.55 and level 3 gives 0.65.
    std::array<float, 3> mpDun{0.55f, 0.6f, 0.65f};
    float GetNowValue(int _Type) override;
    void AddBuff(Buff& _Buff) override;
    // Shows rounds, not stacks, since rounds are what merging adds.
    std::string GetBuffCountInfo() override { return std::to_string(GetRound()); }
    std::string GetIconStr() override { return "25"; }
};

// Frenzy: the owner's next cards are played twice.
class Buff26 : public BuffModel {
public:
    void PlayCard(JsonCardModel* _Card, bool _IsSelf, bool _IsStart) override;
    // Hears card starts from both sides; PlayCard sorts out those of the owner.
    TimingListen Listens() const override { return BuffModel::Listens().AddAnySource(eTimingType::PlayCardStart); }
    std::string GetBuffCountInfo() override { return std::to_string(GetStack(0)); }
    std::string GetIconStr() override { return "26"; }
};

// Card-type blind.
class Buff27 : public BuffModel {
public:
    void Init() override;
    // Undoes what Init switched on, so the two have to be changed together.
    void removeBuff() override;
    std::string GetIconStr() override { return "27"; }
};

// Frozen.
class Buff28 : public BuffModel {
public:
    // Nothing but the icon differs: stacks, rounds and merging follow the base class.
    std::string GetIconStr() override { return "28"; }
};

// Broken guard.
class Buff29 : public BuffModel {
public:
    void AddBuff(Buff& _Buff) override;
    // The rounds are the number that matters, as AddBuff extends them and leaves the stacks alone.
    std::string GetBuffCountInfo() override { return std::to_string(GetRound()); }
    std::string GetIconStr() override { return "29"; }
};

// Qi shield: frost on the attacker per stack when hit.
class Buff30 : public BuffModel {
public:
    void BuffTriggerInfo(eTimingType _Type, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) override;
    // Asks for damage to the owner alone; the handler checks the same again.
    TimingListen Listens() const override { return BuffModel::Listens().Add(eTimingType::GetDamage, eActorType::Self); }
    std::string GetBuffCountInfo() override { return std::to_string(GetStack(0)); }
    std::string GetIconStr() override { return "30"; }
};

// Last stand.
class Buff31 : public BuffModel {
public:
    void BuffTriggerInfo(eTimingType _Type, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) override;
    // Damage drives the rescue, and a gained buff drives the display refresh.
    TimingListen Listens() const override {
        return BuffModel::Listens().Add(eTimingType::GetDamage, eActorType::Self).Add(eTimingType::GetBuff, eActorType::Self);
    }
    std::string GetBuffCountInfo() override { return std::to_string(GetStack(0)); }
    std::string GetIconStr() override { return "31"; }
};

// Fist mastery.
class Buff32 : public Buff10 {
public:
    float MaxValue = 1.0f;
    std::string GetIconStr() override { return "32"; }

protected:
    // Replaces the suit rule inherited from Buff10: a use costs one stack whatever the player
    // wears.
    int UseCount() const override { return 1; }
};

// Stun.
class Buff33 : public BuffModel {
public:
    void Init() override;
    // Stops the animation that Init started.
    void removeBuff() override;
    std::string GetIconStr() override { return "33"; }
};

// Smoke.
class Buff34 : public BuffModel {
public:
    // Replaces merging altogether: a second smoke resolves the buff instead of adding to it.
    void AddBuff(Buff& _Buff) override;
    std::string GetIconStr() override { return "34"; }
};

// HP-loss cap per round; hidden until it first bites.
class Buff35 : public Buff7 {
public:
    // AddBuffInUI turns the flag on again when the buff is to be shown.
    void Init() override { isShowBuffUIAndEffect = false; }
    // Merging still follows Buff7, so equal caps add their rounds while a use takes a stack.
    float GetNowValue(int _Type) override;
    std::string GetBuffCountInfo() override { return {}; }
    std::string GetIconStr() override { return "35"; }
};

// Taunt.
class Buff36 : public BuffModel {
public:
    void Init() override;
    std::string GetIconStr() override { return "36"; }
};

}  // namespace Velmora
