// The run scene's controller: entering, floors, the end of a run, affixes and blesses.
#include "run/DreamMapMng.h"
#include "run/DreamMapAnim.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "core/AppServices.h"
#include "core/JsonRecord.h"
#include "core/QApp.h"
#include "core/QEventSingleton.h"
#include "engine/Log.h"
#include "map/MapEquipGenMng.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapGenToolVariants.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerServices.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "run/DreamPlayerMng.h"
#include "run/RunNodeSave.h"
#include "run/RunRecords.h"
#include "templates/TplDream.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {

constexpr int kRunTypeNormal = 1;
// Faction and rune runs share the challenge map and get the affixes of skipped floors rebuilt in
// HopeEnterDream; a conquest run has its own map but also passes every IsChallengeEvent test; only
// a peak run makes the blesses count.
constexpr int kRunTypeFaction = 4;
constexpr int kRunTypeRune = 5;
constexpr int kRunTypePeak = 6;
constexpr int kRunTypeConquest = 7;

DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }
GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }

// The stored player half at floor entry is mostly the text just written of the live record: that record
// as reading the text gives it back, made without reading (ReadBackOf takes no other text or record).
std::shared_ptr<CacheDreamlandPlayerData> EnteringPlayer(int type) {
    const std::string* text = Gp().GetDreamlandPlayerText(type);
    // The shortcut needs both a stored text and a live player record. When either is missing, or
    // ReadBackOf returns null, the half is read from storage, and that may be null as well.
    if (text && Player().playerData)
        if (auto back = CacheDreamlandPlayerData::ReadBackOf(*Player().playerData, *text)) return back;
    return DreamMapMng::StoredPlayer(type);
}

// Without a hook the progress is 99, past every step tested here (1 and 3), so no guide hero is
// added and no guide map replaces the real one.
int GuideProgress() {
    const auto& g = RunHooks().GuideProgress;
    return g ? g() : 99;
}

// A quoted piece of outside text for a log line.
[[maybe_unused]] std::string Quote(const std::string& s) { return s.size() > 200 ? s.substr(0, 200) + "..." : s; }

// The peak record's chosen blesses, in the order chosen.
std::vector<int> Chosen() {
    // No record, no PeakDreamland or a ChosenBlesses that is not an array gives an empty list.
    // Entries that are not integers are skipped, and only the first 1000 are looked at.
    std::vector<int> out;
    const auto& record = Gp().model();
    if (!record || !record->PeakDreamland) return out;
    const Json::Value& d = record->PeakDreamland->Data();
    auto it = d.find("ChosenBlesses");
    if (it == d.end() || !it->is_array()) return out;
    for (size_t i = 0; i < it->size() && i < 1000; ++i)
        if ((*it)[i].is_number_integer()) out.push_back((*it)[i].get<int>());
    return out;
}

std::vector<std::vector<int>> GlobalBlesses() {
    // The first number of each inner list is the bless id; the readers below skip empty lists
    // before taking it.
    const auto& record = Gp().model();
    if (!record || !record->PeakDreamland) return {};
    return record->PeakDreamland->GetGlobalBlesses();
}

}  // namespace

// ---- neutral view --------------------------------------------------------------------------------

void IDreamMapView::LoadScenesRes(std::function<void(float)> progress, std::function<void()> done) {
    // The neutral view reports full progress and calls done at once. Enter and LoadDreamMap
    // continue only from these callbacks, so a view that never calls done stops the entry at that
    // stage.
    if (progress) progress(1.0f);
    if (done) done();
}
void IDreamMapView::LoadMapBundle(const std::string&, std::function<void(float)> progress, std::function<void()> done) {
    if (progress) progress(1.0f);
    if (done) done();
}
void IDreamMapView::LoadSpines(const std::vector<std::string>&, std::function<void(float)> progress,
                               std::function<void()> done) {
    if (progress) progress(1.0f);
    if (done) done();
}
void IDreamMapView::LoadPanels(std::function<void(float)> progress, std::function<void()> done) {
    if (progress) progress(1.0f);
    if (done) done();
}
void IDreamMapView::BlackShowHide(std::function<void()> covered, std::function<void()> finished) {
    // covered must run before finished: on a floor change the first builds the new floor, while
    // the second shows its title and then clears showNext, which the first still reads.
    if (covered) covered();
    if (finished) finished();
}
void IDreamMapView::StartMove(bool, std::function<void()> done) {
    if (done) done();
}
void IDreamMapView::BackToModePanel(int, bool, int area) {
    Engine::Log::Info("run: ended from the mode panel, run area " + std::to_string(area));
}

DreamMapServices& DreamMapHooks() {
    // Built on first use, so other files can reach the hooks even while their own statics are
    // being initialised.
    static DreamMapServices s;
    return s;
}
void ResetDreamMapServices() { DreamMapHooks() = DreamMapServices{}; }
namespace {
const Hooks::Owner<DreamMapServices> kDreamMapServicesHooks{&DreamMapHooks, nullptr, &ResetDreamMapServices};
}  // namespace

// ---- drop of an ended run --------------------------------------------------------------------------

bool JosnDreamlandReward::GetHaveReward() const {
    // A list that was never set counts as zero, the same as an empty one.
    const size_t n = (Items ? Items->size() : 0) + (Maps ? Maps->size() : 0);
    return n > 0;
}

