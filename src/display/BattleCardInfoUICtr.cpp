/*
 * Shows one card in detail in a popup: its face, effect text, explanation, star progress, seal
 * state and one optional action. The openers fetch the panel through OpenPanel and store the card
 * and its context; UpdateInfo then builds the preview card, draws everything and rolls both
 * scrolls up, and a delayed call unrolls them. ShowExtraInfo has to follow an opener, because
 * UpdateInfo clears the action mode. Star and seal clicks send a request and leave the card alone
 * until a reply with the same card id arrives. Exit stops every tween the panel keeps, and
 * CloseSelf then runs the caller's callback.
 */
#include "display/BattleCardInfoUICtr.h"

#include <algorithm>
#include <regex>

#include <nlohmann/json.hpp>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "core/QEventSingleton.h"
#include "core/QExtend.h"
#include "core/QUISingleton.h"
#include "display/CardFace.h"
#include "display/CardWidgets.h"
#include "battle/DreamBattleMng.h"
#include "battle/BattleEnums.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "assets/QLoad.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "map/events/MapChooserUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/JsonCardModel.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunServices.h"
#include "templates/TplCard.h"
#include "templates/TplHeroGrowth.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// Both hooks get a callable default, so the panel can call them without testing for an empty
// function.
CardViewServices MakeDefaults() {
    CardViewServices s;
    // No guide runs in this client: every card counts as seen.
    s.GuideHasCard = [](int) { return true; };
    s.OpenCardScore = [](int) {};
    return s;
}
// Built at first use, so it exists even when a static initialiser elsewhere asks for it first.
CardViewServices& HookSlot() {
    static CardViewServices s = MakeDefaults();
    return s;
}

std::string T(const char* text) { return I18n::GetText(text); }
// Empty text, or no message hook, shows nothing.
void Toast(const std::string& text) {
    if (!text.empty() && RunHooks().ShowInfo) RunHooks().ShowInfo(text);
}
void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(Engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
std::string Green(const std::string& s) { return QExtend::ChangeStrColor(s, BattleCardInfoUICtr::kGreen); }
// Removes opening and closing colour tags and keeps the text between them. Green wraps a whole
// line, and a colour tag left inside would override it for that part.
std::string StripColour(const std::string& s) {
    static const std::regex tags("</?color[^>]*>");
    return std::regex_replace(s, tags, "");
}
// Without a network hook the request is dropped and no reply follows.
void Send(const std::string& name, const NetBody& body) {
    if (AppHooks().RequireInfo) AppHooks().RequireInfo(name, &body, true);
}

Engine::Ref<BattleCardInfoUICtr>& CurrentSlot() {
    static Engine::Ref<BattleCardInfoUICtr> current;
    return current;
}

// Maps the flag to the popup's behaviour: None gives an empty set, CloseUpdate gives itself, and
// any other value gives EnterAnim together with CloseUpdate. Returns null when the popup can't be
// opened or is of another type, and the openers pass that null on.
BattleCardInfoUICtr* OpenPanel(ePopupType flag) {
    std::shared_ptr<const PopupTypes> flags;
    if (flag == ePopupType::None) flags = std::make_shared<const PopupTypes>();
    else if (flag == ePopupType::CloseUpdate) flags = std::make_shared<const PopupTypes>(PopupTypes{ePopupType::CloseUpdate});
    else flags = std::make_shared<const PopupTypes>(PopupTypes{ePopupType::EnterAnim, ePopupType::CloseUpdate});
    auto* panel = dynamic_cast<BattleCardInfoUICtr*>(
        QUISingleton::Instance().OpenPopup(eABType::DreamAndGamePrefab, BattleCardInfoUICtr::kPanelName, flags));
    if (panel) {
        // The panel can be one that was shown before, and a callback left by the earlier caller
        // would otherwise run when this showing closes.
        panel->onCloseAction = nullptr;
        CurrentSlot() = panel;
    }
    return panel;
}

}  // namespace

CardViewServices& CardViewHooks() { return HookSlot(); }
void ResetCardViewServices() { HookSlot() = MakeDefaults(); }
namespace {
const Hooks::Owner<CardViewServices> kCardViewHooks{&CardViewHooks, [](CardViewServices& s) { s = MakeDefaults(); },
                                                    &ResetCardViewServices};
}  // namespace

// ---- openers -------------------------------------------------------------------------------------------

BattleCardInfoUICtr* BattleCardInfoUICtr::ShowInfo(ICardFace* face, int kind, bool owned) {
    // Opens without the entry animation and goes through ShowInfoByUI, which hides the star
    // progress and waits scrollWaitTime before unrolling.
    auto* panel = OpenPanel(ePopupType::CloseUpdate);
    if (panel) panel->ShowInfoByUI(face, kind, owned);
    return panel;
}

BattleCardInfoUICtr* BattleCardInfoUICtr::ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind, bool owned) {
    auto* panel = OpenPanel(ePopupType::CloseUpdate);
    if (panel) panel->ShowInfoByUI(std::move(c), side, kind, owned);
    return panel;
}

BattleCardInfoUICtr* BattleCardInfoUICtr::ShowInfoNormal(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind,
                                                         bool upgrade, bool newlyGained, bool owned, BattleZhenFaCtr* formation) {
    // Opens with the entry animation and goes through ShowInfoByModel, so the star progress, the
    // gain mark and the formation can be given.
    auto* panel = OpenPanel(ePopupType::EnterAnim);
    if (panel) panel->ShowInfoByModel(std::move(c), side, kind, upgrade, newlyGained, owned, formation);
    return panel;
}

BattleCardInfoUICtr* BattleCardInfoUICtr::ShowInfoUnUpdate(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind,
                                                           bool upgrade, bool newlyGained, bool owned, BattleZhenFaCtr* formation) {
    // Same content as ShowInfoNormal, but the popup is opened with an empty flag set.
    auto* panel = OpenPanel(ePopupType::None);
    if (panel) panel->ShowInfoByModel(std::move(c), side, kind, upgrade, newlyGained, owned, formation);
    return panel;
}

