/*
 * Defines the JSON column tables, row lookups and derived values of the commerce rows. Each
 * Fields() maps JSON keys to members; the lookups then fetch loaded rows from TplTool, either
 * directly by id or by walking a holder's list. Rows with SG columns load both sets, and their
 * getters pick one at call time from the build region. Callers should therefore use the getters,
 * since the plain fields are not adjusted for the region.
 */
#include "templates/TplCommerce.h"

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplFormat.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

namespace {
// True for SG alone. TW shares some currency rules with SG further down but still reads the plain
// columns, so those places test the region themselves.
bool IsSG() {
    return TplBuildRegion() == eRegionType::SG;
}
}  // namespace

// ---- top-up -------------------------------------------------------------------------------------

const Json::FieldTable<TplTopup>& TplTopup::Fields() {
    using T = TplTopup;
    // The function-local static is built once, on the first call, and lives until the program
    // ends, so the returned reference stays valid. The other Fields() functions work the same way.
    static const auto t = Json::MakeFields<T>(
        "TplTopup", Col("id", &T::id), Col("type", &T::type), Col("name", &T::name), Col("price", &T::price),
        Col("diamond", &T::diamond), Col("extra", &T::extra), Col("desc", &T::desc), Col("productId", &T::productId),
        Col("nameSG", &T::nameSG), Col("priceSG", &T::priceSG), Col("diamondSG", &T::diamondSG),
        Col("extraSG", &T::extraSG), Col("productIdSG", &T::productIdSG));
    return t;
}

// Looks the row up by id under its kind, which must have been registered by the loader, or the
// lookup raises the not-loaded error.
std::shared_ptr<const TplTopup> TplTopup::GetTpl(int id) {
    return TplTool::GetTpl<TplTopup>(eTplType::Topup, id);
}

std::string TplTopup::GetPriceTag() {
    eRegionType r = TplBuildRegion();
    // The conditional binds more loosely than ||, so TW and SG both select "$". In TW that sign
    // goes with the plain price column, because GetPrice switches for SG only.
    return r == eRegionType::TW || r == eRegionType::SG ? "$" : "¥";
}

// Returns a reference into the row, so the caller must keep the row alive while using the name.
const std::string& TplTopup::GetName() const {
    return IsSG() ? nameSG : name;
}
float TplTopup::GetPrice() const {
    return IsSG() ? priceSG : price;
}
int TplTopup::GetDiamond() const {
    return IsSG() ? diamondSG : diamond;
}
int TplTopup::GetExtra() const {
    return IsSG() ? extraSG : extra;
}
int TplTopup::GetProductId() const {
    return IsSG() ? productIdSG : productId;
}

// There are no SG columns here, so the amount and rewards are the same in every region.
const Json::FieldTable<TplFirstTopup>& TplFirstTopup::Fields() {
    using T = TplFirstTopup;
    static const auto t = Json::MakeFields<T>("TplFirstTopup", Col("id", &T::id), Col("amount", &T::amount),
                                              Col("rewards", &T::rewards), Col("extras", &T::extras));
    return t;
}

std::shared_ptr<const TplFirstTopup> TplFirstTopup::GetDataById(int id) {
    return TplTool::GetTpl<TplFirstTopup>(eTplType::FirstTopup, id);
}

// ---- gift packs ---------------------------------------------------------------------------------

const Json::FieldTable<TplGiftPack>& TplGiftPack::Fields() {
    using T = TplGiftPack;
    // Both price and product id pairs are loaded whatever the region; GetPrice and GetProductId
    // choose between them later.
    static const auto t = Json::MakeFields<T>(
        "TplGiftPack", Col("id", &T::id), Col("name", &T::name), Col("type", &T::type), Col("num", &T::num),
        Col("duration", &T::duration), Col("time", &T::time), Col("priceType", &T::priceType), Col("price", &T::price),
        Col("items", &T::items), Col("ratio", &T::ratio), Col("desc", &T::desc), Col("productId", &T::productId),
        Col("priceSG", &T::priceSG), Col("productIdSG", &T::productIdSG));
    return t;
}

std::shared_ptr<const TplGiftPack> TplGiftPack::GetTpl(int id) {
    return TplTool::GetTpl<TplGiftPack>(eTplType::GiftPack, id);
}

float TplGiftPack::GetPrice() const {
    return IsSG() ? priceSG : price;
}

int TplGiftPack::GetProductId() const {
    return IsSG() ? productIdSG : productId;
}

int TplGiftPack::GetYuanbao() const {
    eRegionType r = TplBuildRegion();
    // GetPrice has already picked the SG or plain column. Rounding up comes before the
    // multiplication: a price of 4.5 gives 5 * 6 = 30, where multiplying first would give 27.
    if (r == eRegionType::TW || r == eRegionType::SG) return CeilToInt(GetPrice()) * 6;
    // In the other regions one unit of price is one yuanbao, and a price of 4.5 gives 4.
    return TruncToInt(GetPrice());
}

// ---- VIP ----------------------------------------------------------------------------------------

const Json::FieldTable<TplVip>& TplVip::Fields() {
    using T = TplVip;
    static const auto t = Json::MakeFields<T>(
        "TplVip", Col("id", &T::id), Col("level", &T::level), Col("name", &T::name), Col("alias", &T::alias),
        Col("exp", &T::exp), Col("gift", &T::gift), Col("desc", &T::desc), Col("monthCard", &T::monthCard),
        Col("apCount", &T::apCount), Col("drawDiscount1", &T::drawDiscount1), Col("drawDiscount2", &T::drawDiscount2),
        Col("mapCellNum", &T::mapCellNum));
    return t;
}

