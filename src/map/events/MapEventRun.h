#pragma once
// What the map-event panels change in the running run and which run popups they open. The run state,
// the run controller and the chooser popups live in other folders, so they are reached through one
// interface each, installed in MapEventHooks(); the neutral defaults hold no run and open nothing.
// Method names follow the run player (DreamPlayerMng), the run controller (DreamMapMng) and the popups.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/MapEnums.h"
#include "map/MapItemPos.h"
#include "templates/TplEnums.h"
#include "templates/TplMap.h"
#include "core/Hooks.h"

namespace Engine {
class GameObject;
class Graphic;
class Text;
class Transform;
}  // namespace Engine

namespace Velmora {

class CardModel;
class IMapEquipPiece;
class JsonItemModel;
class MapItemData;
class TplGenre;

// How the run shows a change of a number.
enum class ePropertyAnimType : int { None = 0, Rise = 1, Fly = 2, MapCommon = 3 };

// The modes of the run's deck page, also the action modes of the card detail popup.
enum class eMapCardPageType : int {
    None = 0, NormalShow = 1, BagYingYangShow = 2, UpgradeLevel = 3, RemoveCard = 4, CopyCard = 5, ChangeCard = 6,
    AddPower = 7, SaveCard = 8, SwapCard = 9, NormalToPeak = 10, PeakToNormal = 11, ViewUpgradeAwakenLevel = 12
};

// The run's player state and controller as the event panels use them.
class IMapEventRun {
public:
    virtual ~IMapEventRun() = default;

    // ---- run player (DreamPlayerMng) ----
    virtual int GetMaxHp() const { return 0; }
    virtual int GetStartHp() const { return 0; }
    virtual int GetCurHp() const { return 0; }
    // Lowers current HP by the value (negative heals); true when HP was cut back to full.
    virtual bool ChangeCurHp(int /*value*/) { return false; }
    virtual void CheckDead(int /*runKind*/) {}
    virtual bool GetIsMpFaction() const { return false; }
    virtual bool EnoughGold(int /*amount*/) const { return false; }
    virtual bool EnoughFood(int /*amount*/) const { return false; }
    virtual int GetChar1() const { return 0; }
    virtual int GetChar2() const { return 0; }
    virtual void ChangeCharacter(int /*axis*/, int /*value*/, bool /*set*/) {}
    virtual void SetAutoCard(int /*cardEffectId*/) {}
    virtual void SetAltarEffect(eMapEventEffectType /*type*/, int /*power*/) {}
    virtual bool HaveAltarEffect(eMapEventEffectType /*type*/) const { return false; }
    // The effect types of the run's active altar effects.
    virtual std::vector<eMapEventEffectType> GetAltarEffectTypes() const { return {}; }
    // The run's altar effect area.
    virtual void SetAltarEffectArea(ePowerArea /*area*/) {}
    virtual void OpRuChangJuan(bool /*flag*/) {}
    // Whether an entry ticket was bought in this run.
    virtual bool BuyRuChangJuan() const { return false; }
    virtual void CutSkillCutCd(int /*amount*/) {}
    // Run cards and equipment by id, and their removal (a worn piece is taken off its hero first).
    virtual std::vector<std::shared_ptr<CardModel>> GetCards(int /*cardId*/) const { return {}; }
    virtual void RemoveCard(std::shared_ptr<CardModel> /*card*/) {}
    virtual std::shared_ptr<IMapEquipPiece> GetEquip(int /*itemId*/) const { return nullptr; }
    virtual void RemoveEquip(std::shared_ptr<IMapEquipPiece> /*piece*/) {}
    // Pieces of the suit the run holds (DreamPlayerMng.HaveSuitCount).
    virtual int HaveSuitCount(int /*suitId*/) const { return 0; }
    // The run's single contract task: replaced by a new unfinished one, or marked finished.
    virtual void AddTask(int /*cardId*/, int /*equipId*/) {}
    virtual void FinishHeTong() {}
    // The run deck, in its order.
    virtual std::vector<std::shared_ptr<CardModel>> GetAllCards() const { return {}; }
    // The value of the run's weapon of that type (JsonWeaponModel.GetWeaponValueFloat); none without one.
    virtual std::optional<float> GetWeaponValue(int /*weaponType*/) const { return std::nullopt; }
    virtual float getRuneWordValue1(int /*word*/) const { return 0.0f; }
    virtual int getRuneWordValue2(int /*word*/) const { return 0; }
    // The rune-word values of the run's weapon of that type alone; none without such a weapon.
    virtual std::optional<float> GetWeaponRuneValue1(int /*weaponType*/, int /*word*/) const { return std::nullopt; }
    virtual int GetWeaponRuneValue2(int /*weaponType*/, int /*word*/) const { return 0; }
    virtual int GetAtk() const { return 0; }
    virtual int GetDef() const { return 0; }
    virtual int GetFood() const { return 0; }
    // The name of the run's current food.
    virtual std::string GetFoodDesc() const { return {}; }
    // A change of a run number without animation.
    virtual void ChangeProperty(ePlayerProperty /*property*/, int /*value*/) {}
    virtual void OpBonfire(bool /*lit*/) {}
    // Adds to the food spent per node.
    virtual void OpFoodCutNum(int /*amount*/) {}
    // Adds to the run's extra burn and freeze stacks.
    virtual void OpExtraBuff(int /*stack*/) {}
    // One run level up (experience spent, level raised, the player half saved).
    virtual void UpgradeLevel() {}
    virtual int GetLevel() const { return 0; }
    // True while some deck or hero card can still be upgraded (the name reads the other way round).
    virtual bool HaveNoUpgradeCard() const { return false; }
    virtual void SaveDreamlandPlayerJson(bool /*send*/) {}
    // The run's equipment: spare pieces and worn ones; with `upgradable`, only pieces below the top level.
    virtual std::vector<std::shared_ptr<IMapEquipPiece>> GetAllEquip(bool /*upgradable*/) const { return {}; }
    // Announces the run's numbers so that open views redraw them.
    virtual void UpdateUserInfo() {}
    // The advert re-roll of this run: used or not, how many adverts were watched, and one more watched.
    virtual bool IsLookAds() const { return false; }
    virtual int LookAdsCount() const { return 0; }
    virtual void OpIsLookAds(bool /*used*/) {}

