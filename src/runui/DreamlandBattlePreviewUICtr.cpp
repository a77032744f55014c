/*
 * Presents a fight before it starts and, in a second popup, a single good with an action to run on
 * closing. The preview takes a map node, a warning flag and a callback through its panel
 * arguments; Enter stores them and updateDisplay fills the title, enemies and rewards from the
 * node and the current run. Challenge runs show their record and a loot range, other runs the
 * node's own experience and gold. The enter button reaches the callback through realStart, with
 * the affix selection in between in a peak run.
 */
#include "runui/DreamlandBattlePreviewUICtr.h"

#include "core/AppServices.h"
#include "core/QTool.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "items/GoodUICtr.h"
#include "map/MapBattteInfo.h"
#include "templates/TplMap.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "runui/MapHeroMoreInfo.h"
#include "runui/RunPageCells.h"
#include "runui/RunPageText.h"
#include "runui/mapAffixSelectUICtr.h"
#include "templates/TplNpc.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {
void Active(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

DreamlandBattlePreviewUICtr* DreamlandBattlePreviewUICtr::Open(std::shared_ptr<MapItemData> node, bool warning,
                                                               std::function<void()> done) {
    PanelArgs args{std::move(node), warning, std::move(done)};
    return dynamic_cast<DreamlandBattlePreviewUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamPrefab, std::string(EnumName(QUIName_Dream::DreamlandBattlePreviewUICtr)), args));
}

void DreamlandBattlePreviewUICtr::Init() {
    QUIPanel::Init();
    // The prefab names count from 1 and the array from 0, so NpcPreviewItem1 lands in npcs[0] and
    // NpcPreviewItem3 in npcs[2].
    for (int i = 0; i < 3; ++i) {
        npcs[i] = Engine::Ref<NpcPreviewItem>(GetGo<NpcPreviewItem>("NpcPreviewItem" + std::to_string(i + 1)));
        if (npcs[i]) npcs[i]->Init();
    }
    Engine::Ref<DreamlandBattlePreviewUICtr> self(this);
    InitBtnHaveSound("BtnEnter", [self] {
        if (self) self->onBtnEnter();
    });
    texDreamland = Engine::Ref<Engine::Text>(GetTex("texDreamland"));
    texWarning = Engine::Ref<Engine::Text>(GetTex("texWarning"));
    TexFirst = Engine::Ref<Engine::Text>(GetTex("TexFirst"));
    TexGold = Engine::Ref<Engine::Text>(GetTex("TexGold"));
    TexExp = Engine::Ref<Engine::Text>(GetTex("TexExp"));
    auto go = [this](const char* n) { return Engine::Ref<Engine::GameObject>(GetGo(n)); };
    texRewardsMax = go("texRewardsMax");
    imgGet0 = go("imgGet0");
    imgGet1 = go("imgGet1");
    goldItem = go("goldItem");
    goItem1 = go("goItem1");
    goItem2 = go("goItem2");
    rewards = go("rewards");
    items = go("items");
    // Each entry ties a holder and the name of its good cell to the member that keeps it. A cell
    // that is not found is skipped and leaves its member empty, which is why later uses test good0
    // and good1.
    for (auto [holder, name, cell] : {std::tuple{"cell0", "GoodUICtr0", &good0}, std::tuple{"goItem1", "GoodUICtr1", &good1}}) {
        GoodUICtr* g = GoodCellUnder(GetTra(holder), name);
        if (!g) continue;
        g->ShowOrHideCount(false);
        *cell = Engine::Ref<GoodUICtr>(g);
    }
}

void DreamlandBattlePreviewUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Both members are cleared before the arguments are read, so that a missing argument cannot
    // leave the node or callback of an earlier opening in place.
    data = nullptr;
    if (auto* v = PanelArg<std::shared_ptr<MapItemData>>(args, 0)) data = *v;
    _endDeal = nullptr;
    if (auto* v = PanelArg<std::function<void()>>(args, 2)) _endDeal = *v;
    const bool warn = PanelArg<bool>(args, 1) && *PanelArg<bool>(args, 1);
    // This has to come before updateDisplay, which may switch the same text on again for a
    // challenge whose reward is used up.
    if (texWarning) texWarning->gameObject()->SetActive(warn && !DreamMapMng::Instance().isPeak());
    updateDisplay();
}

