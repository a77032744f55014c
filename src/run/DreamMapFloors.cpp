// The run controller: floors, the end of a run, animated changes and node clicks.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/JsonRecord.h"
#include "core/QEventSingleton.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "map/events/MapEventRun.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunNodeSave.h"
#include "run/RunRecords.h"
#include "templates/TplDream.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// Carries a dream run from floor to floor, plays its map nodes and closes it. Going down a floor
// advances Info, applies the new floor's gains and penalties, then sends both halves of the run. A
// node click takes the playingNode lock, settles whether the node is a battle, and starts the
// battle or event panel once the move is over. Ending works in two steps: EndDreamGame sends the
// stored run and sets isEnding, then the reply waits in token until CheckShowEndDreamland turns it
// into the end panel, whose continuation picks the next scene by mode.
DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }
GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }
// With no hook set the answer is 99, which fails the tests for early steps in this code (== 1, ==
// 4, not above 2), so the tutorial branches stay off.
int GuideProgress() {
    const auto& g = RunHooks().GuideProgress;
    return g ? g() : 99;
}
void EnterGame(std::shared_ptr<GameData> data) {
    if (DreamMapHooks().EnterScene) DreamMapHooks().EnterScene(eSceneType::Game, std::move(data));
}

// Only a half read quietly from the writer's text is kept: reading that text again gives an equal record
// and logs nothing, so taking the kept one while the stored text is unchanged skips only the work.
template <class R>
void KeepEndRead(std::string& keptText, std::shared_ptr<R>& kept, const std::string& text, const std::shared_ptr<R>& read) {
    // Text and record are set together, because TakeEndRead judges the record solely by comparing
    // this text with the stored one.
    keptText.assign(text);
    kept = read;
}
// Returns null when nothing was kept, nothing is stored or the two texts differ; the caller must
// then read the stored text itself.
template <class R>
std::shared_ptr<R> TakeEndRead(std::string& keptText, std::shared_ptr<R>& kept, const std::string* stored) {
    if (!kept || !stored || *stored != keptText) return nullptr;
    // Moving the record out leaves the kept pointer null, so one kept read serves one taker.
    return std::move(kept);
}
}  // namespace

// ---- floors ----------------------------------------------------------------------------------------

bool DreamMapMng::IsLastFloor() const {
    // Challenge runs have no last floor here; IsWinDream judges them by a fixed floor number.
    if (!Info || IsChallengeEvent(0)) return false;
    auto stage = TplDreamlandProgress::GetTpl(Info->Id, Gp().GetDreamlandProgress(Info->Id));
    if (!stage) {
        // No stage row for the player's progress: the run is never on its last floor.
        Engine::Log::Warning("run: no progress stage for run area " + std::to_string(Info->Id));
        return false;
    }
    // With a stage floor of 8, floors 8 and above count as last, so a run already past the stage's
    // floor still qualifies.
    return Info->CurFloor >= stage->floor;
}

// The mode decides the test, and the first match answers: conquest counts as won outright, a
// challenge from floor 12, a peak run from floor 6. Other runs need both an open end point and the
// last floor.
bool DreamMapMng::IsWinDream() const {
    if (!Info) return false;
    if (IsConquest()) return true;
    if (IsChallengeEvent(0)) return Info->CurFloor > 11;
    if (isPeak()) return Info->CurFloor > 5;
    return mapTool && mapTool->GetEndPointOpen() && IsLastFloor();
}

void DreamMapMng::RequireEnterNextFloor() {
    // showNext is set at the end of this method, so a repeated call can't advance the floor and
    // send the request twice while it stays set.
    if (showNext || !Info) return;
    Info->NextFloor();
    RefreshMapData();
    std::string dreamInfoText = GetDreamMapJsonData();
    // Runs before the altar effect is cleaned, because the food gain still counts the altar's
    // bonus, and before the player is serialized, so changes such as disableHeroList and
    // factionMapAffix are in the text sent.
    NextFloorInfoAdd();
    if (Player().GetAltarArea() == ePowerArea::Cur && !IsChallengeEvent(0)) Player().CleanAltarEffect();
    Player().EnterDream(Info->Id, true);
    std::string playerText = Player().GetPlayerDataJson();
    // Stored before the request body is built, since the body takes playerText by move and leaves
    // nothing usable behind.
    Gp().SetDreamlandPlayer(playerText, -1);
    Json::Value body = Json::ObjectWithRoom(2);
    body["DreamInfo"] = std::move(dreamInfoText);
    body["PlayerInfo"] = std::move(playerText);
    Send("EnterNextFloorReq", body);
    showNext = true;
}

