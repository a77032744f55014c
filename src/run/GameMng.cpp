// The main game scene: loading sequence, pushes of holdings, run gates.
#include "run/GameMng.h"

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/Numerics.h"
#include "core/QEventSingleton.h"
#include "core/QApp.h"
#include "core/QExtend.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "net/QNetMng.h"
#include "player/GameHeroModel.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "templates/TplDream.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplTool.h"
#include "templates/TplItem.h"
#include "templates/TplWeapon.h"
#include "player/JsonCardModel.h"
#include "run/RunServices.h"
#include "text/I18n.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {

GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }

void Bus(const char* name) { QEventSingleton::Instance().RunEvent(name); }

// The value of a key read into T; false (and out untouched) when absent or of another shape.
template <class T>
bool Get(const Json::Value& body, const char* key, T& out) {
    if (!body.is_object()) return false;
    auto it = body.find(key);
    if (it == body.end()) return false;
    // The value is read into a fresh object first, so a half-read one can't reach the caller. A
    // status other than Bad counts as success, which is why handlers for single records also test
    // the pointer for null.
    T v{};
    if (Json::Codec<T>::Read(*it, v) == Json::ReadStatus::Bad) {
        Engine::Log::Warning(std::string("push: key \"") + key + "\" has an unexpected value");
        return false;
    }
    out = std::move(v);
    return true;
}

// Looks at the items of the push, not at the player's holdings, so it gives the same answer before
// and after they are added or removed.
bool AnyHeroReel(const PtrList<JsonItemModel>& items) {
    for (const auto& i : items)
        if (i) {
            auto tpl = i->Tpl();
            if (tpl && tpl->IsHeroReel()) return true;
        }
    return false;
}

// Null while there is no player record, so handlers that write to it directly test it first.
JsonPlayerModel* Record() { return Gp().model().get(); }

// The event-state family: one state list of the server's events replaced, then "UpdateEvents".
void ReplaceEventState(const char* section, const char* field, const Json::Value& value) {
    // Without a player record or its ServerConfig the push is dropped. Otherwise missing levels
    // are created on the way down, so the first push works on an empty events model. The result is
    // data[section][field] = value, with the section's other fields left alone.
    auto* p = Record();
    if (!p || !p->ServerConfig) return;
    auto& cfg = *p->ServerConfig;
    if (!cfg.Events) cfg.Events = std::make_shared<EventsModel>();
    if (!cfg.Events->data || !cfg.Events->data->is_object())
        cfg.Events->data = std::make_shared<Json::Value>(Json::Value::object());
    Json::Value& sec = (*cfg.Events->data)[section];
    // A section that is no object is replaced with an empty one, because nlohmann throws when a
    // string or number is indexed by name.
    if (!sec.is_object()) sec = Json::Value::object();
    sec[field] = value;
}

// Builds a push handler that copies one key of the body into the same key of the section. A
// missing key stores null over the old value. The handler keeps the two bare pointers and lives in
// a static table, so pass string literals, not the text of a temporary string.
std::function<void(const Json::Value&)> EventState(const char* section, const char* key) {
    return [section, key](const Json::Value& b) {
        auto it = b.is_object() ? b.find(key) : b.end();
        ReplaceEventState(section, key, it == b.end() ? Json::Value() : *it);
        Bus("UpdateEvents");
    };
}

}  // namespace

// ---- neutral view ----------------------------------------------------------------------------------

void IGameView::LoadScenesRes(std::function<void(float)> progress, std::function<void()> done) {
    // The neutral view reports full progress and finishes at once, so the nested callbacks of
    // Enter still run through to RealEnterFinsh when no real view is set. A view that overrides
    // this must call done too, or the loading stops at this step.
    if (progress) progress(1.0f);
    if (done) done();
}
void IGameView::LoadTemplates(std::function<void(float)> progress, std::function<void()> done) {
    if (progress) progress(1.0f);
    if (done) done();
}
void IGameView::LoadPanels(std::function<void(float)> progress, std::function<void()> done) {
    if (progress) progress(1.0f);
    if (done) done();
}

GameMngServices& GameMngHooks() {
    // A local static is built on first call, so other static objects may use the hooks during
    // start-up whatever the order of their files.
    static GameMngServices s;
    return s;
}
void ResetGameMngServices() { GameMngHooks() = GameMngServices{}; }
namespace {
const Hooks::Owner<GameMngServices> kGameMngServicesHooks{&GameMngHooks, nullptr, &ResetGameMngServices};
}  // namespace