// The two loot tables are keyed differently: star 3 looks up row 2 in the faction table but row 3
// in the rune table. A star without a row gives 10 to 20.
std::pair<int, int> DreamlandBattlePreviewUICtr::LootRange(bool faction, int star) {
    auto row = TplTool::FindTpl<TplFactionDreamlandLoot>(faction ? eTplType::FactionDreamlandLoot : eTplType::RuneDreamlandLoot,
                                                         faction ? star - 1 : star);
    if (!row) return {10, 20};
    return {row->min, row->max};
}

std::string DreamlandBattlePreviewUICtr::RoundTitle(int historyCount) {
    return I18n::GetText("第") + QTool::NumberToChinese(std::to_string(historyCount + 1)) + I18n::GetText("回");
}

// Works in three passes over the same node and run data. The node, its event and its battle may
// each be null, in which case the type falls back to None, the enemy list is empty and the numbers
// show as 0; without run data the star counts as 1.
void DreamlandBattlePreviewUICtr::updateDisplay() {
    DreamMapMng& run = DreamMapMng::Instance();
    GamePlayerMng& gp = GamePlayerMng::Instance();
    const auto battle = data && data->EventData ? data->EventData->BattleInfo : nullptr;
    const eMapEventType type = data && data->EventData ? data->EventData->Type : eMapEventType::None;
    const bool challenge = run.IsChallengeEvent(0);
    const int star = run.GetData() ? run.GetData()->Star : 1;
    // 1. title and stamps
    if (challenge) {
        // Mode 2 selects the rune record and its reward check; any other challenge uses the
        // current faction's record. Title, stamps and record text below all read from this one
        // choice.
        const bool rune = run.IsChallengeEvent(2);
        std::shared_ptr<FactionDreamlandModel> record =
            rune ? (gp.model() ? gp.model()->RuneDreamlandData : nullptr) : gp.GetCurrentFactionDreamLand();
        const bool hasReward = rune ? gp.DoesCurrentRuneBattleHaveReward() : gp.DoesCurrentFactionBattleHaveReward();
        // The title names the coming round, so a record with four past fights shows round five,
        // and no record shows round one.
        if (texDreamland) texDreamland->SetText(RoundTitle(record ? static_cast<int>(record->History.size()) : 0));
        Active(imgGet0, !hasReward);
        Active(imgGet1, !hasReward);
        // Without a reward left, the text set up by Enter is replaced by the best result of this
        // round and shown even if no warning was asked for. With a reward left, Enter's choice
        // stands.
        if (!hasReward && texWarning) {
            texWarning->gameObject()->SetActive(true);
            std::string faction;
            if (auto half = DreamPlayerMng::Instance().playerData)
                if (auto f = half->GetHeroFaction()) faction = QLangeage::TranHeroFactionToStr(*f);
            texWarning->SetText(I18n::GetText("本轮") + RunText::Colour(faction, "#C14A00FF") + I18n::GetText("最大战绩：") +
                                QLangeage::TranFactionChallengeDiffToStr(star) +
                                QTool::NumberToChinese(std::to_string(record ? record->MaxLevel : 0)) + I18n::GetText("回合"));
        }
    } else {
        if (texDreamland) texDreamland->SetText(I18n::GetText("战斗事件"));
        Active(imgGet0, false);
        Active(imgGet1, false);
    }
    // 2. enemies
    const std::vector<int> ids = battle ? battle->GetNpcIds() : std::vector<int>{};
    // The three slots are fixed, so unused ones are hidden: ids of {101, 0} show the first slot
    // alone. A shown slot implies a non-null battle, because ids is empty without one.
    for (size_t i = 0; i < 3; ++i) {
        if (!npcs[i]) continue;
        const bool shown = i < ids.size() && ids[i] > 0;
        npcs[i]->gameObject()->SetActive(shown);
        if (shown) npcs[i]->SetNpc(TplNpc::GetTpl(ids[i]), battle->level);
    }
    // 3. rewards
    auto item = [](int id) { return std::make_shared<JsonItemModel>(id, 1); };
    // The count of 1 only completes the item model; the counts on the cells are hidden at the end
    // of this method.
    if (challenge) {
        const bool faction = run.IsChallengeEvent(1);
        const auto [min, max] = LootRange(faction, star);
        if (TexFirst) TexFirst->SetText(std::to_string(min) + "~" + std::to_string(max));
        if (good0) good0->ShowInfo(item(faction ? 37 : 93));
        // The ordinary reward parts are switched off first, and a RangeHero node then switches
        // goItem1 back on for its extra good. Reversing the two steps would hide that good.
        Active(goldItem, false);
        Active(goItem1, false);
        Active(goItem2, false);
        Active(rewards, true);
        if (type == eMapEventType::RangeHero) {
            if (good1) good1->ShowInfo(item(153));
            Active(goItem1, true);
            if (TexGold) TexGold->SetText("1");
        }
    } else {
        // An ordinary fight clears the range text that a challenge would fill and takes experience
        // and gold from the battle, for example "20~35" for a goldMin of 20 and a goldMax of 35.
        if (TexFirst) TexFirst->SetText("");
        if (TexExp) TexExp->SetText(std::to_string(battle ? battle->exp : 0));
        if (TexGold) TexGold->SetText(std::to_string(battle ? battle->goldMin : 0) + "~" + std::to_string(battle ? battle->goldMax : 0));
        Active(rewards, !run.isPeak());
        Active(texRewardsMax, false);
        Active(items, true);
        if (good0) good0->ShowInfo(item(type == eMapEventType::RangeHero ? 152 : 151));
        Active(goldItem, true);
        Active(goItem1, true);
        Active(goItem2, true);
    }
    // Repeated after the ShowInfo calls above, so that the cells end without a count whatever
    // filling them did.
    if (good0) good0->ShowOrHideCount(false);
    if (good1) good1->ShowOrHideCount(false);
}

