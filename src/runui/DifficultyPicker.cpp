/*
 * Shows a popup of difficulty rows for one dreamland and a second popup for picking a start floor.
 * The number of arguments given to DreamlandProgressRewardUICtr::Enter picks one of four forms;
 * UpdateModel or ShowTutorForm then fills rows that are reused between openings. A row turns its
 * step into a DiffRowLook, and a click on it claims a reward, starts a run or tells why it is
 * locked. A claim goes through the popup to the server, whose reply stores the new claim list and
 * redraws the rows. The floor popup hands the chosen number back through a callback.
 */
#include "runui/PanelBasics.h"
#include "runui/DifficultyPicker.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "login/HomeServices.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/GameMng.h"
#include "runui/RunChooseServices.h"
#include "templates/TplDream.h"
#include "templates/TplGuide.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using namespace RunUi;

// The sprite loader; null in a world without assets.
IQLoad* Load() { return AppHooks().load.get(); }
const Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

int GuideProgress() { return HomeHooks().GuideGetCurProgress(); }

}  // namespace

// ---- one row ------------------------------------------------------------------------------------

int ProgressGetItemUICtr::JadeLeaves(int star) {
    static constexpr int kLeaves[5] = {12, 20, 28, 36, 44};
    static constexpr int kLeavesSg[5] = {8, 15, 24, 36, 50};
    // Stars count from 1, so star 3 gives 28, or 24 in the SG region; outside 1 to 5 the answer is
    // 0.
    if (star < 1 || star > 5) return 0;
    return QApp::IsRegionType(eRegionType::SG) ? kLeavesSg[star - 1] : kLeaves[star - 1];
}

// Result 1 means the step's reward waits to be claimed, 2 that it was claimed, and 0 that no
// reward is in play. A step counts as passed when its progress is below cur; a step that is not
// passed or has no reward gives 0. The row's look, its click and HaveInfo all rest on these
// values.
int ProgressGetItemUICtr::GetDiffState(int cur, const TplDreamlandProgress& step) {
    if (step.progress >= TplDreamland::MaxFloor || step.progress >= cur || step.reward.empty()) return 0;
    const auto fetch = Gp().GetDreamlandAwardFetch(step.dreamlandId).value_or(std::vector<int>{});
    const int at = DreamlandProgressRewardUICtr::GetIndex(step.dreamlandId, step.id);
    // A position outside the stored list counts as not claimed, so a player with no list yet is
    // still offered the reward.
    const int value = at >= 0 && at < static_cast<int>(fetch.size()) ? fetch[static_cast<size_t>(at)] : 0;
    return value == 1 ? 2 : 1;
}

// Later branches overwrite what earlier ones wrote, so their order matters: daily replaces the
// floor text and the cost, and the not-open check comes last so that its text wins over the
// others.
DiffRowLook ProgressGetItemUICtr::Look(const TplDreamlandProgress& step, int cur, bool xueZhan, int ratio, bool daily,
                                       bool faction) {
    DiffRowLook l;
    l.title = step.name;
    // A ratio of 3 prints +200%, the gain over the normal drop rate.
    if (xueZhan)
        l.title += "\r\n" + QExtend::ChangeSize(I18n::GetText("(道具掉落：+") + std::to_string(ratio * 100 - 100) + "%)", 18);
    l.state = GetDiffState(cur, step);
    l.showTe = l.state == 1;
    l.over = l.state == 2;
    l.floor = l.state == 2 ? "" : I18n::GetText("共") + std::to_string(step.floor) + I18n::GetText("层");
    if (faction) l.floor.clear();
    l.apIcon = l.state != 2;
    l.apNum = l.state == 2 ? "" : std::to_string(xueZhan ? step.ap * ratio : step.ap);
    if (daily) {
        l.floor = I18n::GetText("共5层，每层") + std::to_string(JadeLeaves(step.star)) + I18n::GetText("个翡翠叶");
        l.apNum = "0";
    } else if (faction) {
        l.apNum = "0";
    }
    // Steps from ZhuLinDiff on stay closed until the player's highest dreamland has itself reached
    // ZhuLinDiff; a step's own isOpen flag can close it as well.
    l.notOpen = (step.progress >= TplDreamlandProgress::ZhuLinDiff &&
                 Gp().GetDreamlandProgress(Gp().GetMaxDreamlandId()) < TplDreamlandProgress::ZhuLinDiff) ||
                !step.isOpen;
    if (l.notOpen) l.floor = I18n::GetText("未开启");
    return l;
}