GameMng::GameMng() : view_(std::make_shared<IGameView>()) {}

// A null view is turned into a neutral one, so view_ always points at something and the methods
// below call it without a test.
void GameMng::SetView(std::shared_ptr<IGameView> view) { view_ = view ? std::move(view) : std::make_shared<IGameView>(); }

void GameMng::SetBar(float v) {
    if (AppHooks().loading) AppHooks().loading->UpdateProgress(v, "");
}

// ---- loading sequence ------------------------------------------------------------------------------

void GameMng::Enter(SceneDataPtr _Data) {
    // Null when the scene is entered without data or with data of another type; the sequence then
    // opens a plain home.
    auto gameData = std::dynamic_pointer_cast<GameData>(_Data);
    if (AppHooks().loading) AppHooks().loading->StartLoading(true, -1, -1);
    SetBar(0.0f);
    // Each step starts in the done callback of the one before, and each maps its own 0 to 1 onto a
    // share of the bar: scene resources take the first half, templates the next quarter, panels
    // the last. Templates at 0.4 show 0.5 + 0.25 * 0.4 = 0.6. The callbacks hold a bare this, so
    // the GameMng must outlive the loading.
    view_->LoadScenesRes([this](float p) { SetBar(p / 2.0f); }, [this, gameData] {
        if (AppHooks().loading)
            AppHooks().loading->StartLoading(false, gameData ? gameData->dreamType : -1, gameData ? gameData->dreamid : -1);
        SetBar(0.5f);
        view_->LoadTemplates([this](float p) { SetBar(0.5f + 0.25f * p); }, [this, gameData] {
            // Runs once the templates are in and before the panels load, so the push handlers are
            // registered by the time home opens.
            Init();
            // Data without isNoOpen is dropped here, which also clears what an earlier entry left;
            // RealEnterFinsh then skips its follow-up.
            data = gameData && gameData->isNoOpen ? gameData : nullptr;
            if (data && data->play) Gp().Init(data->play);
            view_->LoadPanels([this](float p) { SetBar(0.75f + 0.25f * p); }, [this] { RealEnterFinsh(); });
        });
    });
}

void GameMng::RealEnterFinsh() {
    view_->OpenHome();
    // The AddMailRes handler reads this flag and tells the view of new mail only while home is
    // open.
    homeOpen = true;
    if (data) {
        // Without the hook the guide counts as finished: 99 passes the test for 4 or more below.
        const int guide = RunHooks().GuideProgress ? RunHooks().GuideProgress() : 99;
        // One step after the guide's second boss step.
        constexpr int kTutorialGroup = static_cast<int>(eTplType::Tutorial), kAfterSecondBoss = 49;
        const bool guiding = GameMngHooks().Guiding && GameMngHooks().Guiding(kTutorialGroup, kAfterSecondBoss);
        // At most one follow-up opens. The isLoseTeach branch is empty on purpose of order:
        // standing before the resume branch, it keeps a lost teaching run at home even when
        // dreamid is set.
        if (data->isExtraBingHuoTeach) {
            view_->OpenNewbeeTaskAfterTeach();
        } else if (data->isLoseTeach) {
        } else if (data->dreamid >= 0 && guide >= 4 && !guiding) {
            view_->ResumeModeSelect(*data);
        }
    }
    if (AppHooks().RequireInfo) {
        AppHooks().RequireInfo("GetDailyDreamlandReq", nullptr, true);
        AppHooks().RequireInfo("GetSteleReq", nullptr, true);
    }
    CheckVersion();
    if (auto* root = Engine::FindObjectOfType<QApp>()) root->checkConnectAgain();
}

void GameMng::Exit() {
    homeOpen = false;
    // Stops a version check still waiting for its answer, so its notice can't appear after the
    // scene has closed.
    corCheckVersion.Stop();
}

void GameMng::EnterLogin(bool isFromGame) {
    auto login = std::make_shared<LoginData>();
    login->isFromGame = isFromGame;
    if (GameMngHooks().EnterScene) GameMngHooks().EnterScene(eSceneType::Login, login);
    QNetMng::Instance().ClearInfo();
}