// A list is set only when its field is an array, so an absent list stays distinct from an empty
// one. Entries ReadRecord refuses are left out, and at most 1000 per list are read; a value that
// is not an object gives neither list.
JosnDreamlandReward JosnDreamlandReward::FromJson(const Json::Value& v) {
    JosnDreamlandReward r;
    if (!v.is_object()) return r;
    constexpr size_t kMax = 1000;
    auto items = v.find("Items");
    if (items != v.end() && items->is_array()) {
        r.Items.emplace();
        for (size_t i = 0; i < items->size() && i < kMax; ++i) {
            auto m = std::make_shared<JsonItemModel>();
            if (Json::ReadRecord((*items)[i], *m)) r.Items->push_back(m);
        }
    }
    auto maps = v.find("Maps");
    if (maps != v.end() && maps->is_array()) {
        r.Maps.emplace();
        for (size_t i = 0; i < maps->size() && i < kMax; ++i) {
            auto m = std::make_shared<JsonMapModel>();
            if (Json::ReadRecord((*maps)[i], *m)) r.Maps->push_back(m);
        }
    }
    return r;
}

// ---- set-up ----------------------------------------------------------------------------------------

DreamMapMng::DreamMapMng()
    : view_(std::make_shared<IDreamMapView>()), animPanels_(std::make_shared<IDreamAnimPanels>()) {}

void DreamMapMng::SetView(std::shared_ptr<IDreamMapView> view) {
    // view_ is never null: passing null puts the neutral view back, which is why the calls through
    // view_ have no check.
    view_ = view ? std::move(view) : std::make_shared<IDreamMapView>();
}

void DreamMapMng::Send(const std::string& name, const Json::Value& body) {
    // Without the RequireInfo hook the message is simply dropped. The body goes by address and
    // belongs to the caller, who may destroy it once this returns.
    if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, &body, true);
}

void DreamMapMng::SetLoading(float value) {
    if (AppHooks().loading) AppHooks().loading->UpdateProgress(value, "");
}

void DreamMapMng::Init() {
    Player().SetMapRun(this);
    DreamBattleMng::Instance().Init();
    // The map's event, equipment and food tables are read from the templates, which are in by now.
    MapEventLoadMng::Instance().Init();
    MapEventGenMng::Instance().Init();
    MapEquipGenMng::Instance().Init();
    MapFoodGenMng::Instance().Init();
    // The tables above are loaded again on each Init, but the reply handlers are registered once.
    // If OpEvent is not set yet, inited_ stays false, so a later Init can still register them.
    if (inited_ || !AppHooks().OpEvent) return;
    inited_ = true;
    auto& op = AppHooks().OpEvent;
    // The replies with empty handlers need no work here: a floor itself arrives with
    // InitDreamlandFloorRes, and the text of a changed floor is stored on SetDreamlandOpInfoRes.
    op("EnterDreamlandRes", [](const Json::Value&) {}, false);
    op("InitDreamlandFloorRes", [](const Json::Value& b) { Instance().CallBackInitDreamlandFloor(b); }, false);
    op("SetDreamlandOpInfoRes", [](const Json::Value& b) { Instance().CallBackSetDreamlandOpInfoRes(b); }, false);
    op("SetDreamlandPlayerInfoRes", [](const Json::Value&) {}, false);
    op("EndDreamlandRes", [](const Json::Value& b) { Instance().CallBackEndDreamlandRes(b); }, false);
    op("EnterNextFloorRes", [](const Json::Value&) {}, false);
}

void DreamMapMng::ClearInfo() {
    // Enter calls this before it reads the request, because isJustEnterDream set earlier would be
    // wiped here. With Info null the queries below answer as outside a run, and a floor reply that
    // still arrives is refused.
    ClearSceneInfo();
    isEnding = isJustEnterDream = showNext = false;
    token.reset();
    changeAp = 0;
    Info.reset();
    playingNode = false;
    ClearAnimInfo();
    DreamBattleMng::Instance().isTutorialBattle = false;
    Player().End();
    view_->EndPools();
}

void DreamMapMng::Exit() {
    ClearInfo();
    // The main game's music.
    BattleHooks().PlayMusic(23, 0.5f);
    // A battle still on goes with the run scene, so the next run's battles start from no state.
    DreamBattleMng::Instance().End(true);
}

void DreamMapMng::OnReconnected() {
    isEnding = false;
    RefreshInfo();
}