// The first match of daily, faction, peak and plain dreamland decides the kind of request. Faction
// steps from BuildSteps number their stars from 0, so star + 2 turns the lowest row into 2. Peak
// passes a fixed ratio of 1 and ignores the row's apRatio, which updatePeakInfo sets to 0.
std::shared_ptr<IDreamData> ProgressGetItemUICtr::BuildRequest(const TplDreamlandProgress& step, int team,
                                                               std::shared_ptr<DailyDreamlandModel> daily,
                                                               std::shared_ptr<FactionDreamlandModel> faction, bool peak,
                                                               bool xueZhan, int ratio) {
    std::shared_ptr<IDreamData> request;
    if (daily) request = IDreamData::MakeDaily(step.dreamlandId, team, step.star, daily);
    else if (faction) request = IDreamData::MakeFaction(faction->DreamlandId, team, step.star + 2, faction);
    else if (peak) request = std::make_shared<IDreamData>(6, step.dreamlandId, team, step.star, nullptr, false, 1);
    else request = std::make_shared<IDreamData>(1, step.dreamlandId, team, step.star, nullptr, xueZhan, ratio);
    request->SetProgress(step.progress);
    return request;
}

void ProgressGetItemUICtr::Init(DreamlandProgressRewardUICtr* owner) {
    root = Engine::Ref<DreamlandProgressRewardUICtr>(owner);
    texTitleName = GetTex("texTitleName");
    texApNum = GetTex("texApNum");
    texOver = GetTex("texOver");
    texFloor = GetTex("texFloor");
    imgTe = GetImg("imgTe");
    imgBg = GetImg("imgBg");
    imgAp = GetImg("imgAp");
    if (imgTe) QTool::DoImgFade(imgTe.get(), 0.0f, 1.0f);
    Engine::Ref<ProgressGetItemUICtr> self(this);
    InitBtnHaveSound("", [self] {
        if (self) self->SureClick();
    });
    btnTe = InitBtnHaveSound("btnTe", [self] {
        if (self) self->BtnLookTeClick();
    });
    SetText(texOver.get(), I18n::GetText("已通关"));
}

void ProgressGetItemUICtr::UpdateInfo(std::shared_ptr<DailyDreamlandModel> d, std::shared_ptr<FactionDreamlandModel> f,
                                      int cur, StepPtr step, int teamIndex, bool isNormal, int ratio) {
    gameObject()->SetActive(true);
    daily = std::move(d);
    faction = std::move(f);
    curProgress = cur;
    progress = std::move(step);
    teamId = teamIndex;
    apRatio = ratio;
    // Rows are reused between forms, so both mode flags are written here; a leftover isTutor would
    // send the click to SureTutor.
    isTutor = false;
    isPeak = false;
    // Must come before UpdateStateInfo, which reads the isXueZhan set here. A daily row keeps the
    // normal look whichever tab is given.
    ShowBgState(!daily && !isNormal);
    UpdateStateInfo();
}

void ProgressGetItemUICtr::updatePeakInfo(int cur, StepPtr step, int teamIndex) {
    gameObject()->SetActive(true);
    curProgress = cur;
    progress = std::move(step);
    teamId = teamIndex;
    isPeak = true;
    isTutor = false;
    // Dropping both models matters in a reused row: BuildRequest tests them before peak and would
    // build the wrong kind of request.
    daily.reset();
    faction.reset();
    apRatio = 0;
    ShowBgState(false);
    UpdateStateInfo();
}

void ProgressGetItemUICtr::UpdateInfo(int index, std::shared_ptr<const TplTutorialEvent> event) {
    daily.reset();
    tutorEvent = std::move(event);
    tutorIndex = index;
    curProgress = tutorEvent ? Gp().DreamlandGetTutorialProgress(tutorEvent->dreamland) : 0;
    gameObject()->SetActive(true);
    ShowBgState(false);
    isTutor = true;
    isPeak = false;
    SetText(texTitleName.get(), tutorEvent ? tutorEvent->desc : "");
    SetText(texApNum.get(), "");
    SetText(texFloor.get(), "");
    if (texOver) texOver->SetEnabled(false);
    if (imgAp) imgAp->SetEnabled(false);
    tutorCanClick = index >= 0;
    UpdateColor(true);
    // With a tutorial progress of 2, the battle at index 2 still shows its reward mark, while
    // index 1 no longer does.
    Show(imgTe.get(), curProgress < index + 1);
    Show(btnTe.get(), curProgress < index + 1);
}

