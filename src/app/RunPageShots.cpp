/*
 * Builds closures that are polled until a run page is ready to be captured, with sample data in
 * place of a server. Both closures are small step machines that start by loading bundles and
 * templates through StartLoadingRunContent. RunPageAt then fills the player and run singletons,
 * opens one page by name and counts polls while it settles. LoserSelectOverTheRun instead enters
 * the run scene, answers the floor request itself and asks for another game. The singletons are
 * shared state, so the account has to be set before a page or party is built from it.
 */
#include "app/RunPageShots.h"
#include "app/Screens.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/QResourceMng.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "map/MapGenTool.h"
#include "net/QWaitSerUIMng.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "runui/DreamArmyUICtr.h"
#include "runui/DreamlandBattlePreviewUICtr.h"
#include "runui/DreamlandEventUICtr.h"
#include "runui/EndDreamlandUICtr.h"
#include "runui/MapCardsPageUICtr.h"
#include "runui/MapEquipPageUICtr.h"
#include "runui/MapSelectUICtr.h"
#include "runui/mapAffixSelectUICtr.h"
#include "templates/TplDream.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

// Parsing runs with exceptions off: a missing file gives a null value and malformed text a
// discarded one. Neither is an object, so the player data is then left as it was.
void LoadSampleAccount() {
    const auto path = Engine::Files::ContentPath("player/sample_login.json");
    const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
    const auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    if (j.is_object() && j.contains("LoginRes")) GamePlayerMng::Instance().Init(ReadPlayerFromLogin(j["LoginRes"]));
}

// A normal (or peak) run at star 2 on its second floor with a few cards of the shipped deck.
void SampleRun(int type) {
    auto info = std::make_shared<DreamInfo>();
    info->Type(type);
    info->Id = 1;
    info->Star = 2;
    info->CurFloor = 2;
    DreamMapMng::Instance().Info = info;
    auto& run = DreamPlayerMng::Instance();
    // A new record replaces the one before it, so the deck holds just the cards dealt below.
    run.playerData = std::make_shared<CacheDreamlandPlayerData>();
    run.playerData->star = 2;
    // An id that spawns no card is skipped, so the deck may come out shorter than this list.
    for (int id : {1, 2, 3, 11, 12, 13, 14, 15})
        if (auto c = CardLoadMng::Instance().SpawnCard(id)) run.OpCard(c);
}

void StoreScores() {
    CacheDreamlandPlayerData half;
    half.star = 1;
    half.baseInfo.dicEventCount.Set(1, 5);
    half.listWin.push_back(std::make_shared<MapBattteInfo>(MapBattteInfo().SetEventType(eMapEventType::Fighting).SetLevel(5)));
    half.listWin.push_back(std::make_shared<MapBattteInfo>(MapBattteInfo().SetEventType(eMapEventType::MainHero).SetLevel(2)));
    // Resizing adds default elements: these two lists carry a count, three and two, without real
    // contents.
    half.extraCards.resize(3);
    half.equips.resize(2);
    half.baseInfo.GetGold = 300;
    half.baseInfo.GetFood = 20;
    GamePlayerMng::Instance().SetDreamlandPlayer(half.ToJsonText(), 1);
}

