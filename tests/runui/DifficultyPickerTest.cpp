// The difficulty and progress popup, its rows and the start-floor picker, built from their shipped
// templates over the shipped content and the sample account (the area's steps edited per test); what
// they send goes to a recorder, what they start goes to the Game scene's gates with a recording view.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/QGameSetupSingleton.h"
#include "core/QUISingleton.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "player/PlayerServices.h"
#include "run/DreamInfo.h"
#include "run/GameMng.h"
#include "runui/DifficultyPicker.h"
#include "runui/RunChooseInstall.h"
#include "runui/RunChooseServices.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplDream.h"
#include "templates/TplTool.h"

namespace Velmora::Test {
namespace {

// The Game scene's view as a recorder: the gates' toasts and floor picker.
class RecordingGameView : public IGameView {
public:
    std::vector<std::string> toasts;
    int floorPicker = 0;
    void ShowToast(const std::string& t) override { toasts.push_back(t); }
    void OpenFloorPicker(int maxFloor, std::function<void(int)> picked) override {
        floorPicker = maxFloor;
        if (picked) picked(1);
    }
};

// Steps of area 1: progress 1..`count`, floors 2 below progress 5 and 5 from there, a reward on the odd ones.
nlohmann::json Steps(int count) {
    nlohmann::json rows = nlohmann::json::array();
    for (int p = 1; p <= count; ++p)
        rows.push_back({{"id", p}, {"dreamlandId", 1}, {"progress", p}, {"name", "第" + std::to_string(p) + "阶"},
                        {"star", (p + 1) / 2}, {"floor", p < 5 ? 2 : 5}, {"ap", 10}, {"reward", p % 2 ? nlohmann::json{1} : nlohmann::json::array()}});
    return rows;
}

class DifficultyPickerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetAppServices();
        ResetPlayerServices();
        ResetRunChooseServices();
        Engine::RegisterUiComponents();
        RegisterRunChooseComponents();
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool) {
            sent.push_back({name, body ? *body : NetBody()});
        };
        view = std::make_shared<RecordingGameView>();
        GameMng::Instance().SetView(view);
        GameMngHooks().EnterScene = [this](eSceneType, SceneDataPtr data) {
            started.push_back(std::dynamic_pointer_cast<IDreamData>(data));
        };
        Engine::AssetBundles::Load("game/prefab");
        Engine::AssetBundles::Load("dreamandgame/prefab");
    }
    void TearDown() override {
        GameMng::Instance().SetView(nullptr);
        ResetGameMngServices();
        ResetRunChooseServices();
        ResetPlayerServices();
        ResetAppServices();
        EngineFixture::TearDown();
    }
    // The shipped content with area 1's steps replaced, and the sample player at a progress.
    void World(int steps, int progress, std::vector<int> fetch = {}) {
        ASSERT_TRUE(LoadContentTemplates([steps](const std::string& name, nlohmann::json& rows) {
            if (steps > 0 && name == TplTool::GetTplPath(eTplType::DreamlandProgress)) rows = Steps(steps);
        }));
        InstallPlayerTplHooks();
        player = SamplePlayer();
        ASSERT_TRUE(player);
        player->Dreamlands[1]->Progress = progress;
        player->Dreamlands[1]->AwardFetch = fetch;
        GamePlayerMng::Instance().Init(player);
        QGameSetupSingleton::Instance().Init();
        QGameSetupSingleton::Instance().SetPlayer(*player);
    }
    template <class T>
    T* Build(const char* bundle, const std::string& name) {
        auto b = Engine::AssetBundles::Load(bundle);
        auto tpl = b ? b->LoadAsset<Engine::ObjectTemplate>(name) : nullptr;
        if (!tpl) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(*tpl);
        auto* c = go ? go->GetComponent<T>() : nullptr;
        if (c) c->Init();
        return c;
    }
    DreamlandProgressRewardUICtr* Picker(const PanelArgs& args) {
        auto* p = Build<DreamlandProgressRewardUICtr>("game/prefab", "DreamlandProgressRewardUICtr");
        if (p) p->Enter(args);
        return p;
    }
    static std::vector<std::string> Titles(const DreamlandProgressRewardUICtr& p) {
        std::vector<std::string> out;
        for (const auto& row : p.listUi)
            if (row && row->gameObject()->activeSelf()) out.push_back(row->texTitleName->text());
        return out;
    }
    static std::vector<int> Progresses(const std::vector<StepPtr>& steps) {
        std::vector<int> out;
        for (const auto& s : steps) out.push_back(s->progress);
        return out;
    }

    std::shared_ptr<JsonPlayerModel> player;
    std::shared_ptr<RecordingGameView> view;
    std::vector<std::pair<std::string, NetBody>> sent;
    std::vector<std::shared_ptr<IDreamData>> started;
};

