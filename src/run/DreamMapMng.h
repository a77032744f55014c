#pragma once
// The run scene's controller: enters the run scene for a new or a stored run, rebuilds floors from the
// seeds and the saved halves, moves from floor to floor, ends runs, plays the clicked nodes and answers
// the run's queries (kind of run, map affixes, peak blesses). Loading, panels and figures go through a
// replaceable view whose neutral default finishes every step at once, so a run plays headless.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <map>

#include "core/AppTypes.h"
#include "core/PlatformDict.h"
#include "core/Singleton.h"
#include "engine/AssetTypes.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "map/MapItemPos.h"
#include "run/DreamInfo.h"
#include "run/RunServices.h"
#include "core/Hooks.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Velmora {

class CardModel;
class IconMoveInfoItem;
class IDreamAnimPanels;
enum class ePropertyAnimType : int;
class MapGenTool;
class MapItemData;
class TplMapAffix;
class TplBless;
class TplMapEvent;
class BattleActorModel;
class BattleInitData;
class BattleHistoryModel;
class TplDreamlandEvent;
namespace Json {
template <class R>
class FieldTable;
}  // namespace Json
class CacheDreamlandMapData;
class CacheDreamlandPlayerData;
struct CacheOpInfo;
class JsonItemModel;
class JsonMapModel;
enum class eMapEventType : int;
enum class eMapEventState : int;
enum class ePlayerProperty : int;
enum class eHeroSubFaction : int;
class DreamlandUICtr;
class QSpinePeopleCtr;
class QSpineNormalCtr;
class DreamHeroModel;
class TplHero;

using AffixTable = PlatformDict<int, std::shared_ptr<const TplMapAffix>>;

// The drop of an ended run (reply key "Drop").
class JosnDreamlandReward {
public:
    std::optional<std::vector<std::shared_ptr<JsonItemModel>>> Items;
    std::optional<std::vector<std::shared_ptr<JsonMapModel>>> Maps;
    bool GetHaveReward() const;
    static JosnDreamlandReward FromJson(const Json::Value& v);
};

struct CacheMapCard;
struct CacheMapEquip;
using LoserRetry = std::function<void(std::shared_ptr<CacheMapCard> card, std::shared_ptr<CacheMapEquip> equip, int gold)>;

// What the run scene shows: loading steps, panels, the cover, the walk. Every step reports its
// completion; the neutral default completes at once and shows nothing.
class IDreamMapView {
public:
    virtual ~IDreamMapView() = default;
    // The run scene's resources (progress 0..1 of this step).
    virtual void LoadScenesRes(std::function<void(float)> progress, std::function<void()> done);
    virtual void LoadMapBundle(const std::string& bundle, std::function<void(float)> progress, std::function<void()> done);
    virtual void LoadSpines(const std::vector<std::string>& bundles, std::function<void(float)> progress,
                            std::function<void()> done);
    virtual void LoadPanels(std::function<void(float)> progress, std::function<void()> done);
    // The run window and the map panel.
    virtual void EnterMapSelect() {}
    // The map panel shows the run again after it was rebuilt.
    virtual void RefreshMapPanel() {}
    // The map panel's peak stars follow a new peak record.
    virtual void UpdateStarInfo() {}
    // Every object pool of the scene is cleared.
    virtual void EndPools() {}
    virtual void HideLoading() {}
    virtual void CloseMapEventUI() {}
    // The black cover: BlackShow darkens the screen (a new floor); BlackShowHide runs covered once it is
    // dark and finished once it has faded out, both at once when no cover runs.
    virtual void BlackShow() {}
    virtual void BlackShowHide(std::function<void()> covered, std::function<void()> finished);
    virtual void TitleInfo(const std::string& title) { (void)title; }
    virtual void ShowToast(const std::string& text) { (void)text; }
    virtual void ShowApInfo(int amount) { (void)amount; }
    // The walk to a node (none in a peak run), then done.
    virtual void StartMove(bool noMove, std::function<void()> done);
    // The stat bar over a node event, with the food just paid; closed when the node's battle starts.
    virtual void OpenStatBar(int extraFood) { (void)extraFood; }
    virtual void CloseStatBar() {}
    // The event panel of a node.
    virtual void OpenEventPanel(const std::string& panelName, std::shared_ptr<MapItemData> node) {
        (void)panelName, (void)node;
    }
    // A story dialog of lines; done runs when the player has read it.
    virtual void ShowDialog(const std::vector<std::string>& lines, std::function<void()> done) {
        (void)lines;
        if (done) done();
    }
    // The end-of-run panel; confirm runs the continuation (the panel empties the stored halves first).
    virtual void OpenEndPanel(std::shared_ptr<CacheDreamlandMapData> map, std::function<void()> confirm, bool win) {
        (void)map, (void)win;
        if (confirm) confirm();
    }
    // The win panel of a won battle; the neutral one confirms at once: the battle is reported and ended,
    // the node finished.
    virtual void OpenBattleWin(std::shared_ptr<MapItemData> node);
    // The loss panel of a lost battle; the neutral one settles at once: the run player falls, the battle is
    // reported and ended, and the run ends as lost.
    virtual void OpenBattleLoser(std::shared_ptr<MapItemData> node);
    // The after-defeat choice of a lost normal run: retry with what the player keeps (a card, a piece,
    // gold; -1 when nothing was chosen) or leave.
    virtual void OpenLoserSelect(LoserRetry retry, std::function<void()> leave) {
        (void)retry;
        if (leave) leave();
    }
    // A run ended from a mode panel (no scene change): the end panel on top closes and the mode panel the
    // player came from shows again: conquest (run type 7), the challenge panel's faction tab, else the
    // normal panel of the area. The neutral view only logs it.
    virtual void BackToModePanel(int dreamType, bool wantFaction, int area);
};

