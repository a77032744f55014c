/*
 * Drives the panels on which a player picks a team and starts or resumes a run: the normal run,
 * the tabbed challenge runs, conquest and peak. Init binds widgets, buttons and network replies;
 * Enter then draws what is known and asks the server for fresh records, and the reply handlers
 * redraw. The challenge, conquest and peak buttons look for a stored run in their slot and offer
 * to resume or end it before a new request is built. The challenge and conquest panels extend the
 * normal one, share its team index, hero strip and current dreamland, and call its Init, Enter and
 * End ahead of their own steps. A reply handler registered in Init has to be removed in the
 * matching End.
 */
#include "runui/PanelBasics.h"
#include "runui/ModeSelect.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QExtend.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/Numerics.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "heroes/ArmyUICtr.h"
#include "login/HomeServices.h"
#include "net/QNetMng.h"
#include "player/GameHeroModel.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/GameMng.h"
#include "run/RunRecords.h"
#include "runui/DifficultyPicker.h"
#include "runui/RunChooseServices.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplItem.h"
#include "templates/TplNpc.h"
#include "templates/TplSideModes.h"
#include "templates/TplSystemConfig.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

using namespace RunUi;

void Toast(const std::string& text) { QMoveInfoMng::Instance().ShowInfo(text); }
std::string Lang(int key) { return QLangeage::GetStr(key); }
// The guide step decides what the panels offer: steps above 3 add the choice to end a stored run
// in the Daily, Faction, Limit, conquest and peak dialogs, and exactly 4 shows the team change
// button of the normal panel.
int GuideProgress() { return HomeHooks().GuideGetCurProgress(); }

// Gives an empty string when no template has this id, so callers can join the result into a
// sentence without a check.
std::string AreaName(int id) {
    auto tpl = TplDreamland::GetTpl(id);
    return tpl ? tpl->name : "";
}

// Zero and negative ids count as an empty hero slot and give None before a hero model is built;
// callers pass 0 for an empty team.
eHeroFaction HeroFaction(int heroId) {
    if (heroId <= 0) return eHeroFaction::None;
    GameHeroModel hero(heroId);
    return hero.GetFaction();
}

std::string FactionName(eHeroFaction f) { return QLangeage::TranHeroFactionToStr(f); }

// Slot 1 enters the scene with null data. Other slots wrap their number, so ResumeRun(7) hands
// over an IDreamTypeData with DreamlandType 7. Nothing happens when no QApp object is found.
void ResumeRun(int type) {
    auto* root = Engine::FindObjectOfType<QApp>();
    if (!root) return;
    if (type == 1) {
        root->EnterScene(eSceneType::Dream, nullptr);
        return;
    }
    auto data = std::make_shared<IDreamTypeData>();
    data->DreamlandType = type;
    root->EnterScene(eSceneType::Dream, data);
}

// Ends the stored run of a slot as not won, then the run controller reopens the wanted panel.
void EndStored(int type, int wantId, bool wantFaction) {
    // The first argument is the slot to clear and the second the area wanted afterwards:
    // EndStored(5, want, true) ends slot 5 and asks for area want. The challenge panel passes true
    // for the faction flag, the conquest panel false.
    auto& mng = DreamMapMng::Instance();
    mng.EndDreamGame(false, false, type);
    mng.SetWantDreamId(wantId);
    mng.SetWantFaction(wantFaction);
}

// Null when the slot holds no map. Callers that need just the fact of a stored run test
// GetDreamlandMap directly; this one is for those that read fields such as dreamlandId, Faction or
// Conquest.
std::shared_ptr<CacheDreamlandMapData> StoredMap(int type) {
    auto map = Gp().GetDreamlandMap(type);
    return map ? CacheDreamlandMapData::FromJson(*map) : nullptr;
}

// A slot without player data and data that can't be decoded both end as nullopt. The challenge
// panel turns that into None, the peak panel into an empty name.
std::optional<eHeroFaction> StoredFaction(int type) {
    auto player = Gp().GetDreamlandPlayer(type);
    auto data = player ? CacheDreamlandPlayerData::FromJson(*player) : nullptr;
    return data ? data->GetHeroFaction() : std::nullopt;
}

const Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// ---- normal run ---------------------------------------------------------------------------------

DreamModelSelectUICtr* DreamModelSelectUICtr::ShowInfo(int id, bool tutorial) {
    // The argument order is a contract with Enter, which reads the area from args[0] and the
    // tutorial flag from args[1]. The cast gives null if the opened panel is of another type.
    return dynamic_cast<DreamModelSelectUICtr*>(
        QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, kPanelName, {id, tutorial}));
}

int DreamModelSelectUICtr::GetNeedAp(const JsonMapModel& map) { return GameMng::GetMapNeedAp(map); }

// Request for what is chosen at this moment. Area 0 stands for no dreamland and star 1 is used
// while no map has been picked, so the call works before either choice.
std::shared_ptr<IDreamData> DreamModelSelectUICtr::getDreamData() const {
    auto d = std::make_shared<IDreamData>(2, dreamland ? dreamland->id : 0, curTeamIndex, mapSelect ? mapSelect->Star : 1,
                                          mapSelect, false, 1);
    d->ApRatio = 1;
    return d;
}

void DreamModelSelectUICtr::Init() {
    QUIPanel::Init();
    // An ArmyCommon already on the object is reused and a new one added only when none is found,
    // so opening does not stack a second strip on the same object.
    common = Engine::Ref<ArmyCommon>(gameObject()->GetComponent<ArmyCommon>());
    if (!common) common = Engine::Ref<ArmyCommon>(gameObject()->AddComponent<ArmyCommon>());
    if (common) common->Init(false);
    texDreamName = GetTex("texDreamName");
    texEvents.clear();
    for (int i = 0; i < eventLength; ++i) texEvents.emplace_back(GetTex("texEvent" + std::to_string(i)));
    imgRedPoint = GetImg("imgRedPoint");
    imgServerPoint = GetImg("imgServerPoint");
    imgFood = GetImg("imgFood");
    texFoodName = GetTex("texFoodName");
    goChangeFighting = Engine::Ref<Engine::GameObject>(GetGo("goChangeFighting"));
    // The button callbacks capture this Ref instead of a bare pointer and test it first, so a
    // click that arrives once the panel is gone does nothing.
    Engine::Ref<DreamModelSelectUICtr> self(this);
    InitBtnHaveSound("btnMoreEvent", [self] {
        if (self) self->BtnMoreEventClick();
    });
    InitBtnHaveSound("BtnServer", [self] {
        if (self) self->BtnPlotClick();
    });
    btnMap = InitBtnHaveSound("btnMapModel", [self] {
        if (self) self->BtnMapClick();
    });
    btnTutor = InitBtnHaveSound("btnTutrialModel", [self] {
        if (self) self->BtnTutorClick();
    });
    btnChangeArmy = InitBtnHaveSound("btnChangeArmy", [self] {
        if (self) self->BtnChangeArmyClick();
    });
    InitBtnHaveSound("btnClose", [self] {
        if (self) self->CloseSelf();
    });
    btnSuitView = InitBtnHaveSound("btnSuitView", [self] {
        if (self) self->BtnSuiViewClick();
    });
    // Keep the laid-out positions of both buttons. Enter may move the tutorial button into the map
    // button's place and needs the originals to put it back on a later opening.
    if (btnMap) localMap = btnMap->gameObject()->rectTransform()->anchoredPosition();
    if (btnTutor) localTutor = btnTutor->gameObject()->rectTransform()->anchoredPosition();
    // End removes this handler by building it from the same object and method; change both
    // together or the registration is left behind.
    QNetMng::Instance().OpEvent("GetAchieveRes", NetHandler(this, &DreamModelSelectUICtr::CallBackGetAchieve), false);
    if (imgRedPoint) QTool::DoImgRedPoint(imgRedPoint.get(), false);
    if (imgServerPoint) QTool::DoImgRedPoint(imgServerPoint.get(), false);
    SetText(GetTex("texEventName"), I18n::GetText("幻境挑战"));
    SetText(GetTex("texMoreEvent"), I18n::GetText("更多挑战"));
    SetText(GetTex("dText"), I18n::GetText("防御"));
    SetText(GetTex("gText"), I18n::GetText("铜钱"));
    SetText(GetTex("aText"), I18n::GetText("攻击"));
    SetText(GetTex("hText"), I18n::GetText("气血"));
}

void DreamModelSelectUICtr::End() {
    QNetMng::Instance().RemoveEvent("GetAchieveRes", NetHandler(this, &DreamModelSelectUICtr::CallBackGetAchieve));
    if (common) common->End();
}

