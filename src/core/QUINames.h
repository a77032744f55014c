/*
 * Keeps the panel names in list macros, one per group of panels, and turns each list into its own
 * enum through VELMORA_ENUM. Numbering starts afresh in each enum, so a number identifies a panel
 * only together with its enum type: 1 is ServerSelectUICtr in QUIName_Login but CommonSureUICtr in
 * QUIName_Common. The template at the end derives the number of panels from the member count,
 * which works because each list holds exactly one None besides its panels.
 */
#pragma once
// The panel-name enums: a member's name is the panel's name, its template's name and its class's
// name. `None` marks the end (in QUIName_Draw it is 0).
#include "core/EnumNames.h"

namespace Velmora {

// Each entry hands X a name and its number. Panels are numbered from 1 without gaps and None takes
// the next number, so a third login panel would get 3 and None would move to 4. Inserting a panel
// in the middle instead shifts the number of those after it. Except in QUIName_Draw, no member has
// the value 0, so a zeroed variable does not equal None. Spelling matters, including case: some
// names start with a small letter, and some, such as InputPanelCtr, do not end in UICtr.
#define VELMORA_QUINAME_LOGIN(X) X(ServerSelectUICtr, 1) X(LoginUICtr, 2) X(None, 3)
// The list macro is passed by name, without parentheses, so it is not expanded until VELMORA_ENUM
// applies it to an X of its own. The list therefore has to be defined above this line. It stays
// defined afterwards, so its name must not clash with a macro in a file that includes this header.
VELMORA_ENUM(QUIName_Login, VELMORA_QUINAME_LOGIN)

#define VELMORA_QUINAME_COMMON(X) \
    X(CommonSureUICtr, 1) X(ActivityUICtr, 2) X(ScrollMsgUICtr, 3) X(InputPanelCtr, 4) X(None, 5)
VELMORA_ENUM(QUIName_Common, VELMORA_QUINAME_COMMON)

#define VELMORA_QUINAME_DREAMANDGAME(X)                                                                  \
    X(BattleCardInfoUICtr, 1) X(EndDreamlandUICtr, 2) X(HeroShowUICtr, 3) X(GoodShowUICtr, 4)            \
    X(RewardShowUICtr, 5) X(GameHeroInfoUICtr, 6) X(HeroUpgradeUICtr, 7) X(ScoreUICtr, 8)                 \
    X(BattleCardInfoShowUICtr, 9) X(DreamFloorSelectUICtr, 10) X(ViewSkillSeniorUICtr, 11) X(None, 12)
VELMORA_ENUM(QUIName_DreamAndGame, VELMORA_QUINAME_DREAMANDGAME)

#define VELMORA_QUINAME_ROBOTANDGAME(X) X(HeroLevelUICtr, 1) X(None, 2)
VELMORA_ENUM(QUIName_RobotAndGame, VELMORA_QUINAME_ROBOTANDGAME)

#define VELMORA_QUINAME_UNLESSLOGIN(X)                                                                  \
    X(SkillInfoDescUICtr, 1) X(EquipItemCommonUICtr, 2) X(TopupUICtr, 3) X(ConquestStoreUICtr, 4)       \
    X(ApLessUICtr, 5) X(GiftPackUICtr, 6) X(YuanbaoGiftPackUICtr, 7) X(GetNormalRewardUICtr, 8)          \
    X(AllHeroUICtr, 9) X(SeeHeroCardUICtr, 10) X(None, 11)
VELMORA_ENUM(QUIName_UnLessLogin, VELMORA_QUINAME_UNLESSLOGIN)

#define VELMORA_QUINAME_DREAM(X)                                                                         \
    X(MapSelectUICtr, 1) X(BattlingPeopleUICtr, 2) X(ZhenFaSelectUICtr, 3) X(MapBattlingUICtr, 4)         \
    X(DreamlandUICtr, 5) X(MapEventTreasureBoxUICtr, 6) X(MapEventSteleUICtr, 7) X(MapEventTentUICtr, 8)  \
    X(MapEventShopUICtr, 9) X(MapEventAltarUICtr, 10) X(DreamSpecialUICtr, 11) X(MapEventCorpseUICtr, 12) \
    X(MapEventOblivionUICtr, 13) X(MapForgetWaterUICtr, 14) X(MapCaveUICtr, 15) X(MapHospitalUICtr, 16)   \
    X(MapMysteryManUICtr, 17) X(MapHeTongUICtr, 18) X(MapGuideHuoBanUICtr, 19) X(MapEventCommonUICtr, 20) \
    X(MapBattleWinUICtr, 21) X(MapBattleLoserUICtr, 22) X(BattleFindCardUICtr, 23) X(BuffConUICtr, 24)    \
    X(UpgradeUICtr, 25) X(SelectEquipUICtr, 26) X(MapCardsPageUICtr, 27) X(MapEquipPageUICtr, 28)         \
    X(MapChangeHeroUICtr, 29) X(MapCommonUICtr, 30) X(FirstPassDreamUICtr, 31) X(SystemShowUICtr, 32)     \
    X(LoserSelectUICtr, 33) X(CardGenreDisplay, 34) X(DreamArmyUICtr, 35)                                 \
    X(DreamlandBattlePreviewUICtr, 36) X(MapEventChestUICtr, 37) X(mapAffixSelectUICtr, 38)               \
    X(ConquestBossUICtr, 39) X(None, 40)
VELMORA_ENUM(QUIName_Dream, VELMORA_QUINAME_DREAM)

#define VELMORA_QUINAME_GAME(X)                                                                          \
    X(MainMenuUICtr, 1) X(ArmySelectUICtr, 2) X(ItemSelectUICtr, 3) X(DreamlandEventUICtr, 4)             \
    X(DreamModelSelectUICtr, 5) X(DreamModelSelectChallengeEventUICtr, 6)                                 \
    X(DreamModelSelectConquestUICtr, 7) X(GameArmyUICtr, 8) X(GameWeaponUICtr, 9)                         \
    X(MeridianOpenUICtr, 10) X(GamePageUICtr, 11) X(GamePageSplitRuneUICtr, 12)                           \
    X(GamePageComposeRuneUICtr, 13) X(GamePageSelectRuneUICtr, 14) X(GamePageExchangeUICtr, 15)           \
    X(ShopUICtr, 16) X(EmailUICtr, 17) X(TaskUICtr, 18) X(AchieveUICtr, 19) X(GameVipUICtr, 20)           \
    X(SettingUICtr, 21) X(GameShiBeiUICtr, 22) X(SettingChangeNameUICtr, 23)                              \
    X(SettingChangeIconUICtr, 24) X(GameWeaponInfoUICtr, 25) X(DreamlandProgressRewardUICtr, 26)          \
    X(HeroUpgradeShow, 27) X(EventUICtr, 28) X(FirstTopUpUICtr, 29) X(SeeSuitUICtr, 30)                   \
    X(TWCommunityUICtr, 31) X(GamePageAvatarUICtr, 32) X(GamePageStoneUICtr, 33)                          \
    X(HeroXueWeiUpgradeShow, 34) X(SeeAvatarPreview, 35) X(AvatarSelectNewUICtr, 36) X(SectCreatUICtr, 37) \
    X(SectUICtr, 38) X(SectFameUICtr, 39) X(SectPeopleUICtr, 40) X(SectDoorUICtr, 41)                     \
    X(SectTreasuresUICtr, 42) X(SectDoorDescUICtr, 43) X(SectTreasuresUpgradeUICtr, 44)                   \
    X(HeroFameLvUICtr, 45) X(DollShopUICtr, 46) X(newPeopleTaskUICtr, 47)                                 \
    X(DreamSpecialModelSelectUICtr, 48) X(TeamFightingRewardUICtr, 49) X(peakRewardUICtr, 50)             \
    X(ConquestNpcUICtr, 51) X(None, 52)
VELMORA_ENUM(QUIName_Game, VELMORA_QUINAME_GAME)

#define VELMORA_QUINAME_DRAW(X) \
    X(None, 0) X(DrawUICtr, 1) X(ReelBuyUICtr, 2) X(FuwenDrawUICtr, 3) X(SeeDropRecordUICtr, 4) X(FuwenBuyUICtr, 5)
VELMORA_ENUM(QUIName_Draw, VELMORA_QUINAME_DRAW)

#define VELMORA_QUINAME_ROBOT(X)                                                                         \
    X(RobotMainUICtr, 1) X(RobotBattlingUICtr, 2) X(GundamUICtr, 3) X(RobotSportsUICtr, 4)                \
    X(RobotRecordUICtr, 5) X(RobotSkillUICtr, 6) X(RobotWinUICtr, 7) X(RobotLoserUICtr, 8)                \
    X(RobotOrderUICtr, 9) X(RobotShopUICtr, 10) X(ExpeditionUICtr, 11) X(RobotBgUICtr, 12)                \
    X(RobotPageUICtr, 13) X(RobotEquipSelectUICtr, 14) X(RobotEquipInfoUICtr, 15) X(HeroWuHunUICtr, 16)   \
    X(RobotBuffConUICtr, 17) X(RobotStarShow, 18) X(RobotLevelShow, 19) X(MoreDecomposeUICtr, 20)         \
    X(None, 21)
VELMORA_ENUM(QUIName_Robot, VELMORA_QUINAME_ROBOT)

// The number of the enum's members minus one.
template <NamedEnum E>
int GetTypeMaxCount() {
    // Leaves None out of the count, so the result is the number of panels and also the highest
    // panel number. QUIName_Login has 3 members and gives 2; QUIName_Draw has 6 and gives 5,
    // although its None comes first. A loop over the panels runs from 1 up to and including the
    // result. A gap in the numbering would break this match, and a list without None would lose
    // its last panel.
    return static_cast<int>(EnumCount<E>()) - 1;
}

}  // namespace Velmora
