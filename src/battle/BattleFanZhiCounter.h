#pragma once
// A counter card armed on a side: its kind is the card's template id, its hook, source and extra test
// come from the counter template of that id.
#include <string>

#include "battle/BattleOtherCards.h"

namespace Velmora {

class BattleActorCtr;

enum class eFanZhiType : int {
    None = 0, DouZhuan = 2001, QiangKun = 2002, LinBo = 2003, XiaoYao = 2004, TianLuo = 2005, DengPin = 2006,
    ShenXing = 2007, SiXiang = 2008, TiYun = 2009
};

class BattleFanZhiCounter : public BattleFanZhiCtr {
public:
    int id = 0;
    std::string name;
    eFanZhiType fanZhiLei = eFanZhiType::None;
    eTimingType timingType = eTimingType::None;
    eActorType actorType = eActorType::None;
    int timingValue = 0;

    void Init(bool _IsLeft, int _Star, std::shared_ptr<const TplCardCounter> _Tpl) override;
    eActorType GetActorType() const override { return actorType; }
    BattleActorCtr* GetActor() const;
    void TriggerInfo(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos) override;
    void Deal(const HookPayload& _Info, TriggerInfoList* _Infos);
    // Questions of the top strip of set cards.
    int GetTId() const { return id; }
    int GetStar() const { return star; }
    int GetNum() const { return 0; }
    bool GetHaveLevel() const { return false; }

    // The trigger holder makes these for every counter card.
    static void Install();
};

}  // namespace Velmora
