/*
 * Binds the battle panel to its template, sets the two sides out on it and leads from the opening
 * into the first round. Init finds the children and wires the buttons, Enter ties living enemies
 * to bars and intent strips, and InitBattleInfo fills the readouts. That last step either plays
 * the attack and defence intro or waits a frame; both ways end in AnimFinshInfo, which starts the
 * battle proper. PlaceSide hangs children named figure and skillPoint under a side, and
 * FigurePoint, SkillPoint and ShowSide later find them by those names. Template children that are
 * absent leave their fields null, so code using them has to test first.
 */
#include "display/MapBattlingUICtr.h"
#include "display/ZhenFaWaitUICtr.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleInitData.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/buffs/BuffModel.h"
#include "core/QApp.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "display/BattleFlowAnims.h"
#include "display/BattleSprites.h"
#include "display/BuffStrips.h"
#include "display/EnemyIntents.h"
#include "display/TopCardStrips.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "battle/BattleHistoryModel.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/DreamlandUICtr.h"
#include "run/RunFigures.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// The reference is a static inside a function, so it is built on first use and does not depend on
// the order in which source files are initialised.
Engine::Ref<MapBattlingUICtr>& CurrentRef() {
    static Engine::Ref<MapBattlingUICtr> r;
    return r;
}

BattleActorCtr* Live(const SideRef& r) {
    BattleActorCtr* s = r.get();
    return s && !s->IsEnded() ? s : nullptr;
}

BattleActorCtr* FirstEnemy() {
    auto& right = DreamBattleMng::Instance().Right();
    return right.empty() ? nullptr : Live(right.front());
}

void Show(Engine::Component* c, bool v) {
    if (c) c->gameObject()->SetActive(v);
}

void SetText(Engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

constexpr int kRuneSave = 60;

// Where the stand-in figures stand in the figure layer: the player, then up to three enemies.
const Engine::Vector3 kSlots[4] = {{-360, -150, 0}, {300, -150, 0}, {470, -130, 0}, {140, -130, 0}};

}  // namespace

// Gives the panel that last ran Init, or null before the first Init and after that panel's End, so
// callers must test the result.
MapBattlingUICtr* MapBattlingUICtr::Current() { return CurrentRef().get(); }

// Picks what lies behind the battle: the run's panel if it is active in the scene, else whatever
// the tutorial hook supplies, else null. A run panel that exists but is hidden does not count.
Engine::Transform* MapBattlingUICtr::BehindPanel() {
    if (auto* run = Engine::FindObjectOfType<DreamlandUICtr>(); run && run->gameObject()->activeInHierarchy())
        return run->transform();
    if (RunSceneHooks().TutorialBg) return RunSceneHooks().TutorialBg();
    return nullptr;
}

// Looks a child up by name and returns it as the type asked for. Objects and transforms are handed
// back directly, since they are not fetched as components; other types need the component to be on
// the object already. Either kind of miss is noted in missingChildren and gives null, so Init
// carries on.
template <class T>
T* MapBattlingUICtr::Child(const char* name) {
    Engine::GameObject* go = GetGo(name);
    if (!go) {
        missingChildren.emplace_back(name);
        return nullptr;
    }
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
        return go;
    } else if constexpr (std::is_same_v<T, Engine::Transform>) {
        return go->transform();
    } else if constexpr (std::is_same_v<T, Engine::RectTransform>) {
        return go->rectTransform();
    } else {
        T* c = go->GetComponent<T>();
        if (!c) missingChildren.emplace_back(std::string(name) + " (no component)");
        return c;
    }
}

// Unlike Child, this adds the component when the object lacks it, so the template need only supply
// the named object. Only an absent object is recorded as missing.
template <class T>
T* MapBattlingUICtr::Widget(const char* name) {
    Engine::GameObject* go = GetGo(name);
    if (!go) {
        missingChildren.emplace_back(name);
        return nullptr;
    }
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}

