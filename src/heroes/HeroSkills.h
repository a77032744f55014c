#pragma once
// The hero's skill, its avatar-link skill and its hero card, built into the runtime hero's caches: the
// current template's skill through the active avatar links and the skill awakening, skill 500 for a hero
// the running run has disabled; the card of the current form at the hero's card star and awakening.
#include <memory>

namespace Velmora {

class GameHeroModel;
class TplAvatarLink;
class SkillModel;
class CardModel;

namespace HeroSkills {

// The plain skill of a hero the run has disabled.
inline constexpr int kDisabledSkill = 500;

std::shared_ptr<SkillModel> GetSkill(const GameHeroModel& hero);
// Null when no active link grants one.
std::shared_ptr<SkillModel> GetSkillAvatar(const GameHeroModel& hero);
std::shared_ptr<SkillModel> GetPreviewSkill(const GameHeroModel& hero, const TplAvatarLink& link);
std::shared_ptr<SkillModel> GetPreviewSkillAvatar(const GameHeroModel& hero, const TplAvatarLink& link);
std::shared_ptr<SkillModel> ViewUpSkill(const GameHeroModel& hero, int awakenLv);
// isMp: a run of the MP faction asks (the companions then play their MP cards). Null without a card.
std::shared_ptr<CardModel> GetCard(const GameHeroModel& hero, bool isMp);
// Whether the running run has disabled the hero.
bool IsDisabledInRun(const GameHeroModel& hero);

}  // namespace HeroSkills
}  // namespace Velmora