// Without arguments the whole area block is skipped, so the dreamland set earlier stays in use;
// the events and the team are still refreshed.
void DreamModelSelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Begins with the team index held by QGameSetupSingleton, to which UpdateArmyInfo hands each
    // new choice.
    curTeamIndex = QGameSetupSingleton::Instance().GetPreArmyIndex();
    const int id = args.empty() ? 0 : QTool::TranToInt(args[0]);
    const bool tutorial = args.size() > 1 && QTool::TranToInt(args[1]) != 0;
    if (!args.empty()) {
        dreamland = TplDreamland::GetTpl(id);
        SetText(texDreamName.get(), dreamland ? dreamland->name : "");
        // Area 2 shows ice and area 3 water; other ids, 0 included, show meat.
        const eFoodType food = id == 2 ? eFoodType::Ice : id == 3 ? eFoodType::Water : eFoodType::Meat;
        if (auto& load = AppHooks().load; imgFood && load)
            imgFood->SetSprite(food == eFoodType::Ice     ? load->LoadSprite(eABType::DreamAndGameSpriteCommon, "foodIce")
                               : food == eFoodType::Water ? load->LoadSprite(eABType::DreamAndGameSpriteCommon, "foodWater")
                                                          : load->LoadSprite(eABType::DreamAndGameSpriteCommon, "foodMeat"));
        SetText(texFoodName.get(), QLangeage::TranInfoToStr(food));
        // Both conditions must hold: area 1 or 2 at step 4 shows the button, while area 3, or area
        // 1 at step 5, hides it.
        const bool tutorShown = id < 3 && GuideProgress() == 4;
        Show(btnTutor.get(), tutorShown);
        const bool mapShown = Gp().HaveDreamMap(id);
        Show(btnMap.get(), mapShown);
        if (btnMap) btnMap->gameObject()->rectTransform()->SetAnchoredPosition(localMap);
        // When the map button is hidden the tutorial button takes its place, which avoids a gap.
        // Both positions are set again on each opening because an earlier area may have moved the
        // button.
        if (btnTutor) btnTutor->gameObject()->rectTransform()->SetAnchoredPosition(mapShown ? localTutor : localMap);
        // A caller's wish to open the tutorial at once is honoured only if its button is shown
        // too.
        if (tutorShown && tutorial) BtnTutorClick();
        Show(btnChangeArmy.get(), GuideProgress() == 4);
        Show(goChangeFighting.get(), GuideProgress() == 4);
    }
    UpdateEventInfo();
    UpdatePanel();
    // Up to step 3 the suit preview is hidden; from step 4 on this method leaves the button as it
    // is.
    if (GuideProgress() <= 3) Show(btnSuitView.get(), false);
}

// Area 1 lights the dot at guide step 0 whatever the rewards say. In other cases it depends on
// whether HaveInfo reports something for this area.
void DreamModelSelectUICtr::UpdateServerPoint() {
    const int id = dreamland ? dreamland->id : 0;
    const bool shown = (id == 1 && GuideProgress() == 0) || DreamlandProgressRewardUICtr::HaveInfo(id);
    Show(imgServerPoint.get(), shown);
}

// Draws from the player's local data straight away. The reply to the request sent last reaches
// CallBackGetAchieve, which then redraws the event lines with the newer progress.
void DreamModelSelectUICtr::UpdatePanel() {
    const auto heroes = Gp().GetArmyHeros(curTeamIndex);
    UpdateServerPoint();
    UpdateArmyInfo(curTeamIndex, heroes);
    Send("GetAchieveReq", nullptr);
}

// The type is 0 for the normal run and for the Daily, Limit and FuWen tabs; the Faction tab passes
// 4.
void DreamModelSelectUICtr::FillStrip(int dreamlandType) {
    if (common) common->UpdateInfo(curTeamIndex, dreamlandType);
}

// The hero list is not read, since the strip looks the team up by its index. Storing the index in
// QGameSetupSingleton carries the choice over to the next panel that asks for it.
void DreamModelSelectUICtr::UpdateArmyInfo(int team, const std::vector<int>&) {
    curTeamIndex = team;
    FillStrip(0);
    QGameSetupSingleton::Instance().SetArmyIndex(team);
}

void DreamModelSelectUICtr::UpdateEventInfo() {
    const int id = dreamland ? dreamland->id : 0;
    const auto events = TplDreamlandEvent::GetTpls(id, 3);
    // Clear the lines first, so that texts of the area shown before don't remain when this one has
    // too few events.
    for (auto& t : texEvents) SetText(t.get(), "");
    // It is all or nothing: with two events the lines stay blank, with three or more the first
    // three are written. A null entry leaves just its own line empty.
    if (events.size() >= 3)
        for (size_t i = 0; i < 3 && i < texEvents.size(); ++i)
            if (events[i]) SetText(texEvents[i].get(), events[i]->GetDesc(Gp().GetDreamlandEventInfoByEvent(*events[i]), true));
    Show(imgRedPoint.get(), HomeHooks().DreamlandEventHaveInfo(id));
}

// A reply that comes while the panel is inactive is dropped before anything is stored. Otherwise
// the info must reach the player data before UpdateEventInfo, because the event texts read their
// progress from there.
void DreamModelSelectUICtr::CallBackGetAchieve(const nlohmann::ordered_json& body) {
    if (!gameObject()->activeInHierarchy()) return;
    AchieveInfo info;
    if (!Json::ReadRecord(body, info)) return;
    Gp().UpdtaeAchieveInfo(info);
    UpdateEventInfo();
}

// Heroes as the strip holds them, not as the saved team lists them. Without a strip the list is
// empty, which CheckFirstHead treats as having no leader.
std::vector<int> DreamModelSelectUICtr::StripHeroes() const {
    return common ? common->GetHeros() : std::vector<int>{};
}

// Just the first slot counts: {0, 5, 6} fails and {5, 0, 0} passes. Code that reads
// StripHeroes()[0] relies on this check having succeeded, because it also rules out an empty list.
bool DreamModelSelectUICtr::CheckFirstHead(bool toast) const {
    const auto heroes = StripHeroes();
    const bool ok = !heroes.empty() && heroes[0] != 0;
    if (!ok && toast) Toast(Lang(QLangeage::DreamSelect_Army));
    return ok;
}

// An empty daily record means a plain run: the difficulty picker then receives neither a daily nor
// a faction record.
void DreamModelSelectUICtr::BtnPlotClick() { SelectStar(std::shared_ptr<DailyDreamlandModel>()); }

void DreamModelSelectUICtr::SelectStar(std::shared_ptr<DailyDreamlandModel> d) {
    if (!CheckFirstHead(true)) return;
    // Indexing the first hero is in bounds here because CheckFirstHead has already turned away an
    // empty strip.
    if (!TplHero::OpenFaction(StripHeroes()[0])) {
        Toast(Lang(QLangeage::Common_NoOpen));
        return;
    }
    DreamlandProgressRewardUICtr::Opendiff(dreamland ? dreamland->id : 0, curTeamIndex, std::move(d), nullptr);
}

// Unlike the daily form, this one takes the area from the record and not from the panel's
// dreamland. The bool parameter is not read.
void DreamModelSelectUICtr::SelectStar(std::shared_ptr<FactionDreamlandModel> f, bool) {
    if (!CheckFirstHead(true)) return;
    if (!TplHero::OpenFaction(StripHeroes()[0])) {
        Toast(Lang(QLangeage::Common_NoOpen));
        return;
    }
    if (!f) return;
    DreamlandProgressRewardUICtr::Opendiff(f->DreamlandId, curTeamIndex, nullptr, f);
}

void DreamModelSelectUICtr::BtnMapClick() {
    if (!CheckFirstHead(true)) return;
    SelectMap();
}

// The picker answers later through its callback, so the chosen map arrives in SelectMapFinsh and
// not as a return value.
void DreamModelSelectUICtr::SelectMap() {
    auto maps = Gp().GetConDreamMaps(dreamland ? dreamland->id : 0);
    Engine::Ref<DreamModelSelectUICtr> self(this);
    RunChooseHooks().OpenMapPicker(maps, [self](std::shared_ptr<JsonMapModel> m) {
        if (self) self->SelectMapFinsh(std::move(m));
    });
}

void DreamModelSelectUICtr::SelectMapFinsh(std::shared_ptr<JsonMapModel> map) {
    // Stored before the info popup opens, because EnterMapInfo takes no argument and reads the map
    // back from this member when the popup calls it.
    mapSelect = std::move(map);
    Engine::Ref<DreamModelSelectUICtr> self(this);
    RunChooseHooks().OpenMapInfo(mapSelect, [self] {
        if (self) self->EnterMapInfo();
    });
}