// ---- life ----

void MapBattlingUICtr::Init() {
    QUIPanel::Init();
    // From here on Current() returns this panel, replacing any panel that was registered before
    // it.
    CurrentRef() = this;
    // Cleared so that a repeated Init reports its own misses and not those of the run before.
    missingChildren.clear();
    Engine::Ref<MapBattlingUICtr> self(this);
    // Button handlers hold a reference and test it at the press, so a press that arrives after the
    // panel is gone does nothing.
    auto bind = [self](void (MapBattlingUICtr::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    // The player bar.
    imgLeftHead = Child<Engine::Image>("imgLeftHead");
    leftHp.front = Child<Engine::Image>("imgLeftHp");
    leftHp.trail = Child<Engine::Image>("imgLeftHp2");
    imgLeftExtraHp = Child<Engine::Image>("imgLeftExtraHp");
    texLeftHp = Child<Engine::Text>("texLeftHp");
    texLeftExtraHp = Child<Engine::Text>("texLeftExtraHp");
    texLeftAtk = Child<Engine::Text>("texLeftAtk");
    texLeftDef = Child<Engine::Text>("texLeftDef");
    texRightAtk = Child<Engine::Text>("texRightAtk");
    texRightDef = Child<Engine::Text>("texRightDef");
    imgRightHead = Child<Engine::Image>("imgRightHead");
    rightHp.front = Child<Engine::Image>("imgRightHp");
    rightHp.trail = Child<Engine::Image>("imgRightHp2");
    imgRightExtraHp = Child<Engine::Image>("imgRightExtraHp");
    texRightHp = Child<Engine::Text>("texRightHp");
    texRightExtraHp = Child<Engine::Text>("texRightExtraHp");
    texPower = Child<Engine::Text>("texPower");
    imgPower = Child<Engine::Image>("imgPower");
    texTitleName = Child<Engine::Text>("texTitleName");
    texTip = Child<Engine::Text>("texTips");
    // Strips, bars, shuffle.
    leftBuff = Widget<BuffUICtr>("LeftBuffInfo");
    if (leftBuff) leftBuff->Init();
    leftTopCardInfo = Widget<TopCardInfoUICtr>("leftAttackCard");
    rightTopCardInfo = Widget<TopCardInfoUICtr>("rightCardInfo");
    rightTopCard = Widget<AITopAttackInfoUICtr>("rightAttackCard");
    for (TopCardInfoUICtr* s : {leftTopCardInfo.get(), rightTopCardInfo.get()})
        if (s) s->Init();
    if (rightTopCard) {
        rightTopCard->Init();
        // This strip is never shown itself. It stays inactive as the pattern that MakeIntent
        // copies for each enemy.
        rightTopCard->gameObject()->SetActive(false);
    }
    pos_top1 = Child<Engine::Transform>("pos_top1");
    pos_top2 = Child<Engine::Transform>("pos_top2");
    pos_top3 = Child<Engine::Transform>("pos_top3");
    top1 = Widget<DisplayTopBar>("TopBar1");
    top2 = Widget<DisplayTopBar>("TopBar2");
    top3 = Widget<DisplayTopBar>("TopBar3");
    list_top.clear();
    // Only bars that were found enter list_top, so its entries are non-null here and it may hold
    // fewer than three. If TopBar2 were absent, TopBar3 would have index 1, which is why other
    // code goes by the list's size.
    for (DisplayTopBar* b : {top1.get(), top2.get(), top3.get()})
        if (b) {
            b->init();
            list_top.emplace_back(b);
        }
    shuffleCtr = Widget<ShuffleCardCtr>("ShuffleCardCtr");
    if (shuffleCtr) shuffleCtr->Init(this);
    // The button is looked up again by name at the press. Keeping the bare name pointer is sound
    // because the names passed in are string literals, which live as long as the program.
    auto look = [self](const char* name) {
        return [self, name] {
            if (self) self->BtnLookInfo(self->GetGo<Engine::Button>(name));
        };
    };
    btnPower = Child<Engine::Button>("imgFactionBg");
    btnLeftAtk = Child<Engine::Button>("btnLeftAtk");
    btnLeftDef = Child<Engine::Button>("btnLeftDef");
    btnRightAtk = Child<Engine::Button>("btnRightAtk");
    btnRightDef = Child<Engine::Button>("btnRightDef");
    for (const char* n : {"imgFactionBg", "btnLeftAtk", "btnLeftDef", "btnRightAtk", "btnRightDef"}) InitBtnNoSound(n, look(n));
    btnPool = Child<Engine::Button>("btnPool");
    btnGiveUpPool = Child<Engine::Button>("btnGiveUpPool");
    InitBtnHaveSound("btnPool", [] { Engine::Log::Info("battle screen: the draw pile page is not built yet"); });
    InitBtnHaveSound("btnGiveUpPool", [] { Engine::Log::Info("battle screen: the discard pile page is not built yet"); });
    texPool = Child<Engine::Text>("texPoolCards");
    texGiveUpPool = Child<Engine::Text>("texGiveUpPoolCards");
    if (imgLeftHead) {
        auto* trigger = imgLeftHead->gameObject()->GetComponent<Engine::EventTrigger>();
        // A trigger already on the head is reused, so handlers placed on it in the template are
        // kept.
        if (!trigger) trigger = imgLeftHead->gameObject()->AddComponent<Engine::EventTrigger>();
        // The buff page is open while the head is held: pressing opens it for whoever is the
        // player at that moment, and letting go closes it.
        AddEventOnTrigger(trigger, Engine::EventTriggerType::PointerDown, [](Engine::PointerEventData&) {
            BuffConUICtr::Open(DreamBattleMng::Instance().Left());
        });
        AddEventOnTrigger(trigger, Engine::EventTriggerType::PointerUp, [](Engine::PointerEventData&) { BuffConUICtr::Close(); });
    }
    // The rest of the children.
    mask = Child<Engine::GameObject>("mask");
    startAnim = Widget<StartAnimCtr>("startAnim");
    zhenFaWait = Child<Engine::Transform>("ZhenFaWait");
    zhenFaWaitCtr = Widget<ZhenFaWaitUICtr>("ZhenFaWait");
    if (zhenFaWaitCtr) zhenFaWaitCtr->Init(this);
    leftUserUICtr = Child<Engine::Transform>("Left");
    actorParent = Child<Engine::RectTransform>("AllActor");
    traMapFont = Child<Engine::Transform>("mapFont");
    traRightCardPoint = Child<Engine::Transform>("traRightCardPoint");
    pool = Child<Engine::Transform>("CardPool");
    traDragParent = Child<Engine::Transform>("DragParent");
    btnEnd = Child<Engine::Button>("BtnEndRound");
    btnEscape = Child<Engine::Button>("BtnEscape");
    imgEndRoundEffect = Child<Engine::Image>("imgEndRoundEffect");
    roundAnimCtr = Widget<RoundAnimCtr>("roundAnimCtr");
    btnSpeed1 = Child<Engine::Button>("BtnSpeed1");
    btnSpeed2 = Child<Engine::Button>("BtnSpeed2");
    texEscape = Child<Engine::Text>("texEscape");
    endText = Child<Engine::Text>("endText");
    challangeObject = Child<Engine::GameObject>("ChallengeTurn");
    challengeTurnText = Child<Engine::Text>("ChallengeTurnText");
    challengeNameText = Child<Engine::Text>("ChallengeNameText");
    selectObject = Child<Engine::GameObject>("Select");
    selectCircle = Child<Engine::GameObject>("SelectCircle");
    btnGM = Child<Engine::Button>("BtnGM");
    bulletUICtr = Child<Engine::GameObject>("bulletScreen");
    if (startAnim) startAnim->Init();
    if (roundAnimCtr) roundAnimCtr->Init(this);
    // The handlers are crossed on purpose: BtnSpeed1 is the one visible at speed 1, so pressing it
    // asks for speed 2, and the other way round.
    InitBtnHaveSound("BtnSpeed1", bind(&MapBattlingUICtr::setSpeed2));
    InitBtnHaveSound("BtnSpeed2", bind(&MapBattlingUICtr::setSpeed1));
    showSpeedButton(false);
    SetText(texEscape.get(), I18n::GetText("逃跑"));
    SetText(endText.get(), I18n::GetText("结束回合"));
    // The marker lies flat on the ground under the selected enemy.
    if (selectObject) selectObject->transform()->SetLocalScale({1.0f, 0.35f, 1.0f});
    // The circle turns once every 5 seconds without end. The turn is relative and linear, so one
    // loop runs into the next without a jump, and the rotate mode allows a full 360 degrees, which
    // taken as the shortest way would be no turn at all.
    if (selectCircle)
        Engine::Tweens::LocalRotate(selectCircle->transform(), {0, 0, 360}, 5.0f, Engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1)
            .SetTarget(selectCircle.get());
    InitBtnHaveSound("BtnGM", [] {
        QUISingleton::Instance().OpenPopup(eABType::DreamPrefab, "GMUI", ePopupType::None);
    });
    // The button is wired in any case but shown only in the development game type.
    Show(btnGM.get(), QApp::IsGameType(eGameType::Dev));
    if (mask) mask->SetActive(false);
    // The misses are gathered into one warning at the end, so a template with several gaps gives a
    // single line that names them all.
    if (!missingChildren.empty()) {
        std::string list;
        for (const std::string& n : missingChildren) list += (list.empty() ? "" : ", ") + n;
        Engine::Log::Warning("MapBattlingUICtr: the template lacks " + list);
    }
}

void MapBattlingUICtr::End() {
    QUIPanel::End();
    ReturnMarker();
    // Another panel may have run Init in the meantime and become the current one; the check keeps
    // this End from clearing that newer registration.
    if (CurrentRef().get() == this) CurrentRef().Reset();
}

// Prepares the panel for a battle whose sides already exist in the battle manager, since both the
// bars and the first selection are read from there.
void MapBattlingUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    entered = true;
    readAndSetCurrentSpeed();
    CheckChallenge();
    // Binding must come before the selection: SetSelectActor brings the enemy's bar forward, and
    // BarOf finds that bar only once it has its actor.
    BindEnemies();
    if (BattleActorCtr* first = FirstEnemy()) SetSelectActor(first);
}

// The challenge caption is shown only for a challenge event that is not a conquest; otherwise the
// whole object is hidden and its texts are left alone.
void MapBattlingUICtr::CheckChallenge() {
    if (!challangeObject) return;
    auto& run = DreamMapMng::Instance();
    if (!run.IsChallengeEvent(0) || run.IsConquest()) {
        challangeObject->SetActive(false);
        return;
    }
    challangeObject->SetActive(true);
    auto record = GamePlayerMng::Instance().GetChallengeFactionDream();
    const size_t past = record ? record->History.size() : 0;
    // The caption counts the present attempt on top of the recorded ones: two entries in the
    // history show the third round, and no record at all shows the first.
    SetText(challengeTurnText.get(), I18n::GetText("第") + QTool::NumberToChinese(std::to_string(past + 1)) + I18n::GetText("回"));
    std::string name;
    // Without the event-battle table the caption has no name (the table lookup would throw).
    if (auto history = run.BattleHistory(); history && TplTool::Instance().HasKind(eTplType::EventBattle))
        if (auto tpl = ::TplEventBattle::GetTpl(history->BattleEventId)) name = tpl->name;
    SetText(challengeNameText.get(), name);
}

// Gives a side a fresh intent strip and keeps it to one strip per side, so calling this twice for
// the same enemy replaces the strip. A null side only clears out stale entries.
void MapBattlingUICtr::MakeIntent(BattleActorCtr* side) {
    // Entries are dropped when their side is gone, when they belong to this side, or when their
    // strip no longer exists. The strip's object is destroyed before the entry goes, as the list
    // holds the reference used to reach it.
    std::erase_if(intents, [side](const auto& p) {
        const bool drop = !p.first || p.first.get() == side || !p.second;
        if (drop && p.second) Engine::Destroy(p.second->gameObject());
        return drop;
    });
    if (!rightTopCard || !side) return;
    Engine::GameObject* copy = Engine::Instantiate(rightTopCard->gameObject(), transform());
    if (!copy) return;
    // The pattern is kept inactive and the copy starts out the same way, so it has to be switched
    // on.
    copy->SetActive(true);
    auto* strip = copy->GetComponent<AITopAttackInfoUICtr>();
    if (!strip) return;
    strip->Init();
    copy->transform()->SetLocalScale(1.0f);
    strip->SetCtr(side);
    // The x scale is kept as it stands after SetCtr, while y and z are put back to 1.
    copy->transform()->SetLocalScale({copy->transform()->localScale().x, 1.0f, 1.0f});
    intents.emplace_back(side, strip);
}

// Pairs living enemies with bars in list order. With three bars and one enemy, the first bar is
// bound and the other two lose their actor and are hidden; enemies beyond the last bar get neither
// a bar nor an intent.
void MapBattlingUICtr::BindEnemies() {
    std::vector<BattleActorCtr*> enemies;
    for (const SideRef& r : DreamBattleMng::Instance().Right())
        if (BattleActorCtr* s = Live(r)) enemies.push_back(s);
    for (size_t i = 0; i < list_top.size(); ++i) {
        if (i < enemies.size()) {
            list_top[i]->SetActor(enemies[i]);
            MakeIntent(enemies[i]);
        } else {
            // Clearing the actor matters as much as hiding the bar: loops elsewhere test ctr to
            // decide whether a bar takes part in HP and buff updates.
            list_top[i]->ctr = nullptr;
            list_top[i]->gameObject()->SetActive(false);
        }
    }
}

Engine::Transform* MapBattlingUICtr::GetActorParent() const { return actorParent.get(); }

Engine::RectTransform* MapBattlingUICtr::GetLeftHead() const {
    return imgLeftHead ? imgLeftHead->gameObject()->rectTransform() : nullptr;
}

// Prefers the head on the selected enemy's bar. With no selection, no bar or no head there, it
// falls back to the panel's own right head, which may itself be null.
Engine::RectTransform* MapBattlingUICtr::GetRightHead() const {
    if (DisplayTopBar* bar = SelectActor ? BarOf(*SelectActor) : nullptr)
        if (bar->imgRightHead) return bar->imgRightHead->gameObject()->rectTransform();
    return imgRightHead ? imgRightHead->gameObject()->rectTransform() : nullptr;
}

// Cards start from the draw pile and end at the discard pile; each point is null if the template
// lacks that button.
Engine::Transform* MapBattlingUICtr::GetCardStartPoint() const { return btnPool ? btnPool->transform() : nullptr; }
Engine::Transform* MapBattlingUICtr::GetCardEndPoint() const { return btnGiveUpPool ? btnGiveUpPool->transform() : nullptr; }

// ---- the stand-in figures ----

void MapBattlingUICtr::PlaceSide(BattleActorCtr& side, int slot) {
    Engine::Transform* t = side.transform();
    if (!actorParent) return;
    if (t->parent() != actorParent.get()) t->SetParent(actorParent.get(), false);
    // The slot is held between 0 and 3, so a slot of 4 lands on the last place and the table is
    // not read out of bounds.
    t->SetLocalPosition(kSlots[std::clamp(slot, 0, 3)]);
    Engine::Transform* figure = t->Find("figure");
    if (!figure) {
        Engine::GameObject* go = Engine::GameObject::CreateUI("figure", t);
        go->rectTransform()->SetSizeDelta({180, 240});
        // The pivot is at the middle of the lower edge, so the figure's feet, not its centre,
        // stand on the side's position.
        go->rectTransform()->SetPivot({0.5f, 0.0f});
        auto* img = go->AddComponent<Engine::Image>();
        // The picture takes no pointer input, so it does not catch presses meant for what lies
        // beneath it.
        img->raycastTarget = false;
        const int id = side.Model() ? side.Model()->headIconId : 0;
        auto doll = LoadBattleSprite(eABType::UnlessLoginSpriteHeroBuOu, std::to_string(id));
        // The fallback runs from the hero's own picture to the common one and then to a fully
        // transparent image. The figure object exists in each case, and other code uses it as an
        // anchor.
        if (!doll) doll = LoadBattleSprite(eABType::UnlessLoginSpriteHeroBuOu, "other");
        if (doll) img->SetSprite(doll);
        else img->SetColor({1, 1, 1, 0});
        // Enemies face the player.
        if (!side.IsUser()) go->transform()->SetLocalScale({-1, 1, 1});
        // The stand-in's skill point is a point: the intent strip sits on it and floating text starts from it.
        Engine::GameObject* skill = Engine::GameObject::CreateUI("skillPoint", t);
        skill->rectTransform()->SetSizeDelta({0, 0});
        skill->transform()->SetLocalPosition({0, 300, 0});
    }
}

// Before PlaceSide has made the figure, the side's own transform stands in, so the result can be
// used as a parent without a test.
Engine::Transform* MapBattlingUICtr::FigurePoint(const BattleActorCtr& side) const {
    Engine::Transform* f = side.transform()->Find("figure");
    return f ? f : side.transform();
}

Engine::Transform* MapBattlingUICtr::SkillPoint(const BattleActorCtr& side) const {
    Engine::Transform* f = side.transform()->Find("skillPoint");
    return f ? f : side.transform();
}

// Shows or hides a side together with what belongs to it. The bar and the intent strip are handled
// for enemies only, as the player's bar is part of the panel.
void MapBattlingUICtr::ShowSide(BattleActorCtr& side, bool show) {
    if (Engine::Transform* f = side.transform()->Find("figure")) f->gameObject()->SetActive(show);
    if (!side.IsUser()) {
        if (DisplayTopBar* bar = BarOf(side)) {
            bar->gameObject()->SetActive(show);
            // A bar that comes back is set to the current HP at once, so it does not reappear with
            // the value it had when it was hidden.
            if (show) bar->UpdateCurHp(true);
        }
        if (AITopAttackInfoUICtr* strip = IntentOf(side)) strip->gameObject()->SetActive(show);
    }
}

// ---- battle set-up and start ----

void MapBattlingUICtr::HeadSprite(Engine::Image* img, BattleActorCtr* side) {
    if (!img) return;
    auto icon = side && side->Model()
                    ? LoadBattleSprite(eABType::DreamAndGameSpriteHeroFang, std::to_string(side->Model()->headIconId))
                    : nullptr;
    if (icon) {
        img->SetSprite(icon);
        img->SetNativeSize();
    }
    img->gameObject()->SetActive(icon != nullptr);
}

// Expects Enter to have bound the bars already: an enemy's buff strip is set here only if its bar
// has an actor.
void MapBattlingUICtr::InitBattleInfo(const BattleInitData& data) {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    (void)data.RightActor;  // the scrolling comments are not built yet
    if (leftBuff) leftBuff->SetInfo(left);
    for (auto& bar : list_top)
        if (bar->rightBUff && bar->ctr) bar->rightBUff->SetInfo(bar->ctr.get());
    if (shuffleCtr) shuffleCtr->BattleStart();
    if (imgPower) {
        auto s = LoadBattleSprite(eABType::DreamAndGameSpriteCommon, left && left->GetIsMpFaction() ? "HeroMp" : "HeroAp");
        if (s) imgPower->SetSprite(s);
        imgPower->gameObject()->SetActive(s != nullptr);
    }
    HeadSprite(imgLeftHead.get(), left);
    HeadSprite(imgRightHead.get(), FirstEnemy());
    for (TopCardInfoUICtr* s : {leftTopCardInfo.get(), rightTopCardInfo.get()})
        if (s) s->BattleStart();
    UpdateUserNormalInfo();
    UpdateCurHp(true);
    SetText(texTitleName.get(), data.titleName);
    SetText(texTip.get(), data.tips);
    const std::vector<int> real = mng.GetRealAtkDefInfo();
    // The intro is worth playing only if an attack meets a defence that is not 0, using the same
    // pairs as UpdateAtkInfo. Values 10, 0, 8, 0 give two products of 0 and no intro; 10, 3, 8, 0
    // give 3 * 8 = 24 and play it. The size test comes first so that a short list is not read.
    const bool intro = real.size() == 4 && (real[1] * real[2] != 0 || real[0] * real[3] != 0);
    if (intro && startAnim) {
        // The mask stays up during the intro, and AnimFinshInfo takes it down again.
        if (mask) mask->SetActive(true);
        ShowRightAtkDefInfo(true);
        // This hides the four texts but not the right-hand buttons, which the call before it has
        // just switched on. The texts come back in AnimFinshInfo, after the intro has shown the
        // values being offset.
        ShowOrHideAtkDefInfo(false);
        const std::vector<int> after = mng.GetCalAtkDefInfo();
        Engine::Ref<MapBattlingUICtr> self(this);
        // The animation may outlast the panel, so the callback holds a reference and does nothing
        // if the panel is gone.
        startAnim->StartBattle([self] {
            if (self) self->AnimFinshInfo();
        }, real, after);
    } else {
        ShowRightAtkDefInfo(true);
        if (startAnim) startAnim->ShowOrHide(false);
        // The battle starts a frame later, as every callback of the battle screen comes.
        Engine::Ref<MapBattlingUICtr> self(this);
        Engine::Delay::Call(0.0f, [self] {
            if (self) self->AnimFinshInfo();
        }, gameObject());
    }
    showSpeedButton(false);
}

// Both ways into a battle, with or without the intro, meet here, so what must happen before the
// first round belongs in this method.
void MapBattlingUICtr::AnimFinshInfo() {
    auto& mng = DreamBattleMng::Instance();
    // Works on a copy of the enemy list, so the loop holds even if the manager's list changes
    // while the standby animations are being started.
    for (const SideRef& r : SideList(mng.Right()))
        if (BattleActorCtr* s = Live(r)) BattleScreen().PlayAnim(*s, kAnimStateStandby);
    if (mask) mask->SetActive(false);
    ShowOrHideAtkDefInfo(true);
    UpdateAtkInfo();
    // The screen is made ready before the battle is let go: the mask is down and the remaining
    // attack and defence values are on show when RealStart runs.
    mng.RealStart();
    // The place depends on whether the hand allows escaping at this moment, so it is worked out
    // before the speed buttons are shown for play.
    setSpeedBtnPosition();
    showSpeedButton(true);
}

// Covers the right side's buttons as well as its texts, whereas ShowOrHideAtkDefInfo switches the
// texts of both sides and leaves the buttons alone.
void MapBattlingUICtr::ShowRightAtkDefInfo(bool v) {
    Show(texRightAtk.get(), v);
    Show(texRightDef.get(), v);
    Show(btnRightAtk.get(), v);
    Show(btnRightDef.get(), v);
}

void MapBattlingUICtr::ShowOrHideAtkDefInfo(bool v) {
    Show(texLeftAtk.get(), v);
    Show(texLeftDef.get(), v);
    Show(texRightAtk.get(), v);
    Show(texRightDef.get(), v);
}

}  // namespace Velmora
