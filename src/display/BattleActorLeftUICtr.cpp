/*
 * Runs the player's hand on the battle screen: dealing, the fan layout, drag to play, picking
 * cards for an effect, and the flights out. A dealt widget waits in queAnim and listMove, rests in
 * listNow, and leaves through the waiting row, the removal queue or directly to the pool.
 * UpdatePosInfo lays out listNow again after a change. In a selection, clicked cards move to
 * SelectCardUICtr, whose button hands them to ClickSelectCard to apply the effect. HandOf sets the
 * hand up on first use, and EndBattleInfo stops the running work before it returns the widgets.
 */
#include "display/BattleActorLeftUICtr.h"

#include <algorithm>
#include <cmath>

#include "assets/QAudioSingleton.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/effects/DealCardPower.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "display/BattleSprites.h"
#include "display/CardWidgets.h"
#include "display/MapBattlingUICtr.h"
#include "display/ZhenFaSelectUICtr.h"
#include "display/ZhenFaWaitUICtr.h"
#include "display/GenreTag.h"
#include "engine/ComponentRegistry.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "run/DreamPlayerMng.h"
#include "templates/CardEnums.h"
#include "templates/TplMap.h"
#include "text/I18n.h"
#include "text/QLangeage.h"
#include "text/TextEnums.h"