void DreamModelSelectUICtr::EnterMapInfo() {
    if (!mapSelect || !dreamland) return;
    const int id = dreamland->id;
    // Progress 4 still blocks the map and progress 5 lets it through. The dialog names the
    // template of step 4 as the one to clear first.
    if (Gp().GetDreamlandProgress(id) < 5) {
        auto step = TplDreamlandProgress::GetTpl(id, 4);
        CommonSureUICtr* dialog = CommonSureUICtr::ShowInfo(
            I18n::GetText("通关") + QExtend::ChangeStrColor(step ? step->name : "", ColorConst::OrangeLight) +
                I18n::GetText("即可进入") + mapSelect->GetGoodName(),
            "", nullptr);
        if (dialog) dialog->SetNoClick();
        return;
    }
    // The leader alone decides the faction; an empty team is passed as hero 0 and gives None.
    const auto heroes = Gp().GetArmyHeros(curTeamIndex);
    const eHeroFaction faction = HeroFaction(heroes.empty() ? 0 : heroes[0]);
    Engine::Ref<DreamModelSelectUICtr> self(this);
    // The area, team and map are read from the panel when this runs, not when the dialog opens, so
    // the request carries the values current at the moment of confirming.
    auto start = [self] {
        if (!self) return;
        auto request = std::make_shared<IDreamData>(2, self->dreamland ? self->dreamland->id : 0, self->curTeamIndex,
                                                    self->mapSelect->Star, self->mapSelect, false, 1);
        GameMng::Instance().WantStartDream(request);
    };
    // A leader of the map's faction, or a ZhongLi map with whatever leader, starts without a
    // question. Otherwise the dialog warns that other factions won't receive the lucky bag, and
    // confirming runs the same start function.
    if (faction == mapSelect->Faction || mapSelect->Faction == eHeroFaction::ZhongLi) {
        start();
        return;
    }
    CommonSureUICtr::ShowInfo(I18n::GetText("使用") + FactionName(mapSelect->Faction) +
                                  I18n::GetText("之外的角色无法获得福袋，是否进入？"),
                              I18n::GetText("确定"), start, true, I18n::GetText("取消"), nullptr);
}

void DreamModelSelectUICtr::BtnTutorClick() { DreamlandProgressRewardUICtr::OpenTutor(dreamland ? dreamland->id : 0); }
void DreamModelSelectUICtr::BtnMoreEventClick() { RunChooseHooks().OpenDreamlandEvents(dreamland ? dreamland->id : 0); }
void DreamModelSelectUICtr::BtnSuiViewClick() { RunChooseHooks().OpenSuitPreview(); }

// The army popup opens on the current team and reports the chosen one through the callback, where
// UpdateArmyInfo refreshes the strip and stores the index.
void DreamModelSelectUICtr::BtnChangeArmyClick() {
    Engine::Ref<DreamModelSelectUICtr> self(this);
    ArmySelectUICtr::Open(
        [self](int team, const std::vector<int>& heroes) {
            if (self) self->UpdateArmyInfo(team, heroes);
        },
        curTeamIndex);
}

// ---- challenge runs -----------------------------------------------------------------------------

DreamModelSelectChallengeEventUICtr* DreamModelSelectChallengeEventUICtr::ShowInfo(int id, bool tutorial, eChallengeType tab) {
    // The first two values are read by the base Enter; the tab travels as an int in third place
    // and is turned back into the enum by this panel's Enter.
    return dynamic_cast<DreamModelSelectChallengeEventUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::GamePrefab, kPanelName, {id, tutorial, static_cast<int>(tab), false}));
}

void DreamModelSelectChallengeEventUICtr::Init() {
    DreamModelSelectUICtr::Init();
    Engine::Ref<DreamModelSelectChallengeEventUICtr> self(this);
    tabs.clear();
    // The order must match the indexes that the click methods pass to SelectTab: Daily 0, Faction
    // 1, Limit 2, FuWen 3. Btn1 therefore belongs to Daily.
    const eChallengeType kinds[] = {eChallengeType::Daily, eChallengeType::Faction, eChallengeType::Limit, eChallengeType::FuWen};
    for (int i = 0; i < 4; ++i) {
        // A copy per round of the loop, captured by value, so that each button keeps its own tab.
        const eChallengeType kind = kinds[i];
        tabs.emplace_back(InitBtnHaveSound("Btn" + std::to_string(i + 1), [self, kind] {
            if (self) self->ClickTab(kind);
        }));
    }
    InitBtnHaveSound("btnHelpFaction", [self] {
        if (self) self->BtnHelpClick();
    });
    InitBtnHaveSound("btnChallenge", [self] {
        if (self) self->BtnChallengeClick();
    });
    InitBtnHaveSound("btnShangHang", [self] {
        if (self) self->BtnShangHangClick();
    });
    listJob.clear();
    // Faction f sits at index f - 1, which FillJobs depends on. A missing object still takes up
    // its place as a null entry, so the later factions don't shift.
    for (int f = 1; f <= 4; ++f) listJob.emplace_back(GetGo("job" + std::to_string(f)));
    Show(GetGo("ChallengeJobIcon"), false);
    QNetMng::Instance().OpEvent("GetDailyDreamlandRes",
                                NetHandler(this, &DreamModelSelectChallengeEventUICtr::GetDailyDreamlandRes), false);
}

void DreamModelSelectChallengeEventUICtr::End() {
    // The base End releases its own handler and the strip; the handler added by this panel has to
    // be removed here.
    DreamModelSelectUICtr::End();
    QNetMng::Instance().RemoveEvent("GetDailyDreamlandRes",
                                    NetHandler(this, &DreamModelSelectChallengeEventUICtr::GetDailyDreamlandRes));
}

void DreamModelSelectChallengeEventUICtr::Enter(const PanelArgs& args) {
    DreamModelSelectUICtr::Enter(args);
    if (args.size() > 2) {
        const int tab = QTool::TranToInt(args[2]);
        // Values outside 1 to 4 are ignored and the panel returns to the tab selected last.
        if (tab > 0 && tab <= 4) lastType = static_cast<eChallengeType>(tab);
    }
    // The base Enter has just written the area name and decided which buttons to show, so the
    // title and the two hidden buttons must be set after it.
    SetText(texDreamName.get(), I18n::GetText("历练"));
    // Hidden before ClickTab and not after, because the FuWen tab shows the map button again.
    Show(btnMap.get(), false);
    Show(btnTutor.get(), false);
    // The tab is drawn from the records already held, so the player sees content before the server
    // replies.
    ClickTab(lastType);
    Send("GetDailyDreamlandReq", nullptr);
}

// A click may be refused: Faction and Limit can return with a toast before they reach SelectTab,
// and challengeType then keeps its old value. UpdateArmyInfo uses that to tell a refusal from a
// switch.
void DreamModelSelectChallengeEventUICtr::ClickTab(eChallengeType tab) {
    switch (tab) {
        case eChallengeType::Daily: BtnDailyClick(); break;
        case eChallengeType::Faction: BtnFactionClick(); break;
        case eChallengeType::Limit: BtnLimitClick(); break;
        case eChallengeType::FuWen: btnFuWenClick(); break;
        default: break;
    }
}

void DreamModelSelectChallengeEventUICtr::SelectTab(eChallengeType tab, int index) {
    auto& load = AppHooks().load;
    auto look = [&](Engine::Button* b, bool pressed) {
        if (!b || !load) return;
        if (auto* img = b->gameObject()->GetComponent<Engine::Image>()) {
            img->SetSprite(pressed ? load->LoadSprite(eABType::UnlessLoginSpriteCommon, "bigLeftBtnPress")
                                   : load->LoadSprite(eABType::UnlessLoginSpriteCommon, "bigLeftBtnNormal"));
            img->SetNativeSize();
        }
    };
    // The old button is reset before the new one is marked, so clicking the current tab again
    // leaves it pressed.
    look(currentBtn.get(), false);
    // An index past the end gives null, and look skips null buttons, so a missing tab button does
    // no harm to the switch itself.
    Engine::Button* clicked = index < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(index)].get() : nullptr;
    look(clicked, true);
    currentBtn = Engine::Ref<Engine::Button>(clicked);
    // The two fields serve different moments: lastType is where the next opening starts,
    // challengeType is what the challenge, shop and team buttons act on now.
    lastType = tab;
    challengeType = tab;
}

// Reads the leader from the saved team, so the result follows curTeamIndex. An empty team gives
// None.
eHeroFaction DreamModelSelectChallengeEventUICtr::GetHeroType() const {
    const auto heroes = Gp().GetArmyHeros(curTeamIndex);
    return HeroFaction(heroes.empty() ? 0 : heroes[0]);
}

// The faction of the map in progress goes before that of the team, since the warnings using this
// text are about the map that would be lost.
std::string DreamModelSelectChallengeEventUICtr::GetHeroTypeStr() const {
    if (factionChallenge && factionChallenge->Map) return FactionName(factionChallenge->Map->Faction);
    return FactionName(GetHeroType());
}

