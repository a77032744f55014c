#pragma once
// Map, floor, equipment and blessing templates: floors and drops, map events with their texts and
// effects, affixes, treasure-map loot, equipment growth, suits and the peak mode's blessings.
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/TplData.h"
#include "templates/TplEnums.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class TplNpc;

enum class eMapEventType : int {
    None = 0, TreasureBox = 1, Stele = 2, BusinessPeople = 3, Altar = 4, Bonfire = 5, Corpse = 6, Oblivion = 7,
    ForgetWater = 8, Cave = 9, Hospital = 10, MysteryMan = 11, HeTong = 12, Tent = 13, RangeGold = 14, Drug = 15,
    Ore = 16, WeaponItem = 17, IceHouse = 18, WaterHouse = 19, Binghuolian = 20, Shoucangjia = 21, ChestMiJi = 22,
    ChestMiJiLegend = 23, ChestEquip = 24, Heishang = 25, Fighting = 100, RangeHero = 101, MainHero = 102,
    HuoBanTalk = 666, HeroTalk = 667, SaveHuoBan = 777, UserUpgrade = 1000, Boss = 2000
};

#define VELMORA_MAP_EVENT_EFFECTS(X) \
    X(None, 0) X(CurHp, 1) X(MaxHp, 2) X(Lan, 3) X(AddAtk, 4) X(OpFoodPower, 5) X(AddGold, 6) X(AddEquip, 7) \
    X(Find3Card, 8) X(ConCard, 9) X(DisCardInfo, 10) X(UpgradeCardInfo, 11) X(AddDef, 12) X(UpgradeEquip, 13) \
    X(CopyOneCard, 14) X(FindHightCard, 15) X(FindEquip, 16) X(ChangeCard, 17) X(RangeGold, 18) \
    X(AddCardPower, 19) X(BattlingStartPlayCard, 20) X(FindFactionEquip, 21) X(SwapCard, 22) \
    X(SwapHighCard, 23) X(AddFood, 24) X(Fighting, 25) X(DisEquip, 26) X(CanEscape, 27) X(MoreHandCard, 28) \
    X(SuckBlood, 29) X(FinshEventGetFood, 30) X(ShopPrice8, 31) X(PtrHurt, 32) X(SkillCdCut, 33) \
    X(OneLife, 34) X(CardNeturalHalf, 35) X(CardHighIncrease, 36) X(AllMapHalfOpen, 37) X(kaibaoxiang, 38) \
    X(SteleStudy, 39) X(TentSure, 40) X(CorpseOpen, 41) X(Kuaguoqu, 42) X(Youguoqu, 43) X(Raoguoqu, 44) \
    X(FindCaveCard, 45) X(dianran, 46) X(foodDouble, 47) X(Likai, 48) X(DisCardInfo1, 49) X(jianqilai, 50) \
    X(tayin, 51) X(OtherEvent, 100) X(HiddenEventItem, 101) X(ruchangquan, 666) X(Item, 777) \
    X(MapAffixHighCard, 778) X(TypeXueMo, 800) X(TypeTanLang, 801) X(TypeSheShen, 802) X(TypeGuBen, 803)

enum class eMapEventEffectType : int {
#define VELMORA_MAP_EFFECT_ENUM(name, value) name = value,
    VELMORA_MAP_EVENT_EFFECTS(VELMORA_MAP_EFFECT_ENUM)
#undef VELMORA_MAP_EFFECT_ENUM
};
// The member name of an effect kind ("CurHp"); its number as text for a value outside the list.
std::string MapEventEffectName(eMapEventEffectType t);

enum class eMapAffixType : int { Special = 0, TreasureMap = 1, FactionDreamland = 2, LimitDreamland = 3 };
enum class eEquipPos : int { None = 0, Helmet = 1, Ornament = 2, Cloth = 3, Glove = 4, Shoes = 5 };

class TplFloor : public TplData {
public:
    int floor = 0;
    int level1 = 0;
    int num1 = 0;
    int level2 = 0;
    int num2 = 0;
    int level3 = 0;
    int num3 = 0;
    int bossLevel = 0;

    std::string GetTplName() const override { return "floor"; }
    static std::shared_ptr<const TplFloor> GetTpl(int floor);
    // INT_MAX in challenge runs of kind 0 and peak runs; else the number of floor rows.
    static int MaxFloor();
    static const Json::FieldTable<TplFloor>& Fields();
};

class TplDrop : public TplData {
public:
    int level = 0;
    int exp = 0;
    int minGold = 0;
    int maxGold = 0;

    std::string GetTplName() const override { return "drop"; }
    static std::shared_ptr<const TplDrop> GetTpl(int level);
    static const Json::FieldTable<TplDrop>& Fields();
};

class TplMapEvent : public TplData {
public:
    int icon = 0;
    std::string name;
    eMapEventType type = eMapEventType::None;
    int condition = 0;
    int isBattle = 0;
    int finishCount = 0;
    std::string desc1;
    std::string desc2;
    std::string choice1;
    std::string choice2;
    std::string choice3;
    std::vector<int> price1;
    std::vector<int> price2;
    std::vector<int> price3;
    // The run controller writes the first effect's value of event 25's first two options when it opens.
    mutable std::vector<std::vector<int>> result1;
    mutable std::vector<std::vector<int>> result2;
    std::vector<std::vector<int>> result3;
    std::vector<int> charCondition1;
    std::vector<int> charCondition2;
    std::vector<int> character1;
    std::vector<int> character2;
    std::vector<int> character3;