void DreamMapMng::Enter(SceneDataPtr _Data) {
    Player().SetMapRun(this);
    ClearInfo();
    // kind picks the stored run to resume and stays 1 when the data names none. type goes to the
    // loading screen and the bundle name; -1 means not known, and LoadDreamMap then shows the
    // loading screen of type 1.
    int kind = 1;
    int type = -1;
    auto request = std::dynamic_pointer_cast<IDreamData>(_Data);
    if (request) {
        type = request->Type();
        isJustEnterDream = true;
        setChallenge(request->isChallenge);
    }
    if (auto resume = std::dynamic_pointer_cast<IDreamTypeData>(_Data)) kind = type = resume->DreamlandType;
    if (AppHooks().loading) AppHooks().loading->StartLoading(true, 1, -1);
    SetLoading(0.0f);
    // Scene resources take the first half of the bar, 0 to 0.5; LoadDreamMap fills the rest. The
    // callbacks hold request by shared pointer, so it outlives a load that finishes after Enter
    // has returned.
    view_->LoadScenesRes([this](float p) { SetLoading(p / 2.0f); }, [this, request, kind, type] {
        // A run resumed takes its area and party from the stored halves: only those columns are read.
        static const auto areaColumn = CacheDreamlandMapData::Columns({"dreamlandId"});
        static const auto heroColumn = CacheDreamlandPlayerData::Columns({"heros"});
        int area = request ? request->Id : 0;
        if (!request)
            if (auto stored = StoredMapColumns(kind, areaColumn)) area = stored->dreamlandId;
        std::vector<int> heroes;
        if (request) {
            heroes = Gp().GetArmyHeros(request->TeamIndex);
            // This list only decides which figures are loaded, not who fights. An army of one hero
            // loads three figures, which covers the 501 that HopeEnterDream may add to a short
            // party during the guide.
            if (heroes.size() < 3) {
                heroes.push_back(501);
                heroes.push_back(502);
            }
            // The guided first battle rescues the hero of its NPC: that figure is loaded too.
            if (IsNeedSaveHuoBan())
                if (auto hero = RescuedHero()) heroes.push_back(hero->id);
        } else if (auto half = StoredPlayerColumns(kind, heroColumn)) {
            heroes = half->GetHeros();
        }
        Engine::Log::Info("load ab :  " + std::to_string(area));
        LoadDreamMap(area, heroes, type, [this, request, kind, area, type] {
            if (request) {
                // A new run only sends its request here, and its scene is built when the floor
                // reply reaches CallBackInitDreamlandFloor. A resumed run has both halves stored
                // already and is built at once.
                if (AppHooks().loading) AppHooks().loading->StartLoading(false, type, area);
                HopeEnterDream(request);
            } else {
                // Both halves are checked before anything is built, since RealEnterDream needs the
                // player half as well. A readable map with no player half therefore also leads
                // back to the main game.
                auto stored = StoredMap(kind);
                if (!stored || !StoredPlayer(kind)) {
                    // Nothing to resume: no run is loaded and the player goes back to the main game.
                    Engine::Log::Warning("run: no stored run of type " + std::to_string(kind) + " to resume");
                    view_->HideLoading();
                    if (DreamMapHooks().EnterScene) DreamMapHooks().EnterScene(eSceneType::Game, std::make_shared<GameData>());
                    return;
                }
                RealEnterDream(stored);
            }
            EnterDreamUpdateInfo();
        });
    });
}

void DreamMapMng::LoadDreamMap(int _MapId, const std::vector<int>& _Heros, int _dreamType, std::function<void()> _Finsh) {
    // After these loads come three stages, each started by the one before: bundle 0.5 to 0.625,
    // figures to 0.75, panels to 1. Figures half loaded show 0.625 + 0.125 * 0.5 = 0.6875.
    LoadSkillBtn(), LoadPetAnim(), LoadBingFengAnim(), LoadBossAnim(), LoadNextAnim();
    if (AppHooks().loading) AppHooks().loading->StartLoading(false, _dreamType == -1 ? 1 : _dreamType, _MapId);
    std::vector<std::string> spines;
    // Hero ids without a template are skipped, and an unknown map leaves the bundle name empty;
    // the chain still goes on, so the view must call done in those cases too.
    for (int id : _Heros)
        if (auto h = TplHero::GetTpl(id)) spines.push_back(h->GetABName());
    std::string bundle;
    if (auto tpl = TplDreamland::GetTpl(_MapId)) bundle = tpl->GetAssetBundleName(_dreamType);
    view_->LoadMapBundle(bundle, [this](float p) { SetLoading(0.5f + 0.125f * p); },
                         [this, spines, fin = std::move(_Finsh)]() mutable {
                             view_->LoadSpines(spines, [this](float p) { SetLoading(0.625f + 0.125f * p); },
                                               [this, fin = std::move(fin)]() mutable {
                                                   SetLoading(0.75f);
                                                   view_->LoadPanels([this](float p) { SetLoading(0.75f + 0.25f * p); },
                                                                     [fin = std::move(fin)] {
                                                                         if (fin) fin();
                                                                         // The map's music.
                                                                         BattleHooks().PlayMusic(24, 0.5f);
                                                                     });
                                               });
                         });
}