// Turns the daily fields into a map record, so the tab can print its text through GetDesc in the
// same way as for a map the player owns. Star and quality are fixed and not read from the record.
std::shared_ptr<JsonMapModel> DreamModelSelectChallengeEventUICtr::DailyMapRecord(const DailyView& d, std::int64_t now) {
    auto map = std::make_shared<JsonMapModel>(d.DreamlandId + JsonMapModel::MapAdd, 1);
    map->Star = 4;
    map->SetQuality(static_cast<int>(eFiveQuationType::Purple));
    map->Seed = d.Seed;
    const LocalDateTime t = QTool::TranTime(now);
    LocalDateTime midnight = t;
    // Clearing the clock and adding 86400 seconds gives the coming local midnight: 15:30 on the
    // 3rd becomes 00:00 on the 4th. At exactly midnight the result is a full day later.
    midnight.hour = midnight.minute = midnight.second = 0;
    map->Time = QTool::TranTime(midnight) + 86400;
    return map;
}

// With a map the draw is seeded, so the same Seed leads to the same area on each call; the tab and
// the run started from it agree for that reason. Without a map the area is drawn afresh per call.
int DreamModelSelectChallengeEventUICtr::RuneArea(const JsonMapModel* map) {
    if (map) {
        SeededRandom r = QTool::GetRandom(map->Seed);
        return QTool::RandomNext(&r, 1, 7);
    }
    return QTool::RandomNext(nullptr, 1, 7);
}

void DreamModelSelectChallengeEventUICtr::BtnDailyClick() {
    SelectTab(eChallengeType::Daily, 0);
    Show(GetGo("Daily"), true);
    Show(GetGo("btnShangHang"), true);
    Show(GetGo("btnChallenge"), true);
    Show(GetGo("Challenge"), true);
    Show(GetGo("texContent"), true);
    Show(GetGo("Faction"), false);
    Show(goChangeFighting.get(), false);
    Show(GetGo("ChallengeJobIcon"), false);
    Show(btnMap.get(), false);
    // Zero stops the countdown in Update, which would otherwise write over texContent2 after it is
    // cleared below.
    lasttime = 0;
    // Kept in the member because BtnChallengeClick later reads its Status and passes the record on
    // to the picker.
    daily = Gp().GetDailyDreamland();
    SetText(GetTex("texContent2"), "");
    if (daily) {
        const DailyView d = ReadDaily(*daily);
        auto map = DailyMapRecord(d, QApp::GetNowTimeLong());
        SetText(GetTex("texContent"), QLangeage::AddQuaColor(map->GetDesc(), eFiveQuationType::None));
        dreamland = TplDreamland::GetTpl(d.DreamlandId);
        SetText(GetTex("texTitle"), I18n::GetText("每日历练"));
        SetText(GetTex("texSubTitle"), dreamland ? dreamland->name : "");
        // Any Status other than 0 counts as today's attempt being used and shows 1/1, the same
        // reading that BtnChallengeClick applies.
        SetText(GetTex("texSubTitle2"), I18n::GetText("今日次数  ") + (d.Status != 0 ? "1/1" : "0/1"));
    } else {
        SetText(GetTex("texContent"), "");
    }
    FillStrip(0);
}

// Fills the four faction entries and marks shownFaction. For faction runs each entry reads its own
// record from the player data. In rune mode there is one record, factionChallenge, so just the
// shown faction can have a result and the others keep the no-record text.
void DreamModelSelectChallengeEventUICtr::FillJobs(eHeroFaction shownFaction, bool rune) {
    for (int f = 1; f <= 4; ++f) {
        Engine::GameObject* job = listJob[static_cast<size_t>(f - 1)].get();
        if (!job) continue;
        job->SetActive(true);
        std::string text = I18n::GetText("尚无战绩");
        if (rune) {
            // A MaxLevel of 0 means nothing was cleared yet and leaves the default text, as in the
            // other branch.
            if (factionChallenge && factionChallenge->MaxLevel != 0 && static_cast<eHeroFaction>(f) == shownFaction)
                text = QLangeage::TranFactionChallengeDiffToStr(factionChallenge->StarOfMaxLevel - 1) + " " +
                       std::to_string(factionChallenge->MaxLevel) + I18n::GetText("回");
        } else if (auto rec = Gp().GetFactionDreamland(static_cast<eHeroFaction>(f)); rec && rec->MaxLevel != 0) {
            text = QLangeage::TranFactionChallengeDiffToStr(rec->StarOfMaxLevel) + " " + std::to_string(rec->MaxLevel) +
                   I18n::GetText("回");
        }
        Engine::Text* t = nullptr;
        if (Engine::Transform* tt = job->transform()->Find("tex")) t = tt->gameObject()->GetComponent<Engine::Text>();
        SetText(t, text);
        // The shown faction gets icon2, the background and the text outline; the others get icon1.
        // Both states are set each time, so a change of team also clears the old mark.
        const bool own = static_cast<eHeroFaction>(f) == shownFaction;
        if (Engine::Transform* i1 = job->transform()->Find("icon1")) i1->gameObject()->SetActive(!own);
        if (Engine::Transform* i2 = job->transform()->Find("icon2")) i2->gameObject()->SetActive(own);
        if (Engine::Transform* bg = job->transform()->Find("iconBg")) bg->gameObject()->SetActive(own);
        if (t)
            if (auto* o = t->gameObject()->GetComponent<Engine::Outline>()) o->SetEnabled(own);
    }
}

void DreamModelSelectChallengeEventUICtr::BtnFactionClick() {
    // Each area from 1 up to the highest one needs progress above 2. A single area at 2 shows the
    // hint and returns before SelectTab, so the current tab stays as it was.
    for (int id = 1; id <= Gp().GetMaxDreamlandId(); ++id)
        if (Gp().GetDreamlandProgress(id) <= 2) {
            Toast(I18n::GetText("所有幻境通关困难难度"));
            return;
        }
    SelectTab(eChallengeType::Faction, 1);
    Show(GetGo("btnChallenge"), true);
    Show(GetGo("Faction"), true);
    Show(GetGo("btnShangHang"), true);
    Show(GetGo("Challenge"), true);
    Show(GetGo("ChallengeJobIcon"), true);
    Show(GetGo("Daily"), false);
    Show(goChangeFighting.get(), false);
    Show(GetGo("texContent"), false);
    Show(btnMap.get(), false);
    const eHeroFaction f = GetHeroType();
    // This member is shared with the FuWen tab, so it must be fetched anew here or the challenge
    // button would work on the record of the tab shown before.
    factionChallenge = Gp().GetFactionDreamland(f);
    FillJobs(f, false);
    dreamland = TplDreamland::GetTpl(factionChallenge ? factionChallenge->DreamlandId : 0);
    SetText(GetTex("texFactionTitle"), FactionName(f) + I18n::GetText("历练"));
    SetText(GetTex("texFactionSubTitle"), dreamland ? dreamland->name : "");
    // A non-zero value starts the countdown in Update, which counts from this refresh time;
    // without a record it stays off.
    lasttime = factionChallenge ? factionChallenge->RefreshTime : 0;
    FillStrip(4);
}

void DreamModelSelectChallengeEventUICtr::BtnLimitClick() {
    const JsonDreamlandModel* limited = nullptr;
    int limitedId = 0;
    if (const auto& p = Gp().model())
        for (const auto& [id, rec] : p->Dreamlands)
            if (rec && rec->LimitTime >= QApp::GetNowTimeLong()) {
                limited = rec.get();
                limitedId = id;
                break;
            }
    // Refused before SelectTab, so neither the marked button nor challengeType changes.
    if (!limited) {
        Toast(I18n::GetText("限时历练未开启"));
        return;
    }
    SelectTab(eChallengeType::Limit, 2);
    Show(GetGo("btnChallenge"), true);
    Show(GetGo("Challenge"), true);
    Show(GetGo("Faction"), false);
    Show(GetGo("Daily"), false);
    Show(GetGo("btnShangHang"), false);
    Show(btnMap.get(), false);
    Show(GetGo("ChallengeJobIcon"), false);
    Show(GetGo("texContent"), false);
    Show(goChangeFighting.get(), true);
    lasttime = 0;
    dreamland = TplDreamland::GetTpl(limitedId);
    // Has to follow the new dreamland, since the event lines and the red dot are looked up by its
    // id.
    UpdateEventInfo();
    FillStrip(0);
}

void DreamModelSelectChallengeEventUICtr::btnFuWenClick() {
    SelectTab(eChallengeType::FuWen, 3);
    Show(GetGo("Faction"), true);
    Show(GetGo("ChallengeJobIcon"), true);
    Show(btnMap.get(), true);
    Show(GetGo("Daily"), false);
    Show(GetGo("btnShangHang"), false);
    Show(GetGo("texContent"), false);
    Show(goChangeFighting.get(), false);
    lasttime = 0;
    // Null when there is no player model or no rune run. The map inside may be missing as well, so
    // the code below tests it separately.
    factionChallenge = Gp().model() ? Gp().model()->RuneDreamlandData : nullptr;
    const JsonMapModel* map = factionChallenge ? factionChallenge->Map.get() : nullptr;
    const eHeroFaction team = GetHeroType();
    // A map in progress decides which faction is shown; only without one does the tab follow the
    // team's leader.
    const eHeroFaction shownFaction = map ? map->Faction : team;
    // The map can be continued only by a team whose leader has its faction. With a faction 2 map
    // and a faction 3 leader the tab shows faction 2 but no challenge button.
    Show(GetGo("btnChallenge"), map && map->Faction == team);
    FillStrip(0);
    dreamland = TplDreamland::GetTpl(RuneArea(map));
    FillJobs(shownFaction, true);
    SetText(GetTex("texContent2"), "");
    SetText(GetTex("texFactionSubTitle"), "");
    SetText(GetTex("texFactionTitle"), FactionName(shownFaction));
    // Replaces the plain faction name set just before whenever a rune record exists.
    if (factionChallenge)
        SetText(GetTex("texFactionTitle"), I18n::GetText("正在进行") + FactionName(shownFaction) + I18n::GetText("符文宝图"));
}

