/*
 * Shows what follows a battle: the win popup with its rewards, the loss popup, and the choice of
 * one thing to keep for another try. The panels handle display and input, while BattleWinFlow and
 * BattleLossFlow carry out what a button means for the run. Each panel is opened by a static
 * function that returns null when the popup could not be made. Steps that belong to other parts of
 * the program go through ResultPanelHooks, whose defaults do nothing, so callers invoke them
 * without a null test.
 */
#include "display/BattleResultPanels.h"

#include <algorithm>

#include "assets/QAudioSingleton.h"
#include "assets/QTexsCtr.h"
#include "battle/BattleEnums.h"
#include "battle/DreamBattleMng.h"
#include "battle/BattleServices.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QUISingleton.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "map/events/MapChooserUICtr.h"
#include "map/events/MapEventRun.h"
#include "map/events/MapEventUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"
#include "run/RunRecords.h"
#include "run/ShakeMng.h"
#include "templates/TplMap.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using Engine::Tweens;
using E = eMapEventEffectType;

// Every hook gets a callable default, since calling an empty std::function throws. The default for
// OpenApShortage drops the callback it is given, so a retry without enough energy does not start
// until a real handler is installed.
ResultPanelServices MakeDefaults() {
    ResultPanelServices s;
    s.ShowFAQ = [] {};
    // No energy shop here: nothing is bought.
    s.OpenApShortage = [](std::function<void()>) {};
    s.TutorialBattlingFinsh = [] {};
    return s;
}
ResultPanelServices& HookSlot() {
    // A function-local static is built on first use, so the slot exists even when another file's
    // static initialisation asks for the hooks before this file's own statics are set up.
    static ResultPanelServices s = MakeDefaults();
    return s;
}

std::string T(const char* text) { return I18n::GetText(text); }