namespace Velmora {

// A one-shot request: the next Update clears it and refreshes the cards resting in the hand.
bool BattleActorLeftUICtr::needUpdate = false;
float BattleActorLeftUICtr::POSITION_CARDOUTUP = 0.0f;
// The most cards a Mix selection takes. SelectCardMix writes it before the selection opens,
// because ShowInfo reads it through GetMaxCount.
int SelectCardUICtr::mixNum = 0;

namespace {

constexpr int kDealSound = 29;
// The Tid that Mix refuses with a message of its own, even when the card meets the other
// conditions.
constexpr int kNoMixCard = 154;
// The number type a card must carry to be picked in PlayCount mode.
constexpr int kEvolvingNumType = 34;
// Cards of this type cannot be picked in Upgrade mode, whatever their level.
constexpr int kElementCardType = 7;
constexpr float kPi = 3.14159265358979f;

BattleActorCtr* Player() { return DreamBattleMng::Instance().Left(); }

// Compares by widget identity, so two widgets that show equal cards are different entries.
template <class L>
bool Holds(const L& list, const BattleCardUICtr* w) {
    return std::any_of(list.begin(), list.end(), [w](const auto& r) { return r.get() == w; });
}

// Also erases references whose widget is gone. Called with null it does just that, which is how
// the lists are purged before they are walked.
template <class L>
void Drop(L& list, const BattleCardUICtr* w) {
    std::erase_if(list, [w](const auto& r) { return !r || r.get() == w; });
}

// The angle in degrees between two vectors of the plane.
float AngleBetween(Engine::Vector3 a, Engine::Vector3 b) {
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector without length has no direction; 0 is returned instead of dividing by zero.
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, so it is clamped.
    const float c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / kPi;
}

const char* CodeName(ePlayCardErrorCode code) {
    // Indexed by the number of the code, so the order must follow ePlayCardErrorCode. A code
    // outside the table gives "?".
    static const char* names[] = {"None", "Sus", "PowerLimit", "NoCtr", "AIChanging", "HandCardLimit", "BattleEnd",
                                  "SummonLimit", "WaitChanging", "PlayerDead", "NpcDead", "NpcDeadCd", "IceLimit",
                                  "XianJinNoPlay", "WantToEnd", "Playing", "CardNotInHand", "StopAction"};
    const int i = static_cast<int>(code);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "?";
}

// One handler identity on the event bus, so a new hand replaces the last one's.
const int kSelectToken = 0;

}  // namespace

// When set, it receives the end-of-round prompt in place of SelectHandCard; empty means the hand
// handles the prompt itself.
std::function<void(BattleActorLeftUICtr*, int)>& BattleActorLeftUICtr::PromptRoute() {
    static std::function<void(BattleActorLeftUICtr*, int)> f;
    return f;
}

// An optional veto that DragFrame asks before it lets a card be pulled out. Empty means that
// dragging is allowed.
std::function<bool()>& BattleActorLeftUICtr::CardCanDrag() {
    static std::function<bool()> f;
    return f;
}

// ---- the waiting row ----

void LeftWaitPlayCtr::Init(MapBattlingUICtr* r, BattleActorLeftUICtr* h) {
    root = r;
    hand = h;
    grid = gameObject()->GetComponent<Engine::GridLayoutGroup>();
    cards.clear();
}

void LeftWaitPlayCtr::AddCard(BattleCardUICtr* w) {
    if (!w) return;
    w->transform()->SetParent(transform(), true);
    w->transform()->SetLocalEulerAngles({0, 0, 0});
    // Adding a card twice keeps one entry, so End returns its widget to the pool once.
    if (!Holds(cards, w)) cards.emplace_back(w);
    UpdateSize();
}

void LeftWaitPlayCtr::RemoveCard(BattleCardUICtr* w) {
    Drop(cards, w);
    UpdateSize();
}

void LeftWaitPlayCtr::UpdateSize() {
    if (!grid || cards.empty()) return;
    grid->cellSize.x = static_cast<float>(normalSize);
    if (auto* rect = gameObject()->rectTransform()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void LeftWaitPlayCtr::End() {
    // The row is emptied before the widgets go back, so the loop runs on a copy that nothing else
    // changes.
    auto all = cards;
    cards.clear();
    for (auto& w : all)
        if (w && hand) hand->PoolDisSpawn(w.get());
}

// ---- the hand ----

BattleCardUIPool* BattleActorLeftUICtr::Pool() const {
    // Null until the panel and its pool object exist. PoolSpawn passes the null on and
    // PoolDisSpawn then does nothing, so callers of PoolSpawn must test the result.
    if (!root || !root->pool) return nullptr;
    return root->pool->gameObject()->GetComponent<BattleCardUIPool>();
}

BattleCardUICtr* BattleActorLeftUICtr::PoolSpawn() {
    BattleCardUIPool* p = Pool();
    return p ? p->SpawnCard() : nullptr;
}

void BattleActorLeftUICtr::PoolDisSpawn(BattleCardUICtr* w) {
    if (BattleCardUIPool* p = Pool()) p->DisSpawnCard(w);
}

bool BattleActorLeftUICtr::InState(eBattleState s) const { return DreamBattleMng::Instance().IsGameState(s); }

// Must run once per hand, which HandOf ensures by testing root: a second run would add the button
// listeners again and lower the pivot by another radius.
void BattleActorLeftUICtr::Init(MapBattlingUICtr* r, Engine::Button* endRound, Engine::Button* escape, Engine::Image* glow) {
    root = r;
    btnEndRound = endRound;
    btnEscape = escape;
    imgEffect = glow;
    traHandCardInfo = GetTra("HandCardInfo");
    if (auto* s = GetGo<SelectCardUICtr>("SelectCardUICtr")) {
        select = s;
        s->Init(this);
    }
    if (auto* w = GetGo<LeftWaitPlayCtr>("WaitPlay")) {
        waitCtr = w;
        w->Init(r, this);
    }
    rotatePoint = GetTra("traRoundPoint");
    // The button and bus callbacks may outlive the hand, so they hold a Ref and test it before
    // use.
    Engine::Ref<BattleActorLeftUICtr> self(this);
    if (btnEndRound) btnEndRound->onClick.AddListener([self] {
        QAudioSingleton::Instance().PlayEffectAudioByIndex(0, 1.0f);
        if (self) self->BtnEndCurRoundClick();
    });
    if (btnEscape) btnEscape->onClick.AddListener([self] {
        QAudioSingleton::Instance().PlayEffectAudioByIndex(0, 1.0f);
        if (self) self->BtnEscapeClick();
    });
    if (btnEndRound) btnEndRound->gameObject()->SetActive(false);
    if (btnEscape) btnEscape->gameObject()->SetActive(false);
    listNow.clear();
    listMove.clear();
    queAnim.clear();
    que.clear();
    if (rotatePoint) {
        Engine::Vector3 p = rotatePoint->localPosition();
        // Lowers the pivot by the circle's radius, so that the cards rest on the top of a large
        // circle whose centre is far below them.
        p.y -= static_cast<float>(circle);
        rotatePoint->SetLocalPosition(p);
    }
    StartGlowLoop();
    if (Engine::Transform* up = GetTra("Position_CardOutUp"))
        POSITION_CARDOUTUP = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, up->position()).y;
    // Copied to the card widgets, which keep their own setting for this height.
    BattleCardUICtr::POSITION_CARDOUTUP() = POSITION_CARDOUTUP;
    BattleCardUICtr::PreviewShow() = [](BattleCardUICtr* w) { BattleCardInfoShowUICtr::ShowInfo(w, 0, true); };
    BattleCardUICtr::PreviewClose() = [] { BattleCardInfoShowUICtr::close(); };
    auto& bus = QEventSingleton::Instance();
    bus.RemoveEvent(QEventName::endRoundSelectEquip, EventObjAction::Make(&kSelectToken, "hand", nullptr));
    bus.AddEvent(QEventName::endRoundSelectEquip, EventObjAction::Make(&kSelectToken, "hand", [self](const std::any& v) {
                     // The pointer form of any_cast gives null for a payload that is not an int,
                     // so a foreign payload is ignored instead of throwing.
                     const int* n = std::any_cast<int>(&v);
                     if (!self || !n) return;
                     if (PromptRoute()) PromptRoute()(self.get(), *n);
                     else self->SelectHandCard(*n);
                 }));
    inited_ = true;
}

void BattleActorLeftUICtr::End() {
    QEventSingleton::Instance().RemoveEvent(QEventName::endRoundSelectEquip,
                                            EventObjAction::Make(&kSelectToken, "hand", nullptr));
}

void BattleActorLeftUICtr::OnDestroy() {
    // A hand that was never set up has no handler on the bus to remove.
    if (inited_) End();
    glowTween_.Kill(false);
}

// Builds the endless pulse of the end-round glow: a pause of half a second, a fade to half alpha,
// then back to full. The colour is read anew at each step, so only its alpha is touched.
void BattleActorLeftUICtr::StartGlowLoop() {
    if (!imgEffect) return;
    Engine::Ref<Engine::Image> img(imgEffect.get());
    auto alpha = [img](float a) {
        if (!img) return;
        Engine::Color c = img->color();
        c.a = a;
        img->SetColor(c);
    };
    auto get = [img] { return img ? img->color().a : 1.0f; };
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    seq.AppendInterval(0.5f);
    seq.Append(Engine::Tweens::Fade(get, alpha, 0.5f, 1.0f, imgEffect.get()).SetEase(Engine::Ease::Linear));
    seq.Append(Engine::Tweens::Fade(get, alpha, 1.0f, 1.0f, imgEffect.get()).SetEase(Engine::Ease::Linear));
    seq.SetLoops(-1, Engine::LoopType::Restart).SetTarget(imgEffect.get());
    // The loop never finishes by itself, so the handle is kept for OnDestroy to kill.
    glowTween_ = seq;
}

void BattleActorLeftUICtr::InitBattle() {
    // The queues go first: EndSelectCard starts the next queued selection, and one left from the
    // last battle would open in the new one.
    queWaitType.clear();
    queWaitCard.clear();
    if (selectType != eSelectCardType::None) EndSelectCard();
    selectType = eSelectCardType::None;
}

void BattleActorLeftUICtr::BattleStart() {
    // Read once per battle; ShowEndRound and StopAction use the stored answer whenever they show
    // the escape button.
    canEscale = DreamPlayerMng::Instance().HaveAltarEffect(eMapEventEffectType::CanEscape);
    ShowImgEffect(false);
    UpdateCardStateInfo();
}

void BattleActorLeftUICtr::ReadyStartRound(bool isUpdate) {
    ShowEndRound(true);
    ShowImgEffect(false);
    // Sets the fan's width and depth for the current state, so it has to come before
    // UpdatePosInfo, which lays the cards out with them.
    UpdateCardStateInfo();
    UpdateCardNumInfo();
    if (isUpdate) UpdatePosInfo(true);
}

void BattleActorLeftUICtr::EndRound() {
    ShowEndRound(false);
    if (select) select->ShowOrHide(false);
    ShowImgEffect(false);
    // The mode is dropped directly. EndSelectCard would open a queued selection, or ask for the
    // end of the round again.
    selectType = eSelectCardType::None;
    UpdateCardStateInfo();
    UpdateCardNumInfo();
}

// Freezes or frees the hand without a change of battle state: the buttons hide or return, and the
// fan takes the same two layouts as UpdateCardStateInfo, chosen here by the flag.
void BattleActorLeftUICtr::StopAction(bool isStop) {
    ShowImgEffect(false);
    if (btnEndRound) btnEndRound->gameObject()->SetActive(!isStop);
    if (btnEscape) btnEscape->gameObject()->SetActive(!isStop && canEscale);
    // Comes after the buttons are shown, because it may change the end button's picture or hide
    // the button again.
    if (!isStop) CheckHaveImgEffect();
    const int i = isStop ? 1 : 0;
    allMaxAngle = static_cast<float>(maxAngle[i]);
    downDistance = static_cast<float>(disTanceInfo[i]);
    UpdatePosInfo(false);
}

// Picks layout 0 while the player is in control and layout 1 otherwise. It only stores the
// numbers; the cards move at the next UpdatePosInfo.
void BattleActorLeftUICtr::UpdateCardStateInfo() {
    const int i = InState(eBattleState::LeftCtr) ? 0 : 1;
    allMaxAngle = static_cast<float>(maxAngle[i]);
    downDistance = static_cast<float>(disTanceInfo[i]);
}

// ---- slots ----

void BattleActorLeftUICtr::CalculPosInfo(int extra) {
    allPos.clear();
    allAngle.clear();
    // The extra slots make room for a card that is still in flight and not yet in listNow.
    const int n = static_cast<int>(listNow.size()) + extra;
    if (n <= 0) return;
    // The full spread is shared out but capped per card. With a spread of 60, a cap of 8 and 5
    // cards, 60 / 5 = 12 is cut to 8 and the angles run -16, -8, 0, 8, 16.
    curAngle = std::min(allMaxAngle / static_cast<float>(n), oneMaxAngle);
    // The pivot in the container's space; the resting point sits `downDistance` below the origin.
    Engine::Vector3 pivot{0, -static_cast<float>(circle), 0};
    if (rotatePoint && traHandCardInfo) pivot = traHandCardInfo->InverseTransformPoint(rotatePoint->position());
    const Engine::Vector3 rest{0, -downDistance, 0};
    const float baseZ = traHandCardInfo ? traHandCardInfo->eulerAngles().z : 0.0f;
    for (int i = 0; i < n; ++i) {
        // Centred on the middle of the hand: an odd count has a card at angle 0, an even count has
        // the centre between two cards.
        const float angle = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * curAngle;
        // A positive angle turns clockwise on screen, about the axis pointing at the viewer.
        const float r = -angle * kPi / 180.0f;
        const float dx = rest.x - pivot.x, dy = rest.y - pivot.y;
        // Turns the resting point about the pivot. With the pivot 1000 below a resting point at
        // the origin, an angle of 8 degrees gives x of about 139 and y of about -10, so the outer
        // cards sit lower.
        const Engine::Vector3 p{pivot.x + dx * std::cos(r) - dy * std::sin(r), pivot.y + dx * std::sin(r) + dy * std::cos(r), 0};
        allPos.push_back(p);
        // The card leans by its slot's angle on top of the container's own world rotation, and the
        // result is brought into the range from 0 up to 360.
        float z = baseZ - angle;
        while (z < 0.0f) z += 360.0f;
        while (z >= 360.0f) z -= 360.0f;
        allAngle.push_back({0, 0, z});
    }
}

Engine::Tween BattleActorLeftUICtr::MoveCard(Engine::Transform* t, Engine::Vector3 target, const std::string& id, float time) {
    // A new move under the same id replaces the old one, so two tweens do not pull at one slot. An
    // empty id replaces nothing, and a time of 0 or less stands for adjustTime.
    if (!id.empty()) Engine::Tweens::Kill(Engine::TweenId(id));
    Engine::Ref<Engine::Transform> ref(t);
    Engine::Tween tw = Engine::Tweens::LocalMove(t, target, time <= 0.0f ? adjustTime : time)
                           .SetEase(Engine::Ease::Linear)
                           .OnComplete([ref] {
                               // The card may be gone when the move ends. If it is still there,
                               // its depth is set back to 0, whatever the target or the start had.
                               if (!ref) return;
                               Engine::Vector3 p = ref->localPosition();
                               p.z = 0;
                               ref->SetLocalPosition(p);
                           });
    if (!id.empty()) tw.SetId(Engine::TweenId(id));
    // Only the latest move is remembered here, for EndBattleInfo to kill.
    moveCardTween = tw;
    return tw;
}

// Follows MoveCard's rules for ids and times. The target is in world angles, which is why
// CalculPosInfo adds the container's rotation to each slot.
Engine::Tween BattleActorLeftUICtr::RotateCard(Engine::Transform* t, Engine::Vector3 target, const std::string& id, float time) {
    if (!id.empty()) Engine::Tweens::Kill(Engine::TweenId(id));
    Engine::Tween tw = Engine::Tweens::Rotate(t, target, time <= 0.0f ? adjustTime : time).SetEase(Engine::Ease::Linear);
    if (!id.empty()) tw.SetId(Engine::TweenId(id));
    rotateCardTween = tw;
    return tw;
}

void BattleActorLeftUICtr::UpdatePosInfo(bool updateName) {
    // Purged first, so the widgets below are not null and the slot numbers have no gaps.
    Drop(listNow, nullptr);
    CalculPosInfo(0);
    for (size_t i = 0; i < listNow.size() && i < allPos.size(); ++i) {
        BattleCardUICtr* w = listNow[i].get();
        // Names count from 1, while slots and tween ids count from 0.
        if (updateName) w->SetGameName(static_cast<int>(i) + 1);
        Engine::Transform* t = w->transform();
        // A card coming back from the drag layer or the selection bar is put under the hand again
        // at the hand's scale.
        if (traHandCardInfo && t->parent() != traHandCardInfo.get()) {
            t->SetParent(traHandCardInfo.get(), true);
            t->SetLocalScale(0.7f);
        }
        // Done in slot order, so the siblings end up in the same order as the cards in the fan.
        t->SetAsLastSibling();
        // The ids name the slot, not the card. Code that stops a card's tweens has to know its
        // slot or go through the slots.
        MoveCard(t, allPos[i], adjustId + "move" + std::to_string(i), 0.0f);
        RotateCard(t, allAngle[i], adjustId + "rotate" + std::to_string(i), 0.0f);
    }
}

BattleCardUICtr* BattleActorLeftUICtr::WidgetOf(const JsonCardModel* card) const {
    if (!card) return nullptr;
    // Null as well when the card has no widget or one of another class.
    auto* ui = dynamic_cast<BattleCardUICtr*>(card->GetCardUICtr());
    return ui;
}

// ---- dealing ----

BattleCardUICtr* BattleActorLeftUICtr::AddCardAnim(std::shared_ptr<JsonCardModel> card) {
    // Links the card and a pooled widget, puts the widget at the deck in tiny size and queues it.
    // The flight itself is left to IeAddCardAnim, so several cards added at once are dealt one
    // after another.
    BattleCardUICtr* w = PoolSpawn();
    if (!w || !card) return nullptr;
    card->SetCardUICtr(w);
    w->ShowInfo(card, Player());
    Engine::Transform* t = w->transform();
    if (traHandCardInfo) t->SetParent(traHandCardInfo.get(), false);
    if (root && root->GetCardStartPoint()) t->SetPosition(root->GetCardStartPoint()->position());
    t->SetEulerAngles({0, 0, 0});
    t->SetLocalScale(0.01f);
    Engine::Ref<BattleActorLeftUICtr> self(this);
    w->onSelect = [self](BattleCardUICtr* x) {
        if (self) self->SetCardSelect(x);
    };
    w->onDisselect = [self](BattleCardUICtr* x) {
        // Only the card that is still selected clears the selection, so a late call from an
        // earlier card does not drop the current one.
        if (self && self->cardSelect() == x) self->SetCardSelect(nullptr);
    };
    // In listMove until it lands, in queAnim only until its flight starts. PlayCardAnim relies on
    // these lists to tell that a card is not yet in the hand.
    listMove.emplace_back(w);
    queAnim.emplace_back(w);
    // One routine deals the whole queue; a card added while it runs is picked up by its loop.
    if (!dealRunning) {
        dealRunning = true;
        corAddCardInfo = Engine::Routines::Start(this, IeAddCardAnim());
    }
    if (card->HaveBattleSpeicalEffect(eCardSpeicalType::Ice)) w->IceShowInfo(true);
    return w;
}

Engine::Routine BattleActorLeftUICtr::IeAddCardAnim() {
    while (true) {
        Drop(queAnim, nullptr);
        if (queAnim.empty()) {
            // Queue empty: the resting cards are laid out and numbered, and the flag is cleared so
            // that the next AddCardAnim starts a new routine.
            UpdatePosInfo(true);
            dealRunning = false;
            corAddCardInfo = {};
            co_return;
        }
        QAudioSingleton::Instance().PlayEffectAudioByIndex(kDealSound, 1.0f);
        Engine::Ref<BattleCardUICtr> w = queAnim.front();
        queAnim.pop_front();
        // Slots are computed for the resting cards plus this one, although it joins listNow only
        // after the flight.
        CalculPosInfo(1);
        Engine::Transform* t = w->transform();
        t->SetAsLastSibling();
        if (root) root->UpdatePoolCount();
        const size_t k = listNow.size();
        // The flight aims at the slot before the card's own, while the rotation takes its own.
        // With 3 resting cards it flies to slot 2 and turns to the angle of slot 3; the layout
        // after landing brings it to slot 3. The first card uses slot 0 for both.
        const size_t land = k >= 1 ? k - 1 : 0;
        if (land < allPos.size()) MoveCard(t, allPos[land], {}, normalMoveTime);
        Engine::Ref<BattleActorLeftUICtr> self(this);
        scaleCardTween = Engine::Tweens::Scale(t, CardUICtr::NomralScale, 0.15f).OnComplete([self] {
            if (self) self->scaleCardTween = {};
        });
        if (k < allAngle.size()) RotateCard(t, allAngle[k], {}, 0.15f);
        co_await Engine::WaitForSeconds{normalMoveTime};
        // The battle may have ended during the wait; the routine then stops without putting the
        // card into a hand that is being cleared.
        if (InState(eBattleState::None)) {
            dealRunning = false;
            corAddCardInfo = {};
            co_return;
        }
        // The widget itself may be gone after the wait, so it is tested again before use.
        if (!w) continue;
        w->SetDragInfo(2);
        // From here on the card counts as resting, and PlayCardAnim and GiveUpCardAnim act on it
        // at once instead of postponing.
        Drop(listMove, w.get());
        listNow.push_back(w);
        w->UpdateUIInfo();
        UpdatePosInfo(false);
        // A card that lands while a selection is open becomes clickable like the others.
        if (selectType != eSelectCardType::None) CheckSelectCardEvent(w.get());
        // The landing is reported half a move time later, when the card is already in listNow.
        // Only the last timer is kept, for EndBattleInfo to cancel.
        waitFinshTween = Engine::Delay::Call(
            normalMoveTime / 2.0f,
            [self, w] {
                if (!self) return;
                self->waitFinshTween = 0;
                if (w) w->MoveFinsh();
            },
            gameObject());
    }
}

// ---- cards leaving ----

void BattleActorLeftUICtr::PlayCardAnim(BattleCardUICtr* w, bool needRemove, bool enterWait) {
    if (!w) return;
    // A card still being dealt cannot leave yet. The call is handed to the widget as its landing
    // callback, with the same flags, and is made again from there.
    if (Holds(listMove, w) || Holds(queAnim, w)) {
        Engine::Ref<BattleActorLeftUICtr> self(this);
        w->SetMoveFinsh(
            [self](BattleCardUICtr* x, bool a, bool b) {
                if (self) self->PlayCardAnim(x, a, b);
            },
            needRemove, enterWait);
        return;
    }
    OpListCardUI(&listNow, w, true);
    UpdatePosInfo(true);
    // needRemove matters only on the way through the waiting row; a card that skips the row goes
    // to the pool flight in either case.
    if (enterWait) waitPlay(w, needRemove);
    else MoveToPool(w);
}

void BattleActorLeftUICtr::GiveUpCardAnim(BattleCardUICtr* w, bool need, bool enterWait) {
    if (!w || !DreamBattleMng::Instance().IsBattling) return;
    // Testing listMove is enough, because AddCardAnim puts a card there whenever it queues it. The
    // enterWait flag is only carried along to the postponed call.
    if (Holds(listMove, w)) {
        Engine::Ref<BattleActorLeftUICtr> self(this);
        w->SetMoveFinsh(
            [self](BattleCardUICtr* x, bool a, bool b) {
                if (self) self->GiveUpCardAnim(x, a, b);
            },
            need, enterWait);
        return;
    }
    // A removed card plays its removal effect where it is and leaves listNow when that ends; a
    // discarded one leaves the list now and flies to the pool.
    if (need) {
        RemoveCardEffect(w);
        return;
    }
    OpListCardUI(&listNow, w, true);
    MoveToPool(w);
}

void BattleActorLeftUICtr::waitPlay(BattleCardUICtr* w, bool needRemove) {
    if (waitCtr) waitCtr->AddCard(w);
    Engine::Ref<BattleActorLeftUICtr> self(this);
    Engine::Ref<BattleCardUICtr> ref(w);
    Engine::Delay::Call(
        waitTimer,
        [self, ref, needRemove] {
            // During the wait the hand or the card may have gone or the battle may have ended;
            // EndBattleInfo then takes care of the waiting row.
            if (!self || !ref || !DreamBattleMng::Instance().IsBattling) return;
            // The next animation starts before the card is dropped from the row's list, so the row
            // is laid out again without it.
            if (needRemove) self->RemovePlayCard(ref.get());
            else self->MoveToPool(ref.get());
            if (self->waitCtr) self->waitCtr->RemoveCard(ref.get());
        },
        gameObject());
}

// A point to one side of the card and above it, with a random offset so that cards leaving
// together do not follow the same path. Going right, x grows by 165 give or take 20 and y by 55
// give or take 10.
Engine::Vector3 BattleActorLeftUICtr::GetTraTop(Engine::Transform* t, bool left) {
    Engine::Vector3 p = t ? t->localPosition() : Engine::Vector3{};
    p.x += (left ? -165.0f : 165.0f) + static_cast<float>(scatter_.Range(-20, 20));
    p.y += 55.0f + static_cast<float>(scatter_.Range(-10, 10));
    return p;
}

// Flies the card out in two stages: up to a point beside it while it turns and shrinks to 0.3,
// then to the end point while it shrinks to 0.15. The widget returns to the pool only when both
// are done.
void BattleActorLeftUICtr::MoveToPool(BattleCardUICtr* w) {
    if (!w || !DreamBattleMng::Instance().IsBattling) return;
    Engine::Transform* t = w->transform();
    // Moved under the hand first, so that the local positions used for the first stage are in the
    // hand's space.
    t->SetParent(transform(), true);
    t->SetLocalEulerAngles({0, 0, 50});
    const Engine::Vector3 top = GetTraTop(t, false);
    Engine::Transform* endT = root ? root->GetCardEndPoint() : nullptr;
    const Engine::Vector3 endLocal = endT ? endT->localPosition() : Engine::Vector3{};
    const Engine::Vector3 endWorld = endT ? endT->position() : t->position();
    const Engine::Vector3 c{endLocal.y, top.x, 0};
    const float a = AngleBetween(top - c, top - endLocal);
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    seq.Append(Engine::Tweens::LocalMove(t, top, adjustTime).SetEase(Engine::Ease::Linear));
    seq.Join(Engine::Tweens::LocalRotate(t, {0, 0, 90.0f - a}, adjustTime, Engine::RotateMode::FastBeyond360)
                 .SetEase(Engine::Ease::Linear));
    seq.Join(Engine::Tweens::Scale(t, 0.3f, adjustTime).SetEase(Engine::Ease::Linear));
    seq.Append(Engine::Tweens::Scale(t, 0.15f, shortTime2).SetEase(Engine::Ease::Linear));
    seq.Join(Engine::Tweens::Move(t, endWorld, shortTime2).SetEase(Engine::Ease::Linear));
    Engine::Ref<BattleActorLeftUICtr> self(this);
    Engine::Ref<BattleCardUICtr> ref(w);
    seq.SetTarget(w->gameObject());
    seq.OnComplete([self, ref] {
        if (!self) return;
        self->seMovePool = {};
        // With the battle over, EndBattleInfo has the task of returning widgets, so this does not
        // do it a second time.
        if (self->InState(eBattleState::None)) return;
        if (ref) self->PoolDisSpawn(ref.get());
        self->UpdatePosInfo(true);
        if (self->root) self->root->ShuffleFinshAnim(false);
    });
    seMovePool = seq;
}

void BattleActorLeftUICtr::RemovePlayCard(BattleCardUICtr* w) {
    if (!w || !DreamBattleMng::Instance().IsBattling) return;
    que.emplace_back(w);
    // Hidden while it queues; IeAnim shows it again when its turn comes.
    w->gameObject()->SetActive(false);
    if (!corRunning) {
        corRunning = true;
        cor = Engine::Routines::Start(this, IeAnim());
    }
}

Engine::Routine BattleActorLeftUICtr::IeAnim() {
    // Waiting a frame lets cards removed in the same frame gather in the queue before the first
    // one is shown.
    co_await Engine::NextFrame{};
    while (true) {
        Drop(que, nullptr);
        if (que.empty()) break;
        Engine::Ref<BattleCardUICtr> w = que.front();
        que.pop_front();
        w->gameObject()->SetActive(true);
        Engine::Transform* show = root ? root->traRightCardPoint.get() : nullptr;
        Engine::Transform* t = w->transform();
        if (show) {
            t->SetParent(show, true);
            t->SetEulerAngles({0, 0, 0});
            const Engine::Vector3 d = show->position() - t->position();
            // Distance over speed, so cards from far and near travel equally fast.
            const float time = d.magnitude() / MoveCardSpeed;
            Engine::Tweens::Move(t, show->position(), time).SetEase(Engine::Ease::Linear);
            Engine::Ref<BattleActorLeftUICtr> self(this);
            // The scaling takes as long as the move, so its end also marks the arrival and starts
            // the removal effect.
            Engine::Tweens::Scale(t, 1.0f, time).SetEase(Engine::Ease::Linear).OnComplete([self, w] {
                if (self && w) self->RemoveCardEffect(w.get());
            });
        } else {
            RemoveCardEffect(w.get());
        }
        // The next card starts after a fixed 0.3 seconds, whether or not this one has arrived.
        co_await Engine::WaitForSeconds{0.3f};
    }
    corRunning = false;
    cor = {};
}

void BattleActorLeftUICtr::RemoveCardEffect(BattleCardUICtr* w) {
    if (!w) return;
    Engine::Ref<BattleActorLeftUICtr> self(this);
    w->BornCard([self](BattleCardUICtr* x) {
        if (!self || !x || !DreamBattleMng::Instance().IsBattling) return;
        // The card leaves the hand's list only once the effect is over. For a card that had
        // already left it, this changes nothing.
        OpListCardUI(&self->listNow, x, true);
        self->PoolDisSpawn(x);
        self->UpdatePosInfo(true);
    });
}

void BattleActorLeftUICtr::DelCard(BattleCardUICtr* w) {
    if (root && w) PoolDisSpawn(w);
}

// Clears the hand for the end of a battle. Timers, routines and tweens are stopped first, so that
// none of them acts on a widget already back in the pool; then the lists, the selection bar and
// the holders are emptied.
void BattleActorLeftUICtr::EndBattleInfo() {
    if (waitFinshTween) Engine::Delay::Cancel(waitFinshTween);
    waitFinshTween = 0;
    if (dealRunning) Engine::Routines::Stop(corAddCardInfo);
    if (corRunning) Engine::Routines::Stop(cor);
    dealRunning = corRunning = false;
    corAddCardInfo = cor = {};
    moveCardTween.Kill(false);
    rotateCardTween.Kill(false);
    scaleCardTween.Kill(false);
    seMovePool.Kill(false);
    if (waitCtr) waitCtr->End();
    que.clear();
    queWaitType.clear();
    queWaitCard.clear();
    queAnim.clear();
    // Copied before the list is cleared, so the widgets can be returned while listNow is already
    // empty.
    auto resting = listNow;
    listNow.clear();
    listMove.clear();
    for (auto& w : resting)
        if (w) PoolDisSpawn(w.get());
    if (select) select->EndBattleInfo();
    selectType = eSelectCardType::None;
    // Set directly: SetCardSelect would start a new layout of the hand.
    cardSelect_ = nullptr;
    isDragOut_ = false;
    // Whatever still hangs under the hand's holders goes back to the pool.
    std::vector<Engine::Transform*> holders{traHandCardInfo.get(), root ? root->traRightCardPoint.get() : nullptr,
                                            waitCtr ? waitCtr->transform() : nullptr, transform(),
                                            root ? root->GetDragParent() : nullptr};
    for (Engine::Transform* h : holders) {
        if (!h) continue;
        // Counts down, because returning a widget may take it out of this holder and shift the
        // children after it.
        for (int i = h->childCount() - 1; i >= 0; --i)
            if (auto* w = h->GetChild(i)->gameObject()->GetComponent<BattleCardUICtr>()) PoolDisSpawn(w);
    }
    if (select) select->ShowOrHide(false);
    ShowEndRound(false);
}

// ---- the pick and the drag ----

BattleCardUICtr* BattleActorLeftUICtr::cardSelect() const { return cardSelect_.get(); }

void BattleActorLeftUICtr::SetCardSelect(BattleCardUICtr* v) {
    if (v == cardSelect_.get()) return;
    cardSelect_ = v;
    // The card let go is still in listNow and glides back to its slot through this layout. It also
    // starts tweens for the newly picked card, so the kills below have to come after it.
    UpdatePosInfo(true);
    if (!v) {
        isDragOut_ = false;
        return;
    }
    Engine::Tweens::KillTarget(v->transform());
    for (int i = 0; i < static_cast<int>(listNow.size()); ++i) {
        if (listNow[static_cast<size_t>(i)].get() != v) continue;
        // Slot tweens are stopped by id as well, since the ids belong to the slot the card rests
        // in.
        Engine::Tweens::Kill(Engine::TweenId(adjustId + "move" + std::to_string(i)));
        Engine::Tweens::Kill(Engine::TweenId(adjustId + "rotate" + std::to_string(i)));
    }
    if (root && root->GetDragParent()) v->transform()->SetParent(root->GetDragParent(), true);
    Engine::Vector2 p{};
    // Without a held pointer the position of the card's last event serves as the start of the
    // touch.
    if (!HeldPointer(p)) p = v->_eventData.position;
    // DragFrame measures the upward pull from this height.
    position_down_y = p.y;
    v->setStartTouchPosition(p);
}

void BattleActorLeftUICtr::SetIsDragOut(bool v) {
    // Going from dragged out to not dragged out also drops the selection, which sends the card
    // back to the fan.
    if (isDragOut_ && !v) SetCardSelect(nullptr);
    isDragOut_ = v;
}

void BattleActorLeftUICtr::Update() {
    if (needUpdate) {
        needUpdate = false;
        for (auto& w : listNow)
            if (w) w->UpdateUIInfo();
    }
    DragFrame();
}

// Follows the selected card once a frame. While the pointer is held, an upward pull past
// DISTANCE_CARDUSE takes the card out and falling back below that puts it back. On release a card
// that is out is played, and the selection ends in either case.
void BattleActorLeftUICtr::DragFrame() {
    BattleCardUICtr* w = cardSelect_.get();
    if (!w) return;
    Engine::Vector2 p{};
    if (HeldPointer(p)) {
        if (!isDragOut_) w->setDraggedPositionBeforePlayCard(p);
        if (p.y - position_down_y > DISTANCE_CARDUSE) {
            // A veto leaves the drag as it is for this frame, and is asked again in the next one.
            if (CardCanDrag() && !CardCanDrag()()) return;
            isDragOut_ = true;
            w->SetDraggedPosition(p);
            if (BattleCardUICtr::PreviewClose()) BattleCardUICtr::PreviewClose()();
        } else {
            SetIsDragOut(false);
        }
        return;
    }
    if (isDragOut_) {
        Engine::Ref<BattleCardUICtr> ref(w);
        PlayCardUI(w, 0);
        (void)ref;
        // Clearing the selection lays out the hand again: a refused card is still in listNow and
        // returns to its slot.
        SetCardSelect(nullptr);
        isDragOut_ = false;
    } else {
        SetCardSelect(nullptr);
    }
    if (BattleCardUICtr::PreviewClose()) BattleCardUICtr::PreviewClose()();
}

void BattleActorLeftUICtr::Toast(const std::string& text) {
    // Kept even when it is empty and nothing is shown, so lastToast reflects the latest call.
    lastToast = text;
    if (!text.empty()) BattleScreen().ShowInfo(text);
}

bool BattleActorLeftUICtr::PlayCardUI(BattleCardUICtr* w, int playState) {
    (void)playState;
    if (!w) return false;
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    CardPtr card = w->card;
    // A widget without a card, or without a player to play it, is just sent away. The result is
    // true although nothing was played.
    if (!card || !left) {
        GiveUpCardAnim(w, false, false);
        return true;
    }
    const ePlayCardErrorCode code = mng.CheckPlayCard(left, card.get());
    if (code == ePlayCardErrorCode::Sus) {
        // The battle's play calls back into PlayCardAnim through the screen.
        mng.PlayCard(left, card, 0, false, true, true);
        // The play may have changed what can still be afforded or allowed, so the glow and the end
        // button are worked out again.
        CheckHaveImgEffect();
    } else {
        Engine::Log::Debug(std::string("出牌失败,原因: ") + CodeName(code));
        ++refusals;
        // A refused card goes back to its slot before the reason is shown.
        UpdatePosInfo(true);
        w->PlayFailUpdate();
        Toast(QLangeage::TranInfoToStr(code, DreamPlayerMng::Instance().GetIsMpFaction()));
    }
    left->CleanCardPlayLink();
    BattleHooks().AddHistoryCard(mng.GetCurRound(), card->Tid);
    return code == ePlayCardErrorCode::Sus;
}

void BattleActorLeftUICtr::CheckHaveImgEffect() {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    // True means that no card in hand can be played, which is also the answer for an empty hand or
    // a missing player. The first playable card settles it the other way.
    bool have = true;
    if (left)
        for (const CardPtr& c : left->GetListHand())
            if (c && mng.CheckPlayCard(left, c.get()) == ePlayCardErrorCode::Sus) {
                have = false;
                break;
            }
    ShowImgEffect(have);
    ShowBtnEndRoundInfo(have);
}

void BattleActorLeftUICtr::ShowBtnEndRoundInfo(bool have) {
    if (!btnEndRound) return;
    if (auto* img = btnEndRound->gameObject()->GetComponent<Engine::Image>())
        if (auto s = LoadBattleSprite(eABType::DreamSprite, have ? "btnEnd" : "btnSure")) {
            img->SetSprite(s);
            // A picture without a size keeps the button's own.
            if (s->width > 0 && s->height > 0) img->SetNativeSize();
        }
    // With nothing left to play the button is shown. Otherwise it stays as it is, unless
    // IsHuoBanSave answers true, which hides it.
    if (have) btnEndRound->gameObject()->SetActive(true);
    else if (DreamBattleMng::Instance().IsHuoBanSave(false)) btnEndRound->gameObject()->SetActive(false);
}

void BattleActorLeftUICtr::ShowImgEffect(bool have) {
    if (imgEffect) imgEffect->gameObject()->SetActive(have);
}

void BattleActorLeftUICtr::ShowEndRound(bool value) {
    if (btnEndRound) btnEndRound->gameObject()->SetActive(value);
    // Comes after the button is switched, because it sets the picture for a hand that can still
    // play and may hide the button again.
    ShowBtnEndRoundInfo(false);
    if (btnEscape) btnEscape->gameObject()->SetActive(value && canEscale);
}

// Passes the request on to the actor and hides the controls at once, so the round cannot be ended
// twice from the screen.
void BattleActorLeftUICtr::WantToEndRound(bool checkSaveCard) {
    if (BattleActorCtr* left = Player()) left->WantEndRound(checkSaveCard);
    ShowEndRound(false);
    ShowImgEffect(false);
}

void BattleActorLeftUICtr::BtnEndCurRoundClick() {
    // The companion rescue, the only time the screen forbids it, is not built: the screen always allows it.
    if (!InState(eBattleState::LeftCtr)) return;
    WantToEndRound(true);
}

void BattleActorLeftUICtr::BtnEscapeClick() {
    if (DreamBattleMng::Instance().GetCurState() != eBattleState::LeftCtr) return;
    if (BattleActorCtr* left = Player()) left->WantEscape();
    // The wish to escape is given first, and the round then ends without the check for cards to
    // save.
    WantToEndRound(false);
}

// ---- selection modes ----

void BattleActorLeftUICtr::OpListCardUI(std::vector<Engine::Ref<BattleCardUICtr>>* list, BattleCardUICtr* w, bool remove) {
    if (!list || !w) return;
    if (remove) {
        w->SetGameName();
        Drop(*list, w);
        return;
    }
    // Adding is harmless when the card is already listed, so a caller may put a card back without
    // checking.
    if (!Holds(*list, w)) list->emplace_back(w);
}

void BattleActorLeftUICtr::CheckSelectCardEvent(BattleCardUICtr* w) {
    if (!w || selectType == eSelectCardType::None) return;
    // Drag mode 1 goes with a click handler for the length of a selection; EndSelectCard sets mode
    // 2 and removes the handler.
    w->SetDragInfo(1);
    Engine::Ref<BattleActorLeftUICtr> self(this);
    w->SetClickInfo([self](CardUICtr* x) {
        if (self) self->ClickHandCard(x);
    });
}

void BattleActorLeftUICtr::StartSelectCard(eSelectCardType type, int cardTypeNum) {
    // One selection runs at a time. A later request goes into two queues that are filled and
    // emptied in step, and EndSelectCard starts it.
    if (selectType != eSelectCardType::None) {
        queWaitType.push_back(type);
        queWaitCard.push_back(cardTypeNum);
        return;
    }
    cardType = cardTypeNum;
    BattleActorCtr* left = Player();
    // Without a card to pick the selection does not open, and selectType stays None.
    if (!left || left->GetListHaneCountNOZero() < 1) return;
    selectType = type;
    Engine::Ref<BattleActorLeftUICtr> self(this);
    if (select) select->ShowInfo(type, [self](std::vector<BattleCardUICtr*> picked) {
        if (self) self->ClickSelectCard(std::move(picked));
    });
    for (auto& w : listNow) CheckSelectCardEvent(w.get());
}

void BattleActorLeftUICtr::SelectCardAddPower(int cardTypeNum, const BattleEffectModel& power) {
    // Copied, because the selection ends long after the caller's object may have gone.
    addPower = std::make_shared<const BattleEffectModel>(power);
    StartSelectCard(eSelectCardType::AddPower, cardTypeNum);
    // Must follow StartSelectCard, whose ShowInfo would otherwise overwrite the text with the
    // general one.
    if (select) select->AddPower(cardTypeNum, power);
}

void BattleActorLeftUICtr::SelectCardMix(JsonCardModel& card, int num, eVariType kind, int target) {
    vari = kind;
    // Only the address is kept, so the card must stay alive until MixCard has used it.
    cardMix = &card;
    tarValue = target;
    SelectCardUICtr::mixNum = num;
    StartSelectCard(eSelectCardType::Mix, 0);
}

void BattleActorLeftUICtr::SelectHandCard(int value) {
    // The prompt's answer: 2 asks for a card to remove, 1 for a card to save. Other values open
    // nothing.
    if (value == 2) StartSelectCard(eSelectCardType::EndRoundRemoveCard, 0);
    else if (value == 1) StartSelectCard(eSelectCardType::Save, 0);
}

// Decides whether a clicked card suits the current mode and tells the player why not. The card
// type asked for is tested first, then the rule of the mode.
bool BattleActorLeftUICtr::CheckClickCardIsOk(CardUICtr* widget) {
    JsonCardModel* c = widget ? widget->Card() : nullptr;
    if (!c) return false;
    if (!c->IsBelongType(cardType)) {
        Toast(I18n::GetText("请选择:") + JsonCardModel::GetCardTypeDesc(cardType));
        return false;
    }
    if (selectType == eSelectCardType::Mix) {
        // Mix takes only WaiGong cards, and narrows them by type or by Tid when vari asks for it.
        bool pass = c->GetCardType() == static_cast<int>(eCardType::WaiGong);
        if (pass && vari == eVariType::CardType) pass = c->IsBelongType(tarValue);
        if (pass && vari == eVariType::CardId) pass = c->Tid == tarValue;
        if (pass && c->Tid == kNoMixCard) {
            Toast(I18n::GetText("禁止套娃!"));
            return false;
        }
        if (!pass) {
            Toast(I18n::GetText("无法融合这张牌"));
            return false;
        }
    }
    if (selectType == eSelectCardType::PlayCount && !c->HaveNumType(kEvolvingNumType)) {
        Toast(I18n::GetText("请选择能进化的卡牌"));
        return false;
    }
    if (selectType == eSelectCardType::Upgrade && (c->GetHaveLevel() || c->IsBelongType(kElementCardType))) {
        Toast(I18n::GetText("请选择能升级的卡牌"));
        return false;
    }
    // Outside the player's own turn the click is refused without a message.
    return InState(eBattleState::LeftCtr);
}

void BattleActorLeftUICtr::ClickHandCard(CardUICtr* widget) {
    auto* w = dynamic_cast<BattleCardUICtr*>(widget);
    if (!w) return;
    if (!w->Card()) {
        GiveUpCardAnim(w, false, false);
        return;
    }
    if (!CheckClickCardIsOk(w)) return;
    // A second click on a picked card takes it back into the hand.
    if (select && select->HaveCard(w)) {
        select->CancelCard(w);
        OpListCardUI(&listNow, w, false);
    } else if (select) {
        // Picks the card first, so that GetSuitPos below already counts it. A card pushed out by
        // the limit is returned here and goes back to the hand.
        BattleCardUICtr* out = select->SelectCard(w);
        OpListCardUI(&listNow, w, true);
        Engine::Transform* t = w->transform();
        Engine::Tweens::KillTarget(t);
        // The card has left listNow, so its slot is no longer known and the ids of slots 0 to 11
        // are all stopped. The layout at the end starts the tweens of the remaining cards again.
        for (int i = 0; i < 12; ++i) {
            Engine::Tweens::Kill(Engine::TweenId(adjustId + "move" + std::to_string(i)));
            Engine::Tweens::Kill(Engine::TweenId(adjustId + "rotate" + std::to_string(i)));
        }
        t->SetParent(select->transform(), true);
        t->SetEulerAngles({0, 0, 0});
        Engine::Tweens::Move(t, select->GetSuitPos(), adjustTime);
        if (out) OpListCardUI(&listNow, out, false);
    }
    UpdatePosInfo(true);
}

void BattleActorLeftUICtr::ClickSelectCard(std::vector<BattleCardUICtr*> picked) {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    if (picked.empty()) {
        // Confirming with no card closes the selection only if the mode can be cancelled or no
        // card is left in the hand; otherwise it stays open.
        if (SelectCardUICtr::GetCanCancel(selectType) || listNow.empty()) EndSelectCard();
        return;
    }
    using K = eSelectCardType;
    // Held in a local, because the battle calls below may change selectType before the work is
    // done.
    const K kind = selectType;
    std::vector<CardPtr> cards;
    // Read before the loop, so it does not depend on the widgets still holding their cards.
    for (BattleCardUICtr* w : picked) cards.push_back(w ? w->card : nullptr);
    // Picked widgets are out of listNow. Modes that keep the card put its widget back with this;
    // for the others the battle takes the card away.
    auto back = [this](BattleCardUICtr* w) { OpListCardUI(&listNow, w, false); };
    if (left) {
        for (size_t i = 0; i < picked.size(); ++i) {
            BattleCardUICtr* w = picked[i];
            const CardPtr& card = cards[i];
            if (!card) continue;
            switch (kind) {
                case K::GiveUp:
                case K::GiveUpAndAdd: left->GiveUpCard(card, true, true); break;
                case K::Save:
                    left->EndRoundSaveHand(card);
                    back(w);
                    break;
                case K::Copy:
                    back(w);
                    if (const auto* run = RunCardOf(card.get()))
                        if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, true)) {
                            // The copy takes over the upgraded state of the card in hand, which
                            // may differ from that of the run's card.
                            copy->SetHaveLevel(card->GetHaveLevel());
                            left->AddHandConCard(copy, eGetCardState::AddCard);
                        }
                    UpdateCardNumInfo();
                    break;
                case K::AddPower:
                    back(w);
                    if (addPower) {
                        card->AddPower(addPower, false);
                        if (addPower->EffectType == 29) card->OpExtraUse(-1);
                    }
                    UpdateCardNumInfo();
                    UpdatePosInfo(true);
                    break;
                case K::Upgrade:
                    back(w);
                    card->UpgradeLevel();
                    UpdatePosInfo(true);
                    break;
                case K::PlayCount:
                    back(w);
                    BattleSuitEffectCtr::CardJinHua(left, card.get(), true);
                    UpdatePosInfo(true);
                    break;
                case K::RemoveCard:
                case K::Burn2Cards:
                    left->RemoveHandCard(card, true, 3);
                    UpdateCardNumInfo();
                    break;
                case K::EndRoundRemoveCard: left->RemoveHandCard(card, true, 3); break;
                default: break;
            }
        }
        // Drawn after all discards, as many as were picked: three cards given up bring three new
        // ones.
        if (kind == K::GiveUpAndAdd)
            left->AddHandCardByCount(static_cast<int>(picked.size()), true, eCardPoolType::Pool);
        if (kind == K::Mix) MixCard(picked);
    }
    EndSelectCard();
    // The effects may have ended the battle or replaced the actor, so the pointer is compared with
    // the current one before it is used.
    if (left && mng.Left() == left) left->CheckEndRoundNow();
}