// A stored run comes first in each case, because starting a new one needs its slot to be free.
// Daily and Limit share slot 1, Faction uses slot 4 and FuWen slot 5. A challengeType outside
// these four does nothing.
void DreamModelSelectChallengeEventUICtr::BtnChallengeClick() {
    const std::string title = Lang(QLangeage::Dream_ContineTitle);
    const std::string cont = Lang(QLangeage::Dream_Continu);
    const std::string end = Lang(QLangeage::Dream_End);
    switch (challengeType) {
        case eChallengeType::Daily: {
            if (Gp().GetDreamlandMap(1)) {
                // Up to guide step 3 the dialog offers just to continue; from step 4 it has a
                // second button that ends the run.
                if (GuideProgress() > 3)
                    CommonSureUICtr::ShowInfo(title, cont, [] { ResumeRun(1); }, true, end, [] { EndStored(1, 1, true); });
                else CommonSureUICtr::ShowInfo(title, cont, [] { ResumeRun(1); });
                return;
            }
            if (!daily) return;
            if (ReadDaily(*daily).Status == 0) SelectStar(daily);
            else Toast(I18n::GetText("今日已挑战"));
            return;
        }
        case eChallengeType::Faction: {
            if (Gp().GetDreamlandMap(4)) {
                const auto f = StoredFaction(4).value_or(eHeroFaction::None);
                auto stored = StoredMap(4);
                FactionDreamlandModel saved;
                if (stored && stored->Faction) Json::ReadRecord(*stored->Faction, saved);
                auto current = Gp().GetFactionDreamland(f);
                // A stored run belongs to an old round if its refresh time lies before the current
                // one: saved 1000 against current 2000 has expired, equal times have not. Without
                // a current record the run counts as valid and can be resumed.
                const bool expired = current && saved.RefreshTime < current->RefreshTime;
                if (!expired) {
                    const std::string text = I18n::GetText("正在") + FactionName(f) + I18n::GetText("历练中") + "," + title;
                    if (GuideProgress() > 3)
                        CommonSureUICtr::ShowInfo(text, cont, [] { ResumeRun(4); }, true, end, [] { EndStored(4, 1, true); });
                    else CommonSureUICtr::ShowInfo(text, cont, [] { ResumeRun(4); });
                } else {
                    // An expired run can't be resumed, so ending it is the one action offered,
                    // whatever the guide step.
                    CommonSureUICtr::ShowInfo(FactionName(f) + I18n::GetText("历练进度已过期，请结束幻境"), end,
                                              [] { EndStored(4, 1, true); });
                }
                return;
            }
            if (!factionChallenge) return;
            // Level 59 may go on, while 60 counts as cleared and shows the toast, except in the
            // XianFeng game type, where the limit does not apply.
            if (factionChallenge->MaxLevel < 60 || QApp::IsGameType(eGameType::XianFeng)) SelectStar(factionChallenge, true);
            else Toast(I18n::GetText("本轮") + FactionName(GetHeroType()) + I18n::GetText("历练已通关，请等待下一轮开启"));
            return;
        }
        case eChallengeType::Limit: {
            // The map is decoded here, unlike in the Daily case, because the dialog names the area
            // of the stored run. That run may come from another mode sharing slot 1.
            if (auto stored = StoredMap(1)) {
                const std::string text = title + "(" + AreaName(stored->dreamlandId) + ")";
                if (GuideProgress() > 3)
                    CommonSureUICtr::ShowInfo(text, cont, [] { ResumeRun(1); }, true, end, [] { EndStored(1, 1, true); });
                else CommonSureUICtr::ShowInfo(text, cont, [] { ResumeRun(1); });
                return;
            }
            SelectStar(std::shared_ptr<DailyDreamlandModel>());
            return;
        }
        case eChallengeType::FuWen: {
            // Area to reopen after ending a stored run, and also the area of the new request; 1 is
            // used when the tab has no dreamland.
            const int want = dreamland ? dreamland->id : 1;
            if (Gp().GetDreamlandMap(5)) {
                const auto f = StoredFaction(5).value_or(eHeroFaction::None);
                CommonSureUICtr::ShowInfo(I18n::GetText("正在") + FactionName(f) + I18n::GetText("符文幻境中") + "," + title, cont,
                                          [] { ResumeRun(5); }, true, end, [want] { EndStored(5, want, true); });
                return;
            }
            if (!factionChallenge || !factionChallenge->Map) return;
            // The same limit as for faction runs, written the other way round: 59 still starts, 60
            // is finished.
            if (factionChallenge->MaxLevel > 59) {
                Toast(I18n::GetText("符文宝图已通关"));
                return;
            }
            // Going on with a rune map passes 99 and carries the record in Faction. A newly picked
            // map goes through EnterMapInfo instead, which passes 5 and no record.
            auto request = std::make_shared<IDreamData>(99, want, curTeamIndex, factionChallenge->Map->Star,
                                                        factionChallenge->Map, false, 1);
            request->ApRatio = 1;
            request->Faction = factionChallenge;
            GameMng::Instance().WantStartDream(request);
            return;
        }
        default: return;
    }
}

// Three stages guard the choice of a new map. A run stored in slot 5 must be ended first, a
// challenge in progress needs a confirmation that the current map will be lost, and only otherwise
// does the picker open directly.
void DreamModelSelectChallengeEventUICtr::SelectMap() {
    const int want = dreamland ? dreamland->id : 1;
    if (Gp().GetDreamlandMap(5)) {
        const auto f = StoredFaction(5).value_or(eHeroFaction::None);
        CommonSureUICtr::ShowInfo(I18n::GetText("正在") + FactionName(f) +
                                      I18n::GetText("符文秘境中,是否结束之前上次幻境探险（结束后再选其它宝图，当前宝图就会消失）？"),
                                  I18n::GetText("结束"), [want] { EndStored(5, want, true); });
        return;
    }
    Engine::Ref<DreamModelSelectChallengeEventUICtr> self(this);
    if (factionChallenge) {
        CommonSureUICtr::ShowInfo(I18n::GetText("目前正在挑战") + QExtend::ChangeStrColor(GetHeroTypeStr(), ColorConst::Red) +
                                      I18n::GetText("符文宝图，每次只能挑战1张，切换其他宝图时当前宝图就会消失。"),
                                  I18n::GetText("确认"), [self] {
                                      if (self) self->realSelectMap();
                                  },
                                  true, I18n::GetText("取消"), nullptr);
        return;
    }
    realSelectMap();
}

void DreamModelSelectChallengeEventUICtr::realSelectMap() {
    const auto heroes = StripHeroes();
    int f = -1;
    if (!heroes.empty())
        if (auto tpl = TplHero::GetTpl(heroes[0])) f = static_cast<int>(tpl->GetFaction());
    // The leader's faction is asked for as faction + 20, so factions 1 to 4 give 21 to 24. An
    // unknown hero or an empty strip leaves f at -1 and asks for 0.
    auto maps = Gp().GetConDreamMaps(f >= 1 && f <= 4 ? f + 20 : 0);
    if (maps.empty()) {
        Toast(I18n::GetText("没有该职业的符文藏宝图"));
        return;
    }
    Engine::Ref<DreamModelSelectChallengeEventUICtr> self(this);
    RunChooseHooks().OpenMapPicker(maps, [self](std::shared_ptr<JsonMapModel> m) {
        if (self) self->SelectMapFinsh(std::move(m));
    });
}

void DreamModelSelectChallengeEventUICtr::EnterMapInfo() {
    if (!mapSelect) return;
    // The area comes from the map's Seed, so it matches what the FuWen tab shows for this map. No
    // faction check is needed as in the normal panel, because realSelectMap looked the maps up by
    // the leader's faction.
    auto request = std::make_shared<IDreamData>(5, RuneArea(mapSelect.get()), curTeamIndex, mapSelect->Star, mapSelect, false, 1);
    request->ApRatio = 1;
    GameMng::Instance().WantStartDream(request);
}

