/*
 * Turns rows of the avatar tables into what callers need: bonuses, sprite and asset names, link
 * effects, description texts and making or upgrade rows. Each class describes its columns in
 * Fields and finds its rows through TplTool, while facts about heroes, cards and skills come from
 * TplSideHooks. An avatar holds link ids that GetAvatarLinks resolves to link rows, and a link
 * finds its way back to a hero by searching the avatar rows. What a link does depends on its type,
 * so its methods return the input or a neutral value for types they don't handle.
 */
#include "templates/TplAvatar.h"

#include <algorithm>

#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

// ---- avatars ------------------------------------------------------------------------------------

const Json::FieldTable<TplAvatar>& TplAvatar::Fields() {
    using T = TplAvatar;
    // Built on the first call and shared afterwards; each Col ties a column name in the data to
    // the member that receives it, so renaming a string here breaks the match with the stored
    // data.
    static const auto t = Json::MakeFields<T>(
        "TplAvatar", Col("id", &T::id), Col("name", &T::name), Col("heroId", &T::heroId), Col("type", &T::type),
        Col("typeName", &T::typeName), Col("linkType", &T::linkType), Col("quality", &T::quality), Col("body", &T::body),
        Col("face", &T::face), Col("property", &T::property), Col("propertyUp", &T::propertyUp), Col("link", &T::link));
    return t;
}

std::shared_ptr<const TplAvatar> TplAvatar::GetTpl(int id) {
    return TplTool::GetTpl<TplAvatar>(eTplType::Avatar, id);
}

std::vector<std::shared_ptr<const TplAvatar>> TplAvatar::GetHeroAvatarPreview(int heroId) {
    std::vector<std::shared_ptr<const TplAvatar>> out;
    auto holder = TplTool::Instance().GetHolder<TplAvatar>(eTplType::Avatar);
    // Without a holder for the table the hero simply has no avatars, and GetHeroAvatarType then
    // falls back to 1.
    if (!holder) return out;
    for (auto& row : holder->List())
        if (row->heroId == heroId) out.push_back(row);
    return out;
}

int TplAvatar::GetHeroAvatarType(int heroId) {
    auto rows = GetHeroAvatarPreview(heroId);
    return rows.empty() ? 1 : rows.front()->type;
}

std::vector<std::shared_ptr<const TplAvatar>> TplAvatar::GetTplAvatars(int heroId) {
    std::vector<std::shared_ptr<const TplAvatar>> out;
    for (auto& row : TplTool::ListRows<TplAvatar>(eTplType::Avatar))
        if (row->heroId == heroId) out.push_back(row);
    return out;
}

std::shared_ptr<const TplAvatar> TplAvatar::GetAvatarExample(int heroId) {
    // A hero id that the hook translates to a different id is an awakened form.
    const bool awakened = TplSideHooks().TranJueXingToHero(heroId) != heroId;
    // An awakened form also accepts rows of its id modulo 1000, so an awakened 2015 matches rows
    // of hero 2015 or 15. Whichever comes first in the list wins; an exact match gets no priority.
    for (auto& row : TplTool::GetTpls<TplAvatar>(eTplType::Avatar))
        if (row->heroId == heroId || (awakened && row->heroId == heroId % 1000)) return GetTpl(row->id);
    return nullptr;
}

int TplAvatar::GetHeroFaction() const {
    return TplSideHooks().HeroConfigFaction(heroId);
}

std::shared_ptr<const TplAvatarLink> TplAvatar::GetAvatarLinks(int position) const {
    // The range check must come first, as the index is cast to size_t; a 0 entry is an empty link
    // position and is never looked up.
    if (position < 0 || position >= static_cast<int>(link.size())) return nullptr;
    int linkId = link[static_cast<size_t>(position)];
    return linkId == 0 ? nullptr : TplAvatarLink::GetTpl(linkId);
}

std::map<int, int> TplAvatar::GetStarProperty(int star) const {
    std::map<int, int> out;
    // Amounts are summed, so a property listed twice counts twice; pairs with fewer than two
    // numbers are skipped.
    for (const auto& p : property)
        if (p.size() >= 2) out[p[0]] += p[1];
    // With quality 2, property [1, 10] and propertyUp [1, 3], star 4 gives 10 + 3 * 2 = 16 for
    // property 1. At star 2 the growth part adds zero.
    for (const auto& p : propertyUp)
        if (p.size() >= 2) out[p[0]] += p[1] * (star - quality);
    return out;
}

