#pragma once
// What a battle side asks of its neighbours: the running run and its player (map affixes, peak blesses,
// rune words, altar effects, the conquest level), the guide, and the battle screen with the side's figures.
// The run, the screens and the guide sit above this folder, so they are reached through replaceable hooks
// with neutral defaults (no run, nothing shown); the app wires the real ones in, tests set what they need
// and call ResetBattleServices().
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/BattleEnums.h"
#include "core/Hooks.h"

namespace Velmora {

class BattleActorCtr;
class BattleActorModel;
class JsonCardModel;
class Buff;
class IOtherCard;
class MapItemData;

// What a battle result reports of the running run (DreamMapMng.Info).
struct BattleRunInfo {
    int Id = 0;
    int Type = 0;
    float diff = 0.0f;
    int CurFloor = 0;
};

struct BattleServices {
    VELMORA_HOOKS_OF(BattleServices, "BattleHooks", battle);
    // ---- run controller (DreamMapMng) ----
    VELMORA_HOOK(run, HaveMapAffixValue, std::function<bool(int affixType)>);
    VELMORA_HOOK(run, GetMapAffixValue, std::function<float(int affixType)>);
    VELMORA_HOOK(run, havePeakBless, std::function<bool(int blessId)>);
    VELMORA_HOOK(run, getPeakBlessValue, std::function<float(int blessId)>);
    // ---- the player's buff strip and extra run stacks: affixes, challenge runs, dreamland, food, extra stacks ----
    VELMORA_HOOK(run, HaveMapAffix, std::function<bool()>);
    VELMORA_HOOK(run, IsChallengeEvent, std::function<bool(int kind)>);
    VELMORA_HOOK(run, GetDreamId, std::function<int()>);
    VELMORA_HOOK(run, GetFoodState, std::function<int()>);
    VELMORA_HOOK(run, GetExtraBuffStack, std::function<int()>);
    // A run-wide strip entry of a kind (eDreamBuffType value); none without the run-wide buffs.
    VELMORA_HOOK(battle, MakeDreamBuff, std::function<std::shared_ptr<Buff>(int dreamBuffType)>);
    // ---- run player (DreamPlayerMng) ----
    VELMORA_HOOK(run, getRuneWordValue1, std::function<float(int runeWord)>);
    VELMORA_HOOK(run, GetDamageReductionScale, std::function<float()>);
    VELMORA_HOOK(run, HaveAltarEffect, std::function<bool(int altarEffect)>);
    // The run's conquest level (ConquestDreamlandModel.GetCurLv); 0 outside a conquest run.
    VELMORA_HOOK(runui, ConquestCurLv, std::function<int()>);
    // Whether the run's heroes together wear a whole suit (DreamPlayerMng.HaveEquipSuit).
    VELMORA_HOOK(run, HaveEquipSuit, std::function<bool(int suitId)>);
    // ---- what the card effects change and read of the run ----
    // The run's gold changes with its animation (effect 8).
    VELMORA_HOOK(run, ChangeRunGold, std::function<void(int value)>);
    // The run's whole card list (suit 81 counts its hidden weapons) and the heroes' damage bonus.
    VELMORA_HOOK(run, GetRunCards, std::function<std::vector<std::shared_ptr<JsonCardModel>>()>);
    VELMORA_HOOK(run, GetDamageBonusScale, std::function<float()>);
    // Whether the open run is a conquest run.
    VELMORA_HOOK(run, IsConquest, std::function<bool()>);
    // ---- event bus ----
    VELMORA_HOOK(core, RunEvent, std::function<void(const std::string& name, int value)>);