BattleCardInfoUICtr* BattleCardInfoUICtr::Current() { return CurrentSlot().get(); }

// ---- rules ---------------------------------------------------------------------------------------------

std::shared_ptr<JsonCardModel> BattleCardInfoUICtr::GetNextCard(const JsonCardModel& c, int kind) {
    // The preview is a newly spawned card that takes over the values of the given one, so the
    // player's card isn't changed. Kind 1 previews the next star, 2 the raised level and 3 the
    // next awaken level; other kinds give a plain copy. Returns null when the id can't be spawned,
    // and UpdateInfo(bool) then draws the card itself.
    std::shared_ptr<CardModel> next = CardLoadMng::Instance().SpawnCard(c.GetTid());
    if (!next) return nullptr;
    next->SetStarAndAwakenLv(c.GetStar(), c.GetAwakenLv());
    next->SetStatus(c.Status);
    next->SetYinYang(c.YinYang);
    // This flag isn't among the values copied above. Kinds 1 and 3 put it back after their own
    // star or awaken change.
    const bool raised = c.GetHaveLevel();
    // Special and WuXing powers exist on run cards, so other cards skip this step.
    if (const auto* run = RunCardOf(&c)) {
        next->OpSpecialPowers(&run->GetSpecialPower());
        next->OpWuXingPowers(&run->GetWuXing());
    }
    switch (kind) {
        case 1:
            // A card already at MaxStar previews the same star. The awaken level is passed as -1,
            // as the star reply does too.
            next->SetStarAndAwakenLv(std::min(c.GetStar() + 1, TplCard::MaxStar), -1);
            if (raised) next->SetHaveLevel(true);
            break;
        case 2:
            // A WuXing card isn't raised in place: its upgrade lets the player choose another
            // card, and the preview text gets a random effect line instead.
            if (!next->IsWuXing()) next->SetHaveLevel(true);
            break;
        case 3:
            // Awaken level 4 is the cap: a card at 3 previews 4, and one at 4 stays at 4.
            next->SetStarAndAwakenLv(c.GetStar(), std::min(c.GetAwakenLv() + 1, 4));
            if (raised) next->SetHaveLevel(true);
            break;
        default:
            break;
    }
    return next;
}

// Modes without a label give an empty string. ViewUpgradeAwakenLevel needs none, as ShowExtraInfo
// hides the button for it.
std::string BattleCardInfoUICtr::ExtraLabel(eMapCardPageType mode) {
    switch (mode) {
        case eMapCardPageType::UpgradeLevel: return T("修炼");
        case eMapCardPageType::RemoveCard: return T("遗忘");
        case eMapCardPageType::CopyCard: return T("复制");
        case eMapCardPageType::ChangeCard: return T("变化");
        case eMapCardPageType::AddPower: return T("确定");
        case eMapCardPageType::SaveCard: return T("保留");
        case eMapCardPageType::SwapCard: return T("替换");
        case eMapCardPageType::NormalToPeak: return T("备用");
        case eMapCardPageType::PeakToNormal: return T("取出");
        default: return {};
    }
}

float BattleCardInfoUICtr::ShownTextHeight(float preferred, bool hasScroll) {
    // Adds 25 pixels of margin, so a text of 100 gives 125. The cap applies when a scroll view
    // exists to hold the rest; without one the scroll grows with the text.
    const float h = preferred + 25.0f;
    return h > kMaxTextHeight && hasScroll ? kMaxTextHeight : h;
}

// The caller's word that the card is owned comes first; otherwise the guide hook decides. With no
// card the answer is false.
bool BattleCardInfoUICtr::isGetCard() const {
    if (haveCard) return true;
    if (!card) return false;
    return CardViewHooks().GuideHasCard(card->GetTid());
}

std::vector<bool> BattleCardInfoUICtr::GetCardPowerHaveChange() const {
    // One mark per description line, in the same order, so UpdateInfo can colour line i by mark i.
    // An empty result, from a missing card or another card type, colours nothing.
    std::vector<bool> marks;
    if (!card || !nextCard) return marks;
    const int t = card->GetCardType();
    if (t == 1 || t == 2) {
        // A line is marked when it differs between the card and its preview, or exists in only one.
        auto a = JsonCardModel::GetCardConDesc(*card, actor, zhenFa);
        auto b = JsonCardModel::GetCardConDesc(*nextCard, actor, zhenFa);
        const size_t n = std::max(a.size(), b.size());
        // With lines A, B against A, C, D the marks are false, true, true.
        for (size_t i = 0; i < n; ++i) marks.push_back(i >= a.size() || i >= b.size() || a[i] != b[i]);
    } else if (t == 3) {
        marks.push_back(card->GetHaveLevel() || nextCard->GetHaveLevel());
    } else if (t == 5) {
        // This type has two lines, and one of them is marked: the first when the card or its
        // preview is raised, the second otherwise.
        const bool raised = card->GetHaveLevel() || nextCard->GetHaveLevel();
        marks = raised ? std::vector<bool>{true, false} : std::vector<bool>{false, true};
    }
    return marks;
}

// ---- set-up ----------------------------------------------------------------------------------------------