// False means the page name is unknown or its panel did not open; the caller then stops waiting
// instead of counting polls.
bool Open(const std::string& page) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "end_goods" passes, "deck" does not.
    if (page.rfind("end_", 0) == 0) {
        StoreScores();
        auto map = std::make_shared<CacheDreamlandMapData>();
        map->dreamlandType = 1;
        map->dreamlandId = 1;
        JosnDreamlandReward reward;
        reward.Items = std::vector<std::shared_ptr<JsonItemModel>>{std::make_shared<JsonItemModel>(1, 120),
                                                                   std::make_shared<JsonItemModel>(2, 3),
                                                                   std::make_shared<JsonItemModel>(201, 4),
                                                                   std::make_shared<JsonItemModel>(10001, 2)};
        // The goods page gets no events and a false flag; the other end pages get the area's
        // events and true.
        auto* p = EndDreamlandUICtr::Open(map, [](std::shared_ptr<CacheDreamlandMapData>) {}, reward, page != "end_goods",
                                          page == "end_goods" ? EndDreamlandUICtr::Events{} : TplDreamlandEvent::GetTpls(1, 1),
                                          0, false);
        return p != nullptr;
    }
    if (page == "deck") {
        SampleRun(6);
        return MapCardsPageUICtr::Open(eMapCardPageType::BagYingYangShow) != nullptr;
    }
    if (page == "deck_remove") {
        SampleRun(1);
        return MapCardsPageUICtr::Open(eMapCardPageType::RemoveCard, [](std::shared_ptr<CardModel>, const std::string&) {}) != nullptr;
    }
    if (page == "bless") {
        SampleRun(6);
        auto* p = mapAffixSelectUICtr::open(1, 101, [] {});
        if (!p) return false;
        // The panel's own reply handler is called with a hand-written reply, so the four blessings
        // arrive by the path a server reply takes. The panel has to exist first.
        p->GetBlessesByBattleIndexRes(nlohmann::ordered_json::parse(R"({"Blesses":[2001,1001,1002,1003]})"));
        return true;
    }
    if (page == "preview") {
        SampleRun(1);
        auto node = std::make_shared<MapItemData>(MapItemPos(2, 1));
        auto battle = std::make_shared<MapBattteInfo>();
        battle->SetLevel(3).SetExp(40);
        battle->npcId = 101;
        battle->npc1 = 101;
        battle->npc2 = 102;
        battle->goldMin = 20;
        battle->goldMax = 35;
        auto event = std::make_shared<MapEventData>();
        event->Type = eMapEventType::Fighting;
        event->BattleInfo = battle;
        node->EventData = event;
        return DreamlandBattlePreviewUICtr::Open(node, true, [] {}) != nullptr;
    }
    if (page == "team" || page == "equip") {
        // A normal run just entered with the sample account's first team.
        auto info = std::make_shared<DreamInfo>();
        info->Type(1);
        info->Id = 1;
        info->Star = 2;
        // Unlike SampleRun, this branch lets Init build the run player from a team and start data,
        // with a constant seed.
        DreamMapMng::Instance().Info = info;
        DreamStartInfo start;
        start.Id = 1;
        start.Star = 2;
        start.Seed = 20261229;
        std::vector<int> heroes = GamePlayerMng::Instance().GetArmyHeros(0);
        // An account without a first team, such as one that failed to load, still gets a party of
        // two.
        if (heroes.empty()) heroes = {501, 502};
        DreamPlayerMng::Instance().Init(GamePlayerMng::Instance().GetName(), heroes, start);
        return page == "team" ? DreamArmyUICtr::Open() != nullptr : MapEquipPageUICtr::Open() != nullptr;
    }
    if (page == "events") {
        // The area is a template row, so this page works only once the templates are in; without
        // the row nothing opens.
        auto area = TplDreamland::GetTpl(1);
        return area && DreamlandEventUICtr::ShowInfo(area) != nullptr;
    }
    return false;
}

// Once the Login scene stands: the Game and run scenes' bundles, then the templates one file a frame;
// `loaded` turns true when they are in.
bool StartLoadingRunContent(const std::shared_ptr<bool>& loaded) {
    // Polled until it returns true, then not again: each further call would start the loading
    // anew. Both callers move to their next step on true.
    if (!AtLoginScene()) return false;
    for (eSceneType s : {eSceneType::Game, eSceneType::Dream})
        for (eABType t : QResourceMng::GetSceneTypes(s))
            QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
    // The callback holds its own share of the flag, so the flag outlives the polling closure if
    // loading ends later.
    TplTool::Instance().StartLoading(nullptr, [loaded] { *loaded = true; });
    return true;
}

}  // namespace