    // ---- run controller (DreamMapMng) ----
    // False only when a food or gold change cannot be paid; a value of 0 changes nothing and gives true.
    virtual bool ChangePropertyWithAnim(ePlayerProperty /*property*/, int /*value*/, ePropertyAnimType /*anim*/) {
        return true;
    }
    virtual void ChangeCurHpWithAnim(int /*value*/, ePropertyAnimType /*anim*/) {}
    virtual void AddEquipWithAnim(std::shared_ptr<IMapEquipPiece> /*piece*/) {}
    virtual void AddCardWithAnim(std::shared_ptr<CardModel> /*card*/) {}
    virtual void AddItemWithAnim(int /*itemId*/, int /*count*/) {}
    // Shows the gains waiting for their display (items and pieces, then a card), flying to the given
    // buttons; with `onMap` false they show whatever panel is on top.
    virtual void CheckAddItemAnim(Engine::Transform* /*target*/, bool /*onMap*/) {}
    virtual void CheckAddCardAnim(Engine::Transform* /*target*/, bool /*onMap*/) {}
    virtual float GetMapAffixValue(int /*type*/) const { return 0.0f; }
    virtual int getPeakBlessValue(int /*id*/) const { return 0; }
    virtual bool IsChallengeEvent(int /*kind*/) const { return false; }
    // The running run's dreamland id and current floor (0 without a run).
    virtual int GetDreamId() const { return 0; }
    virtual int GetCurFloor() const { return 0; }
    // The seed of the current floor for a number: (floor seed + n) x 3.
    virtual std::int64_t GetFloorSeed(int /*n*/) const { return 0; }
    // Shows a food gain without changing the food.
    virtual void ChangeCurFoodOnlyAnim(int /*value*/, ePropertyAnimType /*anim*/) {}
    // The companion of a talk event joins the run.
    virtual void FinishHuoBan() {}
    // The node at a grid position of the current floor, or none.
    virtual std::shared_ptr<MapItemData> GetMapItemData(const MapItemPos& /*pos*/) const { return nullptr; }
    // Adds one to the event's finish count, then changes its state.
    virtual void FinishMapEvent(const MapItemPos& /*pos*/, eMapEventState /*state*/, bool /*quit*/) {}
    virtual void ChangeMapEventStatus(const MapItemPos& /*pos*/, eMapEventState /*state*/, bool /*quit*/) {}
    // Sets up the fight of a node (StartBattling), then the battle state machine enters InitBattle.
    virtual void StartBattling(std::shared_ptr<MapItemData> /*node*/) {}
    // DreamBattleMng.ChangeGameState: InitBattle 1, ExitBattle 11.
    virtual void ChangeGameState(int /*state*/) {}
    virtual bool IsBattling() const { return false; }
    // The victory popup of a node (MapBattleWinUICtr.OpInfo).
    virtual void OpenBattleWin(std::shared_ptr<MapItemData> /*node*/, int /*kind*/) {}
    // Closes the run's common panel (MapCommonUICtr.CloseInfo).
    virtual void CloseCommonInfo() {}
    // Whether the equipment tutorial has been triggered.
    virtual bool EquipGuideTriggered() const { return true; }
};

using CardChosen = std::function<void(std::shared_ptr<CardModel> card)>;
using EquipChosen = std::function<void(std::shared_ptr<IMapEquipPiece> piece)>;
using PageDone = std::function<void(std::shared_ptr<CardModel> card, const std::string& text)>;
using TextDone = std::function<void(const std::string& text)>;
// The piece chosen and the text to show.
using EquipDone = std::function<void(std::shared_ptr<IMapEquipPiece> piece, const std::string& text)>;

// The run popups an option effect opens, and the few look-ups of other folders the texts need.
class IMapEventChoosers {
public:
    virtual ~IMapEventChoosers() = default;
    // The card find (BattleFindCardUICtr.RealShowCardInfo); the callback gets none when nothing is taken.
    // The default opens the card find popup of this folder.
    virtual void RealShowCardInfo(int count, std::int64_t seed, bool high, eMapEventEffectType effectType,
                                  const std::string& btnText, bool closeSelf, CardChosen chosen);
    virtual void CloseCardFind();
    // The equipment find (BattleFindCardUICtr.RealShowEquipInfo); kind 0 all suits, 1 the run's faction.
    virtual void RealShowEquipInfo(EquipChosen chosen, std::int64_t seed, int count, int kind);
    // The run's deck page (MapCardsPageUICtr.Open).
    virtual void OpenCardsPage(eMapCardPageType /*mode*/, PageDone /*done*/, int /*specialId*/) {}
    // The equipment chooser in upgrade mode (SelectEquipUICtr.UpgeadeEquip).
    virtual void UpgeadeEquip(bool upgrade, EquipDone done);
    // GuideManager.GetGuideReward.
    virtual void GetGuideReward(int /*index*/) {}
    // GamePlayerMng.GetEventAddOneRange.
    virtual int GetEventAddOneRange(eMapEventType /*type*/) const { return 0; }
    // The rule text of a card effect row at star 1, no level, no awakening.
    virtual std::string GetCardEffectRuleText(int /*cardEffectId*/) const { return {}; }
    // The dice check before a Gamble option (GambleUICtr.Show); won tells the outcome.
    virtual void ShowGamble(std::int64_t seed, std::shared_ptr<const TplMapEvent> tpl, int choiceId,
                            std::function<void(bool won)> done);
    // The effect name of a card power (DealCardPowerFactroy.GetDeal(id).GetEffectName); none without one.
    virtual std::optional<std::string> GetPowerEffectName(int /*powerId*/) const { return std::nullopt; }
    // The main tutorial (QGuideManager): its progress step, the card of its corpse step, and that step done.
    virtual int GetCurProgress() const { return 0; }
    // Counts a seen oblivion event for the tutorial story (QGuideManager.SeeOblivion).
    virtual void SeeOblivion() {}
    // The talent bonus of an altar option (GamePlayerMng.GetAltarEffectNum).
    virtual int GetTalentAltarEffectNum(eMapEventEffectType /*type*/) const { return 0; }
    // Gold prices of shop goods: a card after the player's talents (GamePlayerMng.GetCardRealPrice) and a
    // run equipment piece made from its id and seed (EquipModel.GetPrice).
    virtual int GetCardShopPrice(int cardId) const;
    virtual int GetEquipShopPrice(int /*itemId*/, std::int64_t /*seed*/) const { return 0; }
    virtual int GetCorpseCardIndex() const { return 0; }
    virtual void FinshCorpseCardIndex() {}
    // The run's equipment page (MapEquipPageUICtr).
    virtual void OpenEquipPage() {}
    // Rewarded adverts (GamePlayerMng.ShowAds, Have68MonthCard, QSDKManager.StartLookAds). No advert
    // service exists here: adverts are off and none starts.
    virtual bool ShowAds() const { return false; }
    virtual bool Have68MonthCard() const { return false; }
    virtual void StartLookAds(int /*kind*/, std::function<void()> /*watched*/) {}
    // The tutorial step running now (QGuideManager.GetHelpInfo().guideId), and the companion step done.
    virtual int GetGuideStepId() const { return 0; }
    virtual void SetHuoban() {}
    // The item-info popup in its run-equipment upgrade view (MapEventHooks().ShowEquipUpgrade); `confirm`
    // runs on its confirm button.
    virtual void ShowEquipUpgrade(std::shared_ptr<IMapEquipPiece> piece, std::function<void()> confirm);
};

// What an option row shows and opens through folders above this one: the card widget, the guide's record
// of cards, the fonts, the grey material and the detail popups. The defaults draw no card and open nothing.
class IOptionRowViews {
public:
    virtual ~IOptionRowViews() = default;
    // The card widget under the holder (CardUICtr.Init / ShowInfo with no battle side / HideInfo).
    virtual void InitCard(Engine::GameObject* /*holder*/) {}
    virtual void ShowCard(Engine::GameObject* holder, std::shared_ptr<CardModel> card);
    virtual void HideCard(Engine::GameObject* holder);
    // Whether the guide has recorded the card template (QGuideManager.IsGetCard).
    virtual bool IsGetCard(int /*cardId*/) const { return true; }
    // The number font or the word font (QLoad.LoadFont).
    virtual void SetFont(Engine::Text* /*text*/, bool /*number*/) {}
    // The greyscale material on or off (MaterialTool.GetMaterial(Mat_NoColor)).
    virtual void SetGrey(Engine::Graphic* /*graphic*/, bool /*grey*/) {}
    // The card detail popup for the row's card widget (BattleCardInfoUICtr.ShowInfo(widget, 0, false)).
    virtual void ShowCardInfo(Engine::GameObject* /*holder*/) {}
    // The item-info popup (EquipItemUIMng.ShowInfo) for a run piece or a good.
    virtual void ShowEquipInfo(std::shared_ptr<IMapEquipPiece> /*piece*/) {}
    virtual void ShowItemInfo(std::shared_ptr<JsonItemModel> /*item*/) {}
    // One genre tag under the row's genre holder (TplGenre.GetGenreTag(holder)); the default is a bare
    // label with the genre's tag text.
    virtual Engine::GameObject* MakeGenreTag(std::shared_ptr<const TplGenre> genre, Engine::Transform* holder);
};

struct MapEventServices {
    VELMORA_HOOKS_OF(MapEventServices, "MapEventHooks", map);
    VELMORA_HOOK(run, run, std::shared_ptr<IMapEventRun>);
    VELMORA_HOOK(run, choosers, std::shared_ptr<IMapEventChoosers>);
    // The run-equipment upgrade view of the item-info popup; the default confirms at once.
    VELMORA_HOOK(items, ShowEquipUpgrade, std::function<void(std::shared_ptr<IMapEquipPiece> piece, std::function<void()> confirm)>);
    VELMORA_HOOK(runui, rowViews, std::shared_ptr<IOptionRowViews>);
};

// Never holds nulls: a reset puts the neutral defaults back.
MapEventServices& MapEventHooks();
void ResetMapEventServices();
IMapEventRun& EventRun();
IMapEventChoosers& EventChoosers();
IOptionRowViews& RowViews();

}  // namespace Velmora