void SetText(Engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Given a component, this switches its whole game object, not just the component, so children such
// as a button's label go with it.
void Show(Engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void StopMusicAndPlay(const std::string& effect) {
    auto& audio = QAudioSingleton::Instance();
    audio.PlayMusicAudio(nullptr, 0.5f);
    audio.PlayEffectAudioByName(effect, 1.0f);
}

}  // namespace

ResultPanelServices& ResultPanelHooks() { return HookSlot(); }
void ResetResultPanelServices() { HookSlot() = MakeDefaults(); }
namespace {
const Hooks::Owner<ResultPanelServices> kResultPanelHooks{&ResultPanelHooks, [](ResultPanelServices& s) { s = MakeDefaults(); },
                                                          &ResetResultPanelServices};
}  // namespace

// ---- win ----------------------------------------------------------------------------------------------

MapBattleWinUICtr* MapBattleWinUICtr::OpInfo(std::shared_ptr<MapItemData> node, bool normal) {
    static const auto flags = std::make_shared<const PopupTypes>(PopupTypes{ePopupType::CloseUpdate});
    // The cast yields null when the popup is missing or is of another type; then no rewards are
    // filled in and no sound is played.
    auto* panel = dynamic_cast<MapBattleWinUICtr*>(QUISingleton::Instance().OpenPopup(eABType::DreamPrefab, kPanelName, flags));
    if (!panel) return nullptr;
    panel->SetInfo(std::move(node), normal);
    StopMusicAndPlay("dream_win");
    return panel;
}

void MapBattleWinUICtr::Init() {
    QUIPanel::Init();
    texGold = GetTex("TexGold");
    texExp = GetTex("TexExp");
    goBg = GetGo("goBg");
    goPeople = GetGo("goPeople");
    goItem1 = GetGo("goItem1");
    goItem2 = GetGo("goItem2");
    texDesc = GetTex("texDesc");
    imgAnim = GetImg("imgAnim");
    Engine::Ref<MapBattleWinUICtr> self(this);
    btnSure = InitBtnHaveSound("BtnSure", [self] {
        if (self) self->BtnSureClick();
    });
    SetText(GetTex("expText"), T("经验"));
    SetText(GetTex("texSure"), T("确定"));
    InitAnim();
}

void MapBattleWinUICtr::InitAnim() {
    if (!imgAnim) return;
    imgAnim->SetEnabled(false);
    anims.clear();
    for (int i = 1; i <= 12; ++i) {
        // Frame numbers are padded to two digits, so the names run from shengliguangxiao01 to
        // shengliguangxiao12. A frame that cannot be loaded is left out, which shortens the
        // effect; if none load, IeAnim skips it.
        const std::string name = std::string("shengliguangxiao") + (i < 10 ? "0" : "") + std::to_string(i);
        if (auto sprite = AppHooks().load ? AppHooks().load->LoadSprite(eABType::DreamSpriteAnim, name) : nullptr)
            anims.push_back(std::move(sprite));
    }
    ctr = imgAnim->gameObject()->AddComponent<QTexsCtr>();
    ctr->SetTimer(0.03f)->SetSave(true)->SetNoNativeSize(2.0f)->SetHavaNativeSize(false);
    ctr->SetMaterial(eCustomMaterial::Addtive);
}

void MapBattleWinUICtr::SetInfo(std::shared_ptr<MapItemData> node, bool normal) {
    flow->curData = std::move(node);
    isNormal = normal;
    // Rewards and the flow's update belong to a normal battle. In the teaching battle node may be
    // null and the reward texts are left alone, while the description and the entrance animation
    // are used by both.
    if (normal) {
        if (flow->curData && flow->curData->EventData && flow->curData->EventData->BattleInfo) {
            const auto& battle = *flow->curData->EventData->BattleInfo;
            SetText(texExp.get(), std::to_string(battle.exp));
            SetText(texGold.get(), std::to_string(battle.dropGold));
        }
        flow->UpdateInfo();
    }
    SetText(texDesc.get(), BattleWinFlow::GetWinDesc(DreamBattleMng::Instance().GetCurRound()));
    // An entrance still running is stopped first, otherwise two routines would show, hide and
    // scale the same objects.
    if (cor) StopCoroutine(cor);
    cor = StartCoroutine(IeAnim());
}

// The target grows or shrinks from start to end in 3 x timer, holds for one timer and settles at
// scale 1 in another, so the whole takes 5 x timer. With timer 0.05 that is 0.15 + 0.05 + 0.05 =
// 0.25 s. With show false the sequence still runs on a hidden object and takes the same time.
Engine::Sequence MapBattleWinUICtr::GoAnim(Engine::GameObject* target, float start, float end, float timer, bool show) {
    auto seq = Tweens::NewSequence();
    if (!target) return seq;
    target->SetActive(show);
    Engine::Transform* t = target->transform();
    t->SetLocalScale({start, start, start});
    seq.Append(Tweens::Scale(t, end, 3.0f * timer).SetEase(Engine::Ease::OutCubic));
    seq.AppendInterval(timer);
    seq.Append(Tweens::Scale(t, 1.0f, timer).SetEase(Engine::Ease::InCubic));
    return seq;
}

// Everything but the background is hidden first and then revealed in turn: background, figure,
// shake with light effect, reward items, button. The button comes last, so the player cannot
// confirm before the rewards have been shown.
Engine::Routine MapBattleWinUICtr::IeAnim() {
    animing = true;
    Show(goPeople.get(), false);
    Show(goItem1.get(), false);
    Show(goItem2.get(), false);
    Show(btnSure.get(), false);
    Engine::Transform* bg = goBg ? goBg->transform() : nullptr;
    if (bg) {
        auto p = bg->localPosition();
        // The background starts at x = 1380 and is drawn one frame later in a 0.1 s slide to 0.
        // The wait of 0.15 s below covers that slide and leaves a short pause.
        bg->SetLocalPosition({1280.0f + 100.0f, p.y, p.z});
    }
    co_await Engine::NextFrame{};
    if (bg) Tweens::LocalMoveX(bg, 0.0f, 0.1f).SetEase(Engine::Ease::Linear);
    co_await Engine::WaitForSeconds{0.15f};
    {
        auto seq = GoAnim(goPeople.get(), 1.5f, 2.2f, 0.05f, true);
        // The routine waits for the sequence itself instead of a fixed time, so the shake starts
        // when the figure has settled, even if the timings passed to GoAnim change.
        co_await Engine::WaitUntil{[seq] { return !seq.IsActive(); }};
    }
    ShakeMng::Instance().StartShake(3);
    if (imgAnim && ctr && !anims.empty()) {
        imgAnim->SetEnabled(true);
        ctr->PlayAnim(anims, imgAnim.get(), 0);
    }
    co_await Engine::WaitForSeconds{0.3f};
    if (BattleWinFlow::ShowsRewardItems()) {
        // The two items appear one after the other, 5 x 0.02 = 0.1 s each. In the teaching battle
        // isNormal is false, so they stay hidden while the pauses remain.
        for (auto* item : {goItem1.get(), goItem2.get()}) {
            auto seq = GoAnim(item, 1.8f, 2.0f, 0.02f, isNormal);
            co_await Engine::WaitUntil{[seq] { return !seq.IsActive(); }};
        }
    }
    Show(btnSure.get(), true);
    if (bg) {
        auto p = bg->localPosition();
        bg->SetLocalPosition({0.0f, p.y, p.z});
    }
    animing = false;
    cor = {};
}

// A normal win hands over to the flow and sets onReport beforehand, because NormalSure may report
// while it is still running. The teaching battle has no reward flow and is left directly.
void MapBattleWinUICtr::BtnSureClick() {
    if (isNormal) {
        Engine::Ref<MapBattleWinUICtr> self(this);
        // The popup goes once the battle is reported; the choosers open above it until then.
        flow->onReport = [self] {
            if (self) self->CloseSelf();
        };
        flow->NormalSure();
    } else {
        TutorialLevel();
    }
}

void MapBattleWinUICtr::TutorialLevel() {
    CloseSelf();
    auto& battle = DreamBattleMng::Instance();
    // A battle whose state is already None has been left before, so the exit is not requested a
    // second time. The hook runs afterwards, when the battle has been told to end.
    if (!battle.IsGameState(eBattleState::None)) battle.ChangeGameState(eBattleState::ExitBattle);
    ResultPanelHooks().TutorialBattlingFinsh();
}

// ---- loss ---------------------------------------------------------------------------------------------

MapBattleLoserUICtr* MapBattleLoserUICtr::Open(std::shared_ptr<MapItemData> node) {
    static const auto flags = std::make_shared<const PopupTypes>(PopupTypes{ePopupType::None});
    // The node travels as a panel argument and is read in Enter by an any_cast to
    // std::shared_ptr<MapItemData>. Passing a raw pointer or a pointer to another type would leave
    // the node null there.
    return dynamic_cast<MapBattleLoserUICtr*>(
        QUISingleton::Instance().OpenPopup(eABType::DreamPrefab, kPanelName, flags, PanelArgs{std::move(node)}));
}

void MapBattleLoserUICtr::Init() {
    QUIPanel::Init();
    texDesc = GetTex("TexDesc");
    texTwo = GetTex("BtnTwo/texTwo");
    Engine::Ref<MapBattleLoserUICtr> self(this);
    btnOne = InitBtnHaveSound("BtnOne", [self] {
        if (self) self->BtnOneClick();
    });
    btnTwo = InitBtnHaveSound("BtnTwo", [self] {
        if (self) self->BtnSureClick();
    });
    btnThree = InitBtnHaveSound("BtnThree", [self] {
        if (self) self->BtnThreeClick();
    });
    btnBackPeak = InitBtnHaveSound("btnBackPeak", [self] {
        if (self) self->btnBackPeakClick();
    });
    SetText(GetTex("texOne"), T("退出"));
    SetText(GetTex("tex3"), T("查看攻略"));
    // Inactive children are collected too, because Enter decides later which buttons are shown and
    // each of them needs its fade.
    info.clear();
    for (auto* g : gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) info.emplace_back(g);
}

void MapBattleLoserUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    std::shared_ptr<MapItemData> node;
    if (!args.empty())
        if (auto* p = std::any_cast<std::shared_ptr<MapItemData>>(&args[0])) node = *p;
    for (auto& g : info) {
        if (!g) continue;
        Engine::Graphic* graphic = g.get();
        // The alpha set in the prefab is remembered before the graphic is made transparent, and
        // the fade returns to it within one second: 0.6 goes to 0 and back to 0.6. A graphic that
        // starts at 0 fades to 1 instead, so it becomes visible.
        const float alpha = graphic->color().a;
        auto c = graphic->color();
        c.a = 0.0f;
        graphic->SetColor(c);
        Tweens::Fade([graphic] { return graphic->color().a; },
                     [graphic](float a) {
                         auto k = graphic->color();
                         k.a = a;
                         graphic->SetColor(k);
                     },
                     alpha > 0.0f ? alpha : 1.0f, 1.0f, graphic)
            .SetEase(Engine::Ease::Linear);
    }
    const auto& sentences = BattleLossFlow::Sentences();
    SetText(texDesc.get(), I18n::GetText(sentences[static_cast<size_t>(Engine::Random::Range(0, 3))]));
    auto& ctl = DreamMapMng::Instance();
    // Three situations share the buttons. In peak mode the way back to the peak is offered, in an
    // ordinary run the guide, and outside both the exit. BtnTwo is shown in each of them; during a
    // run it reads as settling the result, otherwise as trying again.
    const bool peak = ctl.isPeak();
    const bool inRun = ctl.OnDreaming();
    Show(btnBackPeak.get(), peak);
    Show(btnThree.get(), inRun && !peak);
    Show(btnTwo.get(), true);
    SetText(texTwo.get(), inRun ? T("结算") : T("再试一次"));
    Show(btnOne.get(), !peak && !inRun);
    flow.Enter(std::move(node));
    StopMusicAndPlay("dream_loser");
}