TEST_F(DifficultyPickerTest, AwardPlacesAndRowStates) {
    EXPECT_EQ(DreamlandProgressRewardUICtr::GetIndex(1, 7), 6);
    EXPECT_EQ(DreamlandProgressRewardUICtr::GetIndex(3, 20), 1);
    World(8, 4, {1, 0, 0});
    auto step = [](int p) { return TplDreamlandProgress::GetTpl(1, p); };
    EXPECT_EQ(ProgressGetItemUICtr::GetDiffState(4, *step(1)), 2);  // passed, claimed
    EXPECT_EQ(ProgressGetItemUICtr::GetDiffState(4, *step(3)), 1);  // passed, claimable
    EXPECT_EQ(ProgressGetItemUICtr::GetDiffState(4, *step(2)), 0);  // no reward
    EXPECT_EQ(ProgressGetItemUICtr::GetDiffState(3, *step(3)), 0);  // the current step is playable
    EXPECT_EQ(ProgressGetItemUICtr::GetDiffState(8, *step(5)), 0);  // from progress 5 never a reward
    EXPECT_TRUE(DreamlandProgressRewardUICtr::HaveInfo(1));
    EXPECT_FALSE(DreamlandProgressRewardUICtr::HaveInfo(7));
}

TEST_F(DifficultyPickerTest, RowLooks) {
    World(8, 8);
    TplDreamlandProgress s;
    s.id = 4, s.dreamlandId = 1, s.progress = 4, s.name = "竹林", s.star = 2, s.floor = 5, s.ap = 10;
    DiffRowLook blood = ProgressGetItemUICtr::Look(s, 6, true, 3, false, false);
    EXPECT_EQ(blood.apNum, "30");
    EXPECT_EQ(blood.title, "竹林\r\n<size=18>(道具掉落：+200%)</size>");
    DiffRowLook normal = ProgressGetItemUICtr::Look(s, 6, false, 3, false, false);
    EXPECT_EQ(normal.apNum, "10");
    EXPECT_EQ(normal.floor, "共5层");
    DiffRowLook daily = ProgressGetItemUICtr::Look(s, 6, false, 1, true, false);
    EXPECT_EQ(daily.floor, "共5层，每层20个翡翠叶");
    EXPECT_EQ(daily.apNum, "0");
    DiffRowLook faction = ProgressGetItemUICtr::Look(s, 6, false, 1, false, true);
    EXPECT_EQ(faction.floor, "");
    EXPECT_EQ(faction.apNum, "0");
    // A claimed step: greyed, cleared text, no floor, no number.
    s.progress = 1, s.reward = {1}, s.id = 1;
    player->Dreamlands[1]->AwardFetch = std::vector<int>{1};
    DiffRowLook claimed = ProgressGetItemUICtr::Look(s, 6, false, 1, false, false);
    EXPECT_EQ(claimed.state, 2);
    EXPECT_TRUE(claimed.over);
    EXPECT_EQ(claimed.floor, "");
    EXPECT_EQ(claimed.apNum, "");
    EXPECT_FALSE(claimed.apIcon);
    // A step of progress 6 or more stays shut until the highest area reaches progress 6.
    s.progress = 6, s.reward.clear();
    EXPECT_TRUE(ProgressGetItemUICtr::Look(s, 6, false, 1, false, false).notOpen);
    EXPECT_EQ(ProgressGetItemUICtr::Look(s, 6, false, 1, false, false).floor, "未开启");
    auto top = std::make_shared<JsonDreamlandModel>();
    top->Progress = 6;
    player->Dreamlands[6] = top;
    EXPECT_FALSE(ProgressGetItemUICtr::Look(s, 6, false, 1, false, false).notOpen);
    EXPECT_EQ(DreamlandProgressRewardUICtr::ItemChanceText(3), "道具掉落:+200%");
    EXPECT_EQ(DreamlandProgressRewardUICtr::MapChanceText(4), "藏宝图概率:85%");
}