void GameMng::CheckVersion() {
    // Stopping the old routine first keeps two checks from running side by side.
    corCheckVersion.Stop();
    const float now = Engine::Time::time();
    if (now - preExitTimer > static_cast<float>(checkTime) * 60.0f)
        corCheckVersion = Engine::Routines::Start(nullptr, IeCheckVersion());
    // Stamped on each call, whether or not a check started, so the interval counts from the last
    // call. It must come after the comparison, which would otherwise see a gap of zero.
    preExitTimer = now;
}

Engine::Routine GameMng::IeCheckVersion() {
    // Without the hook, or with an empty address, nothing is requested. A failed request is logged
    // and doesn't disturb the player.
    const std::string url = GameMngHooks().OnlineVersionUrl ? GameMngHooks().OnlineVersionUrl() : std::string();
    if (!url.empty()) {
        auto request = Engine::Http::Get(url);
        co_await request;
        const Engine::HttpResult& result = request->result();
        if (!result.ok()) {
            Engine::Log::Error("version check: " + result.error);
        } else if (GameMngHooks().NeedUpdate && GameMngHooks().NeedUpdate(result.body)) {
            view_->ShowNotice(I18n::GetText("资源版本有更新，请关闭游戏重新进入"), I18n::GetText("关闭游戏"), [] {
                if (GameMngHooks().QuitGame) GameMngHooks().QuitGame();
            });
        }
    }
    // The routine drops its own handle at the end, so a later Stop finds nothing to stop.
    corCheckVersion = {};
}

void GameMng::Init() {
    // Enter comes through here on each visit to the scene; the flag keeps the handlers from being
    // registered twice.
    if (inited) return;
    inited = true;
    RegisterServerEvent();
    DreamMapMng::Instance().Init();
    // The server-time poll (it starts only once).
    if (auto* root = Engine::FindObjectOfType<QApp>()) root->IeStartRequre();
}

void GameMng::RegisterServerEvent() {
    // The OpEvent hook has to be set before the first Init. If it is missing then, no push is
    // registered, and later calls return at the inited flag without trying again.
    if (!AppHooks().OpEvent) return;
    for (const auto& [name, handler] : PushTable()) AppHooks().OpEvent(name, handler, false);
}