void MapBattleLoserUICtr::BtnSureClick() {
    // The popup is closed before the flow acts, so whatever the flow opens comes after the close.
    // The other two leaving buttons keep the same order, while the guide button leaves the popup
    // open.
    CloseSelf();
    flow.BtnSureClick();
}

void MapBattleLoserUICtr::BtnThreeClick() { ResultPanelHooks().ShowFAQ(); }

void MapBattleLoserUICtr::BtnOneClick() {
    CloseSelf();
    flow.BtnOneClick();
}

void MapBattleLoserUICtr::btnBackPeakClick() {
    CloseSelf();
    flow.btnBackPeakClick();
}

// ---- keep and retry -----------------------------------------------------------------------------------

LoserSelectUICtr* LoserSelectUICtr::Open(LoserRetry yes, std::function<void()> no) {
    auto* panel = dynamic_cast<LoserSelectUICtr*>(QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, kPanelName));
    if (panel) panel->OpenInfo(std::move(yes), std::move(no));
    return panel;
}

int LoserSelectUICtr::GetGold() { return BattleLossFlow::GetGold(DreamPlayerMng::Instance().GetMapItemOpenedCount()); }

void LoserSelectUICtr::Init() {
    QUIPanel::Init();
    texDesc = GetTex("TexMainDesc");
    goImg = GetGo("imgContentBg");
    imgAnim = GetImg("imgAnim");
    imgUp = GetImg("imgUp");
    texAp = GetTex("texApNum");
    goInfo = GetGo("goInfo");
    go52 = GetGo("go52");
    go53 = GetGo("go53");
    goOtherBtn = GetGo("goOtherBtn");
    imgMaskBg = GetImg("imgMaskBg");
    SetText(GetTex("texOne"), T("再闯一次？"));
    SetText(GetTex("againText"), T("再闯一次！"));
    SetText(GetTex("exitText"), T("离开幻境"));
    Engine::Ref<LoserSelectUICtr> self(this);
    // Names missing from the prefab are skipped, so layouts with fewer buttons work too. The
    // member function is called through a Ref, which keeps a late click from reaching a destroyed
    // panel.
    auto bind = [this, self](const char* name, void (LoserSelectUICtr::*fn)()) {
        if (GetGo(name))
            InitBtnHaveSound(name, [self, fn] {
                if (self) (self.get()->*fn)();
            });
    };
    bind("btnOne", &LoserSelectUICtr::Btn1Click);
    bind("btnTwo", &LoserSelectUICtr::BtnExitClick);
    bind("btnExit", &LoserSelectUICtr::BtnExitClick);
    bind("btnAgain", &LoserSelectUICtr::BtnAgainClick);
    bind("imgContentBg", &LoserSelectUICtr::UpdateEventInfo);
    if (imgUp) {
        Engine::Transform* t = imgUp->transform();
        // The arrow rises 10 units in 0.4 s and comes back, without end.
        Tweens::LocalMoveY(t, t->localPosition().y + 10.0f, 0.4f).SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    // The three options, built once: keep a card, keep a piece, keep some gold.
    auto row = [](E type, int value, const std::string& text) {
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(type);
        o->EffectIdOrPower = value;
        o->SetBtnDescInfo(text);
        return o;
    };
    // The order of these rows is relied on elsewhere: UpdateBottomInfo takes 0 as the card, 1 as
    // the equipment and 2 as the gold, and OpenInfo writes the amount into entry 2. Change all
    // three places together.
    allInfo = {row(E::Find3Card, 1, T("保留卡牌+1")), row(E::FindEquip, 1, T("保留装备+1")), row(E::AddGold, 0, "")};
    selectInfos.clear();
    Engine::Transform* parent = GetTra("itemParent");
    auto tpl = AppHooks().load ? AppHooks().load->LoadGo(eABType::DreamPrefab, "MapSelectItemUICtr") : Engine::ObjectTemplate{};
    for (size_t i = 0; i < allInfo.size() && parent && !tpl.empty(); ++i) {
        Engine::GameObject* go = Engine::Instantiate(tpl, parent);
        auto* item = go ? go->GetComponent<MapSelectItemUICtr>() : nullptr;
        if (!item && go) item = go->AddComponent<MapSelectItemUICtr>();
        if (!item) continue;
        item->Init();
        selectInfos.emplace_back(item);
    }
}

void LoserSelectUICtr::OpenInfo(LoserRetry y, std::function<void()> n) {
    if (imgMaskBg) imgMaskBg->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    selectCard.reset();
    selectEquip.reset();
    // -1 means that no gold was chosen, because 0 is an amount the gold option can carry.
    selectGold = -1;
    yes = std::move(y);
    no = std::move(n);
    isOther = false;
    auto& ctl = DreamMapMng::Instance();
    // Without run information the cost is 0, so BtnAgainClick goes straight to the retry.
    needAp = ctl.Info ? GameMng::Instance().GetNeedAp(*ctl.Info) : 0;
    SetText(texAp.get(), "X" + std::to_string(needAp));
    // The options are built once in Init, but the gold depends on how many map nodes were opened,
    // so the amount is refreshed at each opening before the rows are shown.
    allInfo[2]->EffectIdOrPower = GetGold();
    Engine::Ref<LoserSelectUICtr> self(this);
    for (size_t i = 0; i < selectInfos.size() && i < allInfo.size(); ++i) {
        if (!selectInfos[i]) continue;
        selectInfos[i]->ShowInfo(0, allInfo[i], [](const MapEventSelectData&) { return 0; });
        selectInfos[i]->SetBottomClickInfoNormal([self](std::shared_ptr<MapEventSelectData> o) {
            if (self && o) self->SelectBuff(*o);
        });
    }
    UpdateBottomInfo();
    UpdateEventState();
    if (imgMaskBg) {
        Engine::Image* img = imgMaskBg.get();
        // The black mask set at the top stays opaque for one second and then fades over three, so
        // the panel is fully uncovered after four seconds.
        auto seq = Tweens::NewSequence();
        seq.AppendInterval(1.0f);
        seq.Append(Tweens::Fade([img] { return img->color().a; },
                                [img](float a) {
                                    auto c = img->color();
                                    c.a = a;
                                    img->SetColor(c);
                                },
                                0.0f, 3.0f, img)
                       .SetEase(Engine::Ease::Linear));
    }
}

void LoserSelectUICtr::UpdateEventState() {
    Show(go52.get(), !isOther);
    Show(go53.get(), isOther);
    Show(goOtherBtn.get(), false);
    if (auto* group = goOtherBtn ? goOtherBtn->GetComponent<Engine::CanvasGroup>() : nullptr) group->alpha = 0.0f;
    Show(goInfo.get(), false);
    Show(goImg.get(), true);
    // The first page uses event 52, the page after btnOne event 53. If the template has a second
    // text, an even draw picks it, which is about half the time; a missing template gives an empty
    // text.
    auto tpl = TplMapEvent::GetTpl(isOther ? 53 : 52);
    std::string text = tpl ? tpl->desc1 : std::string();
    if (tpl && !tpl->desc2.empty() && Engine::Random::Range(0, 100) % 2 == 0) text = tpl->desc2;
    // The text is shown whole: the letter-by-letter typing is not built yet.
    SetText(texDesc.get(), I18n::GetText(text));
    UpdateEventInfo();
}

void LoserSelectUICtr::UpdateEventInfo() { Show(goInfo.get(), true); }

void LoserSelectUICtr::UpdateBottomInfo() {
    int chosen = -1;
    // The card and the equipment are tested before the gold, because SaveFinish stores gold 0
    // along with them, and 0 on its own would already count as a gold choice.
    if (selectCard) chosen = 0;
    else if (selectEquip) chosen = 1;
    else if (selectGold >= 0) chosen = 2;
    for (size_t i = 0; i < selectInfos.size(); ++i) {
        auto& row = selectInfos[i];
        if (!row) continue;
        // Before a choice every row offers its button. Afterwards the chosen row keeps a locked
        // button and the others lose theirs, so the choice is final until OpenInfo resets it.
        if (chosen < 0) {
            row->ShowOrHideBottom(true);
            if (row->btnBottom) row->btnBottom->SetInteractable(true);
            if (auto* t = row->btnBottom ? row->btnBottom->gameObject()->GetComponentInChildren<Engine::Text>() : nullptr)
                t->SetText(T("选择"));
        } else if (static_cast<int>(i) == chosen) {
            row->ShowOrHideBottom(true);
            if (row->btnBottom) row->btnBottom->SetInteractable(false);
            if (auto* t = row->btnBottom ? row->btnBottom->gameObject()->GetComponentInChildren<Engine::Text>() : nullptr)
                t->SetText(T("已选择"));
        } else {
            row->ShowOrHideBottom(false);
        }
    }
}

void LoserSelectUICtr::Btn1Click() {
    isOther = true;
    UpdateEventState();
}

// Gold is settled at once. Equipment and cards first open a chooser, and the choice is stored when
// its callback arrives; the Ref covers the case that this panel is gone by then.
void LoserSelectUICtr::SelectBuff(const MapEventSelectData& option) {
    Engine::Ref<LoserSelectUICtr> self(this);
    switch (option.EffectType) {
        case E::AddGold:
            SaveFinish(nullptr, nullptr, option.EffectIdOrPower);
            break;
        case E::FindEquip:
            EventChoosers().UpgeadeEquip(false, [self](std::shared_ptr<IMapEquipPiece> piece, const std::string&) {
                if (!self) return;
                // The chooser returns a piece, which is looked up by its id among the player's
                // equipment and copied into a new record. The kept record is therefore independent
                // of the run's own object.
                auto kept = piece ? DreamPlayerMng::Instance().GetEquip(piece->ItemId()) : nullptr;
                self->SaveFinish(nullptr, kept ? std::make_shared<CacheMapEquip>(*kept) : nullptr, 0);
            });
            break;
        case E::Find3Card:
            EventChoosers().OpenCardsPage(eMapCardPageType::SaveCard, [self](std::shared_ptr<CardModel> card, const std::string&) {
                if (self) self->SaveFinish(std::move(card), nullptr, 0);
            }, 0);
            break;
        default:
            break;
    }
}

void LoserSelectUICtr::SaveFinish(std::shared_ptr<CardModel> card, std::shared_ptr<CacheMapEquip> equip, int gold) {
    // All three fields are replaced together, so at most one kind of choice remains from any call.
    // The button group is then shown from alpha 0 and fades in over half a second.
    selectCard = std::move(card);
    selectEquip = std::move(equip);
    selectGold = gold;
    UpdateBottomInfo();
    Show(goOtherBtn.get(), true);
    if (auto* group = goOtherBtn ? goOtherBtn->GetComponent<Engine::CanvasGroup>() : nullptr) {
        group->alpha = 0.0f;
        Tweens::Fade([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.5f, group);
    }
}

void LoserSelectUICtr::BtnAgainClick() {
    const auto& record = GamePlayerMng::Instance().model();
    // A missing player record or energy entry counts as 0 energy. Having exactly the needed amount
    // is enough: with needAp 5, an energy of 5 retries and 4 opens the shortage hook. The retry
    // then depends on that hook running its callback; the amount is not compared again here.
    const int energy = record && record->Ap ? record->Ap->Num : 0;
    if (energy >= needAp) {
        RealAgain();
        return;
    }
    Engine::Ref<LoserSelectUICtr> self(this);
    ResultPanelHooks().OpenApShortage([self] {
        if (self) self->RealAgain();
    });
}

void LoserSelectUICtr::RealAgain() {
    // Everything the retry needs is copied into locals before CloseSelf, because the panel's
    // members should not be read once it is closed. The card is turned into a CacheMapCard at this
    // point; with nothing chosen, card and equipment are null and gold is -1.
    auto card = selectCard ? std::make_shared<CacheMapCard>(*selectCard) : nullptr;
    auto equip = selectEquip;
    const int gold = selectGold;
    auto retry = yes;
    CloseSelf();
    if (retry) retry(std::move(card), std::move(equip), gold);
}

void LoserSelectUICtr::BtnExitClick() {
    // The callback is copied out before closing for the same reason as in RealAgain, and an empty
    // one is skipped.
    auto leave = no;
    CloseSelf();
    if (leave) leave();
}

void RegisterResultPanelComponents() {
    auto reg = [](const char* name, auto tag) {
        using Tp = typename decltype(tag)::type;
        // A name that is already registered is left as it is, so this function can be called
        // repeatedly, and a type registered earlier under the same name stays in force.
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg("MapBattleWinUICtr", std::type_identity<MapBattleWinUICtr>{});
    reg("MapBattleLoserUICtr", std::type_identity<MapBattleLoserUICtr>{});
    reg("LoserSelectUICtr", std::type_identity<LoserSelectUICtr>{});
}

}  // namespace Velmora
