/*
 * Loads card rows and the small tables beside them, and decides which art and materials a card
 * shows. Ids above CardAdd are mapped back to their base id for art, while the same threshold
 * switches on the dark materials chosen by faction and sub-type. The material choice is kept apart
 * from applying it: BgMaterial and FgMaterial return a decision, and the ChangeImage methods pass
 * it to a view only when there is one. The remaining tables are mostly lookups through TplTool.
 */
#include "templates/TplCard.h"

#include "core/JsonRecord.h"
#include "templates/TplFormat.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

const std::vector<int> TplCard::cardSpecialIds = {47, 41, 40, 29, 26};
const std::vector<std::string> TplCard::SpineAnims = {"shengji", "sihui"};

const std::string& TplCard::CardNoSee() {
    static const std::string text = TplText("未知武学");
    return text;
}

const Json::FieldTable<TplCard>& TplCard::Fields() {
    using T = TplCard;
    // `origin` and `genre` are read from the table here although the copy constructor leaves them
    // out.
    static const auto t = Json::MakeFields<T>(
        "TplCard", Col("id", &T::id), Col("name", &T::name), Col("alias", &T::alias), Col("type", &T::type),
        Col("subType", &T::subType), Col("faction", &T::faction), Col("quality", &T::quality), Col("price", &T::price),
        Col("ap", &T::ap), Col("mp", &T::mp), Col("origin", &T::origin), Col("desc", &T::desc), Col("genre", &T::genre));
    return t;
}

// Because `genre` and `origin` stay at their defaults, a copy's genres() returns {1} and its
// IsDefaultCard() returns false; ask the table row for those.
TplCard::TplCard(const TplCard& o)
    : TplData(o),
      IGoodUI(o),
      name(o.name),
      alias(o.alias),
      type(o.type),
      subType(o.subType),
      faction(o.faction),
      quality(o.quality),
      price(o.price),
      ap(o.ap),
      mp(o.mp),
      desc(o.desc) {}

std::shared_ptr<const TplCard> TplCard::GetTpl(int id) {
    return TplTool::GetTpl<TplCard>(eTplType::CardInfo, id);
}
const TplCard* TplCard::GetTplPtr(int id) { return TplTool::GetTplPtr<TplCard>(eTplType::CardInfo, id); }