SpriteRef TplAvatar::GetIcon() const {
    return SpriteRef{AvatarAB::UnlessLoginSpriteAvatar, std::to_string(body)};
}

std::string TplAvatar::GetGoodName() const {
    return TplText(name);
}

SpriteRef TplAvatar::GetFaceIcon() const {
    return SpriteRef{AvatarAB::UnlessLoginSpriteAvatar, face};
}

SpriteRef TplAvatar::GetFaceIconBig() const {
    return SpriteRef{AvatarAB::UnlessLoginSpriteAvatarBighead, face};
}

int TplAvatar::GetFaceId() const {
    // Walk to the fourth code point.
    size_t i = 0;
    int cp = 0;
    // Steps over three UTF-8 characters, taking the byte length of each from its lead byte,
    // because the characters before the digit may be wider than one byte. For "面具a3" the index
    // goes 3, 6, 7 and stops on the '3'.
    while (i < face.size() && cp < 3) {
        unsigned char c = static_cast<unsigned char>(face[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        ++cp;
    }
    // The index can jump past the end on a cut-off character, hence >= and the size test before
    // any access to the byte.
    if (i >= face.size() || face[i] < '0' || face[i] > '9') {
        Engine::Log::Error("TplAvatar " + std::to_string(id) + ": face \"" + face + "\" has no face id");
        return 0;
    }
    return face[i] - '0';
}

std::string TplAvatar::GetSpineName() const {
    // The body type is body / 100, so body 1203 gives "hun12"; the bundle and asset names below
    // are built from the same number and have to stay in step with it.
    return "hun" + std::to_string(GetBodyType());
}

std::string TplAvatar::GetABName() const {
    return "avatars/spine/hun" + std::to_string(GetBodyType());
}

std::string TplAvatar::GetAssetName() const {
    return GetSpineName() + "_SkeletonData";
}

std::string TplAvatar::GetTextureAbName() const {
    return "avatars/pic/hun" + std::to_string(GetBodyType());
}

std::string TplAvatar::GetTextureName(const std::string& slot) const {
    // Uses the full body number, not the body type, so avatars sharing a figure still have their
    // own textures.
    return std::to_string(body) + "_" + slot;
}

std::string TplAvatar::GetFaceName() const {
    // Body 1203 with face digit 3 gives "l12_3"; the default face of that figure is "l12_0".
    return "l" + std::to_string(GetBodyType()) + "_" + std::to_string(GetFaceId());
}

std::string TplAvatar::GetDefaultFaceName() const {
    return "l" + std::to_string(GetBodyType()) + "_0";
}

// ---- avatar links -------------------------------------------------------------------------------

const Json::FieldTable<TplAvatarLink>& TplAvatarLink::Fields() {
    using T = TplAvatarLink;
    static const auto t = Json::MakeFields<T>(
        "TplAvatarLink", Col("id", &T::id), Col("type", &T::type), Col("property", &T::property),
        Col("cardId", &T::cardId), Col("newCardId", &T::newCardId), Col("newSeniorCardId", &T::newSeniorCardId),
        Col("skillId", &T::skillId), Col("seniorSkillId", &T::seniorSkillId));
    return t;
}

std::shared_ptr<const TplAvatarLink> TplAvatarLink::GetTpl(int id) {
    return TplTool::GetTpl<TplAvatarLink>(eTplType::AvatarLink, id);
}

std::optional<int> TplAvatarLink::GetHeroBelong() const {
    auto holder = TplTool::Instance().GetHolder<TplAvatar>(eTplType::Avatar);
    if (!holder) return std::nullopt;
    for (auto& row : holder->List()) {
        // Rows that don't name this link are passed over.
        if (std::find(row->link.begin(), row->link.end(), id) == row->link.end()) continue;
        if (TplSideHooks().HaveHero(row->heroId)) return row->heroId;
        // The first row naming the link settles the answer: if its hero is not owned the search
        // ends, even when a later row names the link too.
        return std::nullopt;
    }
    return std::nullopt;
}

int TplAvatarLink::GetCardId(int heroId) const {
    // The senior card needs both the awakened skin and a nonzero id; otherwise the normal
    // replacement is used.
    if (TplSideHooks().HeroCurIsJueXingSkin(heroId) && newSeniorCardId != 0) return newSeniorCardId;
    return newCardId;
}

int TplAvatarLink::GetSkillId(int heroId) const {
    // Unlike GetCardId there is no fallback here: an awakened skin gets seniorSkillId even when it
    // is 0.
    return TplSideHooks().HeroCurIsJueXingSkin(heroId) ? seniorSkillId : skillId;
}

int TplAvatarLink::GetProp(int prop) const {
    // Only attribute links grant properties.
    if (type != 1) return 0;
    // The first matching pair is returned, not a sum as in TplAvatar::GetStarProperty.
    for (const auto& p : property)
        if (p.size() >= 2 && p[0] == prop) return p[1];
    return 0;
}

void TplAvatarLink::ChangeCard(std::vector<int>& cardIds, int heroId) const {
    if (type != 3) return;
    // Only the first copy of cardId is swapped, in place, so the deck keeps its size and order and
    // further copies remain.
    auto it = std::find(cardIds.begin(), cardIds.end(), cardId);
    if (it != cardIds.end()) *it = GetCardId(heroId);
}

int TplAvatarLink::ChangeSkill(int oldSkillId, int heroId, bool awakened) const {
    if (type != 4) return oldSkillId;
    // An awakened hero takes the skill from its hero configuration and ignores this link's own
    // skill ids.
    return awakened ? TplSideHooks().HeroConfigDoubleSkill(heroId) : GetSkillId(heroId);
}

int TplAvatarLink::GetNewSkill(int oldSkillId, int heroId) const {
    // Only type 5 supplies an added skill; for other types the caller gets its own id back.
    return type == 5 ? GetSkillId(heroId) : oldSkillId;
}

std::string TplAvatarLink::PropertyText() const {
    std::string out;
    for (const auto& p : property) {
        // A short pair is logged and left out, and the rest of the text is still built.
        if (p.size() < 2) {
            Engine::Log::Error("TplAvatarLink " + std::to_string(id) + ": a property pair is short");
            continue;
        }
        // Each pair ends with a space, so the finished text has a trailing one.
        out += TplSideHooks().TranPlayerPropertyToStr(p[0]) + "+" + std::to_string(p[1]) + " ";
    }
    return out;
}

std::string TplAvatarLink::CardSwapText() const {
    auto& hooks = TplSideHooks();
    auto owner = GetHeroBelong();
    // With no owned hero to ask about its skin, the text shows the normal replacement card.
    int newCard = owner ? GetCardId(*owner) : newCardId;
    constexpr int Orange = 5;
    return TplText("初始卡组:一张") + hooks.AddQuaColor(hooks.CardName(cardId), Orange) + TplText("变为") +
           hooks.AddQuaColor(hooks.CardName(newCard), Orange);
}

std::string TplAvatarLink::PreviewSkillText() const {
    auto& hooks = TplSideHooks();
    auto owner = GetHeroBelong();
    // An owned hero gets its own preview of the skill; otherwise the plain skill is described from
    // skillId.
    return owner ? hooks.HeroPreviewSkillDesc(*owner, id) : hooks.SkillDescHaveCd(skillId, 1, 0);
}

std::string TplAvatarLink::GetDescription() const {
    // Types outside 1 to 5 have no text.
    switch (type) {
        case 1: return PropertyText();
        case 2: return TplText("专属卡等级提升");
        case 3: return CardSwapText();
        case 4: return TplText("强化初始技能:") + PreviewSkillText();
        case 5: return TplText("增加新技能:") + PreviewSkillText();
        default: return {};
    }
}

std::string TplAvatarLink::GetDescriptionSimple() const {
    // Same as GetDescription except that types 4 and 5 name the change without describing the
    // skill.
    switch (type) {
        case 1: return PropertyText();
        case 2: return TplText("专属卡等级提升");
        case 3: return CardSwapText();
        case 4: return TplText("强化初始技能");
        case 5: return TplText("增加新技能");
        default: return {};
    }
}

std::string TplAvatarLink::GetDescriptionInInfo() const {
    if (type < 1 || type > 5) return {};
    // Only type 4 is shortened here; type 5 still carries its skill text.
    if (type == 4) return TplText("强化初始技能");
    return GetDescription();
}

// ---- making -------------------------------------------------------------------------------------

const Json::FieldTable<TplAvatarMake>& TplAvatarMake::Fields() {
    using T = TplAvatarMake;
    static const auto t = Json::MakeFields<T>("TplAvatarMake", Col("id", &T::id), Col("quality", &T::quality),
                                              Col("heroQuality", &T::heroQuality), Col("prob1", &T::prob1),
                                              Col("prob2", &T::prob2), Col("prob3", &T::prob3), Col("prob4", &T::prob4),
                                              Col("time", &T::time), Col("price", &T::price));
    return t;
}

std::shared_ptr<const TplAvatarMake> TplAvatarMake::GetTplByQuality(int q) {
    // The first row of this quality is returned, whatever its heroQuality; use the two-key lookup
    // below when the hero's quality matters.
    for (auto& row : TplTool::FileRows<TplAvatarMake>(eTplType::AvatarMake))
        if (row->quality == q) return row;
    return nullptr;
}

std::shared_ptr<const TplAvatarMake> TplAvatarMake::GetTplByQualityAndHeroQuality(int q, int heroQ) {
    for (auto& row : TplTool::FileRows<TplAvatarMake>(eTplType::AvatarMake))
        if (row->quality == q && row->heroQuality == heroQ) return row;
    return nullptr;
}

std::vector<std::shared_ptr<const TplAvatarMake>> TplAvatarMake::GetTplByHeroQuality(int heroQ) {
    std::vector<std::shared_ptr<const TplAvatarMake>> out;
    for (auto& row : TplTool::FileRows<TplAvatarMake>(eTplType::AvatarMake))
        if (row->heroQuality == heroQ) out.push_back(row);
    return out;
}

// ---- materials ----------------------------------------------------------------------------------

const Json::FieldTable<TplAvatarMaterial>& TplAvatarMaterial::Fields() {
    using T = TplAvatarMaterial;
    static const auto t = Json::MakeFields<T>("TplAvatarMaterial", Col("id", &T::id), Col("avatarType", &T::avatarType),
                                              Col("material1", &T::material1), Col("material2", &T::material2),
                                              Col("material3", &T::material3), Col("material4", &T::material4),
                                              Col("material5", &T::material5));
    return t;
}

std::shared_ptr<const TplAvatarMaterial> TplAvatarMaterial::GetData(int avatarType) {
    // The avatar type is used as the row id; the avatarType column is not compared.
    return TplTool::GetTpl<TplAvatarMaterial>(eTplType::AvatarMaterial, avatarType);
}

const std::vector<int>& TplAvatarMaterial::getMaterial(int slot) const {
    switch (slot) {
        case 1: return material1;
        case 2: return material2;
        case 3: return material3;
        case 4: return material4;
        case 5: return material5;
        default: {
            // The function returns a reference, so the empty list has to outlive the call.
            static const std::vector<int> none;
            Engine::Log::Error("TplAvatarMaterial " + std::to_string(id) + ": no making slot " + std::to_string(slot));
            return none;
        }
    }
}

bool TplAvatarMaterial::haveMaterial(int itemId) const {
    // Pointers to the five lists let one loop search them without copying.
    for (const auto* list : {&material1, &material2, &material3, &material4, &material5})
        if (std::find(list->begin(), list->end(), itemId) != list->end()) return true;
    return false;
}

// ---- upgrade ------------------------------------------------------------------------------------

const Json::FieldTable<TplAvatarUpgrade>& TplAvatarUpgrade::Fields() {
    using T = TplAvatarUpgrade;
    static const auto t = Json::MakeFields<T>("TplAvatarUpgrade", Col("id", &T::id), Col("origin", &T::origin),
                                              Col("needCopy", &T::needCopy), Col("dodFoodCount", &T::dodFoodCount),
                                              Col("price", &T::price));
    return t;
}

std::shared_ptr<const TplAvatarUpgrade> TplAvatarUpgrade::GetData(int quality) {
    // Quality 1 reads row 0, quality 2 row 1, and so on.
    return TplTool::GetTpl<TplAvatarUpgrade>(eTplType::AvatarUpgrade, quality - 1);
}

}  // namespace Velmora