// ---- pushes ----------------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::function<void(const Json::Value&)>>>& GameMng::PushTable() {
    using H = std::function<void(const Json::Value&)>;
    // Built on the first call and shared from then on. The handlers capture no GameMng and reach
    // it through Instance(), so they work with whatever view is set when a push arrives.
    static const std::vector<std::pair<std::string, H>> table = {
        {"GetAwardRes", [](const Json::Value& b) {
             PtrList<JsonItemModel> items;
             PtrList<JsonMapModel> maps;
             Get(b, "ItemGroup", items);
             Get(b, "MapGroup", maps);
             auto& run = DreamMapMng::Instance();
             // During a run, items and maps go to the run, which shows them itself; the return
             // keeps the reward window closed. Equipment and avatars are read only for the window
             // at home.
             if (run.OnDreaming()) {
                 run.AddItemWithAnim(items, maps);
                 return;
             }
             // Hands the view the raw JSON of a group, or an empty array when the key is missing.
             // It refers to b, so it must not outlive this call.
             auto list = [&b](const char* k) {
                 auto it = b.is_object() ? b.find(k) : b.end();
                 return it == b.end() ? Json::Value::array() : *it;
             };
             Instance().View().ShowReward(list("ItemGroup"), list("MapGroup"), list("EquipGroup"), list("AvatarGroup"));
         }},
        {"FirstLootAwardRes", [](const Json::Value&) {}},
        {"ChangeGoldRes", [](const Json::Value& b) {
             int v = 0;
             if (Get(b, "Gold", v)) Gp().OpGold(v);
         }},
        {"ChangeDiamondRes", [](const Json::Value& b) {
             int v = 0;
             if (Get(b, "Diamond", v)) Gp().OpDammon(v);
             // Sent even when the value was missing or unreadable, so listeners should read the
             // holdings and not assume a change.
             Bus("DiamondUpdate");
         }},
        {"ChangeYuanbaoRes", [](const Json::Value& b) {
             int v = 0;
             if (Get(b, "Yuanbao", v)) Gp().OpYuanbao(v);
             Bus("YuanbaoUpdate");
         }},
        {"ChangeAPRes", [](const Json::Value& b) {
             std::shared_ptr<JsonApModel> ap;
             if (!Get(b, "AP", ap) || !ap) return;
             auto* p = Record();
             // The old count has to be taken before SetAp stores the new one. From 20 to 14 the
             // run is told -6; without a record the old count is 0 and the full number is
             // reported.
             const int old = p && p->Ap ? p->Ap->Num : 0;
             Gp().SetAp(ap);
             DreamMapMng::Instance().SetChangeAp(ap->Num - old);
         }},
        {"AddItemsRes", [](const Json::Value& b) {
             PtrList<JsonItemModel> items;
             Get(b, "Items", items);
             Gp().AddGood(&items);
             // The event goes out after the goods are updated, so listeners already see the new
             // count.
             if (AnyHeroReel(items)) Bus("reelUpdate");
         }},
        {"RemoveItemsRes", [](const Json::Value& b) {
             PtrList<JsonItemModel> items;
             Get(b, "Items", items);
             Gp().RemoveGood(&items);
             if (AnyHeroReel(items)) Bus("reelUpdate");
         }},
        {"AddMapsRes", [](const Json::Value& b) {
             PtrList<JsonMapModel> maps;
             Get(b, "Maps", maps);
             Gp().OpMap(&maps, false);
         }},
        {"RemoveMapsRes", [](const Json::Value& b) {
             PtrList<JsonMapModel> maps;
             Get(b, "NewMaps", maps);
             // Same call as for added maps, with the flag turned to true for removal; the list
             // comes under "NewMaps" here.
             Gp().OpMap(&maps, true);
         }},
        {"AddHeroRes", [](const Json::Value& b) {
             std::shared_ptr<JsonHeroModel> hero;
             if (!Get(b, "Hero", hero) || !hero) return;
             Gp().UpdateHero(hero);
             Gp().UpdateTalent();
             // The guide is told last, when the hero and the talents are already updated. A hero
             // without a config skips the call.
             if (auto tpl = Gp().GetHeroConfig(hero->Tid); tpl && GameMngHooks().GuideGetCard)
                 GameMngHooks().GuideGetCard(tpl->GetCard(false));
         }},
        {"AddRuneRes", [](const Json::Value& b) {
             std::shared_ptr<RuneModel> rune;
             if (!Get(b, "Rune", rune) || !rune) return;
             Gp().UpdateRune(rune);
             Instance().View().ShowGoods({rune});
         }},
        {"AddRunesRes", [](const Json::Value& b) {
             PtrList<RuneModel> runes;
             Get(b, "Runes", runes);
             std::vector<std::shared_ptr<JsonItemModel>> shown;
             // The comma joins both calls into one statement, so the null test guards the update
             // and the list shown to the player alike.
             for (const auto& r : runes)
                 if (r) Gp().UpdateRune(r), shown.push_back(r);
             Instance().View().ShowGoods(shown);
         }},
        {"AddMailRes", [](const Json::Value& b) {
             PtrList<JsonMailModel> mails;
             Get(b, "MailDetail", mails);
             auto* p = Record();
             if (!p) return;
             if (!p->MailInfo) p->MailInfo = std::make_shared<JsonMailModelBig>();
             // New mails are appended behind those already held, not put in their place.
             p->MailInfo->Mail.insert(p->MailInfo->Mail.end(), mails.begin(), mails.end());
             if (Instance().homeOpen) Instance().View().MailArrived();
         }},
        {"GetRuneReformStonesRes", [](const Json::Value& b) {
             PtrList<RuneReformStoneModel> stones;
             Get(b, "RuneReformStones", stones);
             std::vector<std::shared_ptr<JsonItemModel>> shown;
             for (const auto& s : stones)
                 if (s) Gp().UpdateRuneReformStoneModel(s), shown.push_back(s);
             Instance().View().ShowGoods(shown);
         }},
        {"RemoveRuneReformStonesRes", [](const Json::Value& b) {
             PtrList<RuneReformStoneModel> stones;
             Get(b, "RuneReformStones", stones);
             for (const auto& s : stones)
                 if (s) Gp().RemoveRuneReformStoneModel(s);
         }},
        {"ProgressChangeRes", [](const Json::Value& b) {
             decltype(JsonPlayerModel::Dreamlands) lands;
             if (!Get(b, "DreamlandsData", lands)) return;
             auto* p = Record();
             if (!p) return;
             // The first area's progress before and after, for the analytics' steps 0-1, 1-2 and 2-3.
             auto first = [](const decltype(JsonPlayerModel::Dreamlands)& m) {
                 const auto* found = m.Find(1);
                 return !found || !*found ? -1 : (*found)->Progress;
             };
             // Both values are read before the move below, which empties lands and overwrites the
             // old record.
             const int before = first(p->Dreamlands), after = first(lands);
             p->Dreamlands = std::move(lands);
             // Reports single steps from 0, 1 or 2 only. From 1 to 2 sends step 2; a jump from 0
             // to 2, an unchanged value or a first area without a record (-1) sends nothing.
             if (before >= 0 && before <= 2 && after == before + 1) Instance().View().TrackProgressStep(after);
         }},
        {"DefeatBossRes", [](const Json::Value& b) {
             std::vector<int> ids;
             if (Get(b, "DefeatBoss", ids))
                 if (auto* p = Record()) p->DefeatBoss = std::move(ids);
         }},
        {"UpdateReplayRes", [](const Json::Value& b) {
             PtrList<JsonReplayModel> replay;
             if (Get(b, "Replay", replay)) Gp().UpdateReplay(std::move(replay));
         }},
        {"ChangeDurabilityRes", [](const Json::Value& b) {
             std::shared_ptr<JsonWeaponModel> w;
             if (Get(b, "Weapon", w) && w) Gp().SetWeapon(w);
         }},
        {"StoryInfoChangeRes", [](const Json::Value& b) {
             IdMap<JsonStoryModel> story;
             if (Get(b, "StoryInfo", story))
                 if (auto* p = Record()) p->StoryInfo = std::move(story);
         }},
        {"GetDailyDreamlandRes", [](const Json::Value& b) {
             std::shared_ptr<DailyDreamlandModel> daily;
             // The four parts are independent: one that is missing or null leaves the stored one
             // as it was, and the rest are still applied.
             if (Get(b, "DailyDreamland", daily) && daily) Gp().SetDreamDaily(daily);
             PtrList<FactionDreamlandModel> factions;
             // Get has found the key, so at() can't throw. The array test keeps a null or other
             // accepted value from replacing the stored list.
             if (Get(b, "FactionDreamlands", factions) && b.at("FactionDreamlands").is_array())
                 Gp().SetFactionDream(std::move(factions));
             std::shared_ptr<FactionDreamlandModel> rune;
             if (Get(b, "RuneDreamlandData", rune) && rune) Gp().SetFuWennDream(rune);
             std::shared_ptr<ConquestDreamlandModel> conquest;
             if (Get(b, "ConquestDreamlandData", conquest) && conquest) Gp().SetConquestDream(conquest);
         }},
        {"SendRollingMsgRes", [](const Json::Value& b) {
             std::shared_ptr<RollingMsgModel> msg;
             if (Get(b, "RollingMsg", msg) && msg) Gp().SetRollingMsg(msg);
         }},
        {"ChangeTopUpStatRes", [](const Json::Value& b) {
             PtrList<TopUpStatModel> topUp;
             if (!Get(b, "TopUp", topUp)) return;
             auto* p = Record();
             if (!p) return;
             if (!p->Statistics) p->Statistics = std::make_shared<StatModel>();
             p->Statistics->TopUp = std::move(topUp);
         }},
        {"AddAvatarRes", [](const Json::Value& b) {
             std::shared_ptr<JsonAvatarModel> a;
             if (Get(b, "Avatar", a) && a) Gp().AddAvatar({a});
         }},
        {"AddAvatarsRes", [](const Json::Value& b) {
             PtrList<JsonAvatarModel> list;
             Get(b, "Avatars", list);
             Gp().AddAvatar(list);
         }},
        {"UnlockYinYangRes", [](const Json::Value& b) {
             std::shared_ptr<JsonCardModel> card;
             if (!Get(b, "Card", card) || !card) return;
             Gp().UpdateCard(card);
             Instance().View().ShowToast(QExtend::ChangeStrColor(card->GetName(), "#BC0303FF") +
                                         I18n::GetText("武学阴阳状态已开启"));
         }},
        {"AddSectFameExpRes", [](const Json::Value& b) {
             int v = 0;
             if (!Get(b, "FameExp", v)) return;
             Instance().View().ShowToast(I18n::GetText("门派名望增加") + std::to_string(v));
             Gp().AddSectFameExp(v);
         }},
        {"AddHeroFameExpRes", [](const Json::Value& b) {
             int exp = 0, heroId = 0;
             // Both keys must be readable, and the hero must be owned, before anything is added or
             // shown.
             if (!Get(b, "FameExp", exp) || !Get(b, "HeroId", heroId)) return;
             auto hero = Gp().GetHero(heroId);
             if (!hero) return;
             hero->AddHeroFameExp(exp);
             auto tpl = hero->GetTplHero();
             // Without a template the toast shows the gain with no name in front.
             Instance().View().ShowToast((tpl ? tpl->GetName() : std::string()) + I18n::GetText("名望增加") +
                                         std::to_string(exp));
         }},
        {"NewbeeTaskChangedRes", [](const Json::Value& b) {
             PtrList<NewbeeTaskModel> tasks;
             Get(b, "ChangedTasks", tasks);
             for (const auto& t : tasks)
                 if (t) Gp().updateNewbeeTask(t);
         }},
        {"GetPeakDreamlandRes", [](const Json::Value& b) {
             std::shared_ptr<PeakDreamlandModel> peak;
             if (Get(b, "PeakDreamland", peak))
                 if (auto* p = Record()) p->PeakDreamland = peak;
         }},
        {"CompleteTrialLevelRes", [](const Json::Value& b) {
             int id = 0;
             if (Get(b, "LevelId", id)) Gp().PassExtraTeachLevel(id);
         }},
        {"SignInRes", EventState("SignIn", "Status")},
        {"SignIn2Res", EventState("SignIn2", "Status")},
        {"GetTotalTopUpAwardRes", EventState("TotalTopUp", "Status")},
        {"GetTotalConsumeAwardRes", EventState("TotalConsume", "Status")},
        {"BuyEventGiftPackRes", EventState("GiftPacks", "Status")},
        {"GetHeroExchangeRes", EventState("HeroExchange", "Status")},
        {"GetHeroExchange2Res", EventState("HeroExchange2", "Status")},
        {"ItemExchangeRes", EventState("ItemExchange", "Counts")},
        {"ItemExchange2Res", EventState("ItemExchange2", "Counts")},
        {"ItemExchange3Res", EventState("ItemExchange3", "Counts")},
        {"BuyNewbeeGiftPackRes", EventState("NewbeeGiftPacks", "Counts")},
        {"SignInMonthlyRes", [](const Json::Value& b) {
             auto get = [&b](const char* k) {
                 auto it = b.is_object() ? b.find(k) : b.end();
                 return it == b.end() ? Json::Value() : *it;
             };
             // Writes both fields first and sends a single "UpdateEvents" afterwards, so listeners
             // don't see a new status with an old time. A missing key stores null.
             ReplaceEventState("SignInMonthly", "Status", get("Status"));
             ReplaceEventState("SignInMonthly", "LastTime", get("LastTime"));
             Bus("UpdateEvents");
         }},
    };
    return table;
}