    // ---- the battle's flow and result ----
    // A run is open (DreamMapMng.OnDreaming) and it is a peak run.
    VELMORA_HOOK(run, OnDreaming, std::function<bool()>);
    VELMORA_HOOK(run, isPeak, std::function<bool()>);
    VELMORA_HOOK(run, RunInfo, std::function<BattleRunInfo()>);
    // The run's win of a battle node with the player's HP left.
    VELMORA_HOOK(run, BattleWin, std::function<void(const std::shared_ptr<MapItemData>& node, int hp)>);
    // The teaching battle's win (outside a run).
    VELMORA_HOOK(guide, TutorialBattleWin, std::function<void()>);
    VELMORA_HOOK(run, EndDreamGame, std::function<void(bool win, bool changeView, int dreamType)>);
    // Finishes the node's event and leaves it: with the event's own state, or the given one.
    VELMORA_HOOK(run, FinishMapEvent, std::function<void(const std::shared_ptr<MapItemData>& node, std::optional<int> state)>);
    // The type of the node's event; none when the node or its event is missing.
    VELMORA_HOOK(run, NodeEventType, std::function<std::optional<int>(const std::shared_ptr<MapItemData>& node)>);
    // The run player: the battle's start snapshot, revive items, HP, fights, played cards.
    VELMORA_HOOK(run, BattleWinner, std::function<void()>);
    VELMORA_HOOK(run, HaveDreamItem, std::function<bool(int itemId)>);
    VELMORA_HOOK(run, RemoveDreamItem, std::function<void(int itemId)>);
    VELMORA_HOOK(run, SetCurHp, std::function<void(int hp)>);
    VELMORA_HOOK(run, RecordPlayCard, std::function<void(const JsonCardModel& card)>);
    // The player's peak record replaced from a reply, and the map selection's stars refreshed.
    VELMORA_HOOK(run, ReplacePeakDreamland, std::function<void(const nlohmann::ordered_json& record)>);
    // A toast.
    VELMORA_HOOK(core, ShowInfo, std::function<void(const std::string& text)>);
    // Background music by index (24 map, 25 battle) and volume.
    VELMORA_HOOK(assets, PlayMusic, std::function<void(int index, float volume)>);
    // ---- what the player's side reads of the run (neutral: no run) ----
    VELMORA_HOOK(run, getRuneWordValue2, std::function<int(int runeWord)>);
    VELMORA_HOOK(run, GetAutoCard, std::function<int()>);
    VELMORA_HOOK(run, SetAutoCard, std::function<void(int genId)>);
    VELMORA_HOOK(run, GetFightingCount, std::function<int()>);
    VELMORA_HOOK(run, GetHeroFac, std::function<eHeroFaction()>);
    VELMORA_HOOK(run, RunIsMpFaction, std::function<bool()>);
    // The suit ids of the worn pieces per hero index (in equipment order), only for heroes wearing some.
    VELMORA_HOOK(run, HeroEquipSuits, std::function<std::vector<std::pair<int, std::vector<int>>>()>);
    // ---- guide, teaching battle, owned heroes ----
    // The main guide's progress (large once the guide is over, and without a guide).
    VELMORA_HOOK(guide, GuideProgress, std::function<int()>);
    VELMORA_HOOK(guide, TutorialAutoCard, std::function<int(bool isLeft)>);
    VELMORA_HOOK(player, HaveHero, std::function<bool(int heroId)>);
    // Value 1 of an owned hero's talent at its talent level.
    VELMORA_HOOK(heroes, HeroTalentValue, std::function<float(int heroId)>);
    // ---- the run, as enemies are built and fight ----
    // The player's conquest season (ConquestDreamlandData.TypeId) and its highest cleared level.
    VELMORA_HOOK(runui, ConquestTypeId, std::function<int()>);
    VELMORA_HOOK(runui, ConquestMaxLv, std::function<int()>);
    // The conquest record marks a boss part as passed (ConquestDreamlandModel.PassBossPart).
    VELMORA_HOOK(runui, PassBossPart, std::function<void(int part)>);
    // The conquest record marks a boss's summon group as passed (ConquestDreamlandModel.PassNpcGroupIndex).
    VELMORA_HOOK(runui, PassNpcGroupIndex, std::function<void(int group)>);
    // An enemy a boss brings in mid-battle, made as one of the floor's end-node battle with its map
    // affixes; none without a run.
    VELMORA_HOOK(run, SpawnBossNpcModel, std::function<std::shared_ptr<BattleActorModel>(int npcId)>);
    // The run's battle history as JSON text ("null" without one), and its copy into the peak record.
    VELMORA_HOOK(run, BattleHistoryText, std::function<std::string()>);
    VELMORA_HOOK(run, AddPeakHistory, std::function<void()>);
    // A card the player plays from the hand, under the battle's round counter (the run's battle history).
    VELMORA_HOOK(run, AddHistoryCard, std::function<void(int round, int cardId)>);
    // Sends a request with the wait overlay: its name and the body as the text of a JSON object.
    VELMORA_HOOK(run, SendRequest, std::function<void(const std::string& name, const std::string& body)>);
};

namespace Detail {
// The services once made, and their first making; read inline, because sides ask for them very often.
inline std::atomic<BattleServices*> battleServices{nullptr};
BattleServices& MakeBattleServices();
}  // namespace Detail
// The same, forced inline: for large handlers that ask many values, where GCC would otherwise call it out
// of line once per value (the call costs more than its load). Elsewhere the compiler's choice does better.
[[gnu::always_inline]] inline BattleServices& BattleHooksInline() {
    if (BattleServices* s = Detail::battleServices.load(std::memory_order_acquire)) [[likely]]
        return *s;
    return Detail::MakeBattleServices();
}
inline BattleServices& BattleHooks() { return BattleHooksInline(); }
void ResetBattleServices();

// The battle screen, the floating texts and the side's figures, as far as a side drives them. Every call
// is presentation: the default view shows nothing.
class IBattleSideView {
public:
    virtual ~IBattleSideView() = default;
    // ---- battle screen (MapBattlingUICtr) ----
    virtual void SetSelectActor(BattleActorCtr* side) { (void)side; }
    virtual void OpUserHp(int num, bool isUser, bool now, BattleActorCtr& side) {
        (void)num, (void)isUser, (void)now, (void)side;
    }
    virtual void UpdateUserNormalInfo() {}
    virtual void AddCardAnim(BattleActorCtr& side, JsonCardModel& card) { (void)side, (void)card; }
    virtual void GiveupCardAnim(BattleActorCtr& side, JsonCardModel& card, bool removed) {
        (void)side, (void)card, (void)removed;
    }
    // A trap card shuffled into the side's draw pile (shown flying there).
    virtual void AddTrapAnim(bool isLeft, const std::shared_ptr<JsonCardModel>& card) { (void)isLeft, (void)card; }
    // The player's hand widget redraws the numbers on its cards.
    virtual void UpdateCardNumInfo() {}
    virtual void AddTopBuffInfo(bool isLeft, Buff& buff, bool real, bool playAnim) {
        (void)isLeft, (void)buff, (void)real, (void)playAnim;
    }
    virtual void UpdateTopBuffInfo(bool isLeft) { (void)isLeft; }
    virtual void UpdateTopBuffCard(bool isLeft, const std::vector<IOtherCard*>& cards) { (void)isLeft, (void)cards; }
    virtual void AddTopBuffCardAnim(bool isLeft, JsonCardModel& card) { (void)isLeft, (void)card; }
    // ---- floating texts ----
    // A toast shown once while it is queued (QMoveInfoMng.ShowNoRepeat).
    virtual void ShowNoRepeat(const std::string& text) { (void)text; }
    // An icon with a number over the side's first figure (kinds Ap, Mp, Atk, Gold, Def), `up` units above it.
    virtual void ShowIconInfo(BattleActorCtr& side, eBattleResoultType kind, int num, float up = 50.0f) {
        (void)side, (void)kind, (void)num, (void)up;
    }
    // A floating number or word of the battle texts over the side's first figure.
    virtual void ShowWordInfo(BattleActorCtr& side, eBattleResoultType kind, int num) { (void)side, (void)kind, (void)num; }
    // Floating text over the first figure (offset in units of 60 up).
    virtual void ShowHud(BattleActorCtr& side, const std::string& text) { (void)side, (void)text; }
    // ---- the side's figures, top bar and intent strip ----
    virtual void PlayBuff(BattleActorCtr& side, eBuffType kind) { (void)side, (void)kind; }
    virtual void AllHeroPlayAnim(BattleActorCtr& side, eAnimState state) { (void)side, (void)state; }
    virtual void StopStunAnim(BattleActorCtr& side) { (void)side; }
    virtual void PlayStunAnim(BattleActorCtr& side) { (void)side; }
    // Whether the side's first figure shows the stun.
    virtual bool IsStunAnim(BattleActorCtr& side) {
        (void)side;
        return false;
    }
    virtual void ShowSelf(BattleActorCtr& side, bool show) { (void)side, (void)show; }
    virtual void ShowOrHideTopBar(BattleActorCtr& side, bool show) { (void)side, (void)show; }
    virtual void SetSelectCircleOnly(BattleActorCtr& side) { (void)side; }
    // The enemy's intent strip is rebuilt from its hand.
    virtual void UpdateTop(BattleActorCtr& side) { (void)side; }
    // The top bar redraws its HP at once.
    virtual void UpdateTopBarHp(BattleActorCtr& side) { (void)side; }
    virtual void ShowOrHideFakeDeadUI(BattleActorCtr& side, bool show) { (void)side, (void)show; }
    virtual void UpdateFakeDeadUI(BattleActorCtr& side, int value, int maxHp) { (void)side, (void)value, (void)maxHp; }
    // The first figure goes back to its stand position.
    virtual void ResetFirstToStandPos(BattleActorCtr& side) { (void)side; }
    // The ice overlay and the first figure's frozen look.
    virtual void ShowBingFenEffect(BattleActorCtr& side, bool show) { (void)side, (void)show; }
    // The revival presentation: figures and summons reset, ReBorn, back to the stand positions. `done`
    // runs at the end of a multi-part character's ReBorn (at once when there is nothing to wait for).
    virtual void AnimReviving(BattleActorCtr& side, bool isLeft, bool morePart, std::function<void()> done) {
        (void)side, (void)isLeft, (void)morePart;
        if (done) done();
    }
    virtual void ShowOrHideChargeUI(BattleActorCtr& side, bool show) { (void)side, (void)show; }
    virtual void ChangeChargeUIValue(BattleActorCtr& side, int value, int max) { (void)side, (void)value, (void)max; }
    // ---- summons' figures, keyed by the side and the summon's place (0 to 2) ----
    // Builds the figure of a summon from a hero's model; false when none can be built. The default
    // builds a figure that draws nothing.
    virtual bool BuildPetFigure(BattleActorCtr& side, int index, int heroId, const std::string& modelName) {
        (void)side, (void)index, (void)heroId, (void)modelName;
        return true;
    }
    // Scale = the side's first figure's scale x 0.7, at the side's figure slot of the place, behind its siblings.
    virtual void PlacePetFigure(BattleActorCtr& side, int index) { (void)side, (void)index; }
    virtual void PetFigureAnim(BattleActorCtr& side, int index, eAnimState state) { (void)side, (void)index, (void)state; }
    virtual void PetFigureResetAnim(BattleActorCtr& side, int index) { (void)side, (void)index; }
    // The arrival puff (the summon frames at 0.02 s a frame, scale 2) on the summon's figure.
    virtual void PetFigurePuff(BattleActorCtr& side, int index) { (void)side, (void)index; }
    virtual void EndPetFigure(BattleActorCtr& side, int index) { (void)side, (void)index; }
    // The same puff on the side's own first figure.
    virtual void ZhaoHuanPuff(BattleActorCtr& side) { (void)side; }
    // ---- formations' and suits' texts ----
    // A formation's card face in the top strip redraws its counter text.
    virtual void ShowOtherCardInfo(bool isLeft, IOtherCard& card) { (void)isLeft, (void)card; }
    // Floating text over one hero figure of the side (a suit's name over its wearer).
    virtual void ShowHeroHud(BattleActorCtr& side, int heroIndex, const std::string& text) {
        (void)heroIndex;
        ShowHud(side, text);
    }
    // The battle screen redraws the player's cost resource.
    virtual void UpdatePowerInfo() {}
    // The hero id of the side's first figure (0 without figures).
    virtual int FirstHeroId(BattleActorCtr& side) {
        (void)side;
        return 0;
    }
};

// The view every side uses; the default shows nothing.
namespace Detail {
// The view in its slot (null until first asked), read inline on every change of target.
inline IBattleSideView* battleView = nullptr;
IBattleSideView& FirstBattleView();
}  // namespace Detail
inline IBattleSideView& BattleView() {
    if (IBattleSideView* v = Detail::battleView) [[likely]]
        return *v;
    return Detail::FirstBattleView();
}
void SetBattleView(std::shared_ptr<IBattleSideView> view);

}  // namespace Velmora
