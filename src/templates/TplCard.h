#pragma once
// Cards and the small tables beside them: yin-yang cards, genres, starting decks, counter cards.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "templates/IGoodUI.h"
#include "templates/TplData.h"
#include "templates/TplEnums.h"

namespace Velmora {
namespace Json {
template <class R>
class FieldTable;
}

// A view whose material a card row may change (an image or a skeleton view).
class ITplMaterialTarget {
public:
    virtual ~ITplMaterialTarget() = default;
    virtual void SetMaterial(eCustomMaterial material) = 0;  // None clears the material
};

class TplCard : public TplData, public IGoodUI {
public:
    std::string name;
    std::string alias;
    eCardType type = eCardType::None;
    eCardSubType subType = eCardSubType::None;
    eCardFaction faction = eCardFaction::None;
    eThreeQuationType quality = eThreeQuationType::Default;
    int price = 0;
    int ap = 0;
    int mp = 0;
    int origin = 0;
    std::string desc;
    std::string genre;

    static constexpr int MaxStar = 3;
    static constexpr int MaxQua = 3;
    static constexpr int MaxAwakeningLv = 4;
    static constexpr int CardItemAdd = 10000;
    static constexpr int CardAdd = 20000;
    static constexpr int CardDarkItemAdd = 50000;
    static constexpr int xianjinMinId = 4000;
    static constexpr int AICardMinId = 5000;
    static constexpr int AICardMaxId = 6000;
    static constexpr int YuSheZhui = 258;
    static constexpr int xiuhuaZhen = 10;
    static const std::vector<int> cardSpecialIds;
    static const std::vector<std::string> SpineAnims;
    // Name shown for a card the player has not discovered (region text, fixed at first use).
    static const std::string& CardNoSee();

    TplCard() = default;
    // A copy takes every column but `origin` and `genre`.
    TplCard(const TplCard& other);
    TplCard& operator=(const TplCard&) = delete;

    std::string GetTplName() const override { return "card"; }
    static std::shared_ptr<const TplCard> GetTpl(int id);
    // The same row held by the registry, for reading it at once.
    static const TplCard* GetTplPtr(int id);

    std::vector<int> genres() const;
    std::string GetName() const { return alias.empty() ? name : alias; }
    bool IsDefaultCard() const { return origin == 1; }
    // 0 or the row's type, sub-type or faction; inline, asked on every cost query.
    bool IsBelongType(int x) const {
        return x == 0 || x == static_cast<int>(type) || x == static_cast<int>(subType) || x == static_cast<int>(faction);
    }
    // The id whose art, skeleton and materials the row uses (id - 20000 for a yin-yang form).
    int BaseId() const { return id > CardAdd ? id - CardAdd : id; }
    // Card art and background.
    std::pair<SpriteRef, SpriteRef> GetCardIcon() const;
    std::string GetSpineAbName() const { return "cards/" + std::to_string(BaseId()); }
    std::string GetAssetName() const { return std::to_string(BaseId()) + "_SkeletonData"; }
    // What the material setters do: nothing = leave unchanged, None = clear, else set.
    std::optional<eCustomMaterial> BgMaterial() const;
    std::optional<eCustomMaterial> FgMaterial() const;
    void ChangeImageBgMaterial(ITplMaterialTarget& view) const;
    void ChangeImageFgMaterial(ITplMaterialTarget& view) const;
    void ChangeImageSpineMaterial(ITplMaterialTarget& view) const;

    // The card art sprites of a card id and kind.
    static std::pair<SpriteRef, SpriteRef> GetCardInfo(int cardId, eCardType kind);

    SpriteRef GetIcon() const override { return GetCardIcon().first; }
    std::string GetGoodName() const override { return GetName(); }
    std::string GetGoodNum() const override { return ""; }
    int GetBgIndex() const override { return static_cast<int>(quality) + 2; }

    static const Json::FieldTable<TplCard>& Fields();
};

class TplYinyangCard : public TplData {
public:
    std::string name;
    int quality = 0;
    int origin = 0;
    int yinyangOrigin = 0;

    static std::vector<std::shared_ptr<const TplYinyangCard>> GetTplsByOrigin(int group);
    static const Json::FieldTable<TplYinyangCard>& Fields();
};

class TplGenre : public TplData {
public:
    std::string name;
    std::string desc;

    static std::shared_ptr<const TplGenre> GetTpl(int id);
    SpriteRef GetIcon() const;
    // The tag text: the region name, followed by "流" when it has at most 2 characters and the id is not 1.
    std::string GetTagText() const;
    static const Json::FieldTable<TplGenre>& Fields();
};

class TplOriginDeck : public TplData {
public:
    eHeroFaction faction = eHeroFaction::ZhongLi;
    std::vector<int> deck;

    static std::shared_ptr<const TplOriginDeck> GetTpl(int id);
    static const Json::FieldTable<TplOriginDeck>& Fields();
};

class TplCardCounter : public TplData {
public:
    std::string name;
    std::string desc;
    int timing = 0;
    int timingTarget = 0;
    int timingValue = 0;
    std::string effect1;
    std::string effect2;

    std::string GetTplName() const override { return "card_counter"; }
    static std::shared_ptr<const TplCardCounter> GetTpl(int id);
    std::string GetDesc() const { return ""; }
    static const Json::FieldTable<TplCardCounter>& Fields();
};

}  // namespace Velmora