void BattleCardInfoUICtr::Init() {
    QUIPanel::Init();
    goCard = GetGo("goCard");
    if (goCard) uiCtr = MakeCardFace(goCard->transform());
    // The empty handler leaves a tap on the face without an action of its own.
    if (uiCtr) uiCtr->SetClickInfo([](ICardFace*) {});
    img1 = GetImg("One");
    texDesc = GetTex("TexInfo1");
    goExplore = GetGo("parentExplore");
    texExplore = GetTex("texExplore");
    imgExplore = GetImg("imgExplore");
    goUpgrade = GetGo("goUpgrade");
    sliderProgress = GetSlider("StarSlider");
    texProgress = GetTex("TexSliderInfo");
    imgQua = GetImg("imgQuaInfo");
    texUpgradeName = GetTex("texUpgradeName");
    texExtra = GetTex("texExtra");
    goNew = GetGo("goNew");
    imgHou = GetImg("hou");
    lockContainer = GetGo("Lock");
    yinyangContainer = GetGo("goLock2");
    scrollView = GetGo("TexScrollView");
    texScroll = GetTex("TexInfo1Scroll");
    // Each pair joins a member with its object's name. A name that isn't found leaves the member
    // as it was, and the sizing code tests for null.
    for (auto [field, name] : {std::pair{&rectInfoMask, "imgInfoMask"}, {&rectInfoMask2, "imgInfoMask2"},
                               {&rectExploreMask, "imgExploreMask"}, {&rectExploreMask2, "imgExploreMask2"}})
        if (Engine::GameObject* go = GetGo(name)) *field = go->rectTransform();
    // The ornament turns for as long as the popup lives.
    if (Engine::Transform* zhong = GetTra("imgZhong"))
        Engine::Tweens::LocalRotate(zhong, {0.0f, 0.0f, -359.0f}, 3.0f, Engine::RotateMode::FastBeyond360)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1)
            .SetTarget(zhong);
    // Captured by the callbacks below, which test it because a click or reply can arrive after the
    // panel has gone.
    Engine::Ref<BattleCardInfoUICtr> self(this);
    // A missing object gives null, and Show accepts null, so a layout may omit any of these
    // buttons.
    auto bind = [this, self](const char* name, void (BattleCardInfoUICtr::*fn)()) -> Engine::Button* {
        if (!GetGo(name)) return nullptr;
        return InitBtnHaveSound(name, [self, fn] {
            if (self) (self.get()->*fn)();
        });
    };
    // The five lock buttons stand for states of one card and share a handler, since SwitchStatus
    // works out the next state from the card itself.
    btnSeal = bind("btnSeal", &BattleCardInfoUICtr::BtnSealClick);
    btnUnseal = bind("btnUnSeal", &BattleCardInfoUICtr::BtnSealClick);
    btnLock = bind("btnLock", &BattleCardInfoUICtr::BtnSealClick);
    btnYin = bind("btnYin", &BattleCardInfoUICtr::BtnSealClick);
    btnYang = bind("btnYang", &BattleCardInfoUICtr::BtnSealClick);
    // These two show the current state and switch to the other one, so btnYin2 leads to the yang
    // handler. They change the card at once and send no request.
    btnYin2 = bind("btnYin2", &BattleCardInfoUICtr::BtnToYangLocalClick);
    btnYang2 = bind("btnYang2", &BattleCardInfoUICtr::BtnToYinLocalClick);
    btnUpgrade = bind("btnUpgrade", &BattleCardInfoUICtr::BtnUpgradeStarClcik);
    btnScore = bind("btnScore", &BattleCardInfoUICtr::BtnScoreClick);
    btnExtra = bind("btnExtra", &BattleCardInfoUICtr::BtnExtraClick);
    // A hold button: the preview shows while it is pressed and the card itself returns on release.
    if (auto* next = GetGo("btnNext")) {
        btnNext = next->GetComponent<Engine::Button>();
        auto* trigger = next->GetComponent<Engine::EventTrigger>();
        if (!trigger) trigger = next->AddComponent<Engine::EventTrigger>();
        AddEventOnTrigger(trigger, Engine::EventTriggerType::PointerDown, [self](Engine::PointerEventData&) {
            if (self) self->BtnNexDownClick();
        });
        AddEventOnTrigger(trigger, Engine::EventTriggerType::PointerUp, [self](Engine::PointerEventData&) {
            if (self) self->BtnNexUpClick();
        });
    }
    if (btnScore) btnScore->gameObject()->SetActive(false);
    // The panel is passed as owner, and End removes both handlers by the same owner and names.
    if (AppHooks().OpOwnedEvent) {
        AppHooks().OpOwnedEvent("UpgradeCardStarRes", this, [self](const NetBody& r) {
            if (self) self->CallBackUpgradeCardStarRes(r);
        });
        AppHooks().OpOwnedEvent("SealCardRes", this, [self](const NetBody& r) {
            if (self) self->CallBackSealCardStarRes(r);
        });
    }
}

void BattleCardInfoUICtr::End() {
    if (AppHooks().RemoveOwnedEvent) {
        AppHooks().RemoveOwnedEvent("UpgradeCardStarRes", this);
        AppHooks().RemoveOwnedEvent("SealCardRes", this);
    }
    QUIPanel::End();
}

void BattleCardInfoUICtr::Exit() {
    // Tweens are stopped first, so none of their callbacks reaches a panel that is closing.
    ClearInfo();
    QUIPanel::Exit();
    // A card just gained in a run shows its gain animation once the popup closes.
    if (cardType == 1 && DreamMapMng::Instance().OnDreaming()) {
        // Cards that aren't run cards fail the cast and get no animation.
        if (auto run = std::dynamic_pointer_cast<CardModel>(card)) DreamMapMng::Instance().AddCardOnlyAnim(run);
    }
    // Cleared so that the next closing doesn't play the gain animation again.
    cardType = 0;
}

void BattleCardInfoUICtr::CloseSelf() {
    QUIPanel::CloseSelf();
    // The callback is copied before it runs. It may open this popup again, and OpenPanel empties
    // the member, which would destroy the function while it was running.
    if (auto after = onCloseAction) after();
}

// ---- showing ---------------------------------------------------------------------------------------------