// Gathers the powers of the picked cards on the mixing card, then plays a copy of it. The copy is
// made last, so it is taken after the powers are in place.
void BattleActorLeftUICtr::MixCard(const std::vector<BattleCardUICtr*>& picked) {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    if (!left || !cardMix) return;
    auto* target = RunCardOf(cardMix);
    // Taken before RemovePowers and added back after the ingredients' powers.
    const BattleEffectList kept = target ? target->GetAfterRemoveEffect() : BattleEffectList{};
    cardMix->RemovePowers();
    cardMix->RemovePowerEx(63);
    for (BattleCardUICtr* w : picked)
        if (w && w->card)
            if (const auto powers = w->card->GetPowers())
                for (const auto& p : *powers) cardMix->AddPower(p, true);
    for (const auto& p : kept) cardMix->AddPower(p, true);
    const bool boning = cardMix->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp);
    for (BattleCardUICtr* w : picked) {
        if (!w || !w->card) continue;
        // With BoningUp the ingredients return to the hand; without it they are removed.
        if (boning) OpListCardUI(&listNow, w, false);
        else left->RemoveHandCard(w->card, true, 1);
    }
    if (!target) return;
    if (auto copy = CardLoadMng::Instance().CopyOneCard(*target, true)) mng.PlayCard(left, copy, 1, true, true, true);
}