// What the controller asks of subsystems not built here: the mode models' affixes, the guide, the
// battle state machine. Neutral defaults: no affixes, guide finished, no battle.
struct DreamMapServices {
    VELMORA_HOOKS_OF(DreamMapServices, "DreamMapHooks", run);
    // The server clock as a local date-time in 100-ns ticks (the seed of a new run).
    VELMORA_HOOK(core, ClockTicks, std::function<std::int64_t()>);
    // The daily model's affixes of a run area; the faction model's affixes (none outside a run).
    VELMORA_HOOK(run, DailyAffix, std::function<AffixTable(const DailyDreamlandModel&, int area)>);
    VELMORA_HOOK(run, FactionAffix, std::function<std::optional<AffixTable>(const FactionDreamlandModel&)>);
    // The faction affix drawn for a floor, or none; the special affix of an area's floor, or none.
    VELMORA_HOOK(run, RegenerateNextAffix, std::function<std::shared_ptr<const TplMapAffix>(FactionDreamlandModel&, int floor)>);
    VELMORA_HOOK(run, GetSpecialAffix, std::function<std::shared_ptr<const TplMapAffix>(int dreamId, int floor)>);
    VELMORA_HOOK(run, UpdateMapAffix, std::function<void(FactionDreamlandModel&)>);
    // The guide's fixed first-run map text ("" when none).
    VELMORA_HOOK(guide, GuideMapData, std::function<std::string()>);
    // Hands a built battle to the battle state machine (InitBattle).
    VELMORA_HOOK(battle, StartBattle, std::function<void(std::shared_ptr<MapItemData> node)>);
    // Enters a scene (QApp.EnterScene).
    VELMORA_HOOK(core, EnterScene, std::function<void(eSceneType, SceneDataPtr)>);
    // The main game's run gates, for a retry (GameMng.RealEnterDream).
    VELMORA_HOOK(run, RealEnterDreamGate, std::function<void(std::shared_ptr<IDreamData>)>);
    // Starts the teaching of a run area (QGuideManager.TriggerTutorial of an eTplType).
    VELMORA_HOOK(guide, TriggerTutorial, std::function<void(int tutorialType)>);
    // An enemy side of a battle node (NpcLoadMng.SpawnNpcModel); none without the enemy builder.
    VELMORA_HOOK(battle, SpawnNpcModel, std::function<std::shared_ptr<BattleActorModel>(eMapEventType type, int npcId, float diff, int level, int awaken, std::shared_ptr<const TplFloor> floor, int hpInfo)>);
    // The player's head id (JsonPlayerModel.HeadId) is read from the record; the special affix of a peak floor.
    VELMORA_HOOK(run, PeakSpecialAffix, std::function<std::shared_ptr<const TplMapAffix>(int floor)>);
    // The companion sub-guide is done; the one-shot guide of a kind was triggered (defaults: yes).
    VELMORA_HOOK(guide, GetHuoBanState, std::function<bool()>);
    VELMORA_HOOK(guide, GetIsTriggerGuide, std::function<bool(int kind)>);
    // The engine's unseeded random: an index in [0, count); default 0.
    VELMORA_HOOK(core, RangeInt, std::function<int(int count)>);
};

