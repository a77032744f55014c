/*
 * Works out a hero's skill or card id from its template, passes skill ids through the avatar
 * links, then builds the model or reuses the one cached on the hero. GetSkill, GetSkillAvatar and
 * GetCard write the caches skill, skillNew and gameCard even through a const hero. They hand out
 * the cached object itself, so a change made by one caller is seen by the others. The two
 * GetPreview functions build new objects and leave the caches alone.
 */
#include "heroes/HeroSkills.h"

#include <algorithm>

#include "battle/SkillModel.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "player/GameHeroModel.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplAvatar.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"

namespace Velmora::HeroSkills {

namespace {

// The stored level counts from 0, so a stored 0 gives skill level 1.
int SkillLevel(const GameHeroModel& h) { return h.GetExtraInfo(ePlayerProperty::SkillLevel) + 1; }
int SkillAwaken(const GameHeroModel& h) { return h.GetExtraInfo(ePlayerProperty::SkillAwakenLevel); }

std::shared_ptr<SkillModel> Disabled(const GameHeroModel& hero) {
    auto s = std::make_shared<SkillModel>(kDisabledSkill, 1, 0);
    s->heroId = hero.GetId();
    return s;
}

// The links are asked with the old template's id, while the skill models carry GetId(). Without an
// old template the links get 0.
int RawId(const GameHeroModel& hero) {
    auto base = hero.GetOldTplHero();
    return base ? base->id : 0;
}

}  // namespace

bool IsDisabledInRun(const GameHeroModel& hero) {
    const auto& data = DreamPlayerMng::Instance().playerData;
    if (!data) return false;
    const auto& list = data->disableHeroList;
    return std::find(list.begin(), list.end(), hero.GetId()) != list.end();
}

std::shared_ptr<SkillModel> GetSkill(const GameHeroModel& hero) {
    if (IsDisabledInRun(hero)) {
        hero.skill = Disabled(hero);
        return hero.skill;
    }
    auto tpl = hero.GetTplHero();
    if (!tpl) return nullptr;
    const int level = SkillLevel(hero);
    const int heroId = RawId(hero);
    int id = tpl->skill;
    // The links are chained: each one gets the id the link before it returned, so their order can
    // matter.
    for (const auto& link : hero.GetAvatarLinksTpl()) id = link->ChangeSkill(id, heroId, hero.IsSKillAwaken());
    // The awakened skill applies only where the links left the template's skill alone. With skill
    // 10 and awakenskill 11, a link that gives 20 keeps 20, while no change gives 11.
    if (id == tpl->skill && hero.IsSKillAwaken()) id = tpl->awakenskill;
    // A skill cached while the hero was disabled has id 500, so it is replaced here as soon as the
    // worked-out id differs.
    if (!hero.skill || hero.skill->id != id) hero.skill = std::make_shared<SkillModel>(id, level, SkillAwaken(hero));
    hero.skill->SetLevel(level);
    hero.skill->heroId = hero.GetId();
    return hero.skill;
}

std::shared_ptr<SkillModel> GetSkillAvatar(const GameHeroModel& hero) {
    if (IsDisabledInRun(hero)) {
        hero.skillNew = Disabled(hero);
        return hero.skillNew;
    }
    const int heroId = RawId(hero);
    int id = 0;
    for (const auto& link : hero.GetAvatarLinksTpl()) id = link->GetNewSkill(id, heroId);
    if (id == 0) {
        // Clearing the cache keeps a skill granted by an earlier link from lingering on the hero.
        hero.skillNew.reset();
        return nullptr;
    }
    if (!hero.skillNew || hero.skillNew->id != id) hero.skillNew = std::make_shared<SkillModel>(id, SkillLevel(hero), 0);
    hero.skillNew->heroId = hero.GetId();
    return hero.skillNew;
}

std::shared_ptr<SkillModel> GetPreviewSkill(const GameHeroModel& hero, const TplAvatarLink& link) {
    auto tpl = hero.GetTplHero();
    if (!tpl) return nullptr;
    const int heroId = RawId(hero);
    // Only the link passed in is applied; the hero's active links play no part in a preview.
    int id = link.ChangeSkill(tpl->skill, heroId, hero.IsSKillAwaken());
    id = link.GetNewSkill(id, heroId);
    auto s = std::make_shared<SkillModel>(id, SkillLevel(hero), SkillAwaken(hero));
    s->SetLevel(SkillLevel(hero));
    return s;
}

std::shared_ptr<SkillModel> GetPreviewSkillAvatar(const GameHeroModel& hero, const TplAvatarLink& link) {
    const int id = link.GetNewSkill(0, RawId(hero));
    if (id == 0) return nullptr;
    return std::make_shared<SkillModel>(id, 1, 0);
}

std::shared_ptr<SkillModel> ViewUpSkill(const GameHeroModel& hero, int awakenLv) {
    if (IsDisabledInRun(hero)) return Disabled(hero);
    auto tpl = hero.GetTplHero();
    if (!tpl) return nullptr;
    const int heroId = RawId(hero);
    int id = tpl->skill;
    for (const auto& link : hero.GetAvatarLinksTpl()) id = link->ChangeSkill(id, heroId, awakenLv > 0);
    if (awakenLv > 0 && id == tpl->skill) id = tpl->awakenskill;
    // An unchanged id gives back the hero's own cached skill rather than a new object.
    if (id == tpl->skill) return hero.skill ? hero.skill : GetSkill(hero);
    return std::make_shared<SkillModel>(id, SkillLevel(hero), awakenLv);
}

std::shared_ptr<CardModel> GetCard(const GameHeroModel& hero, bool isMp) {
    auto tpl = hero.GetTplHero();
    if (!tpl) return nullptr;
    const int cardId = tpl->GetCard(isMp);
    // The card id depends on isMp, so asking with the other value can replace the cached card.
    if (!hero.gameCard || hero.gameCard->GetTid() != cardId) {
        hero.gameCard = CardLoadMng::Instance().SpawnCard(cardId);
        if (!hero.gameCard) return nullptr;
    }
    auto& card = *hero.gameCard;
    // Star, awakening and the level flag are written on every call, so a cached card follows the
    // hero's progress.
    card.SetStarAndAwakenLv(hero.GetCardStar(), hero.GetCardAwakenLevel());
    bool levelUp = false;
    for (const auto& link : hero.GetAvatarLinksTpl()) levelUp = levelUp || link->IsCardLevelUp();
    card.SetHaveLevel(levelUp);
    if (auto pool = CardLoadMng::Instance().GetCard(cardId)) {
        card.Status = pool->Status;
        card.YinYang = pool->YinYang;
    }
    return hero.gameCard;
}

}  // namespace Velmora::HeroSkills
