// The parts of the enemy tables that read the hero table.
#include "templates/TplHero.h"
#include "templates/TplNpc.h"
#include "templates/TplRunServices.h"
#include "templates/TplTool.h"

namespace Velmora {

// The hero row is looked up once and kept in a mutable member, so a const NPC row can fill it. A
// failed lookup leaves the member null and the next call asks the hero table again.
std::shared_ptr<const TplHero> TplNpc::Tpl() const {
    if (!tpl) tpl = TplHero::GetTpl(heroId);
    return tpl;
}

namespace TplHeroAttack {
namespace {

constexpr int kAnimAttack = 1;
constexpr int kAnimSkillNormal = 3;

// The NPC model row of an attack, or nothing when the hero's own columns serve.
std::shared_ptr<const TplNpcModel> ModelRow(const TplHero& hero, bool isSuperAtk, bool isSkill,
                                            const BattleActorCtr* side, bool& useModel) {
    // The flag reports the choice of source apart from the row itself. True with a null row means
    // the model row is missing, and callers then answer 0 or an empty string instead of falling
    // back to the hero's columns.
    useModel = isSuperAtk || TplHero::IsMorePartAnimPeople(hero.id);
    if (!useModel) return nullptr;
    // Super attacks use one fixed animation name, so they are settled before the hook that needs
    // the attack kind and the side.
    if (isSuperAtk) return TplNpcModel::GetTpl(hero.id, TplNpcModel::SuperAttack);
    std::string anim = TplRunHooks().TranInfo(isSkill ? kAnimSkillNormal : kAnimAttack, hero.id, side);
    return TplNpcModel::GetTpl(hero.id, anim);
}

}  // namespace

int GetRange(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side) {
    bool useModel = false;
    auto row = ModelRow(hero, isSuperAtk, isSkill, side, useModel);
    if (useModel) return row ? row->range : 0;
    return isSkill ? hero.skillRange : hero.range;
}

int GetBulletType(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side) {
    bool useModel = false;
    auto row = ModelRow(hero, isSuperAtk, isSkill, side, useModel);
    if (useModel) return row ? row->type : 0;
    return isSkill ? hero.bulletType2 : hero.bulletType1;
}

std::string GetBulletName(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side) {
    bool useModel = false;
    auto row = ModelRow(hero, isSuperAtk, isSkill, side, useModel);
    if (useModel) return row ? row->bullet : std::string();
    return isSkill ? hero.bullet2 : hero.bullet1;
}

int GetAttackedAudio(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side) {
    bool useModel = false;
    auto row = ModelRow(hero, isSuperAtk, isSkill, side, useModel);
    if (useModel) return row ? static_cast<int>(row->hitEffect) : 0;
    return static_cast<int>(isSkill ? hero.attacked2 : hero.attacked1);
}

std::string GetAtkAudio(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side) {
    bool useModel = false;
    auto row = ModelRow(hero, isSuperAtk, isSkill, side, useModel);
    if (useModel) return row ? row->sound : std::string();
    // Outside the model rows only skills have a sound; a normal attack gives an empty name.
    return isSkill ? GetHeroSkillAudio(hero) : std::string();
}

std::string GetOtherHit(const TplHero& hero, bool isSuperAtk, bool isSkill, const BattleActorCtr* side) {
    bool useModel = false;
    auto row = ModelRow(hero, isSuperAtk, isSkill, side, useModel);
    std::string out;
    if (useModel) out = row ? row->specialEffect : std::string();
    else out = isSkill ? hero.attackedEffect2 : hero.attackedEffect1;
    // The suffix goes on non-empty names only, so that empty still means no effect: "fire" becomes
    // "fire_SkeletonData".
    return out.empty() ? out : out + "_SkeletonData";
}

std::string GetHeroSkillAudio(const TplHero& hero) {
    // A hero without a skill sound gets "1_01", so this result is never empty.
    return hero.skillEffect.empty() ? "1_01" : hero.skillEffect;
}

std::vector<std::string> GetAllAtkAudio(const TplHero& hero) {
    // A multi-part hero without model rows falls through to its single skill sound. If rows exist
    // but none names a sound, the empty list is returned as it is.
    if (TplHero::IsMorePartAnimPeople(hero.id))
        if (auto all = TplNpcModel::GetAllAudio(hero.id)) return *all;
    return {GetHeroSkillAudio(hero)};
}

}  // namespace TplHeroAttack
}  // namespace Velmora
