#pragma once
// Commerce tables: top-up products, cumulative top-up gifts, gift packs, VIP levels and experience
// sources, the mall's challenge, skin and special stores, the shop's quality exchange and the run map's
// seven-day sign-in. Region-dependent columns follow the build's region (TplSideHooks().Region).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "templates/TplData.h"
#include "templates/TplEnums.h"
#include "templates/TplServices.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class TplTopup : public TplData {
public:
    int type = 0;
    std::string name;
    float price = 0;
    int diamond = 0;
    int extra = 0;
    std::string desc;
    int productId = 0;
    std::string nameSG;
    float priceSG = 0;
    int diamondSG = 0;
    int extraSG = 0;
    int productIdSG = 0;

    static std::shared_ptr<const TplTopup> GetTpl(int id);
    // "$" in TW and SG, "¥" elsewhere.
    static std::string GetPriceTag();

    // The SG columns in region SG, the plain ones elsewhere.
    const std::string& GetName() const;
    float GetPrice() const;
    int GetDiamond() const;
    int GetExtra() const;
    int GetProductId() const;
    int GetYuanbao() const { return GetDiamond() / 10; }

    static const Json::FieldTable<TplTopup>& Fields();
};

class TplFirstTopup : public TplData {
public:
    float amount = 0;
    std::vector<std::vector<int>> rewards;
    std::vector<std::vector<int>> extras;

    static std::shared_ptr<const TplFirstTopup> GetDataById(int id);

    static const Json::FieldTable<TplFirstTopup>& Fields();
};

class TplGiftPack : public TplData {
public:
    std::string name;
    int type = 0;  // 0 no limit, 1 total, 2 per 30 days, 3 per 7 days, 4 per day
    int num = 0;
    int duration = 0;
    int time = 0;
    int priceType = 0;  // 1 diamonds, else yuanbao
    float price = 0;
    std::optional<std::vector<std::vector<int>>> items;  // absent: the popup shows placeholder goods
    int ratio = 0;
    std::string desc;
    int productId = 0;
    float priceSG = 0;
    int productIdSG = 0;

    static std::shared_ptr<const TplGiftPack> GetTpl(int id);

    float GetPrice() const;
    int GetProductId() const;
    // TW and SG: the price rounded up, times 6; elsewhere the price with its fraction dropped.
    int GetYuanbao() const;

    static const Json::FieldTable<TplGiftPack>& Fields();
};

class TplVip : public TplData {
public:
    int level = 0;
    std::string name;
    std::string alias;
    int exp = 0;
    std::vector<std::vector<int>> gift;
    std::string desc;
    int monthCard = 0;
    int apCount = 0;
    int drawDiscount1 = 0;
    int drawDiscount2 = 0;
    int mapCellNum = 0;

    const std::string& GetDesc1() const { return desc; }
    std::string GetDesc2() const { return {}; }
    static std::string GetNoLookDesc();

    static const Json::FieldTable<TplVip>& Fields();
};

class TplVipExp : public TplData {
public:
    std::string desc;
    float rate = 0;

    // Every "[1]" replaced by the count, coloured.
    std::string GetDesc(int count) const;
    // rate x count, rounded down.
    int GetNum(int count) const;

    static const Json::FieldTable<TplVipExp>& Fields();
};

class TplStoreChallenge : public TplData {
public:
    int itemId = 0;
    int num = 0;
    int price = 0;  // rosewood leaves

    static const Json::FieldTable<TplStoreChallenge>& Fields();
};

class TplStoreSkin : public TplData {
public:
    int itemId = 0;  // the skin id
    int heroId = 0;
    int priceType = 0;
    int price = 0;  // jade leaves

    // The first row whose itemId is the skin id.
    static std::shared_ptr<const TplStoreSkin> GetTpl(int skinId);
    SpriteRef GetIcon() const;

    static const Json::FieldTable<TplStoreSkin>& Fields();
};

class TplStoreSpecial : public TplData {
public:
    std::string name;
    int icon = 0;
    int type = 0;
    int num = 0;
    int priceType = 0;  // 0: watched as an advert
    int price = 0;
    std::vector<int> items;

    TplStoreSpecial() = default;
    // A copy with its own `items`, so that changing it leaves the loaded row untouched.
    TplStoreSpecial(const TplStoreSpecial&) = default;
    TplStoreSpecial& operator=(const TplStoreSpecial&) = default;

    static std::shared_ptr<const TplStoreSpecial> GetTpl(int id);

    static const Json::FieldTable<TplStoreSpecial>& Fields();
};

class TplShopExChange : public TplData {
public:
    int origin = 0;  // eFiveQuationType of the goods given
    int dest = 0;    // eFiveQuationType of the good received
    int originNum = 0;
    int destNum = 0;

    // Every row whose `dest` is the quality, in file order.
    static std::vector<std::shared_ptr<const TplShopExChange>> GetTpl(int quality);
    eThreeQuationType GetQua() const { return static_cast<eThreeQuationType>(origin - 2); }
    // destNum / count (remainder dropped) x originNum; 0 with an error line for a count below 1.
    int GetNum(int count) const;

    static const Json::FieldTable<TplShopExChange>& Fields();
};

class TplSevenDay : public TplData {
public:
    std::vector<std::vector<int>> reward1;
    std::vector<std::vector<int>> reward2;

    // The first row with the id, by a walk over the rows.
    static std::shared_ptr<const TplSevenDay> GetTpl(int id);

    static const Json::FieldTable<TplSevenDay>& Fields();
};

}  // namespace Velmora
