// The hooks the start-up may leave at their defaults: their providers are not built yet. Take a line off
// when its provider is installed; the start-up test fails on a hook at its default that is not here.
#include "app/ClientWiring.h"

namespace Velmora {

// Names are full dotted paths, and the prefix does not decide the provider: RunChooseHooks entries
// stand under growth, guide, items and sect, so the second string has to be set entry by entry.
// The same last part can occur under two prefixes, as with HomeHooks.GuideGetCurProgress and
// PlayerHooks.GuideGetCurProgress; these are two hooks and each needs its own entry. Under the
// contract of HookWiringFaults, a misspelt name counts twice: the real hook is then at its default
// without an entry, and the entry names a hook that is not registered.
const std::vector<PendingHook>& PendingHooks() {
    // The table is built on the first call and kept until the program ends; later calls reuse it.
    // Its entries are string views, which own no text. That works here because each one points at
    // a string literal, which lives as long as the program; a name put together at run time would
    // leave its view dangling once the temporary string is gone. The group headings are for
    // readers only. What a check can compare is the pair itself, so an entry moved to another
    // group also needs its second string changed, for example from "guide" to "growth".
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
        {"CardViewHooks.OpenCardScore", "commerce"},
        {"ResultPanelHooks.OpenApShortage", "commerce"},
        {"HomeHooks.EnterDraw", "commerce"},
        {"HomeHooks.OpenDollShop", "commerce"},
        {"HomeHooks.OpenEvent", "commerce"},
        {"HomeHooks.OpenFirstTopUp", "commerce"},
        {"HomeHooks.OpenShop", "commerce"},
        {"HomeHooks.OpenTopup", "commerce"},
        {"HomeHooks.OpenVip", "commerce"},
        {"LoginHooks.OpenActivity", "commerce"},
        {"PlayerHooks.EventRunning", "commerce"},
        {"PlayerHooks.GetRunningEvents", "commerce"},
        // the app core: toasts and dialogs
        {"BattleHooks.RunEvent", "core"},
        // the battle screen and the character display
        {"GoodTapHooks.ShowCard", "display"},
        {"RunSceneHooks.LeftFirstScaleY", "display"},
        {"RunSceneHooks.ResetLeftTrigger", "display"},
        {"RunSceneHooks.RightFirstFigure", "display"},
        // hero growth: meridians, avatars
        {"HomeHooks.OpenShiBei", "growth"},
        {"HomeHooks.ShiBeiHaveInfo", "growth"},
        {"PlayerHooks.AvatarStats", "growth"},
        {"PlayerHooks.IsHeroCanOpenSeniorMai", "growth"},
        {"PlayerHooks.MeridianHaveInfo", "growth"},
        {"TplSideHooks.HeroPreviewSkillDesc", "growth"},
        {"RunChooseHooks.OpenSuitPreview", "growth"},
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
        {"HomeHooks.DialogShowInfo", "guide"},
        {"HomeHooks.GuideGetCurProgress", "guide"},
        {"HomeHooks.GuideGuiding", "guide"},
        {"HomeHooks.GuideIsOpenedGameSys", "guide"},
        {"HomeHooks.GuideNextMainGuide", "guide"},
        {"HomeHooks.GuideTriggerTutorial", "guide"},
        {"HomeHooks.OpenAchieve", "guide"},
        {"HomeHooks.OpenEmail", "guide"},
        {"HomeHooks.OpenNewPeopleTask", "guide"},
        {"HomeHooks.OpenTWCommunity", "guide"},
        {"HomeHooks.OpenTask", "guide"},
        {"HomeHooks.ShowScrollMsg", "guide"},
        {"PlayerHooks.GuideFinishInfo", "guide"},
        {"PlayerHooks.GuideGetCurProgress", "guide"},
        {"PlayerHooks.GuideGetIsFinshed", "guide"},
        {"PlayerHooks.GuideInit", "guide"},
        {"PlayerHooks.GuideIsOpenedGameSys", "guide"},
        {"PlayerHooks.GuideOpenGameSysInfo", "guide"},
        {"PlayerHooks.GuideSetFinished", "guide"},
        {"PlayerHooks.GuideTriggerTutorial", "guide"},
        {"RunHooks.GuideFirstFightingCards", "guide"},
        {"RunHooks.IsNewcomerTeach", "guide"},
        {"ResultPanelHooks.TutorialBattlingFinsh", "guide"},
        {"CardViewHooks.GuideHasCard", "guide"},
        {"RunHooks.TutorialBattlingDefeat", "guide"},
        {"RunHooks.GuideGetCard", "guide"},
        {"RunHooks.GuideProgress", "guide"},
        {"RunSceneHooks.ShowDialog", "guide"},
        {"RunSceneHooks.TutorialBg", "guide"},
        {"RunChooseHooks.EnterTutorialBattle", "guide"},
        {"RunChooseHooks.GuideInitGuideInfo", "guide"},
        {"RunChooseHooks.GuideSetCurProgress", "guide"},
        {"RunChooseHooks.ShowRewards", "guide"},
        // the heroes screens and hero model
        {"HomeHooks.HeroRosterHaveInfo", "heroes"},
        {"HomeHooks.OpenHeroRoster", "heroes"},
        {"GoodTapHooks.ShowHero", "heroes"},
        {"HeroHooks.OpenHeroPicker", "heroes"},
        // items: the weapon screens come with the weapon list
        {"GoodTapHooks.ShowWeapon", "items"},
        {"HomeHooks.OpenBag", "items"},
        {"HomeHooks.OpenWeapon", "items"},
        {"HomeHooks.WeaponCanUpgrade", "items"},
        {"RunChooseHooks.OpenMapInfo", "items"},
        {"RunChooseHooks.OpenMapPicker", "items"},
        {"RunChooseHooks.ShowGood", "items"},
        {"HeroHooks.OpenWeaponPicker", "items"},
        {"HeroHooks.ShowHeroInfo", "items"},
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
        // the run screens and the mode records
        // the sect
        {"HomeHooks.OpenSect", "sect"},
        {"HomeHooks.OpenSectCreate", "sect"},
        {"RunChooseHooks.OpenConquestBestiary", "sect"},
        {"RunChooseHooks.OpenConquestShop", "sect"},
        {"RunChooseHooks.OpenPeakRewards", "sect"},
        {"RunChooseHooks.OpenTeamRewards", "sect"},
        {"RunHooks.SectBonus", "sect"},
    };
    // Handed out by reference, so a call copies nothing, and callers may keep the reference or a
    // pointer to an entry: the vector is const and never grows, so its elements do not move. For
    // the same reason a test cannot add or drop an entry at run time; the change has to be made in
    // the list above. Installing a provider and removing its entry belong in the same change,
    // since an entry whose hook has left its default is as much a fault as a default hook without
    // an entry.
    return pending;
}

}  // namespace Velmora