// Works in two parts: food and HP for every mode, then the affix steps for challenge runs. It
// relies on the Info check made by RequireEnterNextFloor, as the second part dereferences Info.
void DreamMapMng::NextFloorInfoAdd() {
    // The base gain is 4 food; an altar bonus of 2 would make it 6.
    ChangeFoodWithAnim(4 + Gp().GetAltarEffectNum(eMapEventEffectType::Lan), ePropertyAnimType::Fly);
    // Either map affix 25 or peak bless 1021 is enough to withhold the floor's HP recovery.
    if (!HaveMapAffixValue(25) && !havePeakBless(1021)) {
        const int lost = Player().FullHp();
        // FullHp's negative result is turned round for display: -12 becomes a change of +12, while
        // zero or more shows nothing.
        if (lost < 0) ChangeCurHpWithAnim(-lost, ePropertyAnimType::Fly);
    }
    if (!IsChallengeEvent(0) || !Player().playerData) return;
    // Cleared before the new affix is drawn, so a hero disabled for the last floor is free again
    // and disableHero can choose from the whole party. Disabled weapons aren't cleared here and
    // add up over floors.
    Player().playerData->disableHeroList.clear();
    if (!Info->Faction || !DreamMapHooks().RegenerateNextAffix) return;
    auto affix = DreamMapHooks().RegenerateNextAffix(*Info->Faction, Info->CurFloor);
    if (!affix) return;
    // Three affix ids act at once on arrival: 52 disables a weapon slot, 53 a hero, and 51 adds
    // card 4001.
    if (affix->id == 52) disableWeapon();
    else if (affix->id == 53) disableHero();
    else if (affix->id == 51) AddCardWithAnim(CardLoadMng::Instance().SpawnCard(4001));
    // Only affixes of type 1 are recorded in the player's list; other types still reach
    // newGetAffix.
    if (affix->type == 1) Player().playerData->factionMapAffix.push_back(affix->id);
    // The list is replaced, not extended, so it holds this floor's affix first and then the
    // special one, if there is one.
    newGetAffix = {affix};
    if (DreamMapHooks().GetSpecialAffix)
        if (auto special = DreamMapHooks().GetSpecialAffix(Info->Faction->DreamlandId, Info->CurFloor))
            newGetAffix.push_back(special);
    if (DreamMapHooks().UpdateMapAffix) DreamMapHooks().UpdateMapAffix(*Info->Faction);
}

// Picks among the slots 0 to 2 that are still enabled. With slot 1 disabled the candidates are 0
// and 2, and a picked index of 1 disables slot 2. Once three are disabled nothing more happens.
void DreamMapMng::disableWeapon() {
    if (!Player().playerData) return;
    const auto& disabled = Player().playerData->disableWeaponList;
    if (disabled.size() >= 3) return;
    std::vector<int> candidates;
    for (int slot : {0, 1, 2})
        if (std::find(disabled.begin(), disabled.end(), slot) == disabled.end()) candidates.push_back(slot);
    if (candidates.empty()) return;
    Player().DisableWeapon(candidates[static_cast<size_t>(PickIndex(static_cast<int>(candidates.size())))]);
}

void DreamMapMng::disableHero() {
    if (!Player().playerData) return;
    const auto& disabled = Player().playerData->disableHeroList;
    std::vector<int> heroes;
    for (int id : Player().playerData->GetHeros())
        if (std::find(disabled.begin(), disabled.end(), id) == disabled.end()) heroes.push_back(id);
    // PickIndex needs at least one candidate, so a party with every hero disabled must stop here.
    if (heroes.empty()) return;
    Player().DisableHero(heroes[static_cast<size_t>(PickIndex(static_cast<int>(heroes.size())))]);
}

// count must be at least 1: std::clamp needs its upper bound, count - 1, not to fall below 0. The
// clamp keeps whatever the hook returns usable as an index, and with no hook the first candidate
// is taken.
int DreamMapMng::PickIndex(int count) const {
    if (DreamMapHooks().RangeInt) return std::clamp(DreamMapHooks().RangeInt(count), 0, count - 1);
    return 0;
}

// ---- the end of a run ------------------------------------------------------------------------------------