void BattleCardInfoUICtr::ShowInfoByModel(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind, bool upgrade,
                                          bool newlyGained, bool owned, BattleZhenFaCtr* formation) {
    // The fields are set before UpdateInfo, which reads nearly all of them to build the preview,
    // the text and the face position.
    card = std::move(c);
    actor = side;
    showNextUpgradeInfo = kind;
    showUpgrade = upgrade;
    // Selects what happens on closing: 0 nothing special, 1 a card gained in a run, 2 a first copy
    // and 3 a star upgrade. The last two are set by the star reply.
    cardType = newlyGained ? 1 : 0;
    haveCard = owned;
    zhenFa = formation;
    UpdateInfo();
    ScheduleUnroll(waitTimer);
    // Hidden until the effect scroll has unrolled, when JuanZhouFinish shows it again.
    Show(btnScore.get(), false);
}

void BattleCardInfoUICtr::ShowInfoByUI(ICardFace* face, int kind, bool owned) {
    // A null face ends up as a null card, for which UpdateInfo(bool) draws nothing.
    ShowInfoByUI(face ? face->Card() : nullptr, face ? face->Side() : nullptr, kind, owned);
}

void BattleCardInfoUICtr::ShowInfoByUI(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind, bool owned) {
    card = std::move(c);
    actor = side;
    showNextUpgradeInfo = kind;
    haveCard = owned;
    // These three are reset because the panel may still hold values from a showing through
    // ShowInfoByModel.
    showUpgrade = false;
    cardType = 0;
    zhenFa = nullptr;
    UpdateInfo();
    ScheduleUnroll(scrollWaitTime);
    Show(btnScore.get(), false);
}

void BattleCardInfoUICtr::ShowExtraInfo(eMapCardPageType mode, std::function<void(std::shared_ptr<CardModel>, std::string)> done,
                                        int specialId) {
    // Call this after an opener: UpdateInfo sets the mode back to None and hides both buttons. The
    // callback is kept for BtnExtraClick, and the special id is read by the AddPower mode alone.
    type = mode;
    delFinsh = std::move(done);
    speicalId = specialId;
    if (texExtra) texExtra->SetText(ExtraLabel(mode));
    ShowOrExtra(mode != eMapCardPageType::ViewUpgradeAwakenLevel);
    ShowTrigger(mode == eMapCardPageType::UpgradeLevel || mode == eMapCardPageType::ViewUpgradeAwakenLevel);
}

void BattleCardInfoUICtr::ShowOrExtra(bool show) {
    Show(btnExtra.get(), show);
    if (btnNext) {
        auto p = btnNext->transform()->localPosition();
        // The preview button sits at -150 beside the action button and at -200 without it.
        btnNext->transform()->SetLocalPosition({p.x, show ? -150.0f : -200.0f, p.z});
    }
}

void BattleCardInfoUICtr::ShowTrigger(bool show) { Show(btnNext.get(), show); }

void BattleCardInfoUICtr::UpdateInfo() {
    // The preview is rebuilt from the card's present state, so every star or seal change has to
    // come back through here.
    nextCard = card ? GetNextCard(*card, showNextUpgradeInfo) : nullptr;
    // Cleared before UpdateInfo(true), because UpdateUpgrade reads the mode to decide whether the
    // preview button shows.
    type = eMapCardPageType::None;
    ShowOrExtra(false);
    ShowTrigger(false);
    UpdateInfo(true);
    // Zero width leaves both scrolls rolled up, so a caller must unroll them afterwards, by
    // ScheduleUnroll or DoAnimInfo.
    SetInfoInfo(0.0f);
    SetExploreInfo(0.0f);
    Show(goNew.get(), false);
    // A gained or upgraded card sits 50 pixels lower than an ordinary one.
    if (goCard) goCard->transform()->SetLocalPosition({0.0f, cardType != 0 ? -70.0f : -20.0f, 0.0f});
}

void BattleCardInfoUICtr::UpdateInfo(bool current) {
    showingNext = !current;
    // Without a preview card, holding the button draws the card itself.
    auto model = current ? card : (nextCard ? nextCard : card);
    if (!model) return;
    const bool known = isGetCard();
    if (uiCtr) {
        uiCtr->SetNoNoGetCard(known);
        uiCtr->ShowInfo(model, actor);
    }
    std::string text;
    // An unseen card shows a placeholder in place of its effects, and its explanation stays hidden
    // further down.
    if (!known) {
        text = "\r\n" + T("未知武学") + "\r\n";
    } else {
        auto lines = JsonCardModel::GetCardConDesc(*model, actor, zhenFa);
        if (!current) {
            const auto marks = GetCardPowerHaveChange();
            // The two lists can differ in length, so the loop ends with the shorter one. The old
            // colours are stripped first so that the whole line turns green.
            for (size_t i = 0; i < lines.size() && i < marks.size(); ++i)
                if (marks[i]) lines[i] = Green(StripColour(lines[i]));
            const auto* run = RunCardOf(card.get());
            // Added after the colouring, as it has no matching mark.
            if (showNextUpgradeInfo == 2 && run && run->IsWuXing()) lines.push_back(T("随机效果"));
        }
        text = JsonCardModel::TranConToDesc(lines);
    }
    if (texDesc) {
        texDesc->SetText(text);
        const bool scroll = scrollView != nullptr;
        // The text is measured in texDesc even when the scroll view ends up showing it, since that
        // measure decides between the two.
        const float height = ShownTextHeight(texDesc->preferredHeight(), scroll);
        Show(scrollView.get(), false);
        texDesc->SetEnabled(true);
        // Same test as in ShownTextHeight: the scroll view takes over exactly when the height was
        // capped.
        if (scroll && texDesc->preferredHeight() + 25.0f > kMaxTextHeight) {
            texDesc->SetEnabled(false);
            Show(scrollView.get(), true);
            if (texScroll) texScroll->SetText(text);
        }
        for (Engine::RectTransform* r : {img1 ? img1->gameObject()->rectTransform() : nullptr, rectInfoMask.get(),
                                         rectInfoMask2.get()})
            if (r) r->SetSizeDelta({r->sizeDelta().x, height});
        if (Engine::Transform* roller = GetTra("imgRoller1"))
            if (auto* r = roller->gameObject()->rectTransform()) r->SetSizeDelta({r->sizeDelta().x, height + 20.0f});
        // The explanation hangs below the effect scroll.
        if (goExplore)
            if (auto* r = goExplore->rectTransform()) r->SetAnchoredPosition({r->anchoredPosition().x, 240.0f - height - 15.0f});
    }
    const std::string explain = known ? JsonCardModel::GetCardExploreDesc(*model, actor) : std::string();
    Show(goExplore.get(), !explain.empty());
    if (texExplore) {
        texExplore->SetText(explain);
        const float h = texExplore->preferredHeight() + 55.0f;
        for (Engine::RectTransform* r : {imgExplore ? imgExplore->gameObject()->rectTransform() : nullptr,
                                         rectExploreMask.get(), rectExploreMask2.get()})
            if (r) r->SetSizeDelta({r->sizeDelta().x, h});
        if (Engine::Transform* roller = GetTra("imgRoller2"))
            if (auto* r = roller->gameObject()->rectTransform()) r->SetSizeDelta({r->sizeDelta().x, h + 20.0f});
    }
    // Star progress belongs to the card itself, so a held preview leaves it and the preview
    // button's visibility alone.
    if (current) UpdateUpgrade(*model);
    // Outside a battle the cost turns green on the preview when the two templates have different
    // costs, and white otherwise.
    if (uiCtr && card && nextCard && actor == nullptr) {
        const TplCard* a = card->TplPtr();
        const TplCard* b = nextCard->TplPtr();
        uiCtr->SetPriceColor(!current && a && b && a->ap != b->ap ? "#4DFF73FF" : "#FFFFFFFF");
    }
    updateLock();
}