DreamMapServices& DreamMapHooks();
void ResetDreamMapServices();

class DreamMapMng : public Singleton<DreamMapMng>, public ISceneCtr, public IDreamMapRun {
    friend class Singleton<DreamMapMng>;
    DreamMapMng();

public:
    // ---- fields ----
    std::shared_ptr<DreamInfo> Info;
    std::shared_ptr<MapGenTool> mapTool;
    int guideNpcId = 1;
    bool isJustEnterDream = false;
    bool showNext = false;
    std::shared_ptr<MapItemData> curClickData;
    std::shared_ptr<Json::Value> token;
    bool changeView = false;
    bool winner = false;
    int wantId = -1;
    bool wantFaction = false;
    int changeAp = 0;
    bool isEnding = false;
    bool isChallenge = false;
    bool isSkipNext = false;
    std::vector<std::shared_ptr<const TplMapAffix>> newGetAffix;
    // A node is being played: set by the click, cleared when the node is left.
    bool playingNode = false;
    // The food the click paid, shown on the event's stat bar until its flight lands.
    int clickExtraFood = 0;

    void SetView(std::shared_ptr<IDreamMapView> view);
    IDreamMapView& View() const { return *view_; }

    // ---- set-up and scene ----
    void Init();
    void Enter(SceneDataPtr _Data) override;
    void Exit() override;
    void ClearInfo();
    void LoadDreamMap(int _MapId, const std::vector<int>& _Heros, int _dreamType, std::function<void()> _Finsh);
    void HopeEnterDream(std::shared_ptr<IDreamData> _Data);
    void RealEnterDream(std::shared_ptr<CacheDreamlandMapData> _Info);
    void LoadMapData(const CacheDreamlandMapData& _Info);
    void RefreshMapData();
    void EnterMapSelect();
    void RefreshInfo();
    void EnterDreamUpdateInfo();
    CacheDreamlandMapData GetDreamMapData() const;
    // The same, its node list made in the given vector's room.
    CacheDreamlandMapData GetDreamMapData(std::vector<CacheOpInfo> room) const;
    std::string GetDreamMapJsonData() const;
    // The map half reading `text` gives, made from the live floor where `text` is the writer's text of it
    // (CacheDreamlandMapData::ReadBackOf); none for any other text, or without a run (read the text then).
    std::shared_ptr<CacheDreamlandMapData> LiveFloorReadBack(std::string_view text) const;
    std::string CheckGuideInfo(const std::string& map);
    void CheckGuideBossId(CacheDreamlandMapData& _Info);
    void ShowApChange();
    // The floor title of a floor reply (shown only while a next-floor request is pending).
    void TitleInfo(const std::string& str);
    std::string FloorTitle(const std::string& str) const;
    // The connection came back: a lost end reply no longer blocks ending, and the run is rebuilt from
    // its stored halves.
    void OnReconnected();

    // ---- replies ----
    void CallBackInitDreamlandFloor(const Json::Value& reply);
    void CallBackSetDreamlandOpInfoRes(const Json::Value& reply);
    void CallBackEndDreamlandRes(const Json::Value& reply);

    // ---- queries ----
    std::shared_ptr<DreamInfo> GetData() const { return Info; }
    bool OnDreaming() const { return Info != nullptr; }
    bool isPeak() const override;
    bool IsConquest() const override;
    bool IsChallengeEvent(int _type) const override;
    int GetDreamId() const;
    MapGenTool* GenTool() const { return mapTool.get(); }
    void SetWantDreamId(int _Id) { wantId = _Id; }
    void SetWantFaction(bool _bo) { wantFaction = _bo; }
    bool GetWantFaction() const { return wantFaction; }
    void SetChangeAp(int _Ap) { changeAp = _Ap; }
    void setChallenge(bool flag) { isChallenge = flag; }
    static int GetTutorialType(int _Id);

    // ---- IDreamMapRun ----
    bool HasRun() const override { return OnDreaming(); }
    int RunType() const override { return Info ? Info->Type() : 0; }
    int DreamId() const override { return GetDreamId(); }