void DreamMapMng::EndDreamGame(bool _Win, bool _ChangeView, int dreamType) {
    // One end request at a time; the flag is released when the reply arrives.
    if (isEnding) {
        View().ShowToast(I18n::GetText("正在结束幻境，请稍等"));
        return;
    }
    // -1 stands for the current run's type, or type 1 when there is no run in Info.
    if (dreamType == -1) dreamType = Info ? Info->Type() : 1;
    // The request names the run, its map and the holdings' ids. The map is read whole and the player's
    // achievements with the holdings: the end reply reads both again, and takes these while the texts
    // are unchanged (see TakeEndRead).
    static const auto playerColumns =
        CacheDreamlandPlayerData::Columns({"dreamlandAchieve", "heros", "cards", "equips", "weapons"});
    // Reads kept from an earlier end request are dropped first, so the reply can only meet those
    // made for this one.
    endReads = EndReads{};
    // As StoredMap: the writer's text of the live floor made from it, else read straight (either kept: what
    // the live floor makes is what reading its text quietly gives), any other text through the document.
    std::shared_ptr<CacheDreamlandMapData> map;
    if (const std::string* text = Gp().GetDreamlandMapText(dreamType)) {
        map = LiveFloorReadBack(*text);
        if (!map) map = CacheDreamlandMapData::FromWrittenText(*text);
        if (map) KeepEndRead(endReads.mapText, endReads.map, *text, map);
    }
    if (!map) map = StoredMap(dreamType);
    if (!map) {
        // Nothing stored to end: no request, nothing blocked.
        Engine::Log::Warning("run: no stored run of type " + std::to_string(dreamType) + " to end");
        return;
    }
    // From here on the state belongs to this request. It is set only after a map was found, so a
    // failed lookup leaves the player free to try again. changeView and winner are read when the
    // reply is shown.
    wantId = -1;
    isEnding = true;
    changeView = _ChangeView;
    winner = _Win;
    // As StoredPlayerColumns: the columns of the writer's text (kept), any other text read whole. The
    // stored text mostly lags the live record only by the last won fight, a later column: the columns are
    // then made from the live record as reading them gives them (ColumnsBackOf), else read.
    std::shared_ptr<CacheDreamlandPlayerData> player;
    if (const std::string* text = Gp().GetDreamlandPlayerText(dreamType)) {
        // Three sources are tried, each only if the one before gave nothing: the live record, the
        // needed columns of the stored text, then the full stored record.
        if (Player().playerData)
            player = CacheDreamlandPlayerData::ColumnsBackOf(*Player().playerData, *text, playerColumns);
        if (!player) player = CacheDreamlandPlayerData::ColumnsFromText(*text, playerColumns);
        if (player) KeepEndRead(endReads.playerText, endReads.player, *text, player);
    }
    if (!player) player = StoredPlayer(dreamType);
    Json::Value body = Json::ObjectWithRoom(7);
    body["DreamlandType"] = map->dreamlandType;
    auto ids = [](std::vector<int> v) { return Json::Value(std::move(v)); };
    // Without a player record the four holdings are sent as empty arrays, so the request keeps its
    // shape; a missing map is sent as null.
    body["Deck"] = player ? ids(player->GetAllCard()) : Json::Value::array();
    body["Equipments"] = player ? ids(player->GetAllEquip()) : Json::Value::array();
    body["Heros"] = player ? ids(player->GetHeros()) : Json::Value::array();
    body["Weapons"] = player ? ids(player->GetWeapons()) : Json::Value::array();
    body["Map"] = map->Map ? Json::WriteRecord(*map->Map) : Json::Value();
    body["Win"] = _Win;
    Send("EndDreamlandReq", body);
}

void DreamMapMng::CallBackEndDreamlandRes(const Json::Value& reply) {
    // Only the flow that asked may end the run: its panel empties the stored halves.
    if (!isEnding) {
        Engine::Log::Warning("run: an end-of-run reply arrived without a request; ignored");
        return;
    }
    // The reply is held here instead of being used at once, so that CheckShowEndDreamland can be
    // called later, after the gain display.
    token = std::make_shared<Json::Value>(reply);
    isEnding = false;
    // Pending gains are shown first; the end panel opens once no gain display runs.
    if (OnDreaming()) CheckAddItemAnim();
    else CheckShowEndDreamland();
}