// ---- run gates -------------------------------------------------------------------------------------

int GameMng::GetNeedAp(const IDreamData& request) const {
    // Later rules override earlier ones. A stage with ap 5 and ApRatio 2 costs 10, and a request
    // without a stage costs 2. A map sets its own price instead.
    auto stage = request.GetProgress();
    int cost = stage ? stage->ap * request.ApRatio : 2;
    if (request.Map) cost = GetMapNeedAp(*request.Map);
    const int t = request.Type();
    // Runs of these types cost nothing. The test stands last so that it cancels a map's price as
    // well.
    if (t == 5 || t == 6 || t == 7 || t == 99) cost = 0;
    return cost;
}

int GameMng::GetMapNeedAp(const JsonMapModel& map) {
    // A map costs its stars plus one, less the rounded talent value of hero 62 if the player owns
    // him. Three stars cost 4, and a talent value of 1 makes that 3. Results below 1 become 0, so
    // a strong talent can't give energy back.
    int need = map.Star + 1;
    if (auto hero = Gp().GetHero(62))
        if (auto talent = TplTool::FindTpl<TplTalent>(eTplType::Talent, hero->GetDataTalentId()))
            need -= RoundToInt(talent->GetNowNum(hero->GetTalentLevel(), true));
    return need >= 1 ? need : 0;
}