    // ---- the run scene window, the party figures, the conquest boss camera and the sprite frame
    // lists (DreamMapScene.cpp) ----
    Engine::Ref<Velmora::DreamlandUICtr> DreamlandUICtr;
    std::vector<Engine::Ref<QSpinePeopleCtr>> leftSpines;
    Engine::Ref<QSpineNormalCtr> saodisheng;
    Engine::Sequence _sequences;
    float cameraTime = 1.8f;
    using SpriteFrames = std::vector<std::shared_ptr<Engine::Sprite>>;
    std::shared_ptr<SpriteFrames> infoSkillBtn, infoPetFind, infoBingFeng, infoBossFind, infoNextFloor;
    std::shared_ptr<std::map<eHeroSubFaction, SpriteFrames>> dicBulletInfo;
    QSpinePeopleCtr* AddSpine(std::shared_ptr<const TplHero> _Hero);
    QSpinePeopleCtr* AddSpine(const DreamHeroModel& _Hero);
    QSpinePeopleCtr* AddSpine(QSpinePeopleCtr* _Ctr);
    void ClearSpine();
    void ResetSpine();
    void ShowOrHideSpine(bool _Value);
    void UpdateSpinePos();
    QSpineNormalCtr* InsTaskPeople(const std::string& name);
    Engine::Vector3 GetBBPos(bool _IsLeft, int _Index);
    // The live party figures, in order.
    std::vector<QSpinePeopleCtr*> LeftSpines() const;
    bool IsJiGuanBossConquest() const;
    void PlayConquestBossCameraAnim(std::function<void()> action);
    void PlayConquestChangeBossCameraAnim(std::function<void()> action);
    const SpriteFrames& LoadSkillBtn();
    const SpriteFrames& LoadPetAnim();
    const SpriteFrames& LoadBingFengAnim();
    const SpriteFrames& LoadBossAnim();
    const SpriteFrames& LoadNextAnim();
    const std::map<eHeroSubFaction, SpriteFrames>& LoadBulletInfo();
    // Opens the run scene window (made current) with the run's background map.
    void OpenDreamlandUICtr(bool loadMap);
    // The scene's figures, window and frame lists go (scene clean-up).
    void ClearSceneInfo();

    // ---- map affixes and peak blesses ----
    std::optional<AffixTable> GetDreamAffix() const;
    bool HaveMapAffix() const;
    bool HaveMapAffixValue(int _Type) const override;
    float GetMapAffixValue(int _Type) const override;
    std::string GetMapMapAffixDesc() const;
    bool havePeakBless(int _id) const;
    int getPeakBlessValue(int _id) const;
    std::vector<std::shared_ptr<const TplBless>> getAllNpcAddSkill() const;
    std::vector<std::shared_ptr<const TplBless>> getBattleShowPeaks() const;

    // ---- floors and the end of a run ----
    void RequireEnterNextFloor();
    void NextFloorInfoAdd();
    void RealNextFloor() {}
    bool IsLastFloor() const;
    bool IsWinDream() const;
    void EndDreamGame(bool _Win, bool _ChangeView, int dreamType) override;
    void CheckShowEndDreamland();
    void EndDreamland(std::shared_ptr<CacheDreamlandMapData> map);
    void EndDreamlandPeak(std::shared_ptr<CacheDreamlandMapData> map);
    void EndDreamlandConquest(std::shared_ptr<CacheDreamlandMapData> map);
    void EndDreamlandFactionChallenge(std::shared_ptr<CacheDreamlandMapData> map);
    void RealBackGame(int _DreamId, int type);
    void RealBackGame(bool _isFaction);
    void DealAgainGame(std::shared_ptr<CacheDreamlandMapData> _Map);
    void AgainGame(std::shared_ptr<CacheMapCard> _Card, std::shared_ptr<CacheMapEquip> _Equip, int _Gold);