void BattleActorLeftUICtr::EndSelectCard() {
    const eSelectCardType ended = selectType;
    // Set to None before the next one starts, or StartSelectCard would see a running selection and
    // queue the request again.
    selectType = eSelectCardType::None;
    if (!queWaitType.empty()) {
        const eSelectCardType next = queWaitType.front();
        const int type = queWaitCard.empty() ? 0 : queWaitCard.front();
        queWaitType.pop_front();
        if (!queWaitCard.empty()) queWaitCard.pop_front();
        StartSelectCard(next, type);
        // With another selection waiting, the bar stays open and the end of the round below is not
        // asked for by this one.
        return;
    }
    if (select) select->ShowOrHide(false);
    for (auto& w : listNow) {
        if (!w) continue;
        w->SetDragInfo(2);
        w->SetClickInfo(nullptr);
    }
    UpdatePosInfo(true);
    // These two modes are part of ending the round, so it goes on from here, without checking
    // again for cards to save.
    if (ended == eSelectCardType::EndRoundRemoveCard || ended == eSelectCardType::Save) WantToEndRound(false);
}

// ---- the selection bar ----

void SelectCardUICtr::Init(BattleActorLeftUICtr* hand) {
    rootUI = hand;
    tra = GetTra("Pos");
    texDesc = GetTex("texDesc");
    texBtnDesc = GetTex("texBtnDesc");
    Engine::Ref<SelectCardUICtr> self(this);
    btnSure = InitBtnHaveSound("btnSure", [self] {
        if (self) self->BtnSureClick();
    });
    selectUICtr.clear();
    ShowOrHide(false);
}

