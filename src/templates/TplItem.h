#pragma once
// Item and formula templates.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "templates/IGoodUI.h"
#include "templates/TplData.h"
#include "templates/TplServices.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

// The kind of a good.
enum class eGoodType : int {
    None = 0,
    Coin = 0,
    NormalItem = 1,
    Are = 2,
    WeaponItem = 3,
    Drug = 4,
    DreamEquip = 5,
    DreamItem = 6,
    HeroItem = 7,
    Hero = 8,
    CardItem = 9,
    Card = 10,
    TreasureMap = 11,
    RobotEquip = 12,
    RobotItem = 13,
    TiaoZhanLing = 14,
    HeroSkin = 15,
    Avatar = 16,
    AvatarMaterial = 17,
    DarkCard = 18,
    SectTreasureItem = 19,
    SectTreasure = 20,
    JueXingSKill = 21,
    JueXingSKillItem = 22,
    FuWen = 23,
    FuWenMap = 24,
    FuWenBag = 25,
    FuWenGaiZao = 26,
};

// Quality of a good, white to red.
enum class eFiveQuationType : int { None = 0, White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Red = 6, Red1 = 7 };

// Sub-tab of the bag's item page.
enum class eItemType : int { ALL = 0, ZiYuan = 1, FuDai = 2, TeShu = 3, CangBaoTu = 4, YiRong = 5 };

class TplItem : public TplData {
public:
    int type = 0;  // eGoodType value
    std::string alias;
    eFiveQuationType quality = eFiveQuationType::None;
    std::string name;
    int scope = 0;
    float price = 0.0f;
    int isSpecial = 0;
    int exhibit = 0;
    int sorting = 0;
    std::string desc;
    int canUse = 0;
    std::vector<int> origin;

    // Fixed ids of currencies and special goods.
    static constexpr int jinyezi = 1;
    static constexpr int yuanbao = 2;
    static constexpr int heroReelId = 11;
    static constexpr int shopBall = 15;
    static constexpr int taskBall = 16;
    static constexpr int shibeiBall = 17;
    static constexpr int xisuiBall = 35;
    static constexpr int tiaozhanlin = 50;
    static constexpr int taskFinshBall = 86;
    static constexpr int xisuiSeniorBall = 180;
    static constexpr int shenmiShop = 3001;
    static constexpr int cardShop = 3002;
    static constexpr int HeroShop = 3003;
    static constexpr int obliShop = 3004;
    static constexpr int hetongShop = 3005;
    static constexpr int skinShop = 3006;
    static constexpr int shiziJia = 3101;
    static constexpr int rongLianShi = 30001;
    static constexpr int wuDouBi = 30002;
    static constexpr int tongQian = 30003;
    static constexpr int lowXiLian = 30004;
    static constexpr int middleXiLian = 30005;
    static constexpr int highXiLian = 30006;
    static constexpr int AwakenStone = 301000;
    static constexpr int taofabi = 301001;

    TplItem() = default;
    TplItem(int id, std::string name, std::string desc, eGoodType type, eFiveQuationType quality);

    std::string GetTplName() const override { return "item"; }

    static std::shared_ptr<const TplItem> GetTpl(int id);

    // `alias` when it has more than one character, else `name`.
    std::string GetName() const;
    bool IsHeroReel() const { return id == heroReelId; }
    // The item's source lines (one per `origin` code, CRLF between them).
    std::string GetSourceDesc() const;

    static const Json::FieldTable<TplItem>& Fields();
};

class TplFormula : public TplData, public IGoodUI {
public:
    std::string name;
    int type = 0;
    int productType = 0;
    std::vector<int> product;
    int materialType1 = 0;
    std::vector<int> material1;
    int materialType2 = 0;
    std::vector<int> material2;
    int materialType2_1 = 0;
    std::vector<int> material3;

    // Working field of the meridian formula screen: how many products it wants from this formula.
    mutable int WangNum = 0;

    static std::shared_ptr<const TplFormula> GetTpl(int id);
    // The first formula (file order) whose product is the item; nothing when none.
    static std::shared_ptr<const TplFormula> GetCanFormula(int goodId);

    int GetMaterialType(int index) const;
    // The material array of a slot (slot 2 for any index but 0 and 1).
    const std::vector<int>& GetMaterialInfo(int index) const;
    // Slots in use: slot 0 always, slot 1 unless materialType2 is 0, slot 2 unless materialType2_1 is 0.
    int GetMaterialNum() const;
    // The amount of a slot (its array's last element, 0 when empty).
    int GetMaterialNum(int index) const;
    int GetNumByMaterialId(int materialId) const;
    int GetProductId() const;
    bool IsSure() const;
    std::string GetMaterialStr(int index) const;
    static std::string GetQuaName(int quality);

    // IGoodUI (a sprite with an empty name: no sprite)
    SpriteRef GetIcon() const override;
    std::string GetGoodName() const override { return name; }
    std::string GetGoodNum() const override { return name; }
    int GetBgIndex() const override;

    static const Json::FieldTable<TplFormula>& Fields();
};

}  // namespace Velmora