void DreamMapMng::HopeEnterDream(std::shared_ptr<IDreamData> _Data) {
    if (!_Data) return;
    // Kept apart from startFloor because a PeakTeam entry sends floor -1 to the server, while the
    // local run still uses the floor asked for. Its type becomes the plain peak type here, so the
    // later type tests treat both alike.
    int floorSent = _Data->startFloor;
    if (_Data->Type() == static_cast<int>(eDreamlandType::PeakTeam)) {
        _Data->Type(kRunTypePeak);
        floorSent = -1;
    }
    // The fallback turns seconds into units of a ten-millionth of a second, so 3 seconds become
    // 30000000. It is only the starting value: a map, a daily record or a first rune run replaces
    // it below.
    std::int64_t seed = DreamMapHooks().ClockTicks ? DreamMapHooks().ClockTicks()
                                                   : QApp::GetNowTime(false).SerialSeconds() * 10000000LL;
    float diff = GetDreamlandStar(_Data->Id, _Data->Star);
    if (_Data->Map) {
        seed = _Data->Map->Seed;
        diff = static_cast<float>(_Data->Map->Star);
    }
    // Comes after the map so that a daily seed wins over both the map's seed and the clock. A
    // missing or non-integer Seed leaves the earlier value.
    if (_Data->Daily) {
        const Json::Value& d = _Data->Daily->Data();
        auto it = d.find("Seed");
        if (it != d.end() && it->is_number_integer()) seed = it->get<std::int64_t>();
    }
    // A map that is not found, or no map at all, sends index 0. The first rune run sets -1 after
    // this step, so its -1 reaches the server instead of being turned into 0.
    int mapIndex = _Data->Map ? Gp().GetMapIndex(_Data->Map) : -1;
    if (mapIndex == -1) mapIndex = 0;
    if (_Data->Type() == static_cast<int>(eDreamlandType::RuneMapFirst)) {
        seed = PlayerHooks().GetNowTimeLong ? PlayerHooks().GetNowTimeLong() : 0;
        _Data->Type(kRunTypeRune);
        // This branch comes last among the seed choices, so the time from the hook, or 0 without
        // one, overrides every seed chosen above.
        mapIndex = -1;
    } else if (_Data->Type() == kRunTypePeak) {
        // Peak difficulty lies four above the star, so star 3 gives 7; conquest takes the star
        // unchanged. Both replace the value that came from GetDreamlandStar or the map.
        diff = static_cast<float>(_Data->Star + 4);
    } else if (_Data->Type() == kRunTypeConquest) {
        diff = static_cast<float>(_Data->Star);
    }
    Info = std::make_shared<DreamInfo>(*_Data, diff, seed);
    Info->SetFloor(1);
    Info->SetFloor(_Data->startFloor);

    // A non-empty nowHeros replaces the saved army entirely. The extra 501 joins only at guide
    // step 1, and only when fewer than three heroes are present.
    std::vector<int> heroes = Gp().GetArmyHeros(_Data->TeamIndex);
    if (_Data->nowHeros && !_Data->nowHeros->empty()) heroes = *_Data->nowHeros;
    if (GuideProgress() == 1 && heroes.size() < 3) heroes.push_back(501);
    DreamStartInfo start;
    start.TeamIndex = Info->TeamIndex, start.Id = Info->Id, start.Type = Info->Type(), start.Star = Info->Star;
    start.Seed = seed, start.extraCard = Info->extraCard, start.extraEquip = Info->extraEquip;
    start.extraGold = Info->extraGold;
    Player().Init(Gp().GetName(), heroes, start);

    // A run that starts deeper gets the affixes of the floors it skips: startFloor 5 rebuilds
    // floors 2, 3 and 4, and startFloor 2 none. Only affixes of type 1 are kept. Player().Init
    // must come first, because it is the player record that receives them.
    if (_Data->startFloor > 2 && (Info->Type() == kRunTypeFaction || Info->Type() == kRunTypeRune) && Info->Faction &&
        DreamMapHooks().RegenerateNextAffix && Player().playerData) {
        for (int f = 2; f < _Data->startFloor; ++f) {
            auto affix = DreamMapHooks().RegenerateNextAffix(*Info->Faction, f);
            if (affix && affix->type == 1) Player().playerData->factionMapAffix.push_back(affix->id);
        }
    }
    Engine::Log::Info("enter ab :  " + std::to_string(Info->Id));
    Player().EnterDream(Info->Id, false);
    // The map has to be generated before its text is taken, and the player's text is taken after
    // EnterDream so that it holds the state the run really starts with.
    RefreshMapData();
    std::string dreamInfoText = CheckGuideInfo(GetDreamMapJsonData());
    std::string playerText = Player().GetPlayerDataJson();
    // Stored before the request goes out: when the floor reply arrives, EnteringPlayer compares
    // this text with the live record. The map half is stored only from the reply.
    Gp().SetDreamlandPlayer(playerText, Info->Type());
    Json::Value body = Json::ObjectWithRoom(7);
    body["DreamlandType"] = Info->Type();
    body["Tid"] = Info->Id;
    body["MapIndex"] = mapIndex;
    body["TeamIndex"] = _Data->TeamIndex;
    body["DreamInfo"] = std::move(dreamInfoText);
    body["PlayerInfo"] = std::move(playerText);
    body["Floor"] = floorSent;
    Send("EnterDreamlandReq", body);
}

std::string DreamMapMng::CheckGuideInfo(const std::string& map) {
    // Up to guide step 3 the prepared map, when the hook gives one, is sent in place of the
    // generated floor. The boss found in it is remembered in guideNpcId; with no valid boss node
    // that is 1, and with several the last one counts.
    if (GuideProgress() > 3) return map;
    const std::string guide = DreamMapHooks().GuideMapData ? DreamMapHooks().GuideMapData() : std::string();
    if (guide.empty()) return map;
    if (auto half = CacheDreamlandMapData::FromJsonText(guide)) {
        int boss = 1;
        for (const auto& op : half->Ops())
            if (op.valid && op.type == static_cast<int>(eMapEventType::Boss) && op.battleInfo) boss = op.battleInfo->npcId;
        guideNpcId = boss;
    }
    return guide;
}

void DreamMapMng::CheckGuideBossId(CacheDreamlandMapData& _Info) {
    // Finds the guide boss the same way as CheckGuideInfo and writes it into the boss nodes of the
    // half passed in. It must run before LoadMapData, since the live nodes are filled from these
    // records. Without a guide map the boss becomes npc 1.
    if (GuideProgress() > 3) return;
    const std::string guide = DreamMapHooks().GuideMapData ? DreamMapHooks().GuideMapData() : std::string();
    auto half = guide.empty() ? nullptr : CacheDreamlandMapData::FromJsonText(guide);
    int boss = 1;
    if (half)
        for (const auto& op : half->Ops())
            if (op.valid && op.type == static_cast<int>(eMapEventType::Boss) && op.battleInfo) boss = op.battleInfo->npcId;
    guideNpcId = boss;
    for (const auto& op : _Info.Ops())
        if (op.valid && op.type == static_cast<int>(eMapEventType::Boss) && op.battleInfo) op.battleInfo->SetNpc(boss);
}