    // ---- gain and stat-change animations (DreamMapAnim.cpp) ----
    // The run player's own changes show as a rise.
    bool ChangePropertyWithAnim(ePlayerProperty type, int num) override;
    bool ChangePropertyWithAnim(ePlayerProperty _Type, int _Num, ePropertyAnimType type);
    void ChangeHpWithAnim(int _Num, ePropertyAnimType animType);
    void ChangeApWithAnim(int _Num, ePropertyAnimType animType);
    void ChangeAtkWithAnim(int _Num, ePropertyAnimType animType);
    void ChangeMpWithAnim(int _Num, ePropertyAnimType animType);
    void ChangeDefWithAnim(int _Num, ePropertyAnimType animType, bool haveWeapon);
    bool ChangeFoodWithAnim(int _Num, ePropertyAnimType animType);
    bool ChangeGoldWithAnim(int _Num, ePropertyAnimType animType);
    // Only the display of a health or food change made elsewhere.
    void ChangeCurHpWithAnim(int _Num, ePropertyAnimType animType);
    void ChangeCurFoodOnlyAnim(int _Num, ePropertyAnimType animType);
    // Starts the flying stat icon (one flight per stat at a time).
    void ChangeProperty(ePlayerProperty _Type, int _NUm, ePropertyAnimType animType);
    void GoldFoodAnim(Engine::Transform* _CurTra, Engine::Transform* _Pos, Engine::Vector3 _Scale);
    // Cards.
    void AddCardWithAnim(std::shared_ptr<CardModel> _Card);
    void setCardWithAnim(std::shared_ptr<CardModel> _Card);
    void CheckAddCardAnim(Engine::Transform* _Tra, bool _First);
    void AddCardOnlyAnim(std::shared_ptr<CardModel> _Card);
    float GetCardAnimTimer() const { return moveUpTimer + waitTimer + timer; }
    // Items, map items and equipment.
    void AddItemWithAnim(const std::vector<std::shared_ptr<JsonItemModel>>& items,
                         const std::vector<std::shared_ptr<JsonMapModel>>& maps);
    void AddItemWithAnim(int _Id, int _Num);
    void AddItemWithAnim(std::shared_ptr<JsonItemModel> _Item);
    void AddEquipWithAnim(std::shared_ptr<CacheMapEquip> _Model);
    void CheckAddItemAnim();
    void CheckAddItemAnim(Engine::Transform* _Tra, bool _Have);
    void GoodUIAnim(Engine::Transform* _CurTra, Engine::Transform* _Parent);
    // The map panel's bars: queued shows and hides, 1.2 s apart.
    // Stops every gain and bar animation and drops their views (scene clean-up).
    void ClearAnimInfo();
    void DoFade(bool _Show);
    // The run panels the animations fly into (neutral default: none open).
    void SetAnimPanels(std::shared_ptr<IDreamAnimPanels> panels);
    IDreamAnimPanels& AnimPanels() const { return *animPanels_; }

    float timer = 0.3f;
    float waitTimer = 0.1f;
    float moveUpTimer = 0.2f;
    std::vector<std::shared_ptr<JsonItemModel>> listItems;
    std::vector<std::shared_ptr<JsonMapModel>> listMaps;
    std::shared_ptr<CardModel> card;
    bool getTheCard = false;
    bool animing = false;
    Engine::Ref<Engine::Transform> tarItemTra;
    Engine::Ref<Engine::Transform> tarCardTra;
    std::map<ePlayerProperty, Engine::RoutineHandle> dicCorByProper;
    std::map<ePlayerProperty, Engine::Ref<IconMoveInfoItem>> dicItemByProper;
    std::deque<Engine::Ref<Engine::Transform>> queAnim;
    Engine::RoutineHandle corGoodAnim;
    Engine::Ref<Engine::Transform> traParent;
    Engine::RoutineHandle corCardAnim;
    Engine::Ref<Engine::GameObject> cardUICtr;
    std::deque<bool> que;
    Engine::RoutineHandle cor;