void ProgressGetItemUICtr::HideInfo() { gameObject()->SetActive(false); }

void ProgressGetItemUICtr::ShowBgState(bool xueZhan) {
    isXueZhan = xueZhan;
    if (imgBg && Load())
        imgBg->SetSprite(xueZhan ? Load()->LoadSprite(eABType::GameSprite, "diffBg_xuezhan")
                                 : Load()->LoadSprite(eABType::GameSprite, "diffBg_normal"));
}

void ProgressGetItemUICtr::UpdateColor(bool normal) {
    auto grey = normal ? nullptr : MaterialTool::GetMaterial(eCustomMaterial::Mat_NoColor);
    for (Engine::Graphic* g : {static_cast<Engine::Graphic*>(imgAp.get()), static_cast<Engine::Graphic*>(imgBg.get()),
                               static_cast<Engine::Graphic*>(imgTe.get())})
        if (g) g->SetMaterial(grey);
    if (btnTe)
        if (auto* img = btnTe->gameObject()->GetComponent<Engine::Image>()) img->SetMaterial(grey);
    if (texApNum) texApNum->SetColor(normal ? kWhite : Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

void ProgressGetItemUICtr::UpdateStateInfo() {
    if (!progress) return;
    const DiffRowLook l = Look(*progress, curProgress, isXueZhan, apRatio, daily != nullptr, faction != nullptr);
    SetText(texTitleName.get(), l.title);
    UpdateColor(l.state != 2);
    Show(imgTe.get(), l.showTe);
    Show(btnTe.get(), l.showTe);
    if (texOver) texOver->SetEnabled(l.over);
    SetText(texFloor.get(), l.floor);
    SetText(texApNum.get(), l.apNum);
    if (imgBg) imgBg->SetColor(l.notOpen ? Engine::Color{0.7f, 0.7f, 0.7f, 1.0f} : kWhite);
    if (imgAp) imgAp->SetEnabled(l.apIcon && !l.notOpen);
    Show(texApNum.get(), !l.notOpen);
}

void ProgressGetItemUICtr::SureClick() {
    if (isTutor) SureTutor();
    else SureDream();
}

void ProgressGetItemUICtr::SureDream() {
    if (!progress) return;
    if (!progress->isOpen) {
        static const char* kNames[] = {"困难", "噩梦", "地狱", "炼狱"};
        // The message names the difficulty before the locked one. A locked 地狱 row from BuildSteps
        // has star 2, so at is 1 and the text names 噩梦. Star 0 leaves the name empty.
        const int at = progress->star - 1;
        const std::string name = at >= 0 && at < 4 ? I18n::GetText(kNames[at]) : "";
        QMoveInfoMng::Instance().ShowInfo(I18n::GetText("通关") + name + I18n::GetText("18层后解锁下一难度"));
        return;
    }
    const int state = GetDiffState(curProgress, *progress);
    // A waiting reward is claimed first, and the click starts no run. Once claimed, the row
    // ignores clicks.
    if (state == 1) {
        if (root) root->RequreLandAward(this, progress);
        return;
    }
    if (state == 2) return;
    RunChooseHooks().GuideInitGuideInfo();
    auto request = BuildRequest(*progress, teamId, daily, faction, isPeak, isXueZhan, apRatio);
    if (daily || faction) GameMng::Instance().EnterDreamCheckWeaponDu(request);
    else GameMng::Instance().WantStartDream(request);
    // Starting a run moves the guide on from 2 to 3 or from 0 to 1 and leaves other stages alone.
    const int guide = GuideProgress();
    if (guide == 2) RunChooseHooks().GuideSetCurProgress(3);
    else if (guide == 0) RunChooseHooks().GuideSetCurProgress(1);
}

void ProgressGetItemUICtr::SureTutor() {
    if (!tutorCanClick || !tutorEvent) return;
    // The battle opens once the area's progress is strictly past the event's: an event at 3 needs
    // progress 4. Otherwise the message names the step to clear, in red.
    if (tutorEvent->progress < Gp().GetDreamlandProgress(tutorEvent->dreamland)) {
        RunChooseHooks().EnterTutorialBattle(tutorEvent);
        return;
    }
    auto step = TplDreamlandProgress::GetTpl(tutorEvent->dreamland, tutorEvent->progress);
    QMoveInfoMng::Instance().ShowInfo(I18n::GetText("通关") + QExtend::ChangeStrColor(step ? step->name : "", ColorConst::Red) +
                                      I18n::GetText("后开放"));
}

void ProgressGetItemUICtr::BtnLookTeClick() {
    // Outside the tutorial form the mark acts like a click on the row. A tutorial row shows its
    // first reward, and that only at guide stage 4 and with at least two numbers in it.
    if (!isTutor) {
        SureClick();
        return;
    }
    if (GuideProgress() != 4 || !tutorEvent || tutorEvent->rewards.empty() || tutorEvent->rewards[0].size() < 2) return;
    RunChooseHooks().ShowGood(tutorEvent->rewards[0][0], tutorEvent->rewards[0][1]);
}

// ---- the popup ----------------------------------------------------------------------------------

DreamlandProgressRewardUICtr* DreamlandProgressRewardUICtr::Opendiff(int id, int teamIndex,
                                                                     std::shared_ptr<DailyDreamlandModel> d,
                                                                     std::shared_ptr<FactionDreamlandModel> f) {
    // The daily model goes in even when null, because Enter tells the forms apart by count: 1
    // tutor, 3 difficulty, 4 faction, 5 peak.
    PanelArgs args{id, teamIndex, d};
    if (f) args.emplace_back(f);
    return dynamic_cast<DreamlandProgressRewardUICtr*>(QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, kPanelName, args));
}

DreamlandProgressRewardUICtr* DreamlandProgressRewardUICtr::OpenPeak(int id, int teamIndex) {
    // The empty pointers and the flag only bring the count to five; Enter does not read their
    // values.
    return dynamic_cast<DreamlandProgressRewardUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::GamePrefab, kPanelName,
        {id, teamIndex, std::shared_ptr<DailyDreamlandModel>(), std::shared_ptr<FactionDreamlandModel>(), true}));
}