std::string TplVip::GetNoLookDesc() {
    std::string out;
    // The full-width question mark takes several bytes in UTF-8, so it is appended as a string; a
    // char fill would not hold it. The result has 29 characters but more bytes.
    for (int i = 0; i < 29; ++i) out += "？";
    return out;
}

const Json::FieldTable<TplVipExp>& TplVipExp::Fields() {
    using T = TplVipExp;
    static const auto t = Json::MakeFields<T>("TplVipExp", Col("id", &T::id), Col("desc", &T::desc), Col("rate", &T::rate));
    return t;
}

std::string TplVipExp::GetDesc(int count) const {
    // Works on a copy, leaving the shared row's desc unchanged. A desc without "[1]" comes back
    // without the count.
    return StrUtil::ReplaceAll(desc, "[1]", TplFmt::Color(std::to_string(count), "#CC7C00FF"));
}

int TplVipExp::GetNum(int count) const {
    const float exp = rate * static_cast<float>(count);
    // Rate 0.5 with count 5 gives 2.5, which becomes 2. Flooring moves negative results away from
    // zero, so -2.5 would become -3.
    return FloorToInt(exp);
}

// ---- stores -------------------------------------------------------------------------------------

const Json::FieldTable<TplStoreChallenge>& TplStoreChallenge::Fields() {
    using T = TplStoreChallenge;
    static const auto t = Json::MakeFields<T>("TplStoreChallenge", Col("id", &T::id), Col("itemId", &T::itemId),
                                              Col("num", &T::num), Col("price", &T::price));
    return t;
}

const Json::FieldTable<TplStoreSkin>& TplStoreSkin::Fields() {
    using T = TplStoreSkin;
    static const auto t = Json::MakeFields<T>("TplStoreSkin", Col("id", &T::id), Col("itemId", &T::itemId),
                                              Col("heroId", &T::heroId), Col("priceType", &T::priceType),
                                              Col("price", &T::price));
    return t;
}

// Searches by itemId, not by the row's own id, which is why it walks the list instead of using the
// id lookup. A missing holder and an unknown skin both give nullptr, so callers must check.
std::shared_ptr<const TplStoreSkin> TplStoreSkin::GetTpl(int skinId) {
    auto holder = TplTool::Instance().GetHolder<TplStoreSkin>(eTplType::StoreSkin);
    if (!holder) return nullptr;
    for (auto& row : holder->List())
        if (row->itemId == skinId) return row;
    return nullptr;
}

SpriteRef TplStoreSkin::GetIcon() const {
    // The sprite is named after the skin id in decimal, so itemId 1203 asks for sprite "1203"; the
    // row's own id plays no part.
    return SpriteRef{AB::DreamAndGameSpriteHeroFang, std::to_string(itemId)};
}

const Json::FieldTable<TplStoreSpecial>& TplStoreSpecial::Fields() {
    using T = TplStoreSpecial;
    static const auto t = Json::MakeFields<T>("TplStoreSpecial", Col("id", &T::id), Col("name", &T::name),
                                              Col("icon", &T::icon), Col("type", &T::type), Col("num", &T::num),
                                              Col("priceType", &T::priceType), Col("price", &T::price),
                                              Col("items", &T::items));
    return t;
}

std::shared_ptr<const TplStoreSpecial> TplStoreSpecial::GetTpl(int id) {
    return TplTool::GetTpl<TplStoreSpecial>(eTplType::StoreSpecial, id);
}

// ---- quality exchange ---------------------------------------------------------------------------

const Json::FieldTable<TplShopExChange>& TplShopExChange::Fields() {
    using T = TplShopExChange;
    static const auto t = Json::MakeFields<T>("TplShopExChange", Col("id", &T::id), Col("origin", &T::origin),
                                              Col("dest", &T::dest), Col("originNum", &T::originNum),
                                              Col("destNum", &T::destNum));
    return t;
}

// Several rows may lead to the same quality, so all matches are returned. The result is empty both
// when the table has no holder and when nothing matches.
std::vector<std::shared_ptr<const TplShopExChange>> TplShopExChange::GetTpl(int quality) {
    std::vector<std::shared_ptr<const TplShopExChange>> out;
    auto holder = TplTool::Instance().GetHolder<TplShopExChange>(eTplType::ShopExChange);
    if (!holder) return out;
    for (auto& row : holder->List())
        if (row->dest == quality) out.push_back(row);
    return out;
}

int TplShopExChange::GetNum(int count) const {
    // Stops a zero count before the integer division below, which would be undefined behaviour;
    // negative counts are refused as well.
    if (count < 1) {
        Engine::Log::Error("TplShopExChange " + std::to_string(id) + ": exchange count " + std::to_string(count));
        return 0;
    }
    // Evaluated from left to right: destNum 7, count 2 and originNum 3 give 3 * 3 = 9. A count
    // above destNum gives 0.
    return destNum / count * originNum;
}

// ---- seven-day sign-in --------------------------------------------------------------------------

const Json::FieldTable<TplSevenDay>& TplSevenDay::Fields() {
    using T = TplSevenDay;
    static const auto t = Json::MakeFields<T>("TplSevenDay", Col("id", &T::id), Col("reward1", &T::reward1),
                                              Col("reward2", &T::reward2));
    return t;
}

std::shared_ptr<const TplSevenDay> TplSevenDay::GetTpl(int id) {
    auto holder = TplTool::Instance().GetHolder<TplSevenDay>(eTplType::SevenDay);
    // Without a holder the result is nullptr, the same as for an unknown id, so callers cannot
    // tell the two apart and must check for null.
    if (!holder) return nullptr;
    for (auto& row : holder->List())
        if (row->id == id) return row;
    return nullptr;
}

}  // namespace Velmora