void SelectCardUICtr::ShowOrHide(bool show) { gameObject()->SetActive(show); }

// Most modes take one card. The limit decides in SelectCard whether a new pick replaces the old
// one or joins it.
int SelectCardUICtr::GetMaxCount(eSelectCardType kind) {
    switch (kind) {
        case eSelectCardType::GiveUpAndAdd: return MaxHandCount;
        case eSelectCardType::Burn2Cards: return 2;
        case eSelectCardType::Mix: return mixNum;
        default: return 1;
    }
}

// A minimum of 0 lets the player go on without a card, which UpdateBtnState shows as a skip.
int SelectCardUICtr::GetMinCount(eSelectCardType kind) {
    switch (kind) {
        case eSelectCardType::GiveUp:
        case eSelectCardType::RemoveCard: return 1;
        case eSelectCardType::Burn2Cards:
        case eSelectCardType::Mix: return 2;
        default: return 0;
    }
}

// Returns the source text; ShowInfo looks up its translation.
std::string SelectCardUICtr::Instruction(eSelectCardType kind) {
    switch (kind) {
        case eSelectCardType::GiveUp: return "请选择手牌，将其丢弃";
        case eSelectCardType::Save: return "请选择手牌，将其保留";
        case eSelectCardType::Copy: return "请选择手牌，将其复制";
        case eSelectCardType::GiveUpAndAdd: return "请选择任意数量手牌，将其更换";
        case eSelectCardType::AddPower: return "请选择手牌";
        case eSelectCardType::Upgrade: return "请选择手牌，将其升级";
        case eSelectCardType::PlayCount: return "请选择手牌，将其进化";
        case eSelectCardType::RemoveCard:
        case eSelectCardType::EndRoundRemoveCard: return "请选择手牌，将其移除";
        case eSelectCardType::Burn2Cards: return "酷暑：请选择2张手牌，将其移除";
        case eSelectCardType::Mix: return "请选择手牌，将其融合";
        default: return {};
    }
}

