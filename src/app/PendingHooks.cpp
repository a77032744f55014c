// The hooks the start-up may leave at their defaults: their providers are not built yet. Take a line off
// when its provider is installed; the start-up test fails on a hook at its default that is not here.
#include "app/ClientWiring.h"

namespace Velmora {

const std::vector<PendingHook>& PendingHooks() {
    static const std::vector<PendingHook> pending = {
        // the asset layer: sounds, music, sprites
        {"CardHooks.GetCardBgInfo", "assets"},
        {"QExtend.audioEffects", "assets"},
        {"TplHooks.GetHeroIcon", "assets"},
        {"TplHooks.GetStarMaskBgSpr", "assets"},
        {"TplHooks.HasSprite", "assets"},
        // the battle engine
        {"TplHooks.EffectExplainInfo", "battle"},
        {"TplHooks.EffectModelDesc", "battle"},
        {"TplHooks.EffectNumDesc", "battle"},
        {"TplHooks.RemovalKeywordLine", "battle"},
        {"TplSideHooks.SkillDescHaveCd", "battle"},
        // shops, draws and events
        {"AppHooks.SceneCtr.Draw", "commerce"},
        {"LoginHooks.OpenActivity", "commerce"},
        {"PlayerHooks.EventRunning", "commerce"},
        {"PlayerHooks.GetRunningEvents", "commerce"},
        // the app core: toasts and dialogs
        {"BattleHooks.RunEvent", "core"},
        // the battle screen and the character display
        {"AssetHooks.ClearSpineScene", "display"},
        {"BattleScreen", "display"},
        {"BattleView", "display"},
        {"RunSceneHooks.BattleMapFont", "display"},
        {"RunSceneHooks.GetNormalAnimObj", "display"},
        {"RunSceneHooks.GetPeopleAnimObj", "display"},
        {"RunSceneHooks.LeftFirstScaleY", "display"},
        {"RunSceneHooks.ResetLeftTrigger", "display"},
        {"RunSceneHooks.RightFirstFigure", "display"},
        {"TplRunHooks.TranInfo", "display"},
        // hero growth: meridians, avatars
        {"PlayerHooks.AvatarStats", "growth"},
        {"PlayerHooks.IsHeroCanOpenSeniorMai", "growth"},
        {"PlayerHooks.MeridianHaveInfo", "growth"},
        {"TplSideHooks.HeroPreviewSkillDesc", "growth"},
        // the guide, teaching battles and dialogs
        {"AppHooks.DialogHideInfo", "guide"},
        {"AppHooks.SceneCtr.TutorialBattling", "guide"},
        {"AssetHooks.ClearDialogUI", "guide"},
        {"AssetHooks.ClearGuideScene", "guide"},
        {"BattleHooks.TutorialAutoCard", "guide"},
        {"BattleHooks.TutorialBattleWin", "guide"},
        {"CardHooks.GetGetCards", "guide"},
        {"DreamMapHooks.GetHuoBanState", "guide"},
        {"DreamMapHooks.GetIsTriggerGuide", "guide"},
        {"DreamMapHooks.GuideMapData", "guide"},
        {"DreamMapHooks.TriggerTutorial", "guide"},
        {"GameMngHooks.GuideGetCard", "guide"},
        {"GameMngHooks.Guiding", "guide"},
        {"PlayerHooks.GuideFinishInfo", "guide"},
        {"PlayerHooks.GuideGetCurProgress", "guide"},
        {"PlayerHooks.GuideGetIsFinshed", "guide"},
        {"PlayerHooks.GuideInit", "guide"},
        {"PlayerHooks.GuideIsOpenedGameSys", "guide"},
        {"PlayerHooks.GuideOpenGameSysInfo", "guide"},
        {"PlayerHooks.GuideSetFinished", "guide"},
        {"PlayerHooks.GuideTriggerTutorial", "guide"},
        {"RunHooks.GuideFirstFightingCards", "guide"},
        {"RunHooks.GuideGetCard", "guide"},
        {"RunHooks.GuideProgress", "guide"},
        {"RunSceneHooks.ShowDialog", "guide"},
        {"RunSceneHooks.TutorialBg", "guide"},
        // the heroes screens and hero model
        {"HeroHooks.OpenHeroPicker", "heroes"},
        // items, run equipment and weapons
        {"HeroHooks.OpenWeaponPicker", "items"},
        {"HeroHooks.ShowHeroInfo", "items"},
        {"HeroHooks.ShowWeaponInfo", "items"},
        {"AppHooks.GetWeaponTip", "items"},
        {"MapHooks.IsWeaponMaxStar", "items"},
        {"RunHooks.EquipProperty", "items"},
        {"RunHooks.EquipUpgrade", "items"},
        {"RunHooks.WeaponMaxCd", "items"},
        {"RunHooks.WeaponProperty", "items"},
        {"RunHooks.WeaponRuneValue1", "items"},
        {"RunHooks.WeaponRuneValue2", "items"},
        {"RunHooks.WeaponScale", "items"},
        {"TplRunHooks.ItemBgIndex", "items"},
        // the mech mode
        {"AppHooks.RobotMngInit", "mech"},
        {"AppHooks.SceneCtr.Robot", "mech"},
        // the player data
        {"MapHooks.bossAddExpNum", "player"},
        {"TplSideHooks.HeroConfigAlias", "player"},
        {"TplSideHooks.HeroConfigDoubleSkill", "player"},
        {"TplSideHooks.HeroConfigFaction", "player"},
        {"TplSideHooks.HeroConfigMerConsume", "player"},
        {"TplSideHooks.HeroConfigQuality", "player"},
        // the run
        {"AppHooks.RunFoodTypeName", "run"},
        {"BattleHooks.AddPeakHistory", "run"},
        // the run screens and the mode records
        {"AppHooks.RunMapScreenActive", "runui"},
        {"BattleHooks.ConquestCurLv", "runui"},
        {"BattleHooks.ConquestMaxLv", "runui"},
        {"BattleHooks.ConquestTypeId", "runui"},
        {"BattleHooks.PassBossPart", "runui"},
        {"DreamBuff.GetFoodZeroDesc", "runui"},
        {"MapHooks.ConquestTypeId", "runui"},
        // the sect
        {"RunHooks.SectBonus", "sect"},
    };
    return pending;
}

}  // namespace Velmora