std::function<bool()> RunPageAt(const std::string& page) {
    // The closure's captures are const, so its progress lives behind shared pointers; copies of
    // the returned function advance the same counters.
    auto loaded = std::make_shared<bool>(false);
    auto step = std::make_shared<int>(0);
    auto settled = std::make_shared<int>(0);
    return [=]() -> bool {
        switch (*step) {
            case 0:
                if (!StartLoadingRunContent(loaded)) return false;
                *step = 1;
                return false;
            case 1:
                if (!*loaded) return false;
                // The account goes first because Open reads the name and first team from it.
                LoadSampleAccount();
                *step = Open(page) ? 2 : 9;
                return false;
            case 2:
                // The reveals run their course; the goods page is one press on.
                if (++*settled == 150 && page == "end_goods") {
                    // The count equals 150 on one poll only, so the press happens at most once,
                    // and not at all if another panel is on top.
                    if (auto* p = dynamic_cast<EndDreamlandUICtr*>(QUISingleton::Instance().GetCurTopPanel())) p->BtnSureClick();
                }
                if (*settled == 150 && page == "end_goals") {
                    if (auto* p = dynamic_cast<EndDreamlandUICtr*>(QUISingleton::Instance().GetCurTopPanel())) p->BtnSureClick();
                }
                // End pages hold on poll 241, which leaves 91 polls after the press; the others
                // hold on poll 21.
                return *settled > (page.rfind("end_", 0) == 0 ? 240 : 20);
            default: return true;
        }
    };
}

std::function<bool()> LoserSelectOverTheRun() {
    auto loaded = std::make_shared<bool>(false);
    auto step = std::make_shared<int>(0);
    auto held = std::make_shared<int>(0);
    DreamMapMng& mng = DreamMapMng::Instance();
    // The captured reference names the singleton itself, not a local, so it stays valid after this
    // function returns.
    return [=, &mng]() -> bool {
        switch (*step) {
            case 0:
                if (!StartLoadingRunContent(loaded)) return false;
                *step = 1;
                return false;
            case 1: {
                if (!*loaded) return false;
                const auto path = Engine::Files::ContentPath("player/sample_login.json");
                const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
                const auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
                if (!j.is_object() || !j.contains("LoginRes")) return false;
                GamePlayerMng::Instance().set_model(ReadPlayerFromLogin(j["LoginRes"]));
                mng.Init();
                // The clock is pinned before the scene is entered, so that the floor generated
                // there does not vary with the time.
                DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
                auto request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
                if (auto* app = Engine::FindObjectOfType<QApp>()) app->EnterScene(eSceneType::Dream, request);
                *step = 2;
                return false;
            }
            case 2: {
                // The floor reply a server would send: the floor as generated.
                if (!mng.Info || !mng.GenTool() || mng.GenTool()->DicMapInfo().Empty()) return false;
                Json::Value reply = Json::Value::object();
                // The generated floor is written out as JSON and fed back through the normal reply
                // callback.
                reply["DreamInfo"] = mng.GetDreamMapJsonData();
                mng.CallBackInitDreamlandFloor(reply);
                *step = 3;
                return false;
            }
            case 3:
                // The lost run settled: the run window comes back with the party and the sweeper.
                QWaitSerUIMng::Instance().Hide();
                if (!MapSelectUICtr::IsShowing()) return false;
                if (DreamPlayerMng::Instance().listHero.empty()) {
                    // No server here sends the run player: the sample account's first team.
                    GamePlayerMng::Instance().Init(GamePlayerMng::Instance().model());
                    DreamStartInfo start;
                    start.Id = 1;
                    start.Star = 1;
                    start.Seed = 20261229;
                    std::vector<int> heroes = GamePlayerMng::Instance().GetArmyHeros(0);
                    if (heroes.empty()) heroes = {501, 502};
                    DreamPlayerMng::Instance().Init(GamePlayerMng::Instance().GetName(), heroes, start);
                }
                // Figures are rebuilt only when there are none, and after the party above is set.
                if (mng.LeftSpines().empty()) mng.ResetSpine();
                mng.DealAgainGame(nullptr);
                *step = 4;
                return false;
            default:
                // The black cover fades away 1 s after opening, over 3 s.
                QWaitSerUIMng::Instance().Hide();
                return ++*held > 150;
        }
    };
}

}  // namespace Velmora