void DreamMapMng::CheckShowEndDreamland() {
    // Does nothing unless a reply is waiting, and taking the token right away means one reply
    // opens one panel however often this is called.
    if (!token) return;
    auto reply = token;
    token.reset();
    int type = 1;
    if (auto t = reply->find("DreamlandType"); t != reply->end() && t->is_number_integer()) type = t->get<int>();
    JosnDreamlandReward reward;
    if (auto d = reply->find("Drop"); d != reply->end()) reward = JosnDreamlandReward::FromJson(*d);
    // Added before the reward is copied to lastReward, so the tutorial's extra items are part of
    // it.
    AddExtraItem(reward);
    std::vector<std::vector<int>> achieve;
    if (auto a = reply->find("DreamlandAchieve"); a != reply->end() && a->is_array()) {
        // Rows and cells are read by position, so bad input must not shift them: a row that isn't
        // an array becomes an empty row and a cell that isn't an integer becomes 0. Reading stops
        // at 100 rows of 1000 cells.
        for (size_t i = 0; i < a->size() && i < 100; ++i) {
            std::vector<int> row;
            if ((*a)[i].is_array())
                for (size_t j = 0; j < (*a)[i].size() && j < 1000; ++j)
                    row.push_back((*a)[i][j].is_number_integer() ? (*a)[i][j].get<int>() : 0);
            achieve.push_back(std::move(row));
        }
    }
    if (auto g = reply->find("LastDreamlandGold"); g != reply->end() && g->is_number_integer()) lastGold = g->get<int>();
    static const auto achieveColumn = CacheDreamlandPlayerData::Columns({"dreamlandAchieve"});
    // The kept read is used only if the stored player text is still the one sent; otherwise just
    // the achievement column is read afresh.
    auto player = TakeEndRead(endReads.playerText, endReads.player, Gp().GetDreamlandPlayerText(type));
    if (!player) player = StoredPlayerColumns(type, achieveColumn);
    std::vector<std::vector<int>> old;
    // These are the achievements stored with the run, the base that the reply's values are
    // compared with below.
    if (player && player->dreamlandAchieve) old = *player->dreamlandAchieve;
    if (Gp().model()) Gp().model()->DreamlandAchieve = achieve;
    auto map = TakeEndRead(endReads.mapText, endReads.map, Gp().GetDreamlandMapText(type));
    if (!map)
        if (const std::string* text = Gp().GetDreamlandMapText(type)) map = LiveFloorReadBack(*text);
    if (!map) map = StoredMap(type);
    // Whatever wasn't taken is released, since the kept texts no longer serve once this reply is
    // handled.
    endReads = EndReads{};
    shownEvents.clear();
    if (map) {
        const int area = map->dreamlandId;
        // Area and event index both count from 1, so area 3 with index 2 reads row 2, cell 1 of
        // the table. Anything outside the table gives no value, not an error.
        auto at = [area](const std::vector<std::vector<int>>& t, int i) -> std::optional<int> {
            if (area < 1 || static_cast<size_t>(area) > t.size()) return std::nullopt;
            const auto& row = t[static_cast<size_t>(area - 1)];
            if (i < 1 || static_cast<size_t>(i) > row.size()) return std::nullopt;
            return row[static_cast<size_t>(i - 1)];
        };
        for (const auto& e : TplDreamlandEvent::GetTpls(area, 1)) {
            if (!e) continue;
            const int i = GamePlayerMng::GetDreamlandEventIndex(*e);
            auto n = at(achieve, i);
            if (!n) Engine::Log::Info(std::to_string(e->id) + I18n::GetText("索引有问题"));
            auto o = at(old, i);
            if (!o) Engine::Log::Info(I18n::GetText("索引有问题"));
            // A missing cell counts as 0 on either side. An event is shown when its new value is
            // positive, has changed and wasn't already finished: from 2 to 5 shows it if 2 was
            // unfinished, from 2 to 0 doesn't.
            const int nv = n.value_or(0), ov = o.value_or(0);
            if (nv > 0 && nv != ov && !e->IsFinished(ov)) shownEvents.push_back(e);
        }
        // Finished events come first, and within each group the lower id leads.
        std::stable_sort(shownEvents.begin(), shownEvents.end(), [](const auto& a, const auto& b) {
            const bool fa = a->IsFinished(Gp().GetDreamlandEventInfoByEvent(*a));
            const bool fb = b->IsFinished(Gp().GetDreamlandEventInfoByEvent(*b));
            if (fa != fb) return fa;
            return a->id < b->id;
        });
    }
    lastReward = reward;
    std::function<void()> next;
    bool win = winner;
    // The first matching mode chooses the continuation. Conquest, challenge and peak runs open the
    // panel as won whatever the winner flag says; only the ordinary case passes winner on.
    if (IsConquest()) next = [this, map] { EndDreamlandConquest(map); }, win = true;
    else if (IsChallengeEvent(0)) next = [this, map] { EndDreamlandFactionChallenge(map); }, win = true;
    else if (type == 6) next = [this, map] { EndDreamlandPeak(map); }, win = true;
    else next = [this, map] { EndDreamland(map); };
    // The map record is captured by the continuation, so it outlives the emptying of the stored
    // text it was read from.
    View().OpenEndPanel(map, [this, type, next] {
        // The panel empties the stored halves before it runs the continuation.
        Gp().SetDreamlandMap("", type);
        Gp().SetDreamlandPlayer("", type);
        next();
    }, win);
    isSkipNext = false;
}