DreamlandProgressRewardUICtr* DreamlandProgressRewardUICtr::OpenTutor(int id) {
    return dynamic_cast<DreamlandProgressRewardUICtr*>(
        QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, kPanelName, {id}));
}

// Turns a step id into its place in the area's claim list. Area 1 starts at id 1. Area 2 starts at
// id 11, since 11 - 16 + 5 = 0, and each later area starts 8 ids further on, so area 3 begins at
// 19. Other ids can fall outside the list, so callers check the range.
int DreamlandProgressRewardUICtr::GetIndex(int area, int id) { return area == 1 ? id - 1 : id - 8 * area + 5; }

bool DreamlandProgressRewardUICtr::HaveInfo(int area) {
    if (area > Gp().GetMaxDreamlandId()) return false;
    const int cur = Gp().GetDreamlandProgress(area);
    for (const auto& step : TplDreamlandProgress::GetTpls(area))
        if (step && ProgressGetItemUICtr::GetDiffState(cur, *step) == 1) return true;
    return false;
}

// Returns the steps from the highest down. While the step at cur is below MaxFloor, both tabs list
// each step up to it. At MaxFloor the rewards decide: with one still unclaimed, the normal tab
// lists the passed steps and the other tab those of them without a reward; with none left, only
// MaxFloor steps remain, and the current one appears on the normal tab alone.
std::vector<StepPtr> DreamlandProgressRewardUICtr::ListSteps(int area, int cur, bool normal) {
    std::vector<StepPtr> out;
    auto current = TplDreamlandProgress::GetTpl(area, cur);
    // Without a step for the player's progress there is nothing to offer.
    if (!current) return out;
    const auto steps = TplDreamlandProgress::GetTpls(area);
    auto add = [&](auto keep) {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (*it && keep(**it)) out.push_back(*it);
    };
    if (current->floor < TplDreamland::MaxFloor) {
        add([&](const TplDreamlandProgress& s) { return s.progress <= cur; });
        return out;
    }
    const auto fetch = Gp().GetDreamlandAwardFetch(area).value_or(std::vector<int>{});
    bool allClaimed = true;
    for (const auto& s : steps) {
        // Steps on the top floor or without a reward do not hold back the claimed state.
        if (!s || s->floor == TplDreamland::MaxFloor || s->reward.empty()) continue;
        const int at = GetIndex(area, s->id);
        if (at < 0 || at >= static_cast<int>(fetch.size()) || fetch[static_cast<size_t>(at)] == 0) allClaimed = false;
    }
    if (allClaimed)
        add([&](const TplDreamlandProgress& s) {
            return s.floor == TplDreamland::MaxFloor && (normal ? s.progress <= cur : s.progress < cur);
        });
    else
        add([&](const TplDreamlandProgress& s) { return s.progress < cur && (s.reward.empty() || normal); });
    return out;
}