void GameMng::WantStartDream(std::shared_ptr<IDreamData> request) {
    if (!request) return;
    // A request above one star needs the player's furthest dreamland to have reached ZhuLinDiff.
    // This gate comes before the energy test, so a locked difficulty doesn't lead to the energy
    // dialog.
    if (request->Star > 1 &&
        Gp().GetDreamlandProgress(Gp().GetMaxDreamlandId()) < TplDreamlandProgress::ZhuLinDiff) {
        view_->ShowToast(I18n::GetText("通关简单难度") + I18n::GetText("竹林") + I18n::GetText("后开启普通难度"));
        return;
    }
    auto* p = Record();
    // No record counts as no energy, which still lets a free run start because 0 >= 0.
    const int energy = p && p->Ap ? p->Ap->Num : 0;
    if (energy >= GetNeedAp(*request)) {
        EnterDreamCheckWeaponDu(request);
        return;
    }
    view_->ShowApLess(request, [this, request] { RealEnterDream(request); });
}

int GameMng::GetWeaponDu(const IDreamData& request) const {
    // Returns the first weapon of the team with durability below 1. Ids of 0 or less are skipped
    // as holding no weapon, which leaves -1 free to mean that nothing is worn out; a missing team
    // gives -1 too.
    auto team = Gp().GetTeam(request.TeamIndex);
    if (!team) return -1;
    for (int id : team->WeaponIds) {
        if (id <= 0) continue;
        auto w = Gp().GetWeapon(id);
        if (w && w->GetDurability() < 1) return id;
    }
    return -1;
}