void DreamMapMng::EndDreamland(std::shared_ptr<CacheDreamlandMapData> map) {
    const int area = map ? map->dreamlandId : (Info ? Info->Id : 0);
    const int type = map ? map->dreamlandType : 1;
    // The tutorial belongs to the following area: ending area 3 triggers the one for area 4,
    // provided 4 isn't past MaxDreamlandId and its progress is at least 0.
    if (DreamMapHooks().TriggerTutorial && area + 1 <= TplDreamland::MaxDreamlandId &&
        Gp().GetDreamlandProgress(area + 1) >= 0)
        DreamMapHooks().TriggerTutorial(GetTutorialType(area + 1));
    if (changeView) {
        // A second try is offered only for a lost run of type 1 whose record holds no map; every
        // other case goes straight back.
        if ((map && map->Map) || winner || IsWinDream() || type != 1) RealBackGame(area, type);
        else DealAgainGame(map);
        return;
    }
    // Ended from a mode panel: back to that mode panel.
    View().BackToModePanel(type, wantFaction, wantId >= 0 ? wantId : area);
}

void DreamMapMng::EndDreamlandPeak(std::shared_ptr<CacheDreamlandMapData>) {
    // Without a view change the peak run simply ends in place, whereas conquest and challenge runs
    // load their scene regardless of changeView.
    if (!changeView) return;
    auto d = std::make_shared<GameData>();
    d->dreamid = 1, d->isPeak = true;
    EnterGame(d);
}

void DreamMapMng::EndDreamlandConquest(std::shared_ptr<CacheDreamlandMapData>) {
    auto d = std::make_shared<GameData>();
    d->dreamid = 1, d->dreamType = 7;
    EnterGame(d);
}

void DreamMapMng::EndDreamlandFactionChallenge(std::shared_ptr<CacheDreamlandMapData>) {
    auto d = std::make_shared<GameData>();
    d->dreamid = 1, d->isFaction = true;
    EnterGame(d);
}

void DreamMapMng::RealBackGame(int _DreamId, int type) {
    // A wish for the faction view overrides the area and type passed in.
    if (GetWantFaction()) {
        RealBackGame(true);
        return;
    }
    auto d = std::make_shared<GameData>();
    // The ended area is named only at guide step 4; otherwise the scene gets -1.
    d->dreamid = GuideProgress() == 4 ? _DreamId : -1;
    d->dreamType = type;
    EnterGame(d);
}

// The argument's value isn't read. The wish is cleared as it is granted, so the next return goes
// the normal way.
void DreamMapMng::RealBackGame(bool) {
    wantFaction = false;
    auto d = std::make_shared<GameData>();
    d->dreamid = 1, d->isFaction = true;
    EnterGame(d);
}

void DreamMapMng::DealAgainGame(std::shared_ptr<CacheDreamlandMapData>) {
    // The run window alone, without the map screen: the offer stands over the party and the sweeper.
    OpenDreamlandUICtr(true);
    // Copied now and captured by value, so declining returns to the run that ended even if Info
    // has changed by then.
    const int id = Info ? Info->Id : 0, type = Info ? Info->Type() : 1;
    View().OpenLoserSelect(
        [this](std::shared_ptr<CacheMapCard> card, std::shared_ptr<CacheMapEquip> equip, int gold) {
            // Gold is carried only when some was kept (-1: nothing chosen).
            AgainGame(std::move(card), std::move(equip), gold >= 1 ? gold : 0);
        },
        [this, id, type] { RealBackGame(id, type); });
}

// Records what is carried into the next try on Info, then hands Info to the gate hook. Extras from
// an earlier try are cleared first, so a null card or equip means none is carried.
void DreamMapMng::AgainGame(std::shared_ptr<CacheMapCard> _Card, std::shared_ptr<CacheMapEquip> _Equip, int _Gold) {
    if (!Info) return;
    Info->extraCard.reset();
    Info->extraEquip.reset();
    Info->extraGold = _Gold;
    if (!Info->nowHeros) Info->nowHeros.emplace();
    *Info->nowHeros = Player().GetHeroIds();
    if (_Card) Info->extraCard = std::move(_Card);
    if (_Equip) Info->extraEquip = std::move(_Equip);
    if (DreamMapHooks().RealEnterDreamGate) DreamMapHooks().RealEnterDreamGate(Info);
}

void DreamMapMng::AddExtraItem(JosnDreamlandReward& reward) const {
    // Only the first guide steps, up to 2, get 10 each of items 1002 and 1004; later ones leave
    // the reward as it came.
    if (GuideProgress() > 2) return;
    if (!reward.Items) reward.Items.emplace();
    reward.Items->push_back(std::make_shared<JsonItemModel>(1002, 10));
    reward.Items->push_back(std::make_shared<JsonItemModel>(1004, 10));
}