void BattleCardInfoUICtr::UpdateUpgrade(const JsonCardModel& c) {
    // Two action modes need the preview button even when no star progress is shown.
    const bool modeTrigger = type == eMapCardPageType::UpgradeLevel || type == eMapCardPageType::ViewUpgradeAwakenLevel;
    if (c.GetStar() >= 3 || !showUpgrade) {
        Show(goUpgrade.get(), false);
        ShowTrigger(modeTrigger);
        return;
    }
    ShowTrigger(true);
    Show(goUpgrade.get(), true);
    // A card's copies are stored as a good whose id is the card id plus 10000, so card 205 counts
    // good 10205.
    nowCount = GamePlayerMng::Instance().GetGoodNum(c.GetTid() + 10000);
    // The row of the star to be reached holds the price: a card at star 1 reads row 2.
    auto row = TplUpgradeStar::GetTpl(c.GetStar() + 1);
    maxCount = row ? row->card : 0;
    if (sliderProgress) {
        sliderProgress->SetMinValue(0.0f);
        sliderProgress->SetMaxValue(static_cast<float>(maxCount));
        sliderProgress->SetValue(static_cast<float>(nowCount));
    }
    if (texProgress) texProgress->SetText(std::to_string(nowCount) + "/" + std::to_string(maxCount));
    const bool owned = GamePlayerMng::Instance().IsHaveCard(c.GetTid());
    if (texUpgradeName) texUpgradeName->SetText(owned ? T("突破") : T("拓印"));
    // A card the player doesn't own can be made from its copies but has no upgrade to preview.
    if (!owned) ShowTrigger(false);
}

// Shows at most one of the five lock buttons; null hides them all.
void BattleCardInfoUICtr::ShowTopBtn(Engine::Button* shown) {
    for (Engine::Button* b : {btnSeal.get(), btnUnseal.get(), btnLock.get(), btnYin.get(), btnYang.get()})
        Show(b, b && b == shown);
}

void BattleCardInfoUICtr::updateLock() {
    if (!GetGo("Lock")) return;
    // The yin-yang pair is hidden on each refresh, so ShowYinYang has to run after UpdateInfo.
    Show(yinyangContainer.get(), false);
    if (!card) return;
    const bool yinYang = card->YinYang == 1;
    Engine::Button* top = nullptr;
    bool sealShown = false;
    // The status picks the button: 1 is sealed and shows btnLock or btnUnseal, 0 shows btnYang or
    // btnSeal, and 2 shows btnYin. Where there are two, the first is for cards whose YinYang is 1.
    if (card->Status == 1) {
        sealShown = true;
        const int quality = card->GetQuality();
        // Lights the lock colour of the card's quality; a quality outside 1 to 3 lights none.
        for (int i = 1; i <= 3; ++i)
            if (auto* colour = GetGo("LockColor" + std::to_string(i))) colour->SetActive(i == quality);
        top = yinYang ? btnLock.get() : btnUnseal.get();
    } else if (card->Status == 0) {
        top = yinYang ? btnYang.get() : btnSeal.get();
    } else if (card->Status == 2) {
        top = btnYin.get();
    }
    const bool xianFeng = QApp::IsGameType(eGameType::XianFeng);
    const bool owned = GamePlayerMng::Instance().IsHaveCard(card->GetTid());
    // Sealing is offered for owned and known cards in a showing with star progress. The XianFeng
    // game type drops the first two conditions but not the last.
    if ((!owned && !xianFeng) || !showUpgrade || (!isGetCard() && !xianFeng)) {
        top = nullptr;
        sealShown = false;
    }
    Show(lockContainer.get(), sealShown);
    ShowTopBtn(top);
    // A changed seal counts at the next draw.
    CardLoadMng::Instance().GetAllCardsByType(-100);
}

void BattleCardInfoUICtr::ShowYinYang() {
    const bool yinYang = card && card->YinYang == 1;
    Show(yinyangContainer.get(), yinYang);
    // Status 0 shows btnYang2 and any other status btnYin2; a card without the yin-yang flag shows
    // neither.
    Show(btnYin2.get(), yinYang && card->Status != 0);
    Show(btnYang2.get(), yinYang && card->Status == 0);
}

// ---- actions ---------------------------------------------------------------------------------------------