    static constexpr int againEventId = 52;

    TplMapEvent() = default;
    // A battle node's row, made by map generation.
    TplMapEvent(int id, std::string name, int type);

    std::string GetTplName() const override { return "event"; }
    static std::shared_ptr<const TplMapEvent> GetTpl(int id);

    // Every "[" becomes "<color=" + colour + ">", every "]" "</color>"; an empty text is unchanged.
    static std::string TranInfoStr(const std::string& text, const std::string& colour);
    std::string GetDesc1() const;
    std::string GetDesc2() const;
    static bool IsFighting(int eventType);
    static bool IsFighting(eMapEventType eventType) { return IsFighting(static_cast<int>(eventType)); }

    // The row as JSON text under its column keys (2-D arrays as nested arrays, no blanks), and back.
    std::string ToJsonText() const;
    static std::shared_ptr<TplMapEvent> FromJsonText(std::string_view text);

    static const Json::FieldTable<TplMapEvent>& Fields();
};

class TplMapAffix : public TplData {
public:
    std::string desc;
    int type = 0;
    int isBuff = 0;
    float value = 0.0f;
    std::vector<int> dreamland;
    std::vector<int> mode;

    // The affix's effect kind: the same number as its id.
    int oldType() const { return id; }
    void oldType(int v) { id = v; }

    static std::shared_ptr<const TplMapAffix> GetTpl(int id);
    // The rows (file order) of that buff flag, mode and category that may be drawn in the dreamland.
    static std::vector<std::shared_ptr<const TplMapAffix>> GetAffix(int dreamlandId, bool buff, eMapAffixType mode,
                                                                     int type);
    static std::vector<std::shared_ptr<const TplMapAffix>> GetAffix(int dreamlandId, bool buff, int mode, int type);
    // A copy whose value the caller may change.
    std::shared_ptr<TplMapAffix> clone() const { return std::make_shared<TplMapAffix>(*this); }
    // `desc` with every "X" replaced by the value.
    std::string GetFormatDesc() const;

    static const Json::FieldTable<TplMapAffix>& Fields();
};

class TplMapLoot : public TplData {
public:
    int type = 0;
    int star = 0;
    std::vector<int> loot;

    static std::shared_ptr<const TplMapLoot> GetTpl(int id);
    static std::shared_ptr<const TplMapLoot> GetTpl(int type, int star);
    static const Json::FieldTable<TplMapLoot>& Fields();
};

class TplEquipProp : public TplData {
public:
    int hp = 0;
    float atk = 0.0f;
    float ap = 0.0f;
    float def = 0.0f;
    int price = 0;

    std::string GetTplName() const override { return "equip_props"; }
    static std::shared_ptr<const TplEquipProp> GetEquipProp(int slot);
    static const Json::FieldTable<TplEquipProp>& Fields();
};

class TplSuit : public TplData {
public:
    std::string name;
    int slot1 = 0;
    int slot2 = 0;
    int slot3 = 0;
    int slot4 = 0;
    int slot5 = 0;
    std::string effect;
    float value = 0.0f;
    int maxValue = 0;
    int dreamland = 0;
    std::string faction;

    std::string GetTplName() const override { return "suit"; }
    static std::shared_ptr<const TplSuit> GetTpl(int id);

    int TranSlot(eEquipPos slot) const;
    eEquipPos GetSlot(int itemId) const;
    std::vector<int> GetAllId() const;
    int GetEffectCount() const;
    const std::string& GetName() const { return name; }
    const std::string& GetEffect() const { return effect; }
    bool DoesFactionFit(eHeroFaction f) const;
    int GetFactionExclusive() const;
    bool IsGlobal() const { return dreamland == 0; }
    // For a dreamland below 7 the suit's own `dreamland`; from 7 the dreamland row's `suits`.
    bool DoesDreamlandFit(int dreamlandId) const;

    static int GetSuitCount(int id);
    static std::vector<int> GetEquipments(int suitId);
    static std::vector<int> GetFactionSuits(eHeroFaction f);
    static std::vector<int> GetAllUsableSuits();
    static std::vector<int> GetOtherEquips(int itemId);
    static std::vector<int> GetDreamlandSuits(int dreamlandId);

    static const Json::FieldTable<TplSuit>& Fields();
};

class TplBless : public TplData {
public:
    std::string desc;
    int isBless = 0;
    std::optional<std::vector<int>> values;
    int duration = 0;
    int battleId = 0;
    int npcId = 0;
    int skillId1 = 0;
    int skillId2 = 0;
    std::vector<int> scores;

    static std::shared_ptr<const TplBless> getTpl(int id);
    std::string getDescByLv(int level) const;
    std::string getDesc() const;
    bool isAddConfigSkill(int battleId, const TplNpc* enemy) const;

    static const Json::FieldTable<TplBless>& Fields();
};

}  // namespace Velmora
