#pragma once
// Value rules: each turns a power record's base value into the number its effect uses (damage, cards,
// stacks) and writes that number's share of the card text. One small class per rule number, made fresh
// by CardPowerEVFactroy for each preparation of a power.
#include <memory>
#include <string>

#include "engine/PooledBlocks.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;
class SkillModel;
struct BattleEffectModel;

enum class eCardDescType : int { None = 0, Normal = 1, Front = 2, Detail = 3 };

// Rule names 0 to 40 (41 to 55 have none).
enum class eEffectValueType : int {
    Normal = 0, Gongji = 1, Waigongka = 2, Neigongka = 3, Zuzhouka = 4, Zhaohuanshou = 5, Dangqianshengming = 6,
    Shengmingshangxian = 7, Hujia = 8, Daojianka = 9, Quanzhangka = 10, Anqika = 11, Gunbangka = 12,
    Zhenqika = 13, Bingka = 14, Huoka = 15, Duka = 16, Feipaidui = 17, MP = 18, Zhuoshao = 19, Bingdong = 20,
    Zhongdu = 21, Shoupaishu = 22, GongjiBaifenbi = 23, Zongshanghai = 24, Error = 25, Haoxiaka = 26,
    Cikeka = 27, Youxiaka = 28, Qizongka = 29, AP = 30, Fangyu = 31, Shiqushengming = 32, Dachukapai1 = 33,
    Jinhua = 34, Chufashiji = 35, Sunshiqixue = 36, Chufacishu = 37, Shanbicishu = 38, Dachukapai2 = 39,
    None = 40
};

class CardPowerEV {
public:
    static constexpr const char* HighlightColor = "#d38058FF";
    static constexpr const char* CurValueColor = "#d0c140FF";

    virtual ~CardPowerEV() = default;
    // One is made for every power dealt: its block is reused (the size is the made class's own).
    static void* operator new(std::size_t n) { return Engine::PooledBlocks::Take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { Engine::PooledBlocks::Give(p, n); }

    // The rule number this class serves.
    virtual int RuleNumber() const = 0;

    virtual std::string GetExplainInfo(const std::string& _Info);
    virtual std::string GetDescEffectValue();
    virtual int GetNoBattlingLeftNumInfo();
    virtual std::string GetNumAboutDesc();
    virtual eCardDescType GetDescType();
    // The number the effect uses; _IsDesc when it is only shown.
    virtual int getCountNum(bool _IsDesc);
    virtual std::string GetCurNumDesc();

    void Init(const BattleEffectModel* _Model);
    void InitCardNoActor(JsonCardModel* _Info, const BattleEffectModel* _PowerIndex);
    void InitCardHaveActor(BattleActorCtr* _Attack, JsonCardModel* _Info, const BattleEffectModel* _PowerIndex);
    void InitSpecialCardHaveActor(BattleActorCtr* _Attack, const BattleEffectModel* _Model);
    void InitSkill(BattleActorCtr* _Attack, const BattleEffectModel* _Model, SkillModel* _Skill);

    float GetBaseInfoFloat() const;
    int GetBaseInfoInt() const;
    int GetRealEffectValue() { return getCountNum(false); }
    int GetEvValueType() const;
    std::string getTargetEffectDesc(bool _Enemy) const;
    int GetBaseNumDesc() const;
    std::string GetEV100Str() const;
    static std::string AddKuoHao(const std::string& _Str) { return "【" + _Str + "】"; }
    int GetNumInfoOne() const;
    int GetNumInfoMin1() const;

    BattleActorCtr* selfActor = nullptr;
    JsonCardModel* attackCard = nullptr;
    SkillModel* skill = nullptr;
    const BattleEffectModel* curPowerInfo = nullptr;

protected:
    // floor / ceiling of base × count, formed in single precision.
    int FloorOf(int count) const;
    int CeilOf(int count) const;
    // The opponent of the rule's side, or null.
    BattleActorCtr* Opponent() const;
};

class CardPowerEVFactroy {
public:
    // A new rule for numbers 0 to 24 and 26 to 55; null for any other.
    static std::unique_ptr<CardPowerEV> CreateEV(int _EffectType);
};

}  // namespace Velmora