void BattleCardInfoUICtr::BtnUpgradeStarClcik() {
    if (!card) return;
    // With 3 of 5 copies the click ends in a message and no request is sent.
    if (nowCount < maxCount) {
        Toast(T("数量不足"));
        return;
    }
    // Remembered so that the reply can be matched to the card it was sent for.
    wantId = card->GetTid();
    NetBody body = NetBody::object();
    body["CardId"] = wantId;
    Send("UpgradeCardStarReq", body);
}

void BattleCardInfoUICtr::CallBackUpgradeCardStarRes(const NetBody& reply) {
    if (!reply.is_object() || !card) return;
    const auto id = reply.find("CardId");
    const auto star = reply.find("Star");
    // The types are checked before reading, because converting a JSON string to int throws.
    if (id == reply.end() || !id->is_number_integer() || star == reply.end() || !star->is_number_integer()) {
        Engine::Log::Warning("BattleCardInfoUICtr: star reply without CardId or Star");
        return;
    }
    // The panel may show another card by the time a reply arrives, so a reply for a different id
    // is ignored.
    if (id->get<int>() != wantId) return;
    card->SetStarAndAwakenLv(std::min(star->get<int>(), TplCard::MaxStar), -1);
    int kind = 3;
    auto& player = GamePlayerMng::Instance();
    // Ownership is read before AddCard, as it tells a first copy (2) from an upgrade (3).
    if (!player.IsHaveCard(card->GetTid())) {
        player.AddCard(card);
        if (RunHooks().GuideGetCard) RunHooks().GuideGetCard(card->GetTid());
        kind = 2;
    }
    UpdateInfo(true);
    CheckCardAnim();
    // Shows the card again with its next star as preview, and without star progress. The gained
    // flag lowers the face to make room for the mark.
    ShowInfoByModel(card, nullptr, 1, false, true, false, nullptr);
    // Set after ShowInfoByModel, which has just put 1 here. A 2 or 3 makes ReadClose play the
    // shrinking animation and keeps Exit from playing the run's gain animation.
    cardType = kind;
    // The upgrade flash on the card face.
    if (spineEffect) {
        const auto& names = TplCard::SpineAnims;
        if (!names.empty()) spineEffect->PlayAnim(names.front(), false, false);
    }
}

void BattleCardInfoUICtr::BtnSealClick() {
    if (!card) return;
    wantId = card->GetTid();
    const int next = card->SwitchStatus();
    // A next status equal to the present one means there is nothing to switch to, so no request
    // goes out.
    if (next == card->Status) {
        Toast(T("没有可以切换的状态"));
        return;
    }
    NetBody body = NetBody::object();
    body["CardId"] = wantId;
    body["Status"] = next;
    Send("SealCardReq", body);
}

void BattleCardInfoUICtr::BtnUnSealClick() {
    if (!card) return;
    // Asks for status 0 outright instead of going through SwitchStatus.
    wantId = card->GetTid();
    NetBody body = NetBody::object();
    body["CardId"] = wantId;
    body["Status"] = 0;
    Send("SealCardReq", body);
}

void BattleCardInfoUICtr::CallBackSealCardStarRes(const NetBody& reply) {
    if (!reply.is_object() || !card) return;
    const auto id = reply.find("CardId");
    const auto status = reply.find("Status");
    if (id == reply.end() || !id->is_number_integer() || status == reply.end() || !status->is_number_integer()) return;
    if (id->get<int>() != wantId) return;
    card->SetStatus(status->get<int>());
    UpdateInfo();
    // UpdateInfo has just rolled the scrolls up, and without this call they would stay closed.
    DoAnimInfo();
    // updateLock makes the same call, but returns before it on a panel without a Lock object.
    CardLoadMng::Instance().GetAllCardsByType(-100);
}

void BattleCardInfoUICtr::BtnToYinLocalClick() {
    if (!card) return;
    card->SetStatus(2);
    UpdateInfo();
    DoAnimInfo();
    // Comes last because UpdateInfo hides the yin-yang container through updateLock.
    ShowYinYang();
}

void BattleCardInfoUICtr::BtnToYangLocalClick() {
    if (!card) return;
    card->SetStatus(0);
    UpdateInfo();
    DoAnimInfo();
    ShowYinYang();
}

void BattleCardInfoUICtr::BtnNexDownClick() { UpdateInfo(false); }
void BattleCardInfoUICtr::BtnNexUpClick() { UpdateInfo(true); }

void BattleCardInfoUICtr::BtnScoreClick() {
    if (card) CardViewHooks().OpenCardScore(card->GetTid());
}