void DreamMapMng::CallBackInitDreamlandFloor(const Json::Value& reply) {
    auto it = reply.find("DreamInfo");
    // A missing or non-string DreamInfo becomes an empty text and then takes the same path as an
    // unreadable one.
    std::string text = it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
    if (!Info) {
        Engine::Log::Warning("run: a floor arrived without a run");
        return;
    }
    // The reply mostly carries the text this client wrote of the floor just before: the floor's record as
    // reading that text gives it back, made without reading (ReadBackOf takes no other text).
    // Else a text this client wrote is read straight into the record kept. FromJsonText makes the same read
    // first and moves its result into a second record; only a text that read refuses goes to it, and a
    // refused read changes nothing, so it is refused there again and read as before.
    std::shared_ptr<CacheDreamlandMapData> half = LiveFloorReadBack(text);
    if (!half) half = CacheDreamlandMapData::FromWrittenText(text);
    if (!half) half = CacheDreamlandMapData::FromJsonText(text);
    if (!half) {
        // Returning here leaves the current floor and the stored text untouched; showNext is
        // cleared so that the next reply is not taken for a floor change.
        Engine::Log::Warning("run: the floor reply holds no readable map half; the stored one is kept");
        showNext = false;
        return;
    }
    if (showNext) {
        view_->BlackShow();
        RealNextFloor();
    }
    // Stored before the text is moved into the shared copy below, since text can no longer be used
    // after that.
    Gp().SetDreamlandMap(text, Info->Type());
    // Both steps read the reply's text: one shared copy instead of one per step.
    auto kept = std::make_shared<const std::string>(std::move(text));
    view_->BlackShowHide(
        [this, half, kept] {
            // A view may run this step later, after Exit has cleared the run, so Info is tested
            // again.
            if (Info) {
                // The half just read is the stored one unless the stored text changed meanwhile.
                const std::string* stored = Gp().GetDreamlandMapText(Info->Type());
                RealEnterDream(stored && *stored == *kept ? half : StoredMap(Info->Type()));
            }
            if (showNext) DoFade(false);
        },
        [this, kept] {
            // The title is shown before showNext is cleared, because TitleInfo does nothing once
            // the flag is down.
            TitleInfo(*kept);
            showNext = false;
        });
}

std::string DreamMapMng::FloorTitle(const std::string& str) const {
    if (!Info) return {};
    // Only challenge and conquest runs from floor 4 on name their new affixes in the title. On
    // floor 3, or on floor 4 with no new affix, the plain line with the run's name and floor
    // number is used.
    if (IsChallengeEvent(0) && Info->CurFloor > 3) {
        if (!newGetAffix.empty()) {
            AffixTable table;
            for (const auto& a : newGetAffix)
                if (a) table.Set(a->id, a);
            return JsonMapModel::GetAffixDesc(table);
        }
        // Without an affix list the reply's text is a map half, never a title: the plain line instead.
        (void)str;
    }
    return I18n::GetText("少年步入") + Info->GetDreamName() + I18n::GetText("第") + std::to_string(Info->CurFloor) +
           I18n::GetText("层");
}

void DreamMapMng::TitleInfo(const std::string& str) {
    if (!showNext) return;
    view_->TitleInfo(FloorTitle(str));
}

void DreamMapMng::RealEnterDream(std::shared_ptr<CacheDreamlandMapData> _Info) {
    if (!_Info) {
        Engine::Log::Warning("run: no readable map half to build the run from");
        return;
    }
    // The order matters: the boss is corrected before the nodes are loaded from the record, the
    // player is set up before the map, and the loading screen goes only once the map can be shown.
    // The type comes from the record because Info is replaced only in LoadMapData.
    CheckGuideBossId(*_Info);
    Player().Init(EnteringPlayer(_Info->dreamlandType), _Info->dreamlandType);
    LoadMapData(*_Info);
    EnterMapSelect();
    view_->HideLoading();
    // One case at most applies: the guided rescue first, then the meeting on a fresh entry.
    // AddHuoBan does its work inside the condition, so it runs only when neither earlier case
    // holds, and the refresh follows only if it returned something.
    if (IsNeedSaveHuoBan()) {
        CheckSaveHuoBan();
    } else if (isJustEnterDream) {
        MeetHuoBan();
    } else if (!AddHuoBan().empty()) {
        QEventSingleton::RunEvent(ePlayerProperty::Food);
        QEventSingleton::RunEvent(ePlayerProperty::Gold);
        ShowOrHideSpine(false);
    }
    ShowApChange();
    if (auto* root = Engine::FindObjectOfType<QApp>()) root->checkConnectAgain();
}

void DreamMapMng::ShowApChange() {
    // Only a loss is shown, and resetting the sum keeps the next floor from showing the same loss
    // again.
    if (changeAp < 0) {
        view_->ShowApInfo(changeAp);
        changeAp = 0;
    }
}

void DreamMapMng::LoadMapData(const CacheDreamlandMapData& _Info) {
    auto info = std::make_shared<DreamInfo>(_Info);
    // The faction is also kept as it was stored, so that GetDreamMapData writes back the very same
    // value instead of one rebuilt from the parsed record.
    if (_Info.Faction) info->factionRaw = _Info.Faction;
    Info = info;
    RefreshMapData();
    if (!mapTool) return;
    // RefreshMapData has just prepared the nodes; here each saved record is laid over the node at
    // its position, and positions the map lacks are skipped. Records that are not valid still load
    // into their node but never set the start or the end.
    for (const auto& rec : _Info.Ops()) {
        auto node = mapTool->GetItemData(rec.pos);
        if (!node) continue;
        node->LoadData(rec);
        if (!rec.valid) continue;
        if (rec.type == static_cast<int>(eMapEventType::Altar)) mapTool->SetStartPos(rec.pos);
        else if (rec.type == static_cast<int>(eMapEventType::Boss)) mapTool->SetEndPos(rec.pos);
    }
    // Shape and path come after the loop because they work on the whole floor, with all nodes
    // loaded and the start and end already placed.
    mapTool->RestoreSavedShape();
    mapTool->DesignPath();
}