void DreamModelSelectChallengeEventUICtr::BtnChangeArmyClick() {
    // Changing the team on the FuWen tab while a record is held asks first; on other tabs, or
    // without a record, the army popup opens at once.
    if (challengeType == eChallengeType::FuWen && factionChallenge) {
        Engine::Ref<DreamModelSelectChallengeEventUICtr> self(this);
        CommonSureUICtr::ShowInfo(I18n::GetText("目前正在挑战") + QExtend::ChangeStrColor(GetHeroTypeStr(), ColorConst::Red) +
                                      I18n::GetText("符文宝图，每次只能挑战1张，切换其他宝图时当前宝图就会消失。"),
                                  I18n::GetText("确认"), [self] {
                                      // The qualified name calls the base version directly.
                                      // Calling this class's own method would show the same
                                      // question again instead of the army popup.
                                      if (self) self->DreamModelSelectUICtr::BtnChangeArmyClick();
                                  },
                                  true, I18n::GetText("取消"), nullptr);
        return;
    }
    DreamModelSelectUICtr::BtnChangeArmyClick();
}

void DreamModelSelectChallengeEventUICtr::UpdateArmyInfo(int team, const std::vector<int>& heroes) {
    DreamModelSelectUICtr::UpdateArmyInfo(team, heroes);
    // The tab follows the new team's faction; a refused tab changes nothing.
    if (challengeType != eChallengeType::None) {
        const eChallengeType again = challengeType;
        // None serves as a marker. If the tab accepts, SelectTab writes the tab back; if it
        // refuses, None is still there afterwards and the old value is restored. Without that the
        // challenge button would fall into its default case and do nothing.
        challengeType = eChallengeType::None;
        ClickTab(again);
        if (challengeType == eChallengeType::None) challengeType = again;
    }
}

void DreamModelSelectChallengeEventUICtr::BtnHelpClick() {
    const char* lines[] = {"1.职业历练每周1轮，每周六0点刷新进度和奖励。", "2.每个职业的进度和奖励互相独立。",
                           "3.每个职业每天可以重置一次幻境，从1层重新开始。已击败的武侠可以直接跳过，奖励不会重置。",
                           "4.不同难度的进度共享，奖励次数共享。"};
    std::string text;
    for (int i = 0; i < 4; ++i) text += (i ? QExtend::ChangeSize("\n", 10) : "") + I18n::GetText(lines[i]);
    Engine::Vector3 pos{};
    if (auto* b = GetGo("btnHelpFaction")) pos = b->transform()->position();
    pos.y -= 10.0f;
    SkillInfoDescUICtr::OpenInfo(text, pos, {0.0f, 0.0f});
}

// Limit and FuWen have no branch because they hide this button.
void DreamModelSelectChallengeEventUICtr::BtnShangHangClick() {
    if (challengeType == eChallengeType::Faction) HomeHooks().OpenTopup(5);
    else if (challengeType == eChallengeType::Daily) HomeHooks().OpenTopup(3);
}

void DreamModelSelectChallengeEventUICtr::Update() {
    // Zero means that the selected tab has no countdown; Daily, Limit and FuWen set it that way.
    if (lasttime == 0) return;
    // A round lasts 604800 seconds from its refresh time. Two days after the refresh the span is
    // 432000 seconds, which is five days left. Both ends are converted to local date-times before
    // the subtraction.
    const LocalDateTime end = QTool::TranTime(lasttime).AddSeconds(7 * 86400);
    const std::int64_t span = end.SerialSeconds() - QTool::TranTime(QApp::GetNowTimeLong()).SerialSeconds();
    SetText(GetTex("texContent2"), I18n::GetText("本轮结束时间：\r\n") + CountdownText(span));
}

// Takes over whichever parts the reply contains; a part that is missing or of the wrong type
// leaves the player's stored records untouched.
void DreamModelSelectChallengeEventUICtr::GetDailyDreamlandRes(const nlohmann::ordered_json& body) {
    if (!body.is_object()) return;
    if (auto it = body.find("DailyDreamland"); it != body.end() && it->is_object()) {
        auto d = std::make_shared<DailyDreamlandModel>();
        // The record gets its own copy of the JSON, so it stays valid after body is gone.
        // ReadDaily picks the fields out when they are needed.
        d->data = std::make_shared<Json::Value>(*it);
        Gp().SetDreamDaily(d);
    }
    if (auto it = body.find("FactionDreamlands"); it != body.end() && it->is_array()) {
        PtrList<FactionDreamlandModel> list;
        for (const auto& e : *it) {
            auto f = std::make_shared<FactionDreamlandModel>();
            // An entry that can't be read is left out and the rest of the list is still used.
            if (Json::ReadRecord(e, *f)) list.push_back(f);
        }
        Gp().SetFactionDream(std::move(list));
    }
    factionChallenge = Gp().GetFactionDreamland(GetHeroType());
    // The Daily tab is redrawn because its texts and its start check come from the record just
    // replaced; clicking it again in code also renews the daily member.
    if (challengeType == eChallengeType::Daily && gameObject()->activeInHierarchy()) BtnDailyClick();
}

// ---- conquest -----------------------------------------------------------------------------------

DreamModelSelectConquestUICtr* DreamModelSelectConquestUICtr::ShowInfo() {
    // The base Enter expects an area and a tutorial flag, so area 1 and false are passed. The
    // title it writes is replaced by this panel's Enter.
    return dynamic_cast<DreamModelSelectConquestUICtr*>(
        QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, kPanelName, {1, false}));
}

void DreamModelSelectConquestUICtr::Init() {
    DreamModelSelectUICtr::Init();
    Engine::Ref<DreamModelSelectConquestUICtr> self(this);
    InitBtnHaveSound("btnHelpConquest", [self] {
        if (self) self->BtnHelpClick();
    });
    InitBtnHaveSound("btnBossHead", [] { RunChooseHooks().OpenConquestBestiary(); });
    InitBtnHaveSound("ConquestRewardBtn", [self] {
        if (self) self->OnConquestRewardBtnClick();
    });
    InitBtnHaveSound("btnChallenge", [self] {
        if (self) self->BtnChallengeClick();
    });
    InitBtnHaveSound("btnShangHang", [] { RunChooseHooks().OpenConquestShop(); });
    if (auto* dot = GetImg("bossImgRedPoint")) QTool::DoImgRedPoint(dot, true);
    QNetMng::Instance().OpEvent("GetDailyDreamlandRes", NetHandler(this, &DreamModelSelectConquestUICtr::GetDailyDreamlandRes),
                                false);
}

void DreamModelSelectConquestUICtr::End() {
    DreamModelSelectUICtr::End();
    QNetMng::Instance().RemoveEvent("GetDailyDreamlandRes",
                                    NetHandler(this, &DreamModelSelectConquestUICtr::GetDailyDreamlandRes));
}

void DreamModelSelectConquestUICtr::Enter(const PanelArgs& args) {
    DreamModelSelectUICtr::Enter(args);
    // Set before the request goes out, so that Update doesn't send a second one while this reply
    // is pending.
    asked_ = true;
    Send("GetDailyDreamlandReq", nullptr);
    RefreshUI();
    // Hidden after the base Enter, which may have shown both buttons for area 1.
    Show(btnMap.get(), false);
    Show(btnTutor.get(), false);
    SetText(texDreamName.get(), I18n::GetText("讨伐秘境"));
    UpdatePanel();
}

void DreamModelSelectConquestUICtr::UpdatePanel() {
    DreamModelSelectUICtr::UpdatePanel();
    ConquestSeason s = ConquestSeason::Current();
    // Without a season record the dot is hidden and the red dot rules are not evaluated.
    Show(GetImg("bossImgRedPoint"), s.present && s.IsConquestHaveRed(QApp::GetNowTimeLong()));
}

// Works out both countdown targets from the shown season. opentime is -1 while an opened level is
// still uncleared: 10 cleared with 20 open gives -1, while 20 cleared with 20 open gives the time
// of the next stage.
void DreamModelSelectConquestUICtr::SetTimes() {
    const std::int64_t now = QApp::GetNowTimeLong();
    lasttime = shown.EndTime;
    opentime = shown.MaxLevel < shown.GetOpenMaxLevel(now) ? -1 : shown.GetNextOpenTime(now);
}