void BattleCardInfoUICtr::BtnExtraClick() {
    auto run = std::dynamic_pointer_cast<CardModel>(card);
    // Copied because closing runs a callback that may open the popup for another card and replace
    // the member. The local run pointer likewise keeps the card alive once it has left the deck;
    // it is null for a card that isn't a run card.
    auto done = delFinsh;
    auto finish = [done](std::shared_ptr<CardModel> c, std::string text) {
        if (done) done(std::move(c), std::move(text));
    };
    auto& player = DreamPlayerMng::Instance();
    auto& ctl = DreamMapMng::Instance();
    switch (type) {
        case eMapCardPageType::UpgradeLevel:
            if (run && run->IsWuXing()) {
                CloseSelf();
                BattleFindCardUICtr::WuXingShowCard(run, [finish](std::shared_ptr<CardModel> old, std::shared_ptr<CardModel> chosen) {
                    // A choice of nothing leaves the deck as it was, and the caller's callback
                    // isn't run.
                    if (!chosen) return;
                    auto& p = DreamPlayerMng::Instance();
                    std::string text;
                    if (old) {
                        p.RemoveCard(old.get());
                        text = old->UpgradeLevel();
                    }
                    p.AddCard(chosen, true);
                    finish(chosen, text);
                });
            } else {
                // The card is raised before closing, and the text it returns goes to the caller
                // with the card.
                const std::string text = card ? card->UpgradeLevel() : std::string();
                CloseSelf();
                finish(run, text);
            }
            break;
        case eMapCardPageType::RemoveCard:
            if (run) player.RemoveCard(run.get());
            CloseSelf();
            finish(run, T("遗忘武学: ") + Green(card ? card->GetName() : std::string()) + T("成功"));
            break;
        case eMapCardPageType::CopyCard:
            if (card)
                if (auto copy = CardLoadMng::Instance().SpawnCard(card->GetTid())) {
                    copy->SetStarAndAwakenLv(card->GetStar(), card->GetAwakenLv());
                    ctl.AddCardWithAnim(copy);
                }
            CloseSelf();
            // The caller receives the card that was copied, not the copy.
            finish(run, std::string());
            break;
        case eMapCardPageType::ChangeCard: {
            // The new card is drawn first: with none the old card stays, so no card is lost.
            const int id = CardLoadMng::Instance().SpawnCardRangeByType(false, nullptr, 0, 0, eVariType::CardType);
            auto fresh = id > 0 ? CardLoadMng::Instance().SpawnCard(id) : nullptr;
            CloseSelf();
            // With no card drawn the deck stays unchanged, but the caller is still told, with an
            // empty text.
            if (!fresh || !card) {
                finish(run, std::string());
                break;
            }
            if (run) player.RemoveCard(run.get());
            // The new card takes over the star and awaken level of the one it replaces.
            fresh->SetStarAndAwakenLv(card->GetStar(), card->GetAwakenLv());
            ctl.AddCardWithAnim(fresh);
            finish(run, Green(card->GetName()) + T("变化") + Green(fresh->GetName()));
            break;
        }
        case eMapCardPageType::AddPower:
            // Three powers are the limit: a card with two passes and ends with three, one with
            // three is refused. A refusal closes the popup without running the callback.
            if (run && run->GetSpecialPower().size() > 2) {
                Toast(T("此武学的额外效果已达到3个，无法增加"));
                CloseSelf();
                break;
            }
            if (run) run->OpSpecialPower(static_cast<eCardSpecialPower>(speicalId));
            CloseSelf();
            finish(run, std::string());
            break;
        case eMapCardPageType::SaveCard:
            CloseSelf();
            // Here the text carries the card's id as a number, not a message.
            finish(run, card ? std::to_string(card->GetTid()) : std::string());
            break;
        case eMapCardPageType::SwapCard:
            if (run) player.RemoveCard(run.get());
            CloseSelf();
            finish(run, T("替换武学: ") + Green(card ? card->GetName() : std::string()) + T("成功"));
            break;
        case eMapCardPageType::NormalToPeak:
            // Each refusal leaves the popup open with a message. The move itself happens in the
            // last condition, so closing and the callback follow a move that succeeded.
            if (!run) break;
            if (run->IsBelongType(6)) {
                Toast(T("陷阱卡无法加入备用牌库"));
            } else if (run->isStartCard || run->belongHero != 0) {
                Toast(T("初始卡组无法加入备用牌库"));
            } else if (!player.MoveNormalCardToPeak(run.get())) {
                Toast(T("备用牌库已满"));
            } else {
                CloseSelf();
                finish(run, std::string());
            }
            break;
        case eMapCardPageType::PeakToNormal:
            CloseSelf();
            if (run) player.MovePeakCardToNormal(run.get());
            finish(run, std::string());
            break;
        default:
            break;
    }
}

void BattleCardInfoUICtr::JuanZhouFinish() {
    // Runs once the effect scroll is fully open. The mark shows for a gained or upgraded card,
    // with "cardNew" for kinds 1 and 2 and "CardUpgrade" for kind 3.
    Show(goNew.get(), cardType != 0);
    Show(btnScore.get(), btnScore != nullptr);
    if (imgHou && AppHooks().load) {
        const char* name = cardType == 1 || cardType == 2 ? "cardNew" : "CardUpgrade";
        imgHou->SetSprite(AppHooks().load->LoadSprite(eABType::DreamAndGameSpriteCommon, name));
    }
}

// ---- scrolls and clicks ----------------------------------------------------------------------------------

void BattleCardInfoUICtr::SetInfoInfo(float width) {
    // The first mask follows the given width, while the second takes the full length as soon as
    // the width isn't zero. A width of 100 gives 100 and normalLength; zero closes both. Heights
    // stay as UpdateInfo(bool) set them.
    for (Engine::RectTransform* r : {rectInfoMask.get(), rectInfoMask2.get()})
        if (r) r->SetSizeDelta({r == rectInfoMask.get() ? width : (width != 0.0f ? normalLength : 0.0f), r->sizeDelta().y});
}

void BattleCardInfoUICtr::SetExploreInfo(float width) {
    for (Engine::RectTransform* r : {rectExploreMask.get(), rectExploreMask2.get()})
        if (r) r->SetSizeDelta({r == rectExploreMask.get() ? width : (width != 0.0f ? normalLength : 0.0f), r->sizeDelta().y});
}

void BattleCardInfoUICtr::ScheduleUnroll(float delay) {
    // Replaces a call still waiting, so two showings in quick succession unroll once.
    if (tw) tw->Kill(false);
    Engine::Ref<BattleCardInfoUICtr> self(this);
    tw = Engine::Tweens::DelayedCall(delay, [self] {
        if (self) self->DoAnimInfo();
    });
}

void BattleCardInfoUICtr::DoAnimInfo() {
    // A direct call, as after a seal change, must cancel the waiting one, or the scrolls would
    // close and unroll a second time.
    if (tw) tw->Kill(false);
    tw.reset();
    JuanZhouAnim(true);
}