TEST_F(DifficultyPickerTest, StepListsByStage) {
    // Early stage: every step up to the progress, newest first.
    World(8, 3);
    EXPECT_EQ(Progresses(DreamlandProgressRewardUICtr::ListSteps(1, 3, true)), (std::vector<int>{3, 2, 1}));
    // Full-floor stage with an unclaimed early reward: only passed steps; the blood tab drops rewarded ones.
    World(8, 6, {1, 0, 0, 0});
    EXPECT_EQ(Progresses(DreamlandProgressRewardUICtr::ListSteps(1, 6, true)), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(Progresses(DreamlandProgressRewardUICtr::ListSteps(1, 6, false)), (std::vector<int>{4, 2}));
    // All early rewards claimed: only full-floor steps, the current one on the normal tab only.
    World(8, 6, {1, 0, 1, 0});
    EXPECT_EQ(Progresses(DreamlandProgressRewardUICtr::ListSteps(1, 6, true)), (std::vector<int>{6, 5}));
    EXPECT_EQ(Progresses(DreamlandProgressRewardUICtr::ListSteps(1, 6, false)), (std::vector<int>{5}));
    // No step for the progress (no record: -1): no rows rather than a crash.
    EXPECT_TRUE(DreamlandProgressRewardUICtr::ListSteps(1, -1, true).empty());
}

TEST_F(DifficultyPickerTest, BuiltFactionAndPeakRows) {
    World(0, 1);
    auto names = [](const std::vector<StepPtr>& steps) {
        std::vector<std::string> out;
        for (const auto& s : steps) out.push_back(s->name + (s->isOpen ? "" : "!"));
        return out;
    };
    EXPECT_EQ(names(DreamlandProgressRewardUICtr::BuildSteps(1, 0, false)), (std::vector<std::string>{"少林(噩梦难度)!", "少林(困难难度)"}));
    EXPECT_EQ(names(DreamlandProgressRewardUICtr::BuildSteps(1, 2, false)), (std::vector<std::string>{"少林(噩梦难度)!", "少林(困难难度)"}));
    EXPECT_EQ(names(DreamlandProgressRewardUICtr::BuildSteps(1, 3, false)),
              (std::vector<std::string>{"少林(地狱难度)!", "少林(噩梦难度)", "少林(困难难度)"}));
    EXPECT_EQ(names(DreamlandProgressRewardUICtr::BuildSteps(1, 5, false)),
              (std::vector<std::string>{"少林(炼狱难度)", "少林(地狱难度)", "少林(噩梦难度)", "少林(困难难度)"}));
    EXPECT_EQ(names(DreamlandProgressRewardUICtr::BuildSteps(1, 0, true)), (std::vector<std::string>{"巅峰秘境(初入难度)"}));
    EXPECT_EQ(DreamlandProgressRewardUICtr::BuildSteps(1, 1, true).size(), 2u);
    const auto top = DreamlandProgressRewardUICtr::BuildSteps(1, 7, true);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]->name, "巅峰秘境(巅峰难度)");
    EXPECT_EQ(top[0]->star, 3);
    EXPECT_EQ(top[0]->floor, 6);
}

TEST_F(DifficultyPickerTest, RequestsPerKind) {
    World(0, 1);
    TplDreamlandProgress s;
    s.dreamlandId = 1, s.progress = 1, s.star = 2;
    auto daily = std::make_shared<DailyDreamlandModel>();
    auto faction = std::make_shared<FactionDreamlandModel>();
    faction->DreamlandId = 3;
    auto d = ProgressGetItemUICtr::BuildRequest(s, 2, daily, nullptr, false, false, 1);
    EXPECT_EQ(d->Type(), 3);
    EXPECT_EQ(d->Daily, daily);
    EXPECT_EQ(d->progress, 1);
    s.star = 0;
    auto f = ProgressGetItemUICtr::BuildRequest(s, 2, nullptr, faction, false, false, 1);
    EXPECT_EQ(f->Type(), 4);
    EXPECT_EQ(f->Id, 3);
    EXPECT_EQ(f->Star, 2);
    s.star = 3;
    auto p = ProgressGetItemUICtr::BuildRequest(s, 2, nullptr, nullptr, true, false, 0);
    EXPECT_EQ(p->Type(), 6);
    EXPECT_EQ(p->ApRatio, 1);
    s.star = 1;
    auto blood = ProgressGetItemUICtr::BuildRequest(s, 2, nullptr, nullptr, false, true, 4);
    EXPECT_EQ(blood->Type(), 1);
    EXPECT_EQ(blood->ApRatio, 4);
    EXPECT_EQ(blood->TeamIndex, 2);
    EXPECT_EQ(ProgressGetItemUICtr::BuildRequest(s, 2, nullptr, nullptr, false, false, 4)->ApRatio, 1);
}

