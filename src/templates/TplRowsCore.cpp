/*
 * Ties the template kinds of the hero, skill, story, card, buff and system-configuration tables to
 * the row classes they are read as, by adding one pair after another to the factory the caller
 * passes in.
 */
#include "templates/TplBuff.h"
#include "templates/TplCard.h"
#include "templates/TplCardFormation.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplRegister.h"
#include "templates/TplSystemConfig.h"

namespace Velmora {

void RegisterTplRowsCore(TplRowFactory& f) {
    // Lookups name the class again next to the kind, as the default GetHeroConfig hook does with
    // TplHero and HeroInfo, so a class changed here has to be changed there too.
    f.Register<TplHero>(eTplType::HeroInfo);
    f.Register<TplHeroSkin>(eTplType::HeroSkin);
    f.Register<TplStarProps>(eTplType::Star_Props);
    f.Register<TplTalent>(eTplType::Talent);
    f.Register<TplUpgradeStar>(eTplType::UpgradeStar);
    f.Register<TplZhanHunUpgrade>(eTplType::ZhanHunUpgrade);
    f.Register<TplExp>(eTplType::Exp);
    f.Register<TplSkill>(eTplType::Skill);
    f.Register<TplStory>(eTplType::Stroy);
    f.Register<TplStarMap>(eTplType::StarMap);
    f.Register<TplCard>(eTplType::CardInfo);
    f.Register<TplYinyangCard>(eTplType::yinyang_card);
    f.Register<TplGenre>(eTplType::Genre);
    f.Register<TplOriginDeck>(eTplType::OriginDeck);
    // The pairing is explicit, never derived from names: TplCardCounter goes with CounterCard, and
    // likewise TplCardFormation with FormationCard.
    f.Register<TplCardCounter>(eTplType::CounterCard);
    f.Register<TplGeneralCard>(eTplType::GeneralCard);
    f.Register<TplCardFormation>(eTplType::FormationCard);
    f.Register<TplCardSummon>(eTplType::SummonCard);
    f.Register<TplBuff>(eTplType::Buff);
    f.Register<TplExtraEffect>(eTplType::Extra_Effetc);
    f.Register<TplSystemConfig>(eTplType::SystemConfig);
}

}  // namespace Velmora