void DreamModelSelectConquestUICtr::RefreshUI() {
    shown = ConquestSeason::Current();
    const std::int64_t now = QApp::GetNowTimeLong();
    SetTimes();
    const int open = shown.GetOpenMaxLevel(now);
    // The next uncleared level, held back by what is open. With 4 cleared and 10 open it is 5;
    // with 10 cleared and 10 open it stays 10, and the challenge button below is hidden because 10
    // is less than 11.
    const int level = std::min(open, shown.MaxLevel + 1);
    Show(GetGo("btnChallenge"), open >= shown.MaxLevel + 1);
    SetText(GetTex("ConquestLvText"), QTool::FormatTo(I18n::GetText("(Lv.{0})"), std::vector<std::string>{std::to_string(level)}));
    auto row = TplConquest::GetTpl(shown.TypeId, level);
    auto boss = row ? TplNpc::GetTpl(row->GetBoss(1)) : nullptr;
    const int n = boss ? boss->GetMaxPartCount() : 0;
    int part = 1;
    // Searches from the last boss part down and stops at the first one the player may view, so the
    // icon shows the furthest part seen. Part 1 is the fallback and needs no check.
    for (int p = n; p >= 2; --p)
        if (shown.IsBossCanViewInfo(level, p)) {
            part = p;
            break;
        }
    // Parts count from 1 and bossId from 0. The bound is tested because the number of parts comes
    // from the boss template and the ids from the conquest row.
    if (auto* icon = GetImg("ImgIconBoss"); icon && row && part - 1 < static_cast<int>(row->bossId.size()))
        icon->SetSprite(SpriteGetTool::GetHeroIcon(row->bossId[static_cast<size_t>(part - 1)], eHeroIconType::Yuan));
}

void DreamModelSelectConquestUICtr::GetDailyDreamlandRes(const nlohmann::ordered_json& body) {
    // Released before the body is looked at, so even an unusable reply lets Update ask again.
    asked_ = false;
    if (auto it = body.is_object() ? body.find("ConquestDreamlandData") : body.end(); it != body.end() && it->is_object()) {
        auto c = std::make_shared<ConquestDreamlandModel>();
        c->data = std::make_shared<Json::Value>(*it);
        Gp().SetConquestDream(c);
    }
    shown = ConquestSeason::Current();
    // The times are renewed even if the panel is inactive; the widgets are drawn only when it is
    // visible.
    SetTimes();
    if (gameObject()->activeInHierarchy()) RefreshUI();
}

void DreamModelSelectConquestUICtr::Update() {
    const std::int64_t now = QApp::GetNowTimeLong();
    if (lasttime != 0) {
        const std::int64_t span = LocalSpan(lasttime, now);
        SetText(GetTex("TimeText1"), I18n::GetText("重置时间：") + CountdownText(span));
        // One request per expiry: the latch stays until the reply has come.
        if (span == 0 && !asked_) {
            // Set before sending, since Update runs again before the reply can arrive.
            asked_ = true;
            Send("GetDailyDreamlandReq", nullptr);
        }
    }
    Engine::Text* t2 = GetTex("TimeText2");
    // The next stage is announced only when the player has cleared what is open and the season has
    // more to come. With 30 levels, 20 cleared and 20 open it shows; with 30 cleared, or 15 of 20,
    // it is hidden.
    if (opentime != -1 && shown.MaxLevel != shown.LevelCount() && shown.MaxLevel >= shown.GetOpenMaxLevel(now)) {
        const std::int64_t span = LocalSpan(opentime, now);
        Show(t2, true);
        SetText(t2, I18n::GetText("下一阶段：") + CountdownText(span));
        // Once the time is up, RefreshUI works out the open level and opentime anew, which brings
        // back the challenge button when a further level has opened.
        if (span < 1) {
            RefreshUI();
            UpdatePanel();
        }
    } else {
        Show(t2, false);
    }
}

void DreamModelSelectConquestUICtr::BtnChallengeClick() {
    auto stored = StoredMap(7);
    // Without a stored run a new one starts at the level after the highest cleared one, provided
    // that a season record exists.
    if (!stored) {
        if (!shown.present) return;
        auto record = Gp().GetConquestDreamlandModel();
        GameMng::Instance().EnterDreamCheckWeaponDu(IDreamData::MakeConquest(curTeamIndex, shown.MaxLevel + 1, record));
        return;
    }
    // Stays at its defaults if the stored run carries no conquest data. Its EndTime of 0 then
    // counts as expired against a current season with a positive end time.
    ConquestSeason saved;
    if (stored->Conquest) {
        ConquestDreamlandModel m;
        m.data = stored->Conquest;
        saved = ConquestSeason::Read(&m);
    }
    // Seasons are told apart by their end time: a run saved with 1000 has expired once the current
    // season ends at 2000, and it can then just be ended.
    if (saved.IsExpire(ConquestSeason::Current())) {
        CommonSureUICtr::ShowInfo(I18n::GetText("讨伐秘境已过期，请结束幻境"), Lang(QLangeage::Dream_End),
                                  [] { EndStored(7, 1, false); });
        return;
    }
    const std::string text = I18n::GetText("正在") + I18n::GetText("讨伐秘境中") + "," + Lang(QLangeage::Dream_ContineTitle);
    if (GuideProgress() > 3)
        CommonSureUICtr::ShowInfo(text, Lang(QLangeage::Dream_Continu), [] { ResumeRun(7); }, true, Lang(QLangeage::Dream_End),
                                  [] { EndStored(7, 1, false); });
    else CommonSureUICtr::ShowInfo(text, Lang(QLangeage::Dream_Continu), [] { ResumeRun(7); });
}

void DreamModelSelectConquestUICtr::OnConquestRewardBtnClick() {
    // The same rule as in RefreshUI, so the rewards belong to the level shown on the panel.
    const int level = std::min(shown.GetOpenMaxLevel(QApp::GetNowTimeLong()), shown.MaxLevel + 1);
    auto row = TplConquest::GetTpl(shown.TypeId, level);
    // A copy of the row's rewards, so the bonus added below does not change the template.
    std::vector<std::vector<int>> rewards = row ? row->GetReward() : std::vector<std::vector<int>>{};
    auto hero = Gp().GetHero(1);
    // The bonus needs both hero 1 and item 7001. Its size is hero 4001's talent evaluated at the
    // talent level of hero 1, then rounded.
    if (hero && Gp().HaveItemById(7001)) {
        GameHeroModel probe(4001);
        if (auto talent = probe.GetTalent()) {
            const int extra = RoundToInt(talent->GetNowNum(hero->GetTalentLevel(), true));
            for (auto& pair : rewards)
                if (pair.size() >= 2 && pair[0] == TplItem::taofabi) pair[1] += extra;
        }
    }
    RunChooseHooks().ShowRewards(rewards);
}

// The text comes from the system settings under this key; when the entry is missing the popup
// opens with empty text.
void DreamModelSelectConquestUICtr::BtnHelpClick() {
    auto cfg = TplSystemConfig::GetConfig("taoFaHelp");
    Engine::Vector3 pos{};
    if (auto* b = GetGo("btnHelpConquest")) pos = b->transform()->position();
    pos.y -= 10.0f;
    pos.x -= 30.0f;
    SkillInfoDescUICtr::OpenInfo(cfg ? cfg->value : "", pos, {0.0f, 0.0f});
}

// ---- peak ---------------------------------------------------------------------------------------

DreamSpecialModelSelectUICtr* DreamSpecialModelSelectUICtr::Open() {
    return dynamic_cast<DreamSpecialModelSelectUICtr*>(QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, kPanelName));
}

// Turns a record into display strings without touching widgets. Missing scores read as 0: {120,
// 80} gives 120, 80, 0 and a total of 200. Entries after the third are neither shown nor added.
DreamSpecialModelSelectUICtr::Texts DreamSpecialModelSelectUICtr::ScoreTexts(const PeakView& peak) {
    Texts t;
    const std::vector<int> scores = peak.MaxNormalScores.value_or(std::vector<int>{});
    int total = 0;
    for (size_t i = 0; i < scores.size() && i < 3; ++i) total += scores[i];
    std::string* rows[3] = {&t.star1, &t.star2, &t.star3};
    for (int p = 0; p < 3; ++p)
        *rows[p] = DreamInfo::getDiffDescByPeakStar(p + 1) + "难度: " +
                   std::to_string(p < static_cast<int>(scores.size()) ? scores[static_cast<size_t>(p)] : 0);
    t.total = "合计: " + std::to_string(total);
    const LocalDateTime end = QTool::TranTime(peak.RefreshTime);
    t.endTime = std::to_string(end.month) + "月" + std::to_string(end.day) + "日结束";
    return t;
}

// The wording depends on isTeamTest, which the last server reply set. The faction name is used
// only for a team challenge, and a missing faction leaves it empty.
std::string DreamSpecialModelSelectUICtr::getDescInfo(std::optional<eHeroFaction> faction) const {
    const std::string name = faction ? FactionName(*faction) : "";
    return I18n::GetText("正在") + (isTeamTest ? name + I18n::GetText("阵容挑战") : I18n::GetText("巅峰秘境")) +
           I18n::GetText("中,") + Lang(QLangeage::Dream_ContineTitle);
}