void BattleCardInfoUICtr::JuanZhouAnim(bool show) {
    if (!show) return;
    // Old tweens are killed before the widths are reset, as they would otherwise go on writing
    // widths and roller positions.
    for (auto* t : {&juanZhouQue1, &juanZhouQue2, &roller1, &roller2})
        if (*t) (*t)->Kill(false);
    SetInfoInfo(0.0f);
    SetExploreInfo(0.0f);
    Engine::Ref<BattleCardInfoUICtr> self(this);
    // The rollers cover 310 of the 360 pixels at the unroll's speed.
    const float rollTime = 310.0f / (normalLength / moveTimer);
    auto seq = Engine::Tweens::NewSequence();
    seq.Append(Engine::Tweens::Virtual(0.0f, normalLength, moveTimer, [self](float w) {
                   if (self) self->SetInfoInfo(w);
               }).SetEase(easeType));
    seq.AppendCallback([self] {
        if (self) self->JuanZhouFinish();
    });
    juanZhouQue1 = seq;
    // Puts a roller at its left end and moves it from 20 to 330, which is the 310 pixels counted
    // above. A missing roller gives an empty value.
    auto roll = [&](const char* name) -> std::optional<Engine::Tween> {
        Engine::Transform* t = GetTra(name);
        if (!t) return std::nullopt;
        const Engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({20.0f, p.y, p.z});
        return Engine::Tweens::LocalMoveX(t, 330.0f, rollTime).SetEase(easeType);
    };
    roller1 = roll("imgRoller1");
    // A hidden explanation gets its full width at once and needs no second sequence.
    if (!goExplore || !goExplore->activeSelf()) {
        SetExploreInfo(normalLength);
        return;
    }
    auto second = Engine::Tweens::NewSequence();
    second.AppendInterval(betwwnTimer);
    second.Append(Engine::Tweens::Virtual(0.0f, normalLength, moveTimer, [self](float w) {
                      if (self) self->SetExploreInfo(w);
                  }).SetEase(easeType));
    juanZhouQue2 = second;
    roller2 = roll("imgRoller2");
}

void BattleCardInfoUICtr::ClearInfo() {
    // Killed without being completed, so a pending JuanZhouFinish or the closing step of
    // ShiBeiAnim doesn't run.
    for (auto* t : {&juanZhouQue1, &juanZhouQue2, &tw, &roller1, &roller2, &se}) {
        if (*t) (*t)->Kill(false);
        t->reset();
    }
}

void BattleCardInfoUICtr::CheckCardAnim() {
    // The effect is made once and kept on the card face for later upgrades.
    if (spineEffect || !uiCtr) return;
    auto data = QLoad::LoadSDA(eABType::DreamAndGameSpineCommon, "card_effect_SkeletonData");
    if (!data) return;
    spineEffect = QSpineMng::Instance().GetNormalAnimObj(data, uiCtr->FaceObject()->transform(), 1.7f);
}

bool BattleCardInfoUICtr::TapSwitchesTo(const CardUICtr* widget, eBattleState state) {
    // A null widget fails the cast and gives false. On the result screen a battle card doesn't
    // switch either, so the tap closes the popup.
    return dynamic_cast<const BattleCardUICtr*>(widget) != nullptr && state != eBattleState::BattleResult;
}

void BattleCardInfoUICtr::OnPointerClick(Engine::PointerEventData& data) {
    // The topmost graphic under the click whose parent is a card widget.
    CardUICtr* widget = nullptr;
    for (const Engine::RaycastResult& hit : Engine::EventSystem::RaycastAll(data.position)) {
        Engine::Transform* parent = hit.gameObject ? hit.gameObject->transform()->parent() : nullptr;
        if (parent && (widget = parent->gameObject()->GetComponent<CardUICtr>())) break;
    }
    if (widget) {
        // The scrolls are rolled up before the tapped card reacts, since its click may fill this
        // same panel again.
        ClearInfo();
        SetInfoInfo(0.0f);
        SetExploreInfo(0.0f);
        if (TapSwitchesTo(widget, DreamBattleMng::Instance().GetGameState())) {
            widget->BtnClick();
            return;
        }
    }
    ReadClose();
}

void BattleCardInfoUICtr::ReadClose() {
    // Kinds 2 and 3, set by the star reply, shrink the card away before closing; everything else
    // closes directly.
    if ((cardType == 2 || cardType == 3) && card) ShiBeiAnim(card->GetTid());
    else CloseSelf();
}

void BattleCardInfoUICtr::ShiBeiAnim(int tid) {
    // Cleared first, so another ReadClose during the animation doesn't start it again.
    cardType = 0;
    Show(goNew.get(), false);
    Show(goUpgrade.get(), false);
    ShowTrigger(false);
    // Must come before the new sequence is stored, because it kills that member too.
    ClearInfo();
    SetInfoInfo(0.0f);
    SetExploreInfo(0.0f);
    Engine::Ref<BattleCardInfoUICtr> self(this);
    Engine::Transform* face = uiCtr ? uiCtr->FaceObject()->transform() : nullptr;
    Engine::Transform* target = GetTra("targetPoint");
    auto seq = Engine::Tweens::NewSequence();
    // Shrinking and flying share the first 0.3 s, and the pause makes it 0.6 s until closing.
    // Without a face the pause alone remains.
    if (face) {
        seq.Append(Engine::Tweens::Scale(face, 0.0f, 0.3f).SetEase(Engine::Ease::Linear));
        if (target) seq.Join(Engine::Tweens::Move(face, target->position(), 0.3f).SetEase(Engine::Ease::InCubic));
    }
    seq.AppendInterval(0.3f);
    seq.AppendCallback([self, tid, face] {
        QEventSingleton::Instance().RunEvent("cardUpgradeStar", std::any(tid));
        // The face was shrunk to zero and would stay invisible if the panel were shown again.
        if (face) face->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (self) self->CloseSelf();
    });
    se = seq;
}

void RegisterCardDetailComponents() {
    // The test lets this be called more than once without registering the panel twice.
    if (!Engine::ComponentRegistry::Has(BattleCardInfoUICtr::kPanelName))
        Engine::ComponentRegistry::Register<BattleCardInfoUICtr>(BattleCardInfoUICtr::kPanelName);
}

}  // namespace Velmora