void DreamMapMng::RefreshMapData() {
    if (!Info) return;
    const bool noFighting = HaveMapAffixValue(26);
    auto view = std::make_shared<DreamInfoMapView>(Info);
    enum Kind { Base, Challenge, Conquest, Peak };
    // Conquest is tested first because IsChallengeEvent(0) is also true for a conquest run, which
    // would otherwise get the challenge map.
    const Kind want = IsConquest() ? Conquest : IsChallengeEvent(0) ? Challenge : isPeak() ? Peak : Base;
    auto kindOf = [](MapGenTool* t) {
        if (dynamic_cast<MapGenToolConquest*>(t)) return Conquest;
        if (dynamic_cast<MapGenToolChallengeEvent*>(t)) return Challenge;
        if (dynamic_cast<MapGenToolPeek*>(t)) return Peak;
        return Base;
    };
    // A tool of the right kind is kept and only reset. A new one is made when the kind changes,
    // for example when a peak run follows a normal one.
    if (mapTool && kindOf(mapTool.get()) == want) {
        mapTool->ResetMapInfo(view, noFighting);
        return;
    }
    switch (want) {
        case Conquest: mapTool = std::make_shared<MapGenToolConquest>(); break;
        case Challenge: mapTool = std::make_shared<MapGenToolChallengeEvent>(); break;
        case Peak: mapTool = std::make_shared<MapGenToolPeek>(); break;
        default: mapTool = std::make_shared<MapGenTool>(); break;
    }
    mapTool->Init(view, noFighting);
}

void DreamMapMng::EnterMapSelect() { view_->EnterMapSelect(); }

void DreamMapMng::RefreshInfo() {
    // Rebuilds the floor from its stored half, so node changes not yet stored are lost, while the
    // player's record stays as it is. If no half can be read, nothing changes.
    if (!Info) return;
    auto map = StoredMap(Info->Type());
    if (!map) return;
    CheckGuideBossId(*map);
    LoadMapData(*map);
    listItems.clear();
    listMaps.clear();
    view_->RefreshMapPanel();
}

void DreamMapMng::EnterDreamUpdateInfo() {
    using P = ePlayerProperty;
    // Raised once the entry steps have run, so that listeners pick up the values of the run just
    // entered.
    for (P p : {P::Gold, P::Food, P::Ap, P::Mp, P::Atk, P::Def, P::Hp}) QEventSingleton::RunEvent(p);
}

CacheDreamlandMapData DreamMapMng::GetDreamMapData() const { return GetDreamMapData(std::vector<CacheOpInfo>()); }

CacheDreamlandMapData DreamMapMng::GetDreamMapData(std::vector<CacheOpInfo> room) const {
    // Without a run the result is a default record. The room parameter lends only its storage:
    // whatever it holds is cleared before the nodes are written.
    CacheDreamlandMapData d;
    if (!Info) return d;
    d.dreamlandId = Info->Id, d.dreamlandType = Info->Type(), d.teamIndex = Info->TeamIndex;
    d.floor = Info->CurFloor, d.seed = Info->GetDreamlandSeed(), d.star = Info->Star, d.diff = Info->diff;
    if (Info->Map) d.Map = std::make_shared<CacheMapItem>(*Info->Map);
    if (Info->Daily) d.daily = std::make_shared<Json::Value>(Info->Daily->Data());
    // The stored form of the faction wins; the parsed one is written out only for a run that did
    // not come from a stored half, such as one HopeEnterDream has just made.
    if (Info->factionRaw) d.Faction = Info->factionRaw;
    else if (Info->Faction) d.Faction = std::make_shared<Json::Value>(Json::WriteRecord(*Info->Faction));
    if (Info->Conquest) d.Conquest = std::make_shared<Json::Value>(Info->Conquest->Data());
    d.apRatio = Info->ApRatio, d.progress = Info->progress;
    std::vector<CacheOpInfo> ops = std::move(room);
    ops.clear();
    if (mapTool) {
        ops.reserve(mapTool->DicMapInfo().Count());
        for (const auto& [pos, node] : mapTool->DicMapInfo())
            if (node) ops.push_back(MakeCacheOpInfo(*node));
    }
    d.SetOp(std::move(ops));
    return d;
}

namespace {
// The floor's record handed to `f`, its node list made in room kept from the last call: the map half is
// written after every node change. Only the list's storage is kept (the records are made as before), and
// the record is gone, with what it holds of the live nodes, before anything else runs.
template <class F>
auto WithFloorRecord(const DreamMapMng& run, F&& f) {
    // Each callable type gets its own room, as this is a template, and each thread too. The result
    // of f must not refer to d, which is destroyed on return.
    thread_local std::vector<CacheOpInfo> room;
    CacheDreamlandMapData d = run.GetDreamMapData(std::move(room));
    auto result = f(d);
    if (d.opInfo) {
        room = std::move(*d.opInfo);
        room.clear();
    }
    return result;
}
}  // namespace

std::string DreamMapMng::GetDreamMapJsonData() const {
    return WithFloorRecord(*this, [](const CacheDreamlandMapData& d) { return d.ToJsonText(); });
}

std::shared_ptr<CacheDreamlandMapData> DreamMapMng::LiveFloorReadBack(std::string_view text) const {
    // Null means there is no run or the text is not what the live floor would write; the caller
    // then reads the text itself.
    if (!Info) return nullptr;
    return WithFloorRecord(
        *this, [text](const CacheDreamlandMapData& d) { return CacheDreamlandMapData::ReadBackOf(d, text); });
}