void DreamSpecialModelSelectUICtr::Init() {
    QUIPanel::Init();
    // Looks for the strip on the info child first, then on the panel itself, and adds one as the
    // last resort, so different layouts of the panel work.
    common = Engine::Ref<ArmyCommon>(GetGo<ArmyCommon>("info"));
    if (!common) common = Engine::Ref<ArmyCommon>(gameObject()->GetComponent<ArmyCommon>());
    if (!common) common = Engine::Ref<ArmyCommon>(gameObject()->AddComponent<ArmyCommon>());
    if (common) common->Init(true);
    tex1 = GetTex("goStar1/tex");
    tex2 = GetTex("goStar2/tex");
    tex3 = GetTex("goStar3/tex");
    tex4 = GetTex("goStar4/tex");
    texEndTime = GetTex("texEndTime");
    Engine::Ref<DreamSpecialModelSelectUICtr> self(this);
    InitBtnHaveSound("btnClose", [self] {
        if (self) self->CloseSelf();
    });
    InitBtnHaveSound("btnChallenge", [self] {
        if (self) self->btnChallengeClick();
    });
    InitBtnHaveSound("btnArmyFighting", [self] {
        if (self) self->btnArmyFightingClick();
    });
    InitBtnHaveSound("btnTeamReward", [] { RunChooseHooks().OpenTeamRewards(); });
    InitBtnHaveSound("btnReward", [] { RunChooseHooks().OpenPeakRewards(); });
    InitBtnHaveSound("info/btnChangeArmy", [self] {
        if (self) self->btnChangeArmyClick();
    });
    InitBtnHaveSound("btnHelp", [self] {
        if (self) self->btnHelpClick();
    });
    QNetMng::Instance().OpEvent("GetPeakDreamlandRes", NetHandler(this, &DreamSpecialModelSelectUICtr::GetPeakDreamlandRes), false);
}

void DreamSpecialModelSelectUICtr::End() {
    QNetMng::Instance().RemoveEvent("GetPeakDreamlandRes", NetHandler(this, &DreamSpecialModelSelectUICtr::GetPeakDreamlandRes));
    if (common) common->End();
}

// Draws nothing by itself; scores, end date and team strip are filled when GetPeakDreamlandRes
// handles the reply.
void DreamSpecialModelSelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    Send("GetPeakDreamlandReq", nlohmann::ordered_json::object());
}

void DreamSpecialModelSelectUICtr::GetPeakDreamlandRes(const nlohmann::ordered_json& body) {
    if (!gameObject()->activeInHierarchy() || !body.is_object()) return;
    // If the reply has no usable PeakDreamland object this record stays empty, and the panel then
    // shows the defaults of PeakView, with scores of 0.
    PeakDreamlandModel peak;
    if (auto it = body.find("PeakDreamland"); it != body.end() && it->is_object())
        peak.data = std::make_shared<Json::Value>(*it);
    const PeakView v = ReadPeak(peak);
    // Remembered for getDescInfo, which chooses the wording of the stored run dialog by it.
    isTeamTest = v.IsTeamChallenge;
    const Texts t = ScoreTexts(v);
    SetText(tex1.get(), t.star1);
    SetText(tex2.get(), t.star2);
    SetText(tex3.get(), t.star3);
    SetText(tex4.get(), t.total);
    SetText(texEndTime.get(), t.endTime);
    Show(GetGo("btnArmyFighting"), true);
    Show(GetGo("btnTeamReward"), true);
    UpdatePanel();
}

void DreamSpecialModelSelectUICtr::UpdatePanel() {
    curTeamIndex = QGameSetupSingleton::Instance().GetPreArmyIndex();
    UpdateArmyInfo(curTeamIndex, Gp().GetArmyHeros(curTeamIndex));
}

// As on the normal panel, the hero list goes unread: the index is enough for the strip and is
// stored for the next panel.
void DreamSpecialModelSelectUICtr::UpdateArmyInfo(int index, const std::vector<int>&) {
    curTeamIndex = index;
    if (common) common->UpdateInfo(index, 0);
    QGameSetupSingleton::Instance().SetArmyIndex(index);
}

void DreamSpecialModelSelectUICtr::btnChangeArmyClick() {
    Engine::Ref<DreamSpecialModelSelectUICtr> self(this);
    ArmySelectUICtr::Open(
        [self](int team, const std::vector<int>& heroes) {
            if (self) self->UpdateArmyInfo(team, heroes);
        },
        curTeamIndex);
}

// Looks at the player's saved team and not at the strip, and again requires only the first slot:
// {7, 0, 0} passes and {0, 7, 8} does not.
bool DreamSpecialModelSelectUICtr::checkArmyInfo() const {
    auto team = Gp().GetTeam(curTeamIndex);
    if (team && !team->HeroIds.empty() && team->HeroIds[0] != 0) return true;
    Toast(Lang(QLangeage::DreamSelect_Army));
    return false;
}

// Shared by the normal and the team challenge button, since both kinds of run are stored in slot
// 6. Below guide step 4 the dialog offers only to continue.
void DreamSpecialModelSelectUICtr::StoredRunDialog() {
    const std::string cont = Lang(QLangeage::Dream_Continu);
    if (GuideProgress() < 4) {
        CommonSureUICtr::ShowInfo(Lang(QLangeage::Dream_ContineTitle), cont, [] { ResumeRun(6); });
        return;
    }
    CommonSureUICtr::ShowInfo(getDescInfo(StoredFaction(6)), cont, [] { ResumeRun(6); }, true, Lang(QLangeage::Dream_End), [] {
        // Written out instead of using EndStored because the wanted faction flag is not set here.
        DreamMapMng::Instance().EndDreamGame(false, false, 6);
        DreamMapMng::Instance().SetWantDreamId(1);
    });
}

void DreamSpecialModelSelectUICtr::btnChallengeClick() {
    // Asked before the team check, because a stored run can be resumed even if the currently
    // selected team has no leader.
    if (Gp().GetDreamlandMap(6)) {
        StoredRunDialog();
        return;
    }
    if (!checkArmyInfo()) return;
    DreamlandProgressRewardUICtr::OpenPeak(QTool::RandomNext(nullptr, 1, 7), curTeamIndex);
}

void DreamSpecialModelSelectUICtr::btnArmyFightingClick() {
    auto peak = Gp().model() ? Gp().model()->PeakDreamland : nullptr;
    // A missing record gives a MaxStar of 0, so the team challenge remains locked by the test
    // below; it opens at 3.
    const PeakView v = peak ? ReadPeak(*peak) : PeakView{};
    if (v.MaxStar < 3) {
        Toast("任意阵容通关1次[巅峰难度]后开启");
        return;
    }
    if (Gp().GetDreamlandMap(6)) {
        StoredRunDialog();
        return;
    }
    if (!checkArmyInfo()) return;
    Engine::Ref<DreamSpecialModelSelectUICtr> self(this);
    CommonSureUICtr::ShowInfo("确定要开始阵容挑战吗？", "是", [self] {
        if (self) self->realStartTeamFighting();
    });
}

// Runs after the confirmation. A hero listed in TeamHeroes has already taken part, so one match
// names that hero and stops the start. Without a peak record there is nothing to compare and the
// run begins.
void DreamSpecialModelSelectUICtr::realStartTeamFighting() {
    auto peak = Gp().model() ? Gp().model()->PeakDreamland : nullptr;
    if (peak) {
        const PeakView v = ReadPeak(*peak);
        auto team = Gp().GetTeam(curTeamIndex);
        if (team)
            for (int id : team->HeroIds)
                if (std::find(v.TeamHeroes.begin(), v.TeamHeroes.end(), id) != v.TeamHeroes.end()) {
                    auto tpl = TplHero::GetTpl(id);
                    Toast(QExtend::ChangeStrColor(tpl ? tpl->GetName() : std::to_string(id), ColorConst::OrangeLight) +
                          I18n::GetText("已经参加过挑战，请选择其他武侠"));
                    return;
                }
    }
    // The run gets star 3 and no map, and its area is drawn at random. The 98 sets it apart from
    // the other requests built here.
    auto request = std::make_shared<IDreamData>(98, QTool::RandomNext(nullptr, 1, 7), curTeamIndex, 3, nullptr, false, 1);
    request->ApRatio = 1;
    GameMng::Instance().EnterDreamCheckWeaponDu(request);
}

void DreamSpecialModelSelectUICtr::btnHelpClick() {
    const std::string text =
        std::string("阵容挑战规则\r\n") + "<color=#d38058FF>一、开启条件：</color>任意阵容通关1次[巅峰难度]的巅峰秘境。\r\n" +
        "<color=#d38058FF>二、武侠限制：</color>该武侠成功通关阵容挑战后，下次将不能使用该武侠上阵。（未成功通关的武侠不会被限制上阵，通关途中不能替换武侠）\r\n" +
        "<color=#d38058FF>三、阵容奖励：</color>根据通关武侠数来获取，每通关1个阵容（3名武侠）可获取相应阶段的奖励。（注：关卡内无奖励掉落，需要到阵容奖励处领取";
    Engine::Vector3 pos{};
    if (auto* b = GetGo("btnHelp")) pos = b->transform()->position();
    // If the button isn't found the position stays at zero and the popup still opens.
    SkillInfoDescUICtr::OpenInfo(text, pos, {0.0f, 440.0f});
}

}  // namespace Velmora
