/*
 * Ties the template kinds of the side systems to their row classes: sect, event and conquest,
 * meridian, avatar, shop and top-up, tutorial and task, and mech tables. The caller passes in the
 * factory and every pair is added to it in one pass. Mostly one class serves one kind, but the
 * loot and tutorial groups reuse a class for several kinds, so the kind and not the class
 * identifies a table.
 */
#include "templates/TplRegister.h"
#include "templates/TplAvatar.h"
#include "templates/TplCommerce.h"
#include "templates/TplGuide.h"
#include "templates/TplMeridian.h"
#include "templates/TplRobot.h"
#include "templates/TplSect.h"
#include "templates/TplSideModes.h"

namespace Velmora {

// The sect lookups in TplSect.cpp repeat these pairs, for example TplSectLevel with SectLevel; a
// kind moved to another class here needs the same change in its lookups.
void RegisterTplRowsSide(TplRowFactory& factory) {
    factory.Register<TplSectTreasure>(eTplType::SectTreasure);
    factory.Register<TplSectTreasure1>(eTplType::SectTreasure1);
    factory.Register<TplSectTreasure2>(eTplType::SectTreasure2);
    factory.Register<TplSectLevel>(eTplType::SectLevel);
    factory.Register<TplSectDonate>(eTplType::SectDonate);
    factory.Register<TplSectMystery>(eTplType::SectMystery);
    factory.Register<TplSectMysteryLevel>(eTplType::SectMysteryLevel);
    factory.Register<TplSectHeroLv>(eTplType::SectHeroLv);

    // The leading :: takes this class from the global scope, as for the two conquest classes
    // below; the other row classes here are found by plain lookup from inside Velmora.
    factory.Register<::TplEventBattle>(eTplType::EventBattle);
    // Two tables share this row class. A lookup therefore has to name the right kind, since the
    // class alone cannot tell faction loot from rune loot.
    factory.Register<TplFactionDreamlandLoot>(eTplType::FactionDreamlandLoot);
    factory.Register<TplFactionDreamlandLoot>(eTplType::RuneDreamlandLoot);
    factory.Register<TplPeakTeamAwards>(eTplType::peak_team_awards);
    factory.Register<::TplConquest>(eTplType::Conquest);
    factory.Register<::TplConquestStore>(eTplType::ConquestStore);

    factory.Register<TplMeridianProps>(eTplType::MeridianProps);
    factory.Register<TplMeridianConsume>(eTplType::MeridianConsume);
    factory.Register<TplMeridianAwakening>(eTplType::MeridianAwakening);

    factory.Register<TplAvatar>(eTplType::Avatar);
    factory.Register<TplAvatarLink>(eTplType::AvatarLink);
    factory.Register<TplAvatarMake>(eTplType::AvatarMake);
    factory.Register<TplAvatarMaterial>(eTplType::AvatarMaterial);
    factory.Register<TplAvatarUpgrade>(eTplType::AvatarUpgrade);

    factory.Register<TplTopup>(eTplType::Topup);
    factory.Register<TplVip>(eTplType::Vip);
    factory.Register<TplVipExp>(eTplType::VipExp);
    factory.Register<TplSevenDay>(eTplType::SevenDay);
    factory.Register<TplGiftPack>(eTplType::GiftPack);
    factory.Register<TplStoreSpecial>(eTplType::StoreSpecial);
    factory.Register<TplShopExChange>(eTplType::ShopExChange);
    factory.Register<TplStoreSkin>(eTplType::StoreSkin);
    factory.Register<TplStoreChallenge>(eTplType::StoreChallenge);
    factory.Register<TplFirstTopup>(eTplType::FirstTopup);

    // Fifteen tutorial tables have the same row layout, so one class covers them all. Another
    // table of that layout only needs its kind added to this list; Tutorial_Event has a different
    // class and is registered separately below.
    for (eTplType kind : {eTplType::Tutorial, eTplType::Tutorial_Weapon, eTplType::Tutorial_HuaShan,
                          eTplType::Tutorial_Damo, eTplType::Tutorial_GuMu, eTplType::Tutorial_BingHuoDao,
                          eTplType::Tutorial_ZhuLin, eTplType::Tutorial_ShiBei1, eTplType::Tutorial_ShiBei2,
                          eTplType::Tutorial_Shop, eTplType::Tutorial_Task, eTplType::Tutorial_HeroUpgrade,
                          eTplType::Tutorial_robot_Anim, eTplType::Tutorial_robot_4Ji, eTplType::Tutorial_robot_6Ji})
        factory.Register<TplTutorial>(kind);
    factory.Register<TplDialog>(eTplType::Dialog);
    factory.Register<TplTutorialEvent>(eTplType::Tutorial_Event);
    factory.Register<TplTask>(eTplType::Task);
    factory.Register<TplNewbee_task>(eTplType::newbee_task);
    factory.Register<TplNewbee_task_reward>(eTplType::newbee_task_reward);
    factory.Register<TplAchievement>(eTplType::Achieve);
    factory.Register<TplAchievementAwards>(eTplType::AchieveAward);
    factory.Register<TplBulletScreen>(eTplType::BulletScreen);

    factory.Register<TplRobotProp>(eTplType::RobotProp);
    factory.Register<TplRobotSkill>(eTplType::RobotSkill);
    factory.Register<TplRobotEquip>(eTplType::RobotEquip);
    factory.Register<TplRobotShop>(eTplType::RobotShop);
    factory.Register<TplRobotExp>(eTplType::RobotExp);
    factory.Register<TplRobotEquipUpgrade>(eTplType::RobotEquipUpgrade);
    factory.Register<TplRobotBuff>(eTplType::RobotBuff);
    factory.Register<TplRobotEquipBreakup>(eTplType::RobotEquipBreakup);
}

}  // namespace Velmora