void DreamMapMng::CallBackSetDreamlandOpInfoRes(const Json::Value& reply) {
    auto r = reply.find("Result");
    // Only Result 1 stores anything. What is stored is the live floor as it stands now, not
    // content from the reply; the reply just names the run type, with 1 as default.
    if (r == reply.end() || !r->is_number_integer() || r->get<int>() != 1) return;
    int type = 1;
    auto t = reply.find("DreamlandType");
    if (t != reply.end() && t->is_number_integer()) type = t->get<int>();
    if (!Info) return;
    // Written over the text stored before this one, kept from the last exchange: no new room per node.
    thread_local std::string room;
    // Returns a pointer to the thread's own buffer, which outlives the record. The swap leaves the
    // formerly stored text in that buffer, so its memory serves the next write.
    std::string* text = WithFloorRecord(*this, [](const CacheDreamlandMapData& d) {
        d.WriteJsonText(room);
        return &room;
    });
    Gp().SwapDreamlandMap(*text, type);
}

std::shared_ptr<CacheDreamlandMapData> DreamMapMng::StoredMap(int type) {
    // A half this client wrote reads straight from its text; any other goes through the document.
    if (const std::string* text = Gp().GetDreamlandMapText(type))
        if (auto written = CacheDreamlandMapData::FromWrittenText(*text)) return written;
    auto v = Gp().GetDreamlandMap(type);
    if (!v || !v->is_object()) return nullptr;
    // Read from the parsed half itself: a text round trip would parse it twice.
    return CacheDreamlandMapData::FromJson(*v);
}

std::shared_ptr<CacheDreamlandPlayerData> DreamMapMng::StoredPlayer(int type) {
    if (const std::string* text = Gp().GetDreamlandPlayerText(type))
        if (auto written = CacheDreamlandPlayerData::FromWrittenText(*text)) return written;
    auto v = Gp().GetDreamlandPlayer(type);
    if (!v || !v->is_object()) return nullptr;
    // Its achievement lists stay as stored: the end of the run compares them with the server's new ones.
    return CacheDreamlandPlayerData::FromJson(*v);
}

// A text the writer made reads only the columns; any other is read whole, as before.
std::shared_ptr<CacheDreamlandMapData> DreamMapMng::StoredMapColumns(int type,
                                                                     const Json::FieldTable<CacheDreamlandMapData>& columns) {
    // Only the named columns can be relied on: the other fields are filled just when the whole
    // half had to be read.
    if (const std::string* text = Gp().GetDreamlandMapText(type))
        if (auto part = CacheDreamlandMapData::ColumnsFromText(*text, columns)) return part;
    return StoredMap(type);
}

std::shared_ptr<CacheDreamlandPlayerData> DreamMapMng::StoredPlayerColumns(
    int type, const Json::FieldTable<CacheDreamlandPlayerData>& columns) {
    if (const std::string* text = Gp().GetDreamlandPlayerText(type))
        if (auto part = CacheDreamlandPlayerData::ColumnsFromText(*text, columns)) return part;
    return StoredPlayer(type);
}

std::shared_ptr<const TplHero> DreamMapMng::RescuedHero() {
    // Null when the npc has no template; Enter then loads no extra figure.
    auto npc = TplTool::FindTpl<TplNpc>(eTplType::Npc, kFirstFightingNpc);
    return npc ? npc->Tpl() : nullptr;
}

// ---- queries ---------------------------------------------------------------------------------------

bool DreamMapMng::isPeak() const { return Info && Info->Type() == kRunTypePeak; }
bool DreamMapMng::IsConquest() const { return Info && TplDreamland::IsConquest(Info->Type()); }

bool DreamMapMng::IsChallengeEvent(int _type) const {
    if (!Info) return false;
    // A conquest run passes for every _type, even one outside 0 to 2. For the rest, a rune run
    // answers true to 0 and 2 and false to 1.
    if (IsConquest()) return true;
    const int t = Info->Type();
    switch (_type) {
        case 0: return t == kRunTypeFaction || t == kRunTypeRune;
        case 1: return t == kRunTypeFaction;
        case 2: return t == kRunTypeRune;
        default: return false;
    }
}

// 0 stands both for no run and for a peak run, so it cannot tell the two apart.
int DreamMapMng::GetDreamId() const { return !Info || isPeak() ? 0 : Info->Id; }

int DreamMapMng::GetTutorialType(int _Id) {
    switch (_Id) {
        case 2: return 43;
        case 3: return 44;
        case 4: return 45;
        case 5: return 46;
        case 6: return 47;
        default: return 0;
    }
}

// ---- map affixes and peak blesses --------------------------------------------------------------------

std::optional<AffixTable> DreamMapMng::GetDreamAffix() const {
    // No value means no run; a run without affixes gives an empty table. The map's affixes go in
    // first, daily ones only when there is no map, and faction ones only under ids still free: if
    // map and faction both hold 26, the map's stays. The table is built anew on each call.
    if (!Info) return std::nullopt;
    AffixTable table;
    if (Info->Map) {
        for (const auto& [id, a] : Info->Map->GetMapAffix()) table.Set(id, a);
    } else if (Info->Daily && DreamMapHooks().DailyAffix) {
        for (const auto& [id, a] : DreamMapHooks().DailyAffix(*Info->Daily, Info->Id))
            if (!table.ContainsKey(id)) table.Set(id, a);
    }
    if (Info->Faction && DreamMapHooks().FactionAffix)
        if (auto f = DreamMapHooks().FactionAffix(*Info->Faction))
            for (const auto& [id, a] : *f)
                if (!table.ContainsKey(id)) table.Set(id, a);
    return table;
}