// Opens the bar for a mode with an empty pick. The limits are set before UpdateBtnState, which
// derives the label and picture of the button from them.
void SelectCardUICtr::ShowInfo(eSelectCardType kind, std::function<void(std::vector<BattleCardUICtr*>)> onSure) {
    selectUICtr.clear();
    delSure = std::move(onSure);
    ShowOrHide(true);
    type = kind;
    maxCount = GetMaxCount(kind);
    minCount = GetMinCount(kind);
    if (texDesc) texDesc->SetText(I18n::GetText(Instruction(kind)));
    UpdateBtnState();
}

void SelectCardUICtr::AddPower(int, const BattleEffectModel& power) {
    const auto deal = DealCardPowerFactroy::GetDeal(power.EffectType);
    const std::string name = deal ? deal->GetEffectName() : std::string();
    // An effect without a name leaves the text from ShowInfo in place.
    if (!name.empty() && texDesc) texDesc->SetText("请选择卡牌:给予" + name + "效果");
}

bool SelectCardUICtr::HaveCard(const BattleCardUICtr* w) const { return Holds(selectUICtr, w); }

BattleCardUICtr* SelectCardUICtr::SelectCard(BattleCardUICtr* w) {
    BattleCardUICtr* out = nullptr;
    Drop(selectUICtr, nullptr);
    if (maxCount <= 1) {
        if (!selectUICtr.empty()) {
            out = selectUICtr.front().get();
            selectUICtr.clear();
        }
        selectUICtr.emplace_back(w);
        w->transform()->SetAsLastSibling();
    } else {
        // When the bar is full the oldest pick makes way. With a limit of 2 and A, B picked,
        // choosing C returns A and leaves B, C.
        if (static_cast<int>(selectUICtr.size()) >= maxCount) {
            out = selectUICtr.front().get();
            selectUICtr.erase(selectUICtr.begin());
        }
        selectUICtr.emplace_back(w);
        w->transform()->SetAsLastSibling();
        // Shifts the earlier picks only; the new card is moved to the last place by ClickHandCard.
        UpdatePos(static_cast<int>(selectUICtr.size()) - 1);
    }
    UpdateBtnState();
    return out;
}