// ---- nodes ---------------------------------------------------------------------------------------------

std::shared_ptr<MapItemData> DreamMapMng::GetMapItemData(const MapItemPos& pos) const {
    return mapTool ? mapTool->GetItemData(pos) : nullptr;
}
std::shared_ptr<MapItemData> DreamMapMng::GetEndPointData() const { return mapTool ? mapTool->GetEndData() : nullptr; }
MapItemPos DreamMapMng::GetStartPos() const { return mapTool ? mapTool->GetStartPos() : MapItemPos::DefaultPos(); }

// Several types share a panel, and a type not listed gets the common event panel, so a new type
// needs a case only when it has a panel of its own.
std::string DreamMapMng::GetMapEventUIName(eMapEventType _Type) {
    using E = eMapEventType;
    switch (_Type) {
        case E::TreasureBox: return "MapEventTreasureBoxUICtr";
        case E::Stele: return "MapEventSteleUICtr";
        case E::BusinessPeople: return "MapEventShopUICtr";
        case E::Altar: return "MapEventAltarUICtr";
        case E::Bonfire: case E::IceHouse: case E::WaterHouse: case E::Binghuolian: case E::Shoucangjia:
            return "DreamSpecialUICtr";
        case E::Corpse: return "MapEventCorpseUICtr";
        case E::Oblivion: return "MapEventOblivionUICtr";
        case E::ForgetWater: return "MapForgetWaterUICtr";
        case E::Cave: return "MapCaveUICtr";
        case E::Hospital: return "MapHospitalUICtr";
        case E::MysteryMan: return "MapMysteryManUICtr";
        case E::HeTong: return "MapHeTongUICtr";
        case E::Tent: return "MapEventTentUICtr";
        case E::ChestMiJi: case E::ChestMiJiLegend: case E::ChestEquip: return "MapEventChestUICtr";
        case E::HuoBanTalk: case E::HeroTalk: return "MapGuideHuoBanUICtr";
        default: return "MapEventCommonUICtr";
    }
}

void DreamMapMng::MapEventClick(std::shared_ptr<MapItemData> _Data, int _ExtraFood) {
    if (!_Data || !_Data->EventData) return;
    if (playingNode) {
        // One node at a time: a second click would pay twice or start a second battle.
        Engine::Log::Info("run: a node is being played, the click is ignored");
        return;
    }
    // Checked before the lock is taken, so a click by a dead party leaves no node marked as
    // playing.
    if (Player().GetCurHp() < 1) {
        Player().CheckDead(-1);
        return;
    }
    // Held until CloseMapEventUI clears it; a path that ends a node without that call would leave
    // later clicks ignored.
    playingNode = true;
    curClickData = _Data;
    clickExtraFood = _ExtraFood;
    battleNode = false;
    const eMapEventType type = _Data->EventData->Type;
    auto battle = _Data->EventData->BattleInfo;
    // The event is chosen once per node: a battle that already has its EventMap keeps it when
    // clicked again.
    if (battle && !battle->EventMap) {
        std::shared_ptr<const TplMapEvent> chosen;
        if (type == eMapEventType::MainHero) {
            if (auto npc = TplNpc::GetTpl(battle->npcId)) {
                int id = 0;
                // A hidden event that suits the character goes before the ordinary list.
                if (npc->hiddenEvent > 0 && Player().CharSuit(npc->hiddenEvent)) id = npc->hiddenEvent;
                else if (!npc->events.empty()) {
                    id = npc->events.front();
                    // The first suiting entry wins and ends the search, with the front entry as
                    // fallback. For 301, -1, 305 where 301 doesn't suit but -1 does, the id stays
                    // 301 and 305 is never tried.
                    for (int e : npc->events)
                        if (Player().CharSuit(e)) {
                            if (e != -1) id = e;
                            break;
                        }
                }
                chosen = TplMapEvent::GetTpl(id);
            }
        } else if (type == eMapEventType::RangeHero) {
            chosen = TplMapEvent::GetTpl(101);
            if (chosen && IsChallengeEvent(0)) chosen = WithoutEquipment(*chosen);
        }
        if (chosen) battle->SetEventMap(chosen);
    }
    if (type == eMapEventType::Boss && battle) Player().DefeatBoss(battle->npcId);
    // Must follow the choice of EventMap, which decides whether a MainHero node is a battle, and
    // come before the move, whose callback acts on battleNode.
    EventClick(type);
    View().StartMove(isPeak(), [this] {
        if (curClickData && curClickData->EventData) EventStart(curClickData->EventData->Type);
    });
}