void GameMng::EnterDreamCheckWeaponDu(std::shared_ptr<IDreamData> request) {
    if (!request) return;
    const int weapon = GetWeaponDu(*request);
    if (weapon == -1) {
        RealEnterDream(request);
        return;
    }
    // The id stands in for the name when the weapon has no template, so the question still names
    // something.
    std::string name = std::to_string(weapon);
    if (auto tpl = TplWeapon::GetTpl(weapon)) name = tpl->name;
    const std::string text = QExtend::ChangeStrColor(name, "#06742BFF") + I18n::GetText("的耐久度不足,是否继续?");
    // A worn weapon doesn't block the run: confirming continues it, and cancelling leaves the
    // player where he is.
    view_->ShowConfirm(text, I18n::GetText("继续"), I18n::GetText("取消"), [this, request] { RealEnterDream(request); });
}

void GameMng::RealEnterDream(std::shared_ptr<IDreamData> request) {
    if (!request) {
        enterDream(request);
        return;
    }
    const int t = request->Type();
    // The highest floor the player may start from; 0 means there is no choice to offer. Types 1 to
    // 3 offer up to 5 once the dreamland's top star is open, type 7 offers none, and the others go
    // by faction.
    int maxFloor = 0;
    if (t == 7) {
        maxFloor = 0;
    } else if (t >= 1 && t <= 3) {
        if (Gp().IsOpenDreamlandMaxStar(request->Id, request->progress)) maxFloor = 5;
    } else {
        // The team's first hero decides the faction. Without a team, hero or template, -1 is
        // passed on and matches the faction of no hero read here.
        int faction = -1;
        if (auto team = Gp().GetTeam(request->TeamIndex); team && !team->HeroIds.empty())
            if (auto tpl = TplHero::GetTpl(team->HeroIds.front())) faction = static_cast<int>(tpl->GetFaction());
        if (Gp().getFactionMinStar(5, static_cast<eHeroFaction>(faction))) maxFloor = 12;
    }
    // Types 6 and 98 start directly even when the faction rule above has given them 12.
    if (t == 6 || t == 98 || maxFloor == 0) {
        enterDream(request);
        return;
    }
    // The run starts from the picker's callback, so closing the picker without a choice starts
    // nothing here. The floor is written to the shared request before the scene receives it.
    view_->OpenFloorPicker(maxFloor, [this, request](int f) {
        request->startFloor = f;
        enterDream(request);
    });
}

void GameMng::enterDream(std::shared_ptr<IDreamData> request) {
    if (GameMngHooks().EnterScene) GameMngHooks().EnterScene(eSceneType::Dream, request);
}

namespace {
// The reset passes null to SetView, which puts the neutral view back.
const Hooks::Slot kGameViewHook{"GameMng.view", "app", "run", [] { return Hooks::IsA<IGameView>(GameMng::Instance().View()); },
                                [] { GameMng::Instance().SetView(nullptr); }};
}  // namespace

}  // namespace Velmora
