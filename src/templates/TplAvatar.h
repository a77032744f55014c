#pragma once
// Avatar tables: the avatars (masks) with their figures and bonuses, avatar links, making, making
// materials and upgrade prices.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "templates/IGoodUI.h"
#include "templates/TplData.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class TplAvatarLink;

// Avatar sprite groups (eABType values).
namespace AvatarAB {
inline constexpr int UnlessLoginSpriteAvatar = 61;
inline constexpr int UnlessLoginSpriteAvatarBighead = 62;
}  // namespace AvatarAB

class TplAvatar : public TplData, public IGoodUI {
public:
    std::string name;
    int heroId = 0;
    int type = 0;
    std::string typeName;
    std::string linkType;
    int quality = 0;  // base quality, also the starting star
    int body = 0;
    std::string face;  // its fourth character is the face id
    std::vector<std::vector<int>> property;    // [ePlayerProperty, amount]
    std::vector<std::vector<int>> propertyUp;  // per star above `quality`
    std::vector<int> link;                     // link ids; 0 = none

    static std::shared_ptr<const TplAvatar> GetTpl(int id);
    // Every avatar row of the hero, in file order.
    static std::vector<std::shared_ptr<const TplAvatar>> GetHeroAvatarPreview(int heroId);
    // The avatar type a hero wears: the `type` of its first avatar row, 1 when it has none.
    static int GetHeroAvatarType(int heroId);

    // The hero template's avatar queries: the hero's avatar rows in list order, and its first avatar
    // row (an awakened form matches its base hero's rows).
    static std::vector<std::shared_ptr<const TplAvatar>> GetTplAvatars(int heroId);
    static std::shared_ptr<const TplAvatar> GetAvatarExample(int heroId);

    int itemId() const { return id + 40000; }
    // The faction of the player's template of the avatar's hero; -1 without one.
    int GetHeroFaction() const;
    // The link row of `link`[position]; nothing past the end or for 0.
    std::shared_ptr<const TplAvatarLink> GetAvatarLinks(int position) const;
    // Property -> amount granted at a star: `property` plus `propertyUp` times (star - quality).
    std::map<int, int> GetStarProperty(int star) const;

    SpriteRef GetIcon() const override;
    std::string GetGoodName() const override;
    std::string GetGoodNum() const override { return "1"; }
    int GetBgIndex() const override { return quality; }

    SpriteRef GetFaceIcon() const;
    SpriteRef GetFaceIconBig() const;

    int GetBodyType() const { return body / 100; }
    // The digit at code point 3 of `face`; 0 with an error line when there is none.
    int GetFaceId() const;
    std::string GetSpineName() const;
    std::string GetABName() const;
    std::string GetAssetName() const;
    std::string GetTextureAbName() const;
    std::string GetTextureName(const std::string& slot) const;
    std::string GetFaceName() const;
    std::string GetDefaultFaceName() const;

    static const Json::FieldTable<TplAvatar>& Fields();
};

class TplAvatarLink : public TplData {
public:
    int type = 0;  // 1 attributes, 2 card level, 3 start card swap, 4 skill enhanced, 5 skill added
    std::vector<std::vector<int>> property;
    int cardId = 0;
    int newCardId = 0;
    int newSeniorCardId = 0;
    int skillId = 0;
    int seniorSkillId = 0;

    static std::shared_ptr<const TplAvatarLink> GetTpl(int id);

    // The owned hero whose avatar names this link (the first avatar row naming it decides); nothing when
    // no row names it or the hero is not owned.
    std::optional<int> GetHeroBelong() const;
    int GetCardId(int heroId) const;
    int GetSkillId(int heroId) const;
    int GetProp(int property) const;
    bool IsCardLevelUp() const { return type == 2; }
    void ChangeCard(std::vector<int>& cardIds, int heroId) const;
    int ChangeSkill(int oldSkillId, int heroId, bool awakened) const;
    int GetNewSkill(int oldSkillId, int heroId) const;
    std::string GetDescription() const;
    std::string GetDescriptionSimple() const;
    std::string GetDescriptionInInfo() const;
    void deal(int /*heroId*/) const {}

    static const Json::FieldTable<TplAvatarLink>& Fields();

private:
    std::string PropertyText() const;
    std::string CardSwapText() const;
    std::string PreviewSkillText() const;
};

class TplAvatarMake : public TplData {
public:
    int quality = 0;      // eFiveQuationType of a material
    int heroQuality = 0;  // eThreeQuationType of the hero
    int prob1 = 0;
    int prob2 = 0;
    int prob3 = 0;
    int prob4 = 0;
    int time = 0;
    int price = 0;

    static std::shared_ptr<const TplAvatarMake> GetTplByQuality(int quality);
    static std::shared_ptr<const TplAvatarMake> GetTplByQualityAndHeroQuality(int quality, int heroQuality);
    static std::vector<std::shared_ptr<const TplAvatarMake>> GetTplByHeroQuality(int heroQuality);

    static const Json::FieldTable<TplAvatarMake>& Fields();
};

class TplAvatarMaterial : public TplData {
public:
    int avatarType = 0;
    std::vector<int> material1, material2, material3, material4, material5;

    static std::shared_ptr<const TplAvatarMaterial> GetData(int avatarType);
    // The list of making slot 1 to 5; empty with an error line for another slot.
    const std::vector<int>& getMaterial(int slot) const;
    bool haveMaterial(int itemId) const;

    static const Json::FieldTable<TplAvatarMaterial>& Fields();
};

class TplAvatarUpgrade : public TplData {
public:
    int origin = 0;
    int needCopy = 0;
    int dodFoodCount = 0;
    int price = 0;

    // The row of base quality q has id q - 1.
    static std::shared_ptr<const TplAvatarUpgrade> GetData(int quality);

    static const Json::FieldTable<TplAvatarUpgrade>& Fields();
};

}  // namespace Velmora