// A cheap test that spares building the table. It can be true while the table is empty, so it does
// not prove that an affix exists.
bool DreamMapMng::HaveMapAffix() const { return Info && (Info->Map || Info->Daily || Info->Faction); }

namespace {
// The merged affixes' answers, out of line: battles ask on most hits, and a run without affixes needs none
// of this (nor the registers it takes).
[[gnu::noinline]] bool AffixHeld(const DreamMapMng& run, int _Type) {
    auto t = run.GetDreamAffix();
    return t && t->ContainsKey(_Type);
}

[[gnu::noinline]] float AffixValue(const DreamMapMng& run, int _Type) {
    auto t = run.GetDreamAffix();
    float sum = 0.0f;
    if (t)
        for (const auto& [id, a] : *t)
            if (id == _Type && a) sum += a->value;
    return sum;
}
}  // namespace

bool DreamMapMng::HaveMapAffixValue(int _Type) const { return HaveMapAffix() && AffixHeld(*this, _Type); }

// 0 is also the answer when the affix is absent; use HaveMapAffixValue where absent and zero must
// be told apart.
float DreamMapMng::GetMapAffixValue(int _Type) const { return HaveMapAffix() ? AffixValue(*this, _Type) : 0.0f; }

std::string DreamMapMng::GetMapMapAffixDesc() const {
    if (!Info) return {};
    auto t = GetDreamAffix();
    return t ? JsonMapModel::GetAffixDesc(*t) : std::string();
}

namespace {
// Whether a peak run holds a bless, from the records. Out of line: a battle asks at most points, and
// outside a peak run the answer needs none of this.
[[gnu::noinline]] bool PeakBlessHeld(int _id) {
    bool held = false;
    for (const auto& entry : GlobalBlesses())
        if (!entry.empty() && entry[0] == _id) {
            held = true;
            break;
        }
    if (!held) {
        const auto chosen = Chosen();
        held = std::find(chosen.begin(), chosen.end(), _id) != chosen.end();
    }
    // A held bless that carries a skill answers false here: those are handed out by
    // getAllNpcAddSkill instead. A held id without a template still counts as held.
    if (!held) return false;
    auto tpl = TplBless::getTpl(_id);
    return !tpl || tpl->skillId1 == 0;
}

// A held bless's value, out of line for the same reason as PeakBlessHeld.
[[gnu::noinline]] int PeakBlessValue(int _id) {
    if (!PeakBlessHeld(_id)) return 0;
    auto tpl = TplBless::getTpl(_id);
    if (!tpl || tpl->skillId1 != 0 || !tpl->values || tpl->values->empty()) return 0;
    const auto& values = *tpl->values;
    // A single value serves every level. With values 10, 20, 30, levels 0 and 1 give 10, level 2
    // gives 20, and level 5 would be index 4, is cut to 2 and gives 30.
    size_t index = 0;
    if (values.size() != 1) {
        const int lv = Gp().getPeakBlessLv(_id);
        index = lv >= 2 ? static_cast<size_t>(lv - 1) : 0;
        // A level beyond the values takes the highest value.
        index = std::min(index, values.size() - 1);
    }
    return values[index];
}
}  // namespace

// Nothing derives from this class: the qualified isPeak spares a virtual look-up on every battle ask.
bool DreamMapMng::havePeakBless(int _id) const { return DreamMapMng::isPeak() && PeakBlessHeld(_id); }

int DreamMapMng::getPeakBlessValue(int _id) const { return DreamMapMng::isPeak() ? PeakBlessValue(_id) : 0; }

std::vector<std::shared_ptr<const TplBless>> DreamMapMng::getAllNpcAddSkill() const {
    std::vector<std::shared_ptr<const TplBless>> out;
    // Only chosen blesses with a skill are returned, in the order chosen; global blesses are not
    // looked at, and ids without a template drop out.
    for (int id : Chosen())
        if (auto tpl = TplBless::getTpl(id); tpl && tpl->skillId1 != 0) out.push_back(tpl);
    return out;
}

std::vector<std::shared_ptr<const TplBless>> DreamMapMng::getBattleShowPeaks() const {
    // The counterpart of getAllNpcAddSkill: blesses without a skill, the chosen ones first and the
    // global ones after. An id found in both lists appears twice.
    std::vector<int> ids = Chosen();
    for (const auto& e : GlobalBlesses())
        if (!e.empty()) ids.push_back(e[0]);
    std::vector<std::shared_ptr<const TplBless>> out;
    for (int id : ids)
        if (auto tpl = TplBless::getTpl(id); tpl && tpl->skillId1 == 0) out.push_back(tpl);
    return out;
}

namespace {
// Clearing this slot goes through SetView(nullptr), which installs a fresh neutral view, so the
// controller can still be called afterwards.
const Hooks::Slot kRunViewHook{"DreamMapMng.view", "app", "run",
                               [] { return Hooks::IsA<IDreamMapView>(DreamMapMng::Instance().View()); },
                               [] { DreamMapMng::Instance().SetView(nullptr); }};
const Hooks::Slot kRunAnimPanelsHook{"DreamMapMng.animPanels", "app", "run",
                                     [] { return Hooks::IsA<IDreamAnimPanels>(DreamMapMng::Instance().AnimPanels()); },
                                     [] { DreamMapMng::Instance().SetAnimPanels(nullptr); }};
}  // namespace

}  // namespace Velmora