void SelectCardUICtr::CancelCard(BattleCardUICtr* w) {
    Drop(selectUICtr, w);
    // Closes the gap left by the card for all remaining picks.
    UpdatePos(static_cast<int>(selectUICtr.size()));
    UpdateBtnState();
}

Engine::Vector3 SelectCardUICtr::GetPosByIndex(int k, int c) {
    // Places k = 1 to c side by side, centred on 0. For c = 3, b is one width and x runs -width,
    // 0, width; for c = 2, b is half a width and x is minus and plus that half.
    const int b = c % 2 == 1 ? (c / 2) * width : (c / 2 - 1) * width + width / 2;
    const float x = static_cast<float>(b - (c - k) * width);
    if (!tra) return transform()->TransformPoint({x, 95, 0});
    // The Pos object serves as a probe: it is moved to the local place and its world position is
    // read back.
    tra->SetLocalPosition({x, 95, 0});
    return tra->position();
}

Engine::Vector3 SelectCardUICtr::GetSuitPos() {
    // The place of the last card, so the card has to be in the list already.
    const int c = static_cast<int>(selectUICtr.size());
    return GetPosByIndex(c, c);
}

void SelectCardUICtr::UpdatePos(int n) {
    const int c = static_cast<int>(selectUICtr.size());
    for (int i = 0; i < n && i < c; ++i) {
        BattleCardUICtr* w = selectUICtr[static_cast<size_t>(i)].get();
        if (w) Engine::Tweens::Move(w->transform(), GetPosByIndex(i + 1, c), BattleActorLeftUICtr::adjustTime);
    }
}