    // ---- nodes ----
    void MapEventClick(std::shared_ptr<MapItemData> _Data, int _ExtraFood);
    bool EventClick(eMapEventType _Type);
    void EventStart(eMapEventType _Type);
    static std::string GetMapEventUIName(eMapEventType _Type);
    void FinishMapEvent(const MapItemPos& pos, eMapEventState state, bool quitEvent);
    void ChangeMapEventStatus(const MapItemPos& pos, eMapEventState state, bool quitEvent);
    void CloseMapEventUI();
    std::shared_ptr<MapItemData> GetMapItemData(const MapItemPos& pos) const;
    std::shared_ptr<MapItemData> GetEndPointData() const;
    MapItemPos GetStartPos() const;
    void AddExtraItem(JosnDreamlandReward& reward) const;
    // The current node is played as a battle.
    bool battleNode = false;
    void BattleWin(std::shared_ptr<MapItemData> item, int _CurHp);
    // The battle input of a node (also kept in data1).
    std::shared_ptr<BattleInitData> StartBattling(std::shared_ptr<MapItemData> _ClickData);
    void NpcDealMapAffix(BattleActorModel& _Model, int _battleId) const;
    // An enemy summoned by the boss: a boss-kind enemy at the level and HP of the floor's end-node battle,
    // with that battle's map affixes; none without a run or an end-node battle.
    std::shared_ptr<BattleActorModel> SpawnBossNpcModel(int npcId) const;
    std::shared_ptr<BattleInitData> data1;
    std::shared_ptr<BattleHistoryModel> BattleHistory();
    // Reports the battle just fought ({"Result", "History"}) by the run's mode; a conquest run reports nothing.
    void ReportBattle(bool won);
    // Appends the battle history to the record of the run's mode (faction, rune-map or peak record).
    void AddModeHistory(int type);
    // The same with the history as already written.
    void AddModeHistory(int type, const Json::Value& written);
    void BattleHistory(std::shared_ptr<BattleHistoryModel> h) { battleHistory_ = std::move(h); }
    void disableWeapon();
    void disableHero();
    // The event template with every result list [[16,1]] made [[0,1]] (no equipment in challenge runs).
    static std::shared_ptr<const TplMapEvent> WithoutEquipment(const TplMapEvent& tpl);

    // ---- companions ----
    static bool IsNeedSaveHuoBan();
    // The NPC of the guided first battle, whose hero the player rescues, and that hero's template.
    static constexpr int kFirstFightingNpc = 1011;
    static std::shared_ptr<const TplHero> RescuedHero();
    void CheckSaveHuoBan();
    void MeetHuoBan();
    void FinishHuoBan();
    std::vector<int> AddHuoBan();
    void HuoBanAnimInfo(const std::vector<int>& ids);
    static std::string GetAddHuoBanInfo();
    // The two lines of the intro dialog after the companions' talk.
    std::vector<std::string> GetIntroLines() const;
    std::vector<int> addIds;

    // ---- what the last end reply showed ----
    int lastGold = 0;
    JosnDreamlandReward lastReward;
    std::vector<std::shared_ptr<const TplDreamlandEvent>> shownEvents;
    // The halves the end request read, with the texts they were read from: the end reply reads the same
    // halves again, and an unchanged text reads as the same record.
    struct EndReads {
        std::string mapText;
        std::shared_ptr<CacheDreamlandMapData> map;
        std::string playerText;
        std::shared_ptr<CacheDreamlandPlayerData> player;
    };
    EndReads endReads;

    // The stored halves of a type (-1: the running type), read; none when absent or unreadable.
    static std::shared_ptr<CacheDreamlandMapData> StoredMap(int type);
    static std::shared_ptr<CacheDreamlandPlayerData> StoredPlayer(int type);
    // Only the given columns of them (the records' Columns), the other members skipped unread, where the
    // stored text is one this client's writer made; else read whole (more columns than asked).
    static std::shared_ptr<CacheDreamlandMapData> StoredMapColumns(int type,
                                                                   const Json::FieldTable<CacheDreamlandMapData>& columns);
    static std::shared_ptr<CacheDreamlandPlayerData> StoredPlayerColumns(
        int type, const Json::FieldTable<CacheDreamlandPlayerData>& columns);

private:
    void Send(const std::string& name, const Json::Value& body);
    void SetLoading(float value);
    int PickIndex(int count) const;
    std::shared_ptr<IDreamMapView> view_;
    std::shared_ptr<IDreamAnimPanels> animPanels_;
    std::shared_ptr<BattleHistoryModel> battleHistory_;
    Engine::Routine IePlayProperUIAnim(ePlayerProperty _Type, int _Num, ePropertyAnimType type);
    Engine::Routine IeCardUIAnim(std::shared_ptr<CardModel> _Card);
    Engine::Routine IeGoodUIAnim();
    Engine::Routine IeAnim();
    // The display rule of a stat after its change.
    void ShowPropertyChange(ePlayerProperty _Type, int _Num, ePropertyAnimType type);
    bool inited_ = false;
};

}  // namespace Velmora