TEST_F(DifficultyPickerTest, PickerFormsRowsAndClicks) {
    World(8, 3, {0, 0, 0});
    // The difficulty form of a normal run: three rows, the claimable one sends the claim.
    auto* p = Picker({1, 0, std::shared_ptr<DailyDreamlandModel>()});
    ASSERT_TRUE(p);
    EXPECT_EQ(Titles(*p), (std::vector<std::string>{"第3阶", "第2阶", "第1阶"}));
    EXPECT_FALSE(p->GetGo("btnNormal")->activeSelf());  // below progress 6 no blood-battle tab
    p->listUi[2]->SureClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "LandAwardFetchReq");
    EXPECT_EQ(sent[0].second, (NetBody{{"TplId", 1}}));
    // A failed claim changes nothing; a good one stores the list and redraws.
    p->LandAwardFetchRes({{"Result", 0}, {"AwardFetch", {1}}});
    EXPECT_EQ(GamePlayerMng::Instance().GetDreamlandAwardFetch(1), (std::vector<int>{0, 0, 0}));
    p->LandAwardFetchRes({{"Result", 1}, {"AwardFetch", {1}}});
    EXPECT_EQ(GamePlayerMng::Instance().GetDreamlandAwardFetch(1), (std::vector<int>{1}));
    EXPECT_EQ(p->listUi[2]->texOver->enabled(), true);
    // A start the gates refuse (star 2 before the last area is mastered) is told by the gates.
    p->listUi[0]->SureClick();
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(view->toasts.size(), 1u);
    // A playable step starts a normal run at its star and progress through the gates.
    p->listUi[1]->SureClick();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->Type(), 1);
    EXPECT_EQ(started[0]->Star, 1);
    EXPECT_EQ(started[0]->progress, 2);
    // A row list is kept: a smaller list hides the rest.
    p->Enter({1, 0, std::shared_ptr<DailyDreamlandModel>(), std::shared_ptr<FactionDreamlandModel>(), true});
    EXPECT_EQ(Titles(*p), (std::vector<std::string>{"巅峰秘境(初入难度)"}));
    EXPECT_EQ(p->GetTex("texDreamland")->text(), "巅峰秘境");
    EXPECT_EQ(p->GetGo("Parent")->rectTransform()->sizeDelta().y, 90.0f);
    p->listUi[0]->SureClick();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]->Type(), 6);
    // The faction form's locked top row explains itself and starts nothing.
    auto faction = std::make_shared<FactionDreamlandModel>();
    faction->DreamlandId = 1;
    faction->MaxStar = 3;
    p->Enter({1, 0, std::shared_ptr<DailyDreamlandModel>(), faction});
    EXPECT_EQ(Titles(*p).size(), 3u);
    p->listUi[0]->SureClick();
    EXPECT_EQ(started.size(), 2u);
    p->listUi[2]->SureClick();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[2]->Type(), 4);
    EXPECT_EQ(started[2]->Star, 2);
}

TEST_F(DifficultyPickerTest, BloodBattleRatios) {
    World(8, 8, {1, 0, 1, 0});
    auto* p = Picker({1, 0, std::shared_ptr<DailyDreamlandModel>()});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->GetGo("btnNormal")->activeSelf());
    p->BtnXueZhanClick();
    EXPECT_TRUE(p->GetGo("btnList")->activeSelf());
    p->ChangeXueZhanRatio(4);
    EXPECT_EQ(p->GetTex("textList/TextItemChance")->text(), "道具掉落:+300%");
    EXPECT_EQ(p->GetTex("textList/TextMapChance")->text(), "藏宝图概率:85%");
    EXPECT_EQ(p->listUi[0]->texApNum->text(), "40");
    // Reopening starts on the normal tab; the blood tab brings ratio 4 back.
    p->Enter({1, 0, std::shared_ptr<DailyDreamlandModel>()});
    EXPECT_FALSE(p->GetGo("btnList")->activeSelf());
    EXPECT_EQ(p->listUi[0]->texApNum->text(), "10");
    p->BtnXueZhanClick();
    EXPECT_EQ(p->apRatio, 4);
    // A daily run never offers the blood-battle tab.
    p->Enter({1, 0, std::make_shared<DailyDreamlandModel>()});
    EXPECT_FALSE(p->GetGo("btnNormal")->activeSelf());
}

TEST_F(DifficultyPickerTest, FloorPickerButtonsScrollingAndOneCallback) {
    World(0, 1);
    auto* f = Build<DreamFloorSelectUICtr>("dreamandgame/prefab", "DreamFloorSelectUICtr");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->listGo.size(), 12u);
    EXPECT_EQ(f->listGo[4]->transform()->GetChild(1)->gameObject()->GetComponent<Engine::Text>()->text(), "第5层");
    std::vector<int> picked;
    auto count = [&](int n) {
        f->Enter({n, std::function<void(int)>([&picked](int v) { picked.push_back(v); })});
        int shown = 0;
        for (auto& go : f->listGo) shown += go->activeSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(count(5), 5);
    EXPECT_FALSE(f->sr->vertical);
    EXPECT_EQ(f->traParent->sizeDelta().y, 450.0f);
    EXPECT_EQ(count(12), 12);
    EXPECT_TRUE(f->sr->vertical);
    EXPECT_EQ(f->traParent->sizeDelta().y, 900.0f);
    f->Choose(7);
    f->Choose(3);
    EXPECT_EQ(picked, (std::vector<int>{7}));
}

}  // namespace
}  // namespace Velmora::Test
