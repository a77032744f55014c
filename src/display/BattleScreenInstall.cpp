/*
 * Puts a running battle on the battle panel: registers the component types its templates use,
 * installs one screen object that the battle drives, and passes the battle's calls on to the
 * panel, the hand, the figures and the floating texts. The panel is built on first need by Panel()
 * and is entered by GetActorParent or InitBattleInfo. Other calls go through Entered(), which
 * never builds it, so before that point they skip the panel. Where the battle needs an answer even
 * without a panel, such as the finish of a round banner or a health change, the headless base
 * class handles the call instead. InitBattleInfo has to run before the sides have places and
 * figures, and EndUIInfo hands the figures back.
 */
#include "display/BattleScreenInstall.h"

#include "run/DreamMapMng.h"

#include "battle/BattleActorCtr.h"
#include "battle/BattleInitData.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/buffs/BuffModel.h"
#include "core/QTool.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleFigures.h"
#include "display/BattleFlowAnims.h"
#include "display/BattleSprites.h"
#include "display/BattlingPeopleUICtr.h"
#include "display/BulletScreenUICtr.h"
#include "display/BuffStrips.h"
#include "display/EnemyIntents.h"
#include "display/MapBattlingUICtr.h"
#include "display/QHudTextMng.h"
#include "display/TopCardStrips.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "cards/CardModel.h"
#include "run/BACSpineCtr.h"
#include "run/DreamlandUICtr.h"
#include "run/RunFigures.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// Result numbers float this far above a side's first figure; names the figure says float in this colour.
constexpr float kNumbersUp = 50.0f;
constexpr const char* kFigureWordColour = "#00E5B4FF";

// Floating text sits on the side's first figure, at its text point; a side without figures uses its
// stand-in's skill point, where a figure's text point would be.
Engine::Transform* TextAnchor(MapBattlingUICtr& panel, const BattleActorCtr& side) {
    // Falls through to the skill point in two cases: the side has no figure group at all, or it
    // has a group whose GetFirstOne gives nothing.
    if (BACSpineCtr* g = BattleFiguresOf(side))
        if (QSpinePeopleCtr* first = g->GetFirstOne()) return first->transform();
    return panel.SkillPoint(side);
}

}  // namespace