// In a peak run the fight waits for the affix selection, which receives the node's column and
// enemy id, or 0 where the node lacks them, and calls realStart through its callback. Other runs
// go on at once.
void DreamlandBattlePreviewUICtr::onBtnEnter() {
    if (DreamMapMng::Instance().isPeak()) {
        Engine::Ref<DreamlandBattlePreviewUICtr> self(this);
        const int column = data ? data->Pos.Y : 0;
        const int npcId = data && data->EventData && data->EventData->BattleInfo ? data->EventData->BattleInfo->npcId : 0;
        mapAffixSelectUICtr::open(column, npcId, [self] {
            if (self) self->realStart();
        });
        return;
    }
    realStart();
}

void DreamlandBattlePreviewUICtr::realStart() {
    if (_endDeal) {
        // The call runs on a local copy, so the function object stays alive even if the callback
        // closes this panel or sets _endDeal anew.
        auto d = _endDeal;
        d();
    }
}

// ---- first clear ----

FirstPassDreamUICtr* FirstPassDreamUICtr::Show(std::shared_ptr<JsonItemModel> good, std::function<void()> closed) {
    PanelArgs args{std::move(good), std::move(closed)};
    return dynamic_cast<FirstPassDreamUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamPrefab, std::string(EnumName(QUIName_Dream::FirstPassDreamUICtr)), args));
}

void FirstPassDreamUICtr::Init() {
    QUIPanel::Init();
    imgGuang = Engine::Ref<Engine::Image>(GetImg("imgGuang"));
    if (imgGuang) QTool::DoImgRotate(imgGuang.get());
    Engine::GameObject* go = Engine::Instantiate(AppHooks().load->LoadGo(eABType::UnlessLoginPrefab, "GoodUICtr"), transform());
    // A failed instantiation or a prefab without the component leaves goodui empty, and Enter then
    // skips the display.
    if (auto* cell = go ? go->GetComponent<GoodUICtr>() : nullptr) {
        cell->Init([](GoodUICtr* c) { GoodUICtr::NormalShowInfo(c); });
        go->transform()->SetLocalPosition({0.0f, -30.0f, 0.0f});
        goodui = Engine::Ref<GoodUICtr>(cell);
    }
}

void FirstPassDreamUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    if (args.empty()) return;
    // Cleared before reading, so a good shown without an action does not inherit the one from an
    // earlier call.
    delFinsh = nullptr;
    if (auto* v = PanelArg<std::function<void()>>(args, 1)) delFinsh = *v;
    if (auto* v = PanelArg<std::shared_ptr<JsonItemModel>>(args, 0); v && goodui) {
        goodui->ShowInfo(*v);
        goodui->ShowGoodName(false);
    }
}

void FirstPassDreamUICtr::Exit() {
    QUIPanel::Exit();
    // The action belongs to a running run and is dropped if the run has ended by the time the
    // popup closes. The local copy keeps it alive should it open this popup again and replace
    // delFinsh.
    if (DreamMapMng::Instance().OnDreaming() && delFinsh) {
        auto d = delFinsh;
        d();
    }
}

}  // namespace Velmora