// Makes steps in memory instead of taking them from the templates, hardest first. Faction with
// maxStar 3 gives 地狱 (locked), 噩梦 and 困难 with stars 2, 1 and 0; peak with maxStar 1 gives 困难 and
// 初入 with stars 2 and 1. No reward is filled in, so GetDiffState gives 0 for them.
std::vector<StepPtr> DreamlandProgressRewardUICtr::BuildSteps(int area, int maxStar, bool peak) {
    static const char* kFaction[] = {"困难", "噩梦", "地狱", "炼狱"};
    static const char* kPeak[] = {"初入", "困难", "巅峰"};
    int n = peak ? std::min(maxStar + 1, 3) : maxStar;
    // A faction maxStar of 0 still gives two rows, 噩梦 locked and 困难 below it.
    if (n == 0) n = 2;
    auto tpl = TplDreamland::GetTpl(area);
    const std::string base = peak ? "巅峰秘境" : (tpl ? tpl->name : "");
    std::vector<StepPtr> out;
    int i = 0;
    for (int d = n; d >= 1; --d, ++i) {
        const int index = d - 1;
        // The loop's ++i runs for a skipped level too. With a faction maxStar of 5, level 5 is
        // dropped and uses up i == 0, so none of the four rows left is locked here.
        if (index > 3 || (peak && index > 2)) continue;
        auto s = std::make_shared<TplDreamlandProgress>();
        s->dreamlandId = area;
        s->floor = peak ? 6 : 18;
        s->star = peak ? d : index;
        s->ap = 0;
        s->progress = n - 1;
        s->name = base + "(" + I18n::GetText(peak ? kPeak[index] : kFaction[index]) + I18n::GetText("难度") + ")";
        if (!peak && i == 0) s->isOpen = false;
        out.push_back(std::move(s));
    }
    return out;
}

std::string DreamlandProgressRewardUICtr::ItemChanceText(int r) {
    return I18n::GetText("道具掉落:+") + std::to_string(r * 100 - 100) + "%";
}

std::string DreamlandProgressRewardUICtr::MapChanceText(int r) {
    const int chance = r == 2 ? 50 : r == 3 ? 70 : r == 4 ? 85 : 100;
    return I18n::GetText("藏宝图概率:") + std::to_string(chance) + "%";
}

void DreamlandProgressRewardUICtr::Init() {
    QUIPanel::Init();
    Engine::Ref<DreamlandProgressRewardUICtr> self(this);
    // The tab's starting position is kept because UpdateModel places the tab relative to it;
    // measuring again after a shift would let the shifts add up.
    if (auto* b = InitBtnHaveSound("btnNormal", [self] {
            if (self) self->BtnNormalClick();
        }))
        normalPos = b->gameObject()->rectTransform()->anchoredPosition();
    if (auto* b = InitBtnHaveSound("btnXueZhan", [self] {
            if (self) self->BtnXueZhanClick();
        }))
        xueZhanPos = b->gameObject()->rectTransform()->anchoredPosition();
    InitBtnHaveSound("btnClose", [self] {
        if (self) self->CloseSelf();
    });
    if (auto& load = AppHooks().load) rowTemplate_ = load->LoadGo(eABType::GamePrefab, "DreamProgressGetItem");
    // End removes the handler by the same event name, object and method, so the two calls must
    // stay in step.
    QNetMng::Instance().OpEvent("LandAwardFetchRes", NetHandler(this, &DreamlandProgressRewardUICtr::LandAwardFetchRes), false);
    SetText(GetTex("texNormal"), I18n::GetText("普通"));
    SetText(GetTex("texXueZhan"), I18n::GetText("血战"));
    for (int r = 2; r <= 5; ++r)
        InitBtnHaveSound("btnList/Btn" + std::to_string(r) + "/btn" + std::to_string(r), [self, r] {
            if (self) self->ChangeXueZhanRatio(r);
        });
}

void DreamlandProgressRewardUICtr::End() {
    QNetMng::Instance().RemoveEvent("LandAwardFetchRes", NetHandler(this, &DreamlandProgressRewardUICtr::LandAwardFetchRes));
}