// Safe to call more than once, as InstallBattleScreen may do: a name the registry already holds is
// skipped, so an earlier registration under that name is kept. The names are looked up as plain
// strings and so have to match those in the templates exactly.
void RegisterBattleScreenComponents() {
    // The type travels as an empty std::type_identity value, because a generic lambda deduces its
    // type from an argument. No component is constructed here.
    auto reg = [](const char* name, auto tag) {
        using Tp = typename decltype(tag)::type;
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg("MapBattlingUICtr", std::type_identity<MapBattlingUICtr>{});
    reg("DisplayTopBar", std::type_identity<DisplayTopBar>{});
    reg("AITopAttackInfoUICtr", std::type_identity<AITopAttackInfoUICtr>{});
    reg("AttackInfoItem", std::type_identity<AttackInfoItem>{});
    reg("AttackInfoShow", std::type_identity<AttackInfoShow>{});
    reg("TopCardInfoUICtr", std::type_identity<TopCardInfoUICtr>{});
    reg("BaseCardUICtr", std::type_identity<BaseCardUICtr>{});
    reg("BuffUICtr", std::type_identity<BuffUICtr>{});
    reg("BuffItemUICtr", std::type_identity<BuffItemUICtr>{});
    reg("BuffConUICtr", std::type_identity<BuffConUICtr>{});
    reg("BuffDescItem", std::type_identity<BuffDescItem>{});
    reg("RoundAnimCtr", std::type_identity<RoundAnimCtr>{});
    reg("ShuffleCardCtr", std::type_identity<ShuffleCardCtr>{});
    reg("StartAnimCtr", std::type_identity<StartAnimCtr>{});
    reg("QHudTextItem", std::type_identity<QHudTextItem>{});
    RegisterHandComponents();
    reg("BulletScreenUICtr", std::type_identity<BulletScreenUICtr>{});
    reg("BulletItem", std::type_identity<BulletItem>{});
    reg("BattlingPeopleUICtr", std::type_identity<BattlingPeopleUICtr>{});
}

std::shared_ptr<MapBattlingScreen> InstallBattleScreen(std::shared_ptr<IChoicePolicy> policy) {
    RegisterBattleScreenComponents();
    InstallBattleFigureHooks();
    // One object serves as both the battle's screen and its view. Both setters get the same shared
    // pointer, so the two roles share one panel and one choice policy.
    auto screen = std::make_shared<MapBattlingScreen>(std::move(policy));
    SetBattleScreen(screen);
    SetBattleView(screen);
    // The hook looks the panel up at each call instead of capturing it, so it can be installed
    // before a panel exists. It gives null until a panel has been entered.
    RunSceneHooks().BattleMapFont = [] {
        MapBattlingUICtr* panel = MapBattlingUICtr::Current();
        return panel && panel->entered ? panel->GetMapFont() : nullptr;
    };
    return screen;
}

// Builds the panel once and returns the cached one afterwards. An empty template or a failed
// instantiation returns null and caches nothing, so a later call tries again; callers have to
// handle null.
MapBattlingUICtr* MapBattlingScreen::Panel() {
    if (panel_) return panel_.get();
    Engine::ObjectTemplate tpl = LoadBattleTemplate(eABType::DreamPrefab, "MapBattlingUICtr");
    if (tpl.empty()) return nullptr;
    Engine::Transform* parent = panelParent ? panelParent() : QTool::GetUIParent();
    Engine::GameObject* go = Engine::Instantiate(tpl, parent);
    if (!go) return nullptr;
    // A template that carries no panel component of its own still works, because the component is
    // then added to the new object.
    auto* panel = go->GetComponent<MapBattlingUICtr>();
    if (!panel) panel = go->AddComponent<MapBattlingUICtr>();
    panel->abType = eABType::DreamPrefab;
    panel->abname = "MapBattlingUICtr";
    // Init runs while the new object has not yet been switched off by this method. The panel is
    // then hidden until it is entered, and it is cached only once it is fully set up.
    panel->Init();
    go->SetActive(false);
    panel_ = panel;
    return panel;
}

// A panel that is built but not entered counts as absent here, so battle calls never reach a panel
// that has not been set up for a battle.
MapBattlingUICtr* MapBattlingScreen::Entered() {
    MapBattlingUICtr* p = panel_.get();
    return p && p->entered ? p : nullptr;
}

// ---- opening and the battle's steps ----

Engine::Transform* MapBattlingScreen::GetActorParent() {
    MapBattlingUICtr* p = Panel();
    if (!p) return nullptr;
    if (!p->entered) p->Enter({});
    return p->GetActorParent();
}

void MapBattlingScreen::InitBattleInfo(const BattleInitData& data) {
    MapBattlingUICtr* p = Panel();
    // Without a panel the whole step goes to the headless screen, and no figures are adopted and
    // no hand is started.
    if (!p) {
        HeadlessBattleScreen::InitBattleInfo(data);
        return;
    }
    if (!p->entered) p->Enter({});
    auto& mng = DreamBattleMng::Instance();
    // Each side is placed before its figures are adopted, since FigurePoint is asked for the spot
    // where they stand. The left side takes slot 0, which leaves the slots from 1 upwards to the
    // right.
    if (BattleActorCtr* left = mng.Left()) {
        p->PlaceSide(*left, 0);
        AdoptBattleFigures(*left, data.LeftHeroCtr, p->FigurePoint(*left), p->selectObject.get());
    }
    int slot = 1;
    for (const SideRef& r : mng.Right())
        if (BattleActorCtr* s = r.get()) {
            p->PlaceSide(*s, slot);
            // The slot is also the figure index plus one, and slot++ moves both on together. Empty
            // entries on the right use up neither: with A, null, C, A gets slot 1 and
            // RightHeroCtr[0], and C gets slot 2 and RightHeroCtr[1]. RightHeroCtr must therefore
            // be packed the same way. A side beyond its end is adopted with an empty figure list.
            const size_t i = static_cast<size_t>(slot++ - 1);
            AdoptBattleFigures(*s, i < data.RightHeroCtr.size() ? data.RightHeroCtr[i] : std::vector<QSpinePeopleCtr*>{},
                               p->FigurePoint(*s), p->selectObject.get());
        }
    // The intent strips stand above the figures, so they are bound again once the figures stand.
    for (auto& [side, strip] : p->intents)
        if (side && strip) strip->SetCtr(side.get());
    if (BattleActorCtr* sel = mng.CtrSelect()) p->SetSelectActor(sel);
    if (auto* h = Hand()) h->InitBattle();
    p->InitBattleInfo(data);
    if (BulletScreenUICtr* comments = CommentsOf(p->bulletUICtr.get())) {
        // The comments get the icon ids of the right-hand actors in list order. Null actors are
        // skipped, and without an actor list the ids stay empty but UpdateHero still runs.
        std::vector<int> heroIds;
        if (data.RightActor)
            for (const auto& m : *data.RightActor)
                if (m) heroIds.push_back(m->headIconId);
        comments->UpdateHero(&data, heroIds);
    }
}

void MapBattlingScreen::LeftBattleStart() {
    if (auto* p = Entered()) p->UpdateUserNormalInfo();
    // The hand is asked for separately from the entered panel, so it gets its start even when the
    // panel line above did nothing.
    if (auto* h = Hand()) h->BattleStart();
}

void MapBattlingScreen::RightBattleStart() {
    if (auto* p = Entered()) p->UpdateUserNormalInfo();
}

void MapBattlingScreen::LeftStartRound(bool first) {
    if (auto* p = Entered()) p->LeftStartRound(first);
    // The hand is not readied on the first round. On later rounds it gets ReadyStartRound(false)
    // here and ReadyStartRound(true) when LeftCtr hands over control.
    if (auto* h = Hand(); h && !first) h->ReadyStartRound(false);
}

void MapBattlingScreen::LeftCtr() {
    if (auto* p = Entered()) p->LeftCtr();
    if (auto* h = Hand()) h->ReadyStartRound(true);
    // When the hand plays the turn, the headless turn must not run as well, or two drivers would
    // act in the same round.
    if (HandPlays()) return;
    HeadlessBattleScreen::LeftCtr();
}

void MapBattlingScreen::RightStartRound() {
    if (auto* p = Entered()) p->RightStartRound();
}

void MapBattlingScreen::RightEndRound() {
    if (auto* p = Entered()) p->RightEndRound();
}

void MapBattlingScreen::LeftReviving() {
    if (auto* p = Entered()) p->LeftReviving();
}

void MapBattlingScreen::StartRoundAnim(bool isLeft, std::function<void()> finish) {
    auto* p = Entered();
    // The finish callback goes to exactly one place, the headless screen or the panel. The banners
    // count rises only for banners given to the panel.
    if (!p) {
        HeadlessBattleScreen::StartRoundAnim(isLeft, std::move(finish));
        return;
    }
    ++banners;
    p->StartRoundAnim(isLeft, std::move(finish));
}

void MapBattlingScreen::UpdateAllUIInfo(bool now) {
    if (auto* p = Entered()) p->UpdateAllUIInfo(now);
}

void MapBattlingScreen::OnePlayCardEnd() {
    if (auto* p = Entered()) p->UpdateUserNormalInfo();
}

void MapBattlingScreen::UpdatePoolCount() {
    if (auto* p = Entered()) p->UpdatePoolCount();
}

void MapBattlingScreen::updateTopUserHp() {
    if (auto* p = Entered()) p->updateTopUserHp();
}

void MapBattlingScreen::UpdateUserHpProgress(int hp, int max, bool isLeft, bool now) {
    if (auto* p = Entered()) p->UpdateUserHpProgress(hp, max, isLeft, now);
    else HeadlessBattleScreen::UpdateUserHpProgress(hp, max, isLeft, now);
}

void MapBattlingScreen::UpdateAtkInfo() {
    if (auto* p = Entered()) p->UpdateAtkInfo();
}

void MapBattlingScreen::ShowRightAtkDefInfo(bool show) {
    if (auto* p = Entered()) p->ShowRightAtkDefInfo(show);
}

void MapBattlingScreen::UpdateAITopNum() {
    if (auto* p = Entered()) p->UpdateAITopNum();
}

void MapBattlingScreen::RightPlayCard(BattleActorCtr& side) {
    if (auto* p = Entered()) p->RightPlayCard(side);
}

void MapBattlingScreen::ShuffleCard(bool normal, int count) {
    if (auto* p = Entered()) p->ShuffleCard(normal, count);
}

void MapBattlingScreen::Escaping() {
    if (auto* h = Hand()) h->Escaping();
    if (auto* p = Entered()) p->Escaping();
}

void MapBattlingScreen::ShowResultUICtrTrigger() {
    if (auto* p = Entered()) p->ShowResultUICtrTrigger();
    // Entered() is asked again because the call before it may have changed the panel's state.
    if (auto* p = Entered(); p && p->bulletUICtr)
        if (auto* comments = p->bulletUICtr->GetComponent<BulletScreenUICtr>()) comments->stopAllAnim();
}

void MapBattlingScreen::OpenLoserPanel(const std::shared_ptr<MapItemData>& node) {
    // The headless part runs for every lost battle, before the check on whether a loss panel is
    // opened.
    HeadlessBattleScreen::OpenLoserPanel(node);
    // Only a run or a teaching battle has a loss panel; a bare battle on the panel just ends.
    if (DreamMapMng::Instance().OnDreaming() || DreamBattleMng::Instance().isTutorialBattle)
        DreamMapMng::Instance().View().OpenBattleLoser(node);
}

void MapBattlingScreen::EndUIInfo() {
    HeadlessBattleScreen::EndUIInfo();
    if (auto* h = Hand()) h->EndBattleInfo();
    {
        auto& mng = DreamBattleMng::Instance();
        std::vector<BattleActorCtr*> enemies;
        for (const SideRef& r : mng.Right())
            if (BattleActorCtr* s = r.get()) enemies.push_back(s);
        // The figures are handed back while the sides can still be read from the battle manager,
        // and before the panel's own EndUIInfo. Empty entries on the right are left out of the
        // list.
        ReturnBattleFigures(mng.Left(), enemies);
    }
    if (auto* p = Entered()) p->EndUIInfo();
}

void MapBattlingScreen::RefreshRightTop() {
    if (auto* p = Entered()) p->RefreshRightTop();
}

void MapBattlingScreen::RefreshAllRightTop() {
    if (auto* p = Entered()) p->RefreshAllRightTop();
}

// Gives 0 when there is no entered panel or the side has no intent strip, so callers need no check
// of their own.
int MapBattlingScreen::GetActionHeight(BattleActorCtr& side) {
    auto* p = Entered();
    AITopAttackInfoUICtr* strip = p ? p->IntentOf(side) : nullptr;
    return strip ? strip->GetActionHeight() : 0;
}

void MapBattlingScreen::ShowHudAt(BattleActorCtr& side, const std::string& text, int offsetUp) {
    if (text.empty()) return;
    if (auto* p = Entered())
        QHudTextMng::Instance().ShowWordInfo(eHudType::Fade, text, "", kFigureWordColour, TextAnchor(*p, side),
                                             {0, static_cast<float>(offsetUp), 0});
}

void MapBattlingScreen::ShowInfo(const std::string& text) {
    if (BattleHooks().ShowInfo) BattleHooks().ShowInfo(text);
}

// ---- the sides' view ----

void MapBattlingScreen::SetSelectActor(BattleActorCtr* side) {
    if (auto* p = Entered()) p->SetSelectActor(side);
}

void MapBattlingScreen::OpUserHp(int num, bool isUser, bool now, BattleActorCtr& side) {
    auto* p = Entered();
    // An enemy beyond the three bars has no bar to run down: its death is told as the headless screen
    // tells it, so that the battle never waits on a bar that does not exist.
    if (!p || (!isUser && p->SelectActor && !p->BarOf(side))) {
        HeadlessBattleScreen::OpUserHp(num, isUser, now, side);
        return;
    }
    p->OpUserHp(num, isUser, now, &side);
}

void MapBattlingScreen::UpdateUserNormalInfo() {
    if (auto* p = Entered()) p->UpdateUserNormalInfo();
}

void MapBattlingScreen::AddTopBuffInfo(bool isLeft, Buff& buff, bool real, bool) {
    // Only a BuffModel can be shown on the strip; for another kind of Buff the cast gives null and
    // nothing is added. The unnamed last flag is ignored.
    auto* model = dynamic_cast<BuffModel*>(&buff);
    if (auto* p = Entered(); p && model) p->AddTopBuffInfo(isLeft, *model, real);
}

void MapBattlingScreen::UpdateTopBuffInfo(bool isLeft) {
    if (auto* p = Entered()) p->UpdateTopBuffInfo(isLeft);
}

void MapBattlingScreen::UpdateTopBuffCard(bool isLeft, const std::vector<IOtherCard*>& cards) {
    if (auto* p = Entered()) p->UpdateTopBuffCard(isLeft, cards);
}

void MapBattlingScreen::ShowIconInfo(BattleActorCtr& side, eBattleResoultType kind, int num, float up) {
    if (auto* p = Entered()) QHudTextMng::Instance().ShowIconInfo(kind, TextAnchor(*p, side), num, {0, up, 0});
}

void MapBattlingScreen::ShowWordInfo(BattleActorCtr& side, eBattleResoultType kind, int num) {
    auto* p = Entered();
    if (!p) return;
    // The battle texts decide the text and its colour; a result they give no text (a 0, an absorbed hit)
    // shows nothing.
    bool isNumber = true;
    const auto [text, colour] = QLangeage::GetHudInfo(&side, kind, isNumber, num);
    if (text.empty()) return;
    // The string goes into just one of the two text arguments and the other stays empty: a numeric
    // result such as "12" goes second, a word goes first.
    QHudTextMng::Instance().ShowWordInfo(eHudType::MoveBig, isNumber ? "" : text, isNumber ? text : "", colour,
                                         TextAnchor(*p, side), {0, kNumbersUp, 0});
}

void MapBattlingScreen::ShowHud(BattleActorCtr& side, const std::string& text) {
    if (text.empty()) return;
    if (auto* p = Entered())
        QHudTextMng::Instance().ShowWordInfo(eHudType::Fade, text, "", kFigureWordColour, TextAnchor(*p, side),
                                             {0, 60, 0});
}

void MapBattlingScreen::ShowSelf(BattleActorCtr& side, bool show) {
    if (auto* p = Entered()) p->ShowSide(side, show);
    // A fallen side's figures stay to play their death and lie where they fell.
    if (BACSpineCtr* g = BattleFiguresOf(side); g && (show || !side.isDead))
        for (auto& f : g->spines)
            if (f) f->ShowOrHide(show);
}

void MapBattlingScreen::ShowOrHideTopBar(BattleActorCtr& side, bool show) {
    auto* p = Entered();
    if (DisplayTopBar* bar = p ? p->BarOf(side) : nullptr) bar->gameObject()->SetActive(show);
}

void MapBattlingScreen::UpdateTop(BattleActorCtr& side) {
    auto* p = Entered();
    if (AITopAttackInfoUICtr* strip = p ? p->IntentOf(side) : nullptr) strip->UpdateCardInfo();
}

void MapBattlingScreen::UpdateTopBarHp(BattleActorCtr& side) {
    auto* p = Entered();
    if (DisplayTopBar* bar = p ? p->BarOf(side) : nullptr) bar->UpdateCurHp(true);
}

void MapBattlingScreen::UpdatePowerInfo() {
    if (auto* p = Entered()) p->UpdatePowerInfo();
}

void MapBattlingScreen::ShowOtherCardInfo(bool isLeft, IOtherCard& card) {
    auto* p = Entered();
    TopCardInfoUICtr* strip = p ? (isLeft ? p->leftTopCardInfo.get() : p->rightTopCardInfo.get()) : nullptr;
    if (!strip) return;
    // Cells are matched by the card's address, not its content, so two equal cards stay apart. The
    // loop does not stop at the first match, so every cell bound to this card is refreshed.
    for (auto& cell : strip->listCardBuff)
        if (cell && cell->other == &card) cell->ShowInfo(card);
}

void MapBattlingScreen::AddTrapAnim(bool isLeft, const std::shared_ptr<JsonCardModel>& card) {
    if (auto* p = Entered()) p->AddTrapAnim(isLeft, card);
}

void MapBattlingScreen::AddTopBuffCardAnim(bool isLeft, JsonCardModel& card) {
    auto* p = Entered();
    if (!p) return;
    // The flight shows a copy: the card itself stays the battle's.
    std::shared_ptr<JsonCardModel> shown;
    // A run card is copied as a CardModel, since copying it as a JsonCardModel would slice off its
    // run part. Other cards are copied as the plain base type.
    if (const auto* run = RunCardOf(&card)) shown = std::make_shared<CardModel>(*run);
    else shown = std::make_shared<JsonCardModel>(card);
    // The copy must not point at the card UI of the original, or work on the copy could reach the
    // widget that belongs to the battle's card.
    shown->SetCardUICtr(nullptr);
    p->AddTopBuffCardAnim(isLeft, shown);
}

void MapBattlingScreen::AddZhenFaAnim(BattleZhenFaCtr& formation) {
    if (auto* p = Entered()) p->AddZhenFaAnim(formation);
}

}  // namespace Velmora