// Four types are battles by themselves; MainHero is one only if its chosen event has isBattle
// equal to 1. The answer is kept in battleNode for EventStart.
bool DreamMapMng::EventClick(eMapEventType _Type) {
    using E = eMapEventType;
    bool fight = _Type == E::SaveHuoBan || _Type == E::Boss || _Type == E::Fighting || _Type == E::RangeHero;
    if (_Type == E::MainHero && curClickData && curClickData->EventData && curClickData->EventData->BattleInfo) {
        const auto& m = curClickData->EventData->BattleInfo->EventMap;
        fight = m && m->isBattle == 1;
    }
    battleNode = fight;
    data1.reset();
    if (fight) StartBattling(curClickData);
    return fight;
}

// Works on a copy, so the template handed in stays unchanged for other runs. Only a result that is
// exactly {16, 1} becomes {0, 1}; one that lists it beside other entries is left alone.
std::shared_ptr<const TplMapEvent> DreamMapMng::WithoutEquipment(const TplMapEvent& tpl) {
    auto copy = std::make_shared<TplMapEvent>(tpl);
    const std::vector<std::vector<int>> equipment{{16, 1}};
    for (auto* r : {&copy->result1, &copy->result2, &copy->result3})
        if (*r == equipment) *r = {{0, 1}};
    return copy;
}

void DreamMapMng::EventStart(eMapEventType _Type) {
    // A battle skips the event panel here; BattleWin opens the panel that follows it.
    if (battleNode) {
        View().CloseStatBar();
        if (DreamMapHooks().StartBattle) DreamMapHooks().StartBattle(curClickData);
        return;
    }
    if (_Type == eMapEventType::Heishang && curClickData) {
        if (auto tpl = TplMapEvent::GetTpl(25)) {
            // Seeding from the node makes the draw repeatable: the same seed gives the same pair
            // of events.
            SeededRandom g = QTool::GetRandom(curClickData->GetSeed());
            std::vector<int> candidates{25, 29, 40, 41, 42, 59, 60};
            const int i = g.Next(0, 7);
            if (!tpl->result1.empty() && tpl->result1[0].size() > 1) tpl->result1[0][1] = candidates[static_cast<size_t>(i)];
            // Removing the first pick keeps the two choices different, and the second draw's bound
            // drops from 7 to 6 to match. If the first index is 2, event 40 leaves the list, and a
            // second index of 2 then gives 41.
            candidates.erase(candidates.begin() + i);
            const int j = g.Next(0, 6);
            if (!tpl->result2.empty() && tpl->result2[0].size() > 1) tpl->result2[0][1] = candidates[static_cast<size_t>(j)];
        }
    }
    View().OpenEventPanel(GetMapEventUIName(_Type), curClickData);
}

void DreamMapMng::FinishMapEvent(const MapItemPos& pos, eMapEventState state, bool quitEvent) {
    auto node = GetMapItemData(pos);
    // Counted before the status change, so the node is saved with its new count.
    if (node && node->EventData) node->EventData->FinshCount += 1;
    ChangeMapEventStatus(pos, state, quitEvent);
}

void DreamMapMng::ChangeMapEventStatus(const MapItemPos& pos, eMapEventState state, bool quitEvent) {
    auto node = GetMapItemData(pos);
    if (node && node->EventData) {
        eMapEventState s = state;
        // With the AllMapHalfOpen altar effect a node that would be hidden is set to the finished
        // state instead.
        if (s == eMapEventState::HideForceInChallenge && Player().HaveAltarEffect(eMapEventEffectType::AllMapHalfOpen))
            s = eMapEventState::FinishForceInChallenge;
        node->EventData->SetState(s);
        if (mapTool) SaveCubeInfo(node.get(), *mapTool, RunType(), isPeak(), IsChallengeEvent(0));
    }
    // The player is saved even when no node was found at the position, as events may have changed
    // the player alone.
    Player().SaveDreamlandPlayerJson(true);
    if (quitEvent) CloseMapEventUI();
}

void DreamMapMng::CloseMapEventUI() {
    playingNode = false;
    View().CloseMapEventUI();
}

void DreamMapMng::BattleWin(std::shared_ptr<MapItemData> item, int _CurHp) {
    if (!item || !item->EventData || !item->EventData->BattleInfo) {
        View().ShowToast(I18n::GetText("未知错误，少侠试试重启江湖？"));
        return;
    }
    // The HP left from the battle is applied before any panel opens, so the panels meet the
    // current value.
    Player().SetCurHp(_CurHp);
    const auto& m = item->EventData->BattleInfo->EventMap;
    // A battle that belongs to an event continues in the event panel; in peak runs, and for plain
    // battles, the win panel opens instead.
    if (m && m->isBattle == 1 && !isPeak()) View().OpenEventPanel("MapEventCommonUICtr", item);
    else View().OpenBattleWin(item);
    Player().DefeatNpc(item->EventData->BattleInfo);
}