void DreamlandProgressRewardUICtr::ShowRatioRow(bool shown) {
    Show(GetGo("btnList"), shown);
    Show(GetGo("textList"), shown);
}

void DreamlandProgressRewardUICtr::ShowTabs(bool shown) {
    Show(GetGo("btnNormal"), shown);
    Show(GetGo("btnXueZhan"), shown);
    if (!shown) ShowRatioRow(false);
}

void DreamlandProgressRewardUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    ShowRatioRow(false);
    if (args.empty()) return;
    // Cleared up front because the faction form does not touch daily, and a model from an earlier
    // opening would otherwise reach the rows.
    daily.reset();
    dreamlandId = QTool::TranToInt(args[0]);
    if (args.size() >= 2) team = QTool::TranToInt(args[1]);
    info = TplDreamland::GetTpl(dreamlandId);
    isPeak = false;
    if (args.size() == 5) {
        form = Form::Peak;
        daily.reset();
        dailyFaction.reset();
        isPeak = true;
    } else if (args.size() == 4) {
        form = Form::Faction;
        // any_cast on a pointer gives null when the stored type differs, so a mismatch ends in an
        // empty model rather than an exception.
        const auto* f = std::any_cast<std::shared_ptr<FactionDreamlandModel>>(&args[3]);
        dailyFaction = f ? *f : nullptr;
    } else if (args.size() == 3) {
        form = Form::Difficulty;
        const auto* d = std::any_cast<std::shared_ptr<DailyDreamlandModel>>(&args[2]);
        daily = d ? *d : nullptr;
        dailyFaction.reset();
    } else {
        form = Form::Tutor;
    }
    if (form == Form::Tutor) ShowTutorForm();
    else ShowDifficultyForm();
}

// Runs on opening and again after a claimed reward, so it reads the progress afresh and ends on
// the normal tab.
void DreamlandProgressRewardUICtr::ShowDifficultyForm() {
    curProgress = Gp().GetDreamlandProgress(dreamlandId);
    if (form == Form::Peak) {
        SetText(GetTex("texDreamland"), "巅峰秘境");
        ShowTabs(false);
    } else {
        SetText(GetTex("texDreamland"), info ? info->name : "");
        ShowTabs(form == Form::Difficulty && !daily && curProgress >= TplDreamlandProgress::XueZhanDiff);
    }
    UpdateModel(true);
}

void DreamlandProgressRewardUICtr::ShowTutorForm() {
    ShowTabs(false);
    SetText(GetTex("texDreamland"), I18n::GetText("试炼"));
    const auto battles = TplTutorialEvent::GetTpls(dreamlandId);
    // Lists the finished battles and the next one, newest first. With progress 2 out of 5 battles
    // n is 3; row 0 gets index 2 and row 2 gets index 0.
    const int n = std::min(Gp().DreamlandGetTutorialProgress(dreamlandId) + 1, static_cast<int>(battles.size()));
    InsInfo(n);
    for (int i = 0; i < n; ++i)
        if (listUi[static_cast<size_t>(i)]) listUi[static_cast<size_t>(i)]->UpdateInfo(n - 1 - i, battles[static_cast<size_t>(n - 1 - i)]);
    RebuildRows();
}

void DreamlandProgressRewardUICtr::RebuildRows() {
    if (Engine::Transform* parent = GetTra("Parent"))
        QExtend::ForceRebuildLayoutImmediate(parent->gameObject()->rectTransform());
}