// With nothing picked, these two modes can be skipped: the button then ends the selection without
// calling delSure.
bool SelectCardUICtr::SpecialSkip() const {
    return selectUICtr.empty() && (type == eSelectCardType::AddPower || type == eSelectCardType::Mix);
}

void SelectCardUICtr::UpdateBtnState() {
    const int n = static_cast<int>(selectUICtr.size());
    // Needs at least one card even where the minimum is 0, so an empty pick there reads as a skip.
    // In Mix, one card of two gives the confirm label but not the green button.
    const bool valid = n >= 1 && n >= minCount;
    const bool skip = SpecialSkip();
    std::string label;
    if (minCount == 0) label = skip || !valid ? "跳过" : "确定";
    else label = skip ? "跳过" : "确定";
    if (texBtnDesc) texBtnDesc->SetText(I18n::GetText(label));
    if (btnSure)
        if (auto* img = btnSure->gameObject()->GetComponent<Engine::Image>())
            if (auto s = LoadBattleSprite(eABType::CommonSprite, valid && !skip ? "btnGreen2" : "btnNormal")) img->SetSprite(s);
}

void SelectCardUICtr::EndBattleInfo() {
    // A card being picked is no longer in listNow, so the bar has to return its own widgets to the
    // pool.
    auto all = selectUICtr;
    selectUICtr.clear();
    for (auto& w : all)
        if (w && rootUI) rootUI->DelCard(w.get());
}

void SelectCardUICtr::BtnSureClick() {
    if (SpecialSkip()) {
        if (rootUI) rootUI->EndSelectCard();
        return;
    }
    const int n = static_cast<int>(selectUICtr.size());
    BattleActorCtr* left = Player();
    const int hand = left ? static_cast<int>(left->GetListHand().size()) : 0;
    // The minimum binds only while the hand is larger than it. With a minimum of 2 and a hand of
    // 1, the single card is accepted, so the player is not stuck.
    if (minCount < hand && n < minCount) {
        const std::string text = I18n::GetText("请选择") + std::to_string(minCount) + I18n::GetText("手牌");
        if (rootUI) rootUI->lastToast = text;
        BattleScreen().ShowInfo(text);
        return;
    }
    std::vector<BattleCardUICtr*> picked;
    Drop(selectUICtr, nullptr);
    for (auto& w : selectUICtr) picked.push_back(w.get());
    // Emptied before the callback, which may open the next queued selection on this same bar.
    selectUICtr.clear();
    if (delSure) delSure(std::move(picked));
}

// ---- the panel's hand ----

BattleActorLeftUICtr* HandOf(MapBattlingUICtr* panel) {
    if (!panel) return nullptr;
    // The search includes inactive objects, so a hidden hand is found too.
    auto* hand = panel->gameObject()->GetComponentInChildren<BattleActorLeftUICtr>(true);
    if (!hand) return nullptr;
    // An unset root marks a hand that was not set up yet, so later calls just return it. The pool
    // is made ready first, since the hand draws its widgets from it.
    if (!hand->root) {
        if (panel->pool)
            if (auto* pool = panel->pool->gameObject()->GetComponent<BattleCardUIPool>(); pool && !pool->inited()) pool->Init();
        hand->Init(panel, panel->btnEnd.get(), panel->btnEscape.get(), panel->imgEndRoundEffect.get());
    }
    return hand;
}

void RegisterHandComponents() {
    // The tag carries a type into the lambda without creating a component. Names already
    // registered are skipped, so calling this again changes nothing.
    auto reg = [](const char* name, auto tag) {
        using Tp = typename decltype(tag)::type;
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg("CardUICtr", std::type_identity<CardUICtr>{});
    reg("BattleCardUICtr", std::type_identity<BattleCardUICtr>{});
    reg("CardRightItemUICtr", std::type_identity<CardRightItemUICtr>{});
    reg("BattleCardUIPool", std::type_identity<BattleCardUIPool>{});
    reg("BattleActorLeftUICtr", std::type_identity<BattleActorLeftUICtr>{});
    reg("SelectCardUICtr", std::type_identity<SelectCardUICtr>{});
    reg("LeftWaitPlayCtr", std::type_identity<LeftWaitPlayCtr>{});
    reg("ZhenFaWaitUICtr", std::type_identity<ZhenFaWaitUICtr>{});
    reg("GenreTag", std::type_identity<GenreTag>{});
    reg("BattleCardInfoShowUICtr", std::type_identity<BattleCardInfoShowUICtr>{});
    reg("ZhenFaSelectUICtr", std::type_identity<ZhenFaSelectUICtr>{});
}

}  // namespace Velmora