// ---- companions -------------------------------------------------------------------------------------

bool DreamMapMng::IsNeedSaveHuoBan() {
    // A missing hook counts as already triggered, so the rescue isn't started without the guide.
    const bool triggered = DreamMapHooks().GetIsTriggerGuide ? DreamMapHooks().GetIsTriggerGuide(4) : true;
    return GuideProgress() == 1 && !triggered;
}

void DreamMapMng::CheckSaveHuoBan() {
    // The hero to be rescued stands with the party from the start of the battle.
    AddSpine(RescuedHero());
    auto node = std::make_shared<MapItemData>(MapItemPos::DefaultPos());
    // This node is made up for the guide and isn't part of the generated map, so it is marked
    // before it enters the normal click path.
    node->SetNoSendServer();
    auto event = std::make_shared<MapEventData>();
    // The node's own type makes EventClick treat it as a battle, while the battle info is built as
    // for a Fighting node.
    event->Type = eMapEventType::SaveHuoBan;
    event->BattleInfo = MapGenTool::getBattleInfo(2001, 1, eMapEventType::Fighting, nullptr);
    node->SetEventData(event);
    MapEventClick(node, 0);
}

void DreamMapMng::MeetHuoBan() {
    // Once the next floor has been requested, the talk is skipped.
    if (showNext) return;
    if (!Player().GetHero(0)) {
        Engine::Log::Info("run: no hero in the first slot for the companions' talk, party of " +
                          std::to_string(Player().GetHeroLength()));
        return;
    }
    auto node = std::make_shared<MapItemData>(MapItemPos::DefaultPos());
    node->SetNoSendServer();
    auto event = std::make_shared<MapEventData>();
    // HeroTalk carries no battle info, so the click ends in the companions' guide panel.
    event->Type = eMapEventType::HeroTalk;
    node->SetEventData(event);
    MapEventClick(node, 0);
}

void DreamMapMng::FinishHuoBan() {
    HuoBanAnimInfo(AddHuoBan());
    // The intro plays only on a fresh entry at guide step 4, with the fade undone when the dialog
    // closes. The entry flag is cleared in either case, so it can't play later in the run.
    if (isJustEnterDream && GuideProgress() == 4) {
        DoFade(false);
        View().ShowDialog(GetIntroLines(), [this] { DoFade(true); });
    }
    isJustEnterDream = false;
}

std::vector<std::string> DreamMapMng::GetIntroLines() const {
    constexpr const char* kColour = "#fa721eFF";
    std::string first;
    if (Info) {
        const int type = Info->Type();
        // Types 6 and 7 name the dream without a count. Others show the stored count plus one, so
        // 4 earlier entries read as the 5th. With no run the first line stays empty.
        if (type == 6 || type == 7) {
            first = I18n::GetText("少年进入") + Info->GetDreamName();
        } else {
            first = I18n::GetText("少年第") + QExtend::ChangeStrColor(Gp().GetEnterDreamCount(Info->Id) + 1, kColour) +
                    I18n::GetText("次进入") + Info->GetDreamName();
        }
    }
    return {first, I18n::GetText("他知道，每次进入幻境都是") + QExtend::ChangeStrColor(I18n::GetText("新的开始"), kColour) +
                       I18n::GetText("！")};
}

std::vector<int> DreamMapMng::AddHuoBan() {
    addIds.clear();
    // The size is read once, before anyone joins. A party of one gains 501 and, if the hook
    // allows, 502; a party of two can gain only 502; other sizes gain nobody.
    const int n = Player().GetHeroLength();
    const bool done = DreamMapHooks().GetHuoBanState ? DreamMapHooks().GetHuoBanState() : true;
    auto add = [this](int id) {
        Player().AddHero(id);
        addIds.push_back(id);
    };
    if (n == 2) {
        if (done) add(502);
    } else if (n == 1) {
        add(501);
        if (done) add(502);
    }
    return addIds;
}

void DreamMapMng::HuoBanAnimInfo(const std::vector<int>& ids) {
    View().ShowToast(GetAddHuoBanInfo());
    int sum = 0;
    // Sums the base HP of the newcomers, so 300 and 200 show a rise of 500. An id without a config
    // adds nothing.
    for (int id : ids)
        if (auto tpl = Gp().GetHeroConfig(id)) sum += tpl->hp;
    // The party's maximum HP already holds it; only the rise is shown.
    ChangeCurHpWithAnim(sum, ePropertyAnimType::Fly);
}

std::string DreamMapMng::GetAddHuoBanInfo() { return I18n::GetText("小伙伴加入队伍"); }

}  // namespace Velmora