// Splits `genre` at each '|' and reads every piece as a number: "3|x|12" gives {3, 0, 12}. An
// empty column gives {1}.
std::vector<int> TplCard::genres() const {
    if (genre.empty()) return {1};
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        size_t bar = genre.find('|', start);
        // When no bar is left, the piece runs to the end of the string; a trailing bar therefore
        // yields one last empty piece.
        std::string piece = genre.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        try {
            size_t used = 0;
            // stoi reads the leading digits and ignores what follows, so "3a" counts as 3.
            int v = std::stoi(piece, &used);
            out.push_back(v);
        } catch (...) {
            // An empty, non-numeric or too large piece becomes 0, so the other pieces keep their
            // positions.
            out.push_back(0);
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

std::pair<SpriteRef, SpriteRef> TplCard::GetCardInfo(int cardId, eCardType kind) {
    int idx = cardId;
    // Both bounds are exclusive: 5000 and 6000 themselves keep their own art.
    if (idx > AICardMinId && idx < AICardMaxId) {
        int mapped = 5001;
        // Each band of ten ids shares one picture: 5023 lies between 5020 and 5030, so i is 2 and
        // the art is 5003. Ids outside the six bands, such as 5070, use 5001.
        for (int i = 0; i <= 5; ++i)
            if (5000 + 10 * i < idx && idx < 5010 + 10 * i) {
                mapped = 5001 + i;
                break;
            }
        idx = mapped;
    }
    SpriteRef art{AB::DreamAndGameCard, std::to_string(idx)};
    // Cards of kind ZhenFa share one background; other cards use "b" plus the mapped id.
    SpriteRef bg{AB::DreamAndGameCard, kind == eCardType::ZhenFa ? std::string("b1001") : "b" + std::to_string(idx)};
    return {art, bg};
}

std::pair<SpriteRef, SpriteRef> TplCard::GetCardIcon() const {
    // Passing the base id lets card 20047 use the art of card 47.
    return GetCardInfo(BaseId(), type);
}

// The two "no material" answers differ: None tells the view to clear its material, while nullopt
// leaves the view untouched. Ids up to and including CardAdd get None, so a view reused from a
// dark card is reset.
std::optional<eCustomMaterial> TplCard::BgMaterial() const {
    if (id <= CardAdd) return eCustomMaterial::None;
    switch (faction) {
        case eCardFaction::HaoXia: return eCustomMaterial::DarkCard1;
        case eCardFaction::CiKe: return eCustomMaterial::DarkCard2;
        case eCardFaction::YouXia: return eCustomMaterial::DarkCard3;
        case eCardFaction::QiZong:
            // This faction has no single material; the sub-type picks one.
            switch (subType) {
                case eCardSubType::ZhenQi: return eCustomMaterial::DarkCard4;
                case eCardSubType::Bing: return eCustomMaterial::DarkCard5;
                case eCardSubType::Huo: return eCustomMaterial::DarkCard6;
                case eCardSubType::Du: return eCustomMaterial::DarkCard7;
                default: return std::nullopt;
            }
        default: return std::nullopt;
    }
}

// Follows the same None and nullopt rule as BgMaterial but covers different cases: ZhongLi has a
// foreground for ZhenQi only, and QiZong has none for ZhenQi.
std::optional<eCustomMaterial> TplCard::FgMaterial() const {
    if (id <= CardAdd) return eCustomMaterial::None;
    switch (faction) {
        case eCardFaction::ZhongLi:
            return subType == eCardSubType::ZhenQi ? std::optional(eCustomMaterial::DarkCardFg4) : std::nullopt;
        case eCardFaction::HaoXia: return eCustomMaterial::DarkCardFg1;
        case eCardFaction::CiKe: return eCustomMaterial::DarkCardFg2;
        case eCardFaction::YouXia: return eCustomMaterial::DarkCardFg3;
        case eCardFaction::QiZong:
            switch (subType) {
                case eCardSubType::Bing: return eCustomMaterial::DarkCardFg5;
                case eCardSubType::Huo: return eCustomMaterial::DarkCardFg6;
                case eCardSubType::Du: return eCustomMaterial::DarkCardFg7;
                default: return std::nullopt;
            }
        default: return std::nullopt;
    }
}

void TplCard::ChangeImageBgMaterial(ITplMaterialTarget& view) const {
    // The test is whether a decision exists, not whether it is None; None must still reach the
    // view to clear it.
    if (auto m = BgMaterial()) view.SetMaterial(*m);
}
void TplCard::ChangeImageFgMaterial(ITplMaterialTarget& view) const {
    if (auto m = FgMaterial()) view.SetMaterial(*m);
}
void TplCard::ChangeImageSpineMaterial(ITplMaterialTarget& view) const {
    // The skeleton view takes the foreground choice, so a change to FgMaterial affects both.
    if (auto m = FgMaterial()) view.SetMaterial(*m);
}

// ---- small card tables -------------------------------------------------------------------------------

const Json::FieldTable<TplYinyangCard>& TplYinyangCard::Fields() {
    using T = TplYinyangCard;
    static const auto t = Json::MakeFields<T>("TplYinyangCard", Col("id", &T::id), Col("name", &T::name),
                                              Col("quality", &T::quality), Col("origin", &T::origin),
                                              Col("yinyangOrigin", &T::yinyangOrigin));
    return t;
}

// Matches on yinyangOrigin, not on the separate `origin` column; returns an empty list when no row
// fits.
std::vector<std::shared_ptr<const TplYinyangCard>> TplYinyangCard::GetTplsByOrigin(int group) {
    std::vector<std::shared_ptr<const TplYinyangCard>> out;
    for (auto& r : TplTool::ListRows<TplYinyangCard>(eTplType::yinyang_card))
        if (r->yinyangOrigin == group) out.push_back(r);
    return out;
}

const Json::FieldTable<TplGenre>& TplGenre::Fields() {
    using T = TplGenre;
    static const auto t =
        Json::MakeFields<T>("TplGenre", Col("id", &T::id), Col("name", &T::name), Col("desc", &T::desc));
    return t;
}

std::shared_ptr<const TplGenre> TplGenre::GetTpl(int id) {
    return TplTool::GetTpl<TplGenre>(eTplType::Genre, id);
}

SpriteRef TplGenre::GetIcon() const {
    // Ids below 15 have their own icon: 7 gives "icon_genre_7", while 15 and above share
    // "icon_genre_1".
    return {AB::DreamAndGameSpriteCommon, id < 15 ? "icon_genre_" + std::to_string(id) : std::string("icon_genre_1")};
}

std::string TplGenre::GetTagText() const {
    std::string t = TplText(name);
    // Counts characters, not bytes, since one Chinese character takes several bytes in UTF-8. The
    // count is made on the region text, which may differ in length from the stored name.
    if (TplFmt::CodePoints(t) <= 2 && id != 1) t += "流";
    return t;
}

const Json::FieldTable<TplOriginDeck>& TplOriginDeck::Fields() {
    using T = TplOriginDeck;
    static const auto t = Json::MakeFields<T>("TplOriginDeck", Col("id", &T::id), Col("faction", &T::faction),
                                              Col("deck", &T::deck));
    return t;
}

std::shared_ptr<const TplOriginDeck> TplOriginDeck::GetTpl(int id) {
    return TplTool::GetTpl<TplOriginDeck>(eTplType::OriginDeck, id);
}

const Json::FieldTable<TplCardCounter>& TplCardCounter::Fields() {
    using T = TplCardCounter;
    static const auto t = Json::MakeFields<T>(
        "TplCardCounter", Col("id", &T::id), Col("name", &T::name), Col("desc", &T::desc), Col("timing", &T::timing),
        Col("timingTarget", &T::timingTarget), Col("timingValue", &T::timingValue), Col("effect1", &T::effect1),
        Col("effect2", &T::effect2));
    return t;
}

std::shared_ptr<const TplCardCounter> TplCardCounter::GetTpl(int id) {
    return TplTool::GetTpl<TplCardCounter>(eTplType::CounterCard, id);
}

}  // namespace Velmora