void DreamlandProgressRewardUICtr::UpdateModel(bool normal) {
    normalTab = normal;
    std::vector<StepPtr> steps = ListSteps(dreamlandId, curProgress, normal);
    if (form == Form::Peak) {
        auto peak = Gp().model() ? Gp().model()->PeakDreamland : nullptr;
        // A missing or non-integer MaxStar counts as 0, which gives the single row 初入.
        int maxStar = 0;
        if (peak) {
            const auto& d = peak->Data();
            if (auto it = d.find("MaxStar"); it != d.end() && it->is_number_integer()) maxStar = it->get<int>();
        }
        steps = BuildSteps(dreamlandId, maxStar, true);
    } else if (form == Form::Faction) {
        steps = BuildSteps(dreamlandId, dailyFaction ? dailyFaction->MaxStar : 0, false);
    }
    InsInfo(static_cast<int>(steps.size()));
    for (size_t k = 0; k < steps.size(); ++k) {
        auto& row = listUi[k];
        if (!row) continue;
        if (form == Form::Peak) row->updatePeakInfo(curProgress, steps[k], team);
        else row->UpdateInfo(daily, dailyFaction, curProgress, steps[k], team, normal, apRatio);
    }
    if (auto* img = GetImg("btnNormal")) {
        if (Load())
            img->SetSprite(normal ? Load()->LoadSprite(eABType::GameSprite, "diffselectputong")
                                  : Load()->LoadSprite(eABType::GameSprite, "diffselectputong1"));
        img->gameObject()->rectTransform()->SetAnchoredPosition(normal ? normalPos : Engine::Vector2{normalPos.x - 10.0f, normalPos.y});
    }
    if (auto* img = GetImg("btnXueZhan")) {
        if (Load())
            img->SetSprite(normal ? Load()->LoadSprite(eABType::GameSprite, "diffselectxuezhan1")
                                  : Load()->LoadSprite(eABType::GameSprite, "diffselectxuezhan"));
        img->gameObject()->rectTransform()->SetAnchoredPosition(normal ? Engine::Vector2{xueZhanPos.x - 10.0f, xueZhanPos.y} : xueZhanPos);
    }
    RebuildRows();
    const Engine::Color grey{0.7f, 0.7f, 0.7f, 1.0f};
    if (auto* t = GetTex("texNormal")) t->SetColor(normal ? kWhite : grey);
    if (auto* t = GetTex("texXueZhan")) t->SetColor(normal ? grey : kWhite);
}

// The pool grows to n rows and does not shrink; rows past n are hidden and kept for later use.
void DreamlandProgressRewardUICtr::InsInfo(int n) {
    Engine::Transform* parent = GetTra("Parent");
    while (static_cast<int>(listUi.size()) < n && parent) {
        Engine::GameObject* go = Engine::Instantiate(rowTemplate_, parent);
        auto* row = go ? go->GetComponent<ProgressGetItemUICtr>() : nullptr;
        // Without the break the loop would run for ever, as the list would stay shorter than n.
        if (!row) {
            Engine::Log::Error("DreamlandProgressRewardUICtr: the row template DreamProgressGetItem is missing");
            break;
        }
        go->SetName("DreamProgressGetItem" + std::to_string(listUi.size()));
        row->Init(this);
        listUi.emplace_back(row);
    }
    for (size_t k = 0; k < listUi.size(); ++k)
        if (static_cast<int>(k) >= n && listUi[k]) listUi[k]->HideInfo();
    // The height is 80 units a row plus 10, so three rows give 250.
    if (parent)
        if (auto* rt = parent->gameObject()->rectTransform())
            rt->SetSizeDelta({rt->sizeDelta().x, static_cast<float>(n * 80 + 10)});
}

void DreamlandProgressRewardUICtr::BtnNormalClick() {
    ShowRatioRow(false);
    UpdateModel(true);
}

void DreamlandProgressRewardUICtr::BtnXueZhanClick() {
    ShowRatioRow(true);
    UpdateModel(false);
    // Passing the stored ratio brings back the last choice and marks its button; the call rebuilds
    // the rows too.
    ChangeXueZhanRatio(apRatio);
}

