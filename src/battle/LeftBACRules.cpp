// The player's side: battle start, round start, hook handlers and value overrides (filled in below).
#include "battle/LeftBAC.h"

namespace Velmora {

// Gives the slots of the player's side neutral answers. The hook handlers do nothing, the HP and
// armour overrides and the two HP-cut slots hand their argument back, and the two damage scales
// and ExtraDealHurtOther return 0. Nothing here reads or changes the side's state or calls the
// base class, so these bodies need no order of calls and accept null payloads, results and chains.
void LeftBAC::ShuffleSpecialDeal() {}
int LeftBAC::extraDealCutHp(int _value) { return _value; }
void LeftBAC::BattingStartAdd() {}
void LeftBAC::StartRoundAdd() {}
void LeftBAC::SkillTimming(eTimingType, eActorType, const HookPayload&, TriggerInfoList*, DealPowerResultModel*) {}
int LeftBAC::CutHpTrigger(int _cutHpValue) { return _cutHpValue; }
void LeftBAC::shuangShengTrigger(JsonCardModel*) {}
int LeftBAC::ExtraOpExtraHp(int _ExtraHp) { return _ExtraHp; }
int LeftBAC::ExtraOpCurHp(int _Hp) { return _Hp; }
float LeftBAC::ExtraOpDamageAddScale(bool, DealPowerResultModel*) { return 0.0f; }
// Returns 0 whatever damage comes in, unlike the pass-through slots: 12 gives 0 here, while
// CutHpTrigger would return 12.
int LeftBAC::ExtraDealHurtOther(int) { return 0; }
float LeftBAC::ExtraOpDamageCutScale() { return 0.0f; }
void LeftBAC::dealPeak(int, int, bool) {}
void LeftBAC::SelfTriggerEndRoundDeal(const HookPayload&, TriggerInfoList*) {}
void LeftBAC::SelfTriggerLianXieActive(const HookPayload&, TriggerInfoList*) {}
void LeftBAC::SelfTriggerBattlingStartDeal(const HookPayload&, TriggerInfoList*) {}
void LeftBAC::dealOtherActorDead() {}
void LeftBAC::dealSelfGetDamage(const HookPayload&, DealPowerResultModel*) {}
void LeftBAC::dealSelfPlayCardEnd() {}
void LeftBAC::dealSelfGiveup() {}
void LeftBAC::dealSelfRemoveCard(const HookPayload&, TriggerInfoList*) {}
void LeftBAC::dealSelfPlayDamage(const HookPayload&, DealPowerResultModel*) {}
void LeftBAC::SelfTriggerCutAp(const HookPayload&, TriggerInfoList*) {}
void LeftBAC::SelfTriggerFengKuang(TriggerInfoList*) {}
void LeftBAC::SelfTriggerGiveOtherFire(const CardPtr&, TriggerInfoList*) {}
void LeftBAC::SelfTriggerGiveOtherIce(const CardPtr&, TriggerInfoList*) {}
void LeftBAC::PlayAutoCard(TriggerInfoList*) {}
void LeftBAC::GiveOther(int, const CardPtr&) {}

}  // namespace Velmora