void DreamlandProgressRewardUICtr::ChangeXueZhanRatio(int r) {
    for (int i = 2; i <= 5; ++i) {
        const std::string at = "btnList/Btn" + std::to_string(i) + "/btn" + std::to_string(i);
        if (auto* img = GetImg(at); img && Load())
            img->SetSprite(i == r ? Load()->LoadSprite(eABType::UnlessLoginSpriteCommon, "xuezhan_a3")
                                  : Load()->LoadSprite(eABType::UnlessLoginSpriteCommon, "xuezhan_a1"));
        if (auto* t = GetTex(at + "/texXueZhan")) t->SetColor(i == r ? kWhite : Engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
    SetText(GetTex("textList/TextItemChance"), ItemChanceText(r));
    SetText(GetTex("textList/TextMapChance"), MapChanceText(r));
    // Stored before UpdateModel, which hands apRatio to the rows for their price and drop text.
    apRatio = r;
    UpdateModel(false);
}

void DreamlandProgressRewardUICtr::RequreLandAward(ProgressGetItemUICtr* row, StepPtr step) {
    // Row and step are kept for the reply, whose area is taken from progress and not from its own
    // body.
    itemUI = Engine::Ref<ProgressGetItemUICtr>(row);
    progress = step;
    if (!step) return;
    Send("LandAwardFetchReq", nlohmann::ordered_json{{"TplId", step->id}});
}

void DreamlandProgressRewardUICtr::LandAwardFetchRes(const nlohmann::ordered_json& body) {
    if (!body.is_object() || !progress) return;
    auto result = body.find("Result");
    if (result == body.end() || !result->is_number_integer() || result->get<int>() != 1) return;
    std::vector<int> fetch;
    if (auto it = body.find("AwardFetch"); it != body.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number_integer()) fetch.push_back(v.get<int>());
    Gp().SetDreamlandAwardFetch(progress->dreamlandId, std::move(fetch));
    // The Ref tests empty if the row has gone in the meantime; then the new list is stored but
    // nothing is redrawn.
    if (itemUI && form == Form::Difficulty) ShowDifficultyForm();
}

// ---- the start-floor picker ---------------------------------------------------------------------

DreamFloorSelectUICtr* DreamFloorSelectUICtr::Open(int highestFloor, std::function<void(int)> picked) {
    return dynamic_cast<DreamFloorSelectUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamAndGamePrefab, kPanelName, {highestFloor, std::move(picked)}));
}

void DreamFloorSelectUICtr::Init() {
    QUIPanel::Init();
    sr = getScroll("Scroll View");
    Engine::Transform* content = GetTra("Scroll View/Viewport/Content");
    if (!content) content = GetTra("Content");
    traParent = Engine::Ref<Engine::RectTransform>(content ? content->gameObject()->rectTransform() : nullptr);
    Engine::Ref<DreamFloorSelectUICtr> self(this);
    InitBtnHaveSound("btnClose", [self] {
        if (self) self->CloseSelf();
    });
    // btnClose is already wired, so the popup can still be closed; listGo stays empty and Enter
    // has nothing to switch.
    if (!content || content->childCount() == 0) {
        Engine::Log::Error("DreamFloorSelectUICtr: the floor button template is missing");
        return;
    }
    // The first child is the template: its child 0 carries the button and its child 1 the caption.
    // Clones are switched on explicitly, so the template itself may be inactive.
    Engine::GameObject* tpl = content->GetChild(0)->gameObject();
    for (int i = 1; i <= uiLength; ++i) {
        Engine::GameObject* go = Engine::Instantiate(tpl, content);
        if (!go) continue;
        go->SetName("floor" + std::to_string(i));
        go->SetActive(true);
        Engine::Transform* t = go->transform();
        if (t->childCount() > 1)
            if (auto* cap = t->GetChild(1)->gameObject()->GetComponent<Engine::Text>())
                cap->SetText(I18n::GetText("第") + std::to_string(i) + I18n::GetText("层"));
        if (t->childCount() > 0)
            if (auto* b = t->GetChild(0)->gameObject()->GetComponent<Engine::Button>())
                QExtend::AddEventOnBtnHaveSound(b, [self, i] {
                    if (self) self->Choose(i);
                });
        listGo.emplace_back(go);
    }
}

void DreamFloorSelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    if (args.empty()) return;
    const int n = QTool::TranToInt(args[0]);
    // Cleared first so that a picker opened without a callback does not call the one from an
    // earlier opening.
    del = nullptr;
    // The stored type must be exactly std::function<void(int)>, as Open passes it; a bare lambda
    // would not be found.
    if (args.size() > 1)
        if (const auto* f = std::any_cast<std::function<void(int)>>(&args[1])) del = *f;
    for (size_t k = 0; k < listGo.size(); ++k)
        if (listGo[k]) listGo[k]->SetActive(static_cast<int>(k) < n);
    if (sr) {
        sr->vertical = n > 5;
        sr->ScrollToTop();
    }
    if (traParent) {
        // Six floors just reach the minimum height of 450, and eight give 600; scrolling is on
        // from six floors up.
        traParent->SetSizeDelta({traParent->sizeDelta().x, static_cast<float>(std::max(450, n * 75))});
        QExtend::ForceRebuildLayoutImmediate(traParent.get());
    }
}

void DreamFloorSelectUICtr::Choose(int floor) {
    if (del) {
        // The callback is moved out and cleared before it runs, so a second click cannot call it
        // again and a new one set while it runs is kept.
        auto callback = std::move(del);
        del = nullptr;
        callback(floor);
    }
    CloseSelf();
}

}  // namespace Velmora
