// The run controller's gain and stat-change animations: every stat change and every gain of items, map
// items, equipment or cards is applied to the run player here and then shown (a toast, a stat icon
// flying into the map panel, the reward popup whose icons fly into the equipment button, a card flying
// into the card button). The stat displays refresh on the stat events, so each display decides when
// its event is raised.
#include "run/DreamMapAnim.h"

#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QEventSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "map/events/MapEventRun.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using P = ePlayerProperty;
using A = ePropertyAnimType;

DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }

// The weapon that turns health gains away and adds defence to attack and defence gains.
constexpr int kShenHuo = 6;
constexpr float kIconRise = 100.0f;
// Seconds until the stat icon reaches its target: 0.2 rise + 0.2 hold + 0.4 flight in
// GoldFoodAnim. IePlayProperUIAnim waits this long before it hides the icon and raises the event,
// so the two must change together.
constexpr float kIconFlight = 0.8f;
constexpr float kBarGap = 1.2f;
// Units per second of the card's flight to the button: a distance of 480 gives 480 / 240 = 2
// seconds.
constexpr float kCardSpeed = 240.0f;

// Guard for the changes that need playerData. `what` completes the logged sentence, and the caller
// gives up on false before anything is applied or shown.
bool HaveRunPlayer(const char* what) {
    if (Player().playerData) return true;
    Engine::Log::Warning(std::string("run: no run player for ") + what);
    return false;
}

// A view object from a template of the run's bundles under the UI root; a bare object when the
// template is missing, so the flight still runs its course.
Engine::GameObject* MakeView(eABType group, const std::string& name) {
    Engine::Transform* parent = QTool::GetUIParent();
    Engine::ObjectTemplate tpl;
    if (AppHooks().load) tpl = AppHooks().load->LoadGo(group, name);
    Engine::GameObject* go = tpl.empty() ? nullptr : Engine::Instantiate(tpl, parent, false);
    if (!go) go = Engine::GameObject::CreateUI(name, parent);
    return go;
}

float Distance(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).magnitude(); }

// The pulse of a target once something has landed on it.
void AppendPulse(Engine::Sequence& seq, Engine::Transform* target, Engine::Vector3 scale) {
    // `scale` is the target's scale at rest: the pulse swells to 1.3 times that and ends exactly
    // on it, 0.4 seconds in all, after whatever the sequence already holds.
    seq.Append(Engine::Tweens::Scale(target, scale * 1.3f, 0.2f).SetEase(Engine::Ease::Linear));
    seq.Append(Engine::Tweens::Scale(target, scale, 0.2f).SetEase(Engine::Ease::Linear));
}

}  // namespace

// Energy and inner force share the kind `Lan` and differ only in colour. A stat not listed gets
// the empty toast, kind 0.
PropertyToast GetPropertyToast(ePlayerProperty type) {
    using E = eMapEventEffectType;
    auto k = [](E e) { return static_cast<int>(e); };
    switch (type) {
        case P::Hp: return {k(E::CurHp), "#DF9C1BFF"};
        case P::Ap: return {k(E::Lan), "#E35A2CFF"};
        case P::Atk: return {k(E::AddAtk), "#8CD24FFF"};
        case P::Def: return {k(E::AddDef), "#7161BDFF"};
        case P::Food: return {k(E::OpFoodPower), "#FFFFFFFF"};
        case P::Gold: return {k(E::AddGold), "#F7E355FF"};
        case P::Mp: return {k(E::Lan), "#40ABE5FF"};
        default: return {};
    }
}

// A null argument installs the neutral panels, so AnimPanels() can be used everywhere without a
// null test.
void DreamMapMng::SetAnimPanels(std::shared_ptr<IDreamAnimPanels> panels) {
    animPanels_ = panels ? std::move(panels) : std::make_shared<IDreamAnimPanels>();
}

// ---- stats -------------------------------------------------------------------------------------------

bool DreamMapMng::ChangePropertyWithAnim(ePlayerProperty type, int num) {
    return ChangePropertyWithAnim(type, num, A::Rise);
}

// Zero ends here for every animation type, so not even the stat's event is raised. Only food and
// gold can answer false; the other stats answer true whatever their change did.
bool DreamMapMng::ChangePropertyWithAnim(ePlayerProperty _Type, int _Num, ePropertyAnimType type) {
    if (_Num == 0) return true;
    switch (_Type) {
        case P::Hp: ChangeHpWithAnim(_Num, type); return true;
        case P::Ap: ChangeApWithAnim(_Num, type); return true;
        case P::Atk: ChangeAtkWithAnim(_Num, type); return true;
        case P::Def: ChangeDefWithAnim(_Num, type, true); return true;
        case P::Food: return ChangeFoodWithAnim(_Num, type);
        case P::Gold: return ChangeGoldWithAnim(_Num, type);
        case P::Mp: ChangeMpWithAnim(_Num, type); return true;
        default: return true;
    }
}

// Only shows a change: the player's value must already be updated, because the event raised here
// makes the displays read it. None raises the event at once, Rise after its toast, and the other
// types start an icon flight that raises it on landing.
void DreamMapMng::ShowPropertyChange(ePlayerProperty _Type, int _Num, ePropertyAnimType type) {
    // Tested before the zero check, so a caller that passes None gets its event even for a change
    // of 0.
    if (type == A::None) {
        QEventSingleton::RunEvent(_Type);
        return;
    }
    if (_Num == 0) return;
    if (type == A::Rise) {
        const PropertyToast toast = GetPropertyToast(_Type);
        if (RunHooks().ShowIconInfo) RunHooks().ShowIconInfo(toast.kind, _Num, toast.colour);
        QEventSingleton::RunEvent(_Type);
        return;
    }
    ChangeProperty(_Type, _Num, type);
}

void DreamMapMng::ChangeHpWithAnim(int _Num, ePropertyAnimType animType) {
    if (!HaveRunPlayer("a health change")) return;
    // With the weapon held the change is dropped before ChangeProperty, so the player only sees
    // the toast: no value moves and no health event is raised.
    if (Player().HaveWeapon(kShenHuo)) {
        View().ShowToast(I18n::GetText("山河令效果触发"));
        return;
    }
    Player().ChangeProperty(P::Hp, _Num);
    ChangeCurHpWithAnim(_Num, animType);
}

// Shows a health change without applying one; the caller has to have changed the player first.
void DreamMapMng::ChangeCurHpWithAnim(int _Num, ePropertyAnimType animType) { ShowPropertyChange(P::Hp, _Num, animType); }

void DreamMapMng::ChangeApWithAnim(int _Num, ePropertyAnimType animType) {
    if (!HaveRunPlayer("an energy change")) return;
    Player().ChangeProperty(P::Ap, _Num);
    ShowPropertyChange(P::Ap, _Num, animType);
}

void DreamMapMng::ChangeMpWithAnim(int _Num, ePropertyAnimType animType) {
    if (!HaveRunPlayer("an inner-force change")) return;
    Player().ChangeProperty(P::Mp, _Num);
    ShowPropertyChange(P::Mp, _Num, animType);
}

void DreamMapMng::ChangeAtkWithAnim(int _Num, ePropertyAnimType animType) {
    if (!HaveRunPlayer("an attack change")) return;
    Player().ChangeProperty(P::Atk, _Num);
    ShowPropertyChange(P::Atk, _Num, animType);
    if (animType != A::None && _Num == 0) return;
    // An attack gain brings 1 defence. Passing false keeps ChangeDefWithAnim from adding its own
    // bonus on top: attack +3 gives defence +1, not +2.
    if (_Num > 0 && Player().HaveWeapon(kShenHuo)) ChangeDefWithAnim(1, animType, false);
}

void DreamMapMng::ChangeDefWithAnim(int _Num, ePropertyAnimType animType, bool haveWeapon) {
    if (!HaveRunPlayer("a defence change")) return;
    // Raised before both the change and its display, so the number shown is the one applied: a
    // gain of 2 is applied and shown as 3. Losses pass unchanged.
    if (haveWeapon && _Num > 0 && Player().HaveWeapon(kShenHuo)) _Num += 1;
    Player().ChangeProperty(P::Def, _Num);
    ShowPropertyChange(P::Def, _Num, animType);
}

bool DreamMapMng::ChangeGoldWithAnim(int _Num, ePropertyAnimType animType) {
    if (!HaveRunPlayer("a gold change")) return false;
    // The player can refuse the change. Then nothing is shown and the caller learns from false
    // that the gold did not move.
    if (!Player().ChangeProperty(P::Gold, _Num)) return false;
    ShowPropertyChange(P::Gold, _Num, animType);
    return true;
}

bool DreamMapMng::ChangeFoodWithAnim(int _Num, ePropertyAnimType animType) {
    if (!HaveRunPlayer("a food change")) return false;
    if (!Player().ChangeProperty(P::Food, _Num)) return false;
    ChangeCurFoodOnlyAnim(_Num, animType);
    return true;
}

// Display only, like ChangeCurHpWithAnim: ChangeFoodWithAnim calls it once the player has accepted
// the change.
void DreamMapMng::ChangeCurFoodOnlyAnim(int _Num, ePropertyAnimType animType) { ShowPropertyChange(P::Food, _Num, animType); }

// At most one flight runs per stat. With gold +5 in flight, a following +3 gets no icon of its own
// and the icon keeps showing 5, though both are already in the player's total.
void DreamMapMng::ChangeProperty(ePlayerProperty _Type, int _NUm, ePropertyAnimType animType) {
    // A running flight raises the stat's event when it lands, so the display still catches up.
    if (auto it = dicCorByProper.find(_Type); it != dicCorByProper.end() && it->second.IsRunning()) return;
    dicCorByProper[_Type] = Engine::Routines::Start(nullptr, IePlayProperUIAnim(_Type, _NUm, animType));
}

Engine::Routine DreamMapMng::IePlayProperUIAnim(ePlayerProperty _Type, int _Num, ePropertyAnimType type) {
    co_await Engine::NextFrame{};
    // One icon is kept per stat and used again. It is made on the first flight, or anew when the
    // kept one no longer exists.
    Engine::Ref<IconMoveInfoItem> icon = dicItemByProper[_Type];
    if (!icon) {
        if (Engine::GameObject* go = MakeView(eABType::UnlessLoginPrefab, "IconMoveItem")) {
            IconMoveInfoItem* item = go->GetComponent<IconMoveInfoItem>();
            if (!item) item = go->AddComponent<IconMoveInfoItem>();
            item->Init(_Type);
            icon = item;
            dicItemByProper[_Type] = icon;
        }
    }
    if (icon) icon->UpdateInfo(_Num);
    IDreamAnimPanels& panels = AnimPanels();
    Engine::Transform* target = panels.GetPlayerProPos(_Type);
    Engine::Vector3 scale = panels.GetCurScale(_Type);
    // A MapCommon flight lands on the event panel's display only while that panel is open;
    // otherwise it keeps the map panel's display chosen above.
    if (type == A::MapCommon && panels.MapCommonIsOpen()) {
        target = panels.GetCommonProPos(_Type);
        scale = panels.GetCommonScale(_Type);
    }
    if (icon) GoldFoodAnim(icon->transform(), target, scale);
    // Waited even when no icon could be made, so the event still comes and the stat display does
    // not stay on the old value.
    co_await Engine::WaitForSeconds{kIconFlight};
    if (icon) icon->gameObject()->SetActive(false);
    QEventSingleton::RunEvent(_Type);
    // Ends the stat's entry, so the next change can start a new flight.
    dicCorByProper.erase(_Type);
}

// Timeline: up to height 100 by 0.2 s, held there until 0.4 s, then moved to the target while
// shrinking to 0.6 until 0.8 s, then the target pulses. Without a target the icon shrinks where it
// is.
void DreamMapMng::GoldFoodAnim(Engine::Transform* _CurTra, Engine::Transform* _Pos, Engine::Vector3 _Scale) {
    if (!_CurTra) return;
    _CurTra->gameObject()->SetActive(true);
    _CurTra->SetLocalScale(1.0f);
    _CurTra->SetLocalPosition(Engine::Vector3::zero());
    _CurTra->SetLocalEulerAngles(Engine::Vector3::zero());
    _CurTra->SetAsLastSibling();
    // An earlier pulse may have left the target between sizes; starting from its rest scale keeps
    // it from growing with repeated gains.
    if (_Pos) _Pos->SetLocalScale(_Scale);
    using Engine::Tweens;
    Engine::Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveY(_CurTra, kIconRise, 0.2f).SetEase(Engine::Ease::OutQuint));
    seq.Append(Tweens::LocalMoveY(_CurTra, kIconRise, 0.2f));
    // Either branch fills the same 0.4 seconds, so the shrink joined below has a step to run
    // beside and the timing matches kIconFlight.
    if (_Pos) seq.Append(Tweens::Move(_CurTra, _Pos->position(), 0.4f).SetEase(Engine::Ease::Linear));
    else seq.AppendInterval(0.4f);
    seq.Join(Tweens::Scale(_CurTra, 0.6f, 0.4f).SetEase(Engine::Ease::Linear));
    if (_Pos) AppendPulse(seq, _Pos, _Scale);
    seq.SetTarget(_CurTra->gameObject());
}

// ---- cards -------------------------------------------------------------------------------------------

void DreamMapMng::AddCardWithAnim(std::shared_ptr<CardModel> _Card) {
    if (!_Card || _Card->GetTid() <= 0) return;
    // The card belongs to the player from here on; what follows only decides how it is shown.
    Player().AddCard(_Card, false);
    setCardWithAnim(std::move(_Card));
}

void DreamMapMng::setCardWithAnim(std::shared_ptr<CardModel> _Card) {
    if (!_Card || _Card->GetTid() <= 0) return;
    // Whether the card is already known is settled now and kept for CheckAddCardAnim, which may
    // run much later. A single card waits at a time, so a later call replaces the one to be shown.
    getTheCard = AnimPanels().IsGetCard(_Card->GetTid());
    card = std::move(_Card);
}

void DreamMapMng::CheckAddCardAnim(Engine::Transform* _Tra, bool _First) {
    // Stored even when no card waits, because a flight started later, when the new-card popup
    // closes, also heads for this button.
    tarCardTra = _Tra;
    if (!card) return;
    // A known card flies at once. A new one goes to the popup, which needs the map panel on top
    // unless `_First` is false, and it stays pending until AddCardOnlyAnim resets it.
    if (getTheCard) AddCardOnlyAnim(card);
    else if (AnimPanels().MapSelectIsTop() || !_First) AnimPanels().ShowNewCard(card);
}

void DreamMapMng::AddCardOnlyAnim(std::shared_ptr<CardModel> _Card) {
    // A card that arrives while another flies is not animated.
    if (!corCardAnim.IsRunning() && _Card) corCardAnim = Engine::Routines::Start(nullptr, IeCardUIAnim(_Card));
    // Reset whether or not a flight started. The parameter holds its own reference, so the card
    // stays alive even when the caller passed this very member.
    card.reset();
}

Engine::Routine DreamMapMng::IeCardUIAnim(std::shared_ptr<CardModel> _Card) {
    co_await Engine::NextFrame{};
    // The same view serves one card after another; only its face and placement are set again for
    // each flight.
    if (!cardUICtr) cardUICtr = MakeView(eABType::DreamAndGamePrefab, "MapCard");
    if (Engine::GameObject* view = cardUICtr.get()) {
        AnimPanels().ShowCardFace(view, *_Card);
        Engine::Transform* tr = view->transform();
        tr->SetLocalScale(1.0f);
        tr->SetAsLastSibling();
        tr->SetLocalPosition({0.0f, 100.0f, 0.0f});
        tr->SetLocalEulerAngles(Engine::Vector3::zero());
        view->SetActive(true);
        using Engine::Tweens;
        // The callbacks run later, when the view may have been destroyed, so they hold a Ref and
        // test it instead of a raw pointer.
        Engine::Ref<Engine::GameObject> viewRef = view;
        Engine::Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::LocalMoveY(tr, 120.0f, moveUpTimer).SetEase(Engine::Ease::OutCirc));
        seq.AppendInterval(waitTimer);
        if (Engine::Transform* button = tarCardTra.get()) {
            // The time follows the distance, so cards fly at the same speed from near and far. The
            // turn to 60 degrees takes half of it: a 2 second flight turns for 1 second.
            const float d = Distance(tr->position(), button->position()) / kCardSpeed;
            seq.Append(Tweens::Scale(tr, 0.2f, d).SetEase(Engine::Ease::OutCirc));
            seq.Join(Tweens::LocalRotate(tr, {0.0f, 0.0f, 60.0f}, d / 2.0f).SetEase(Engine::Ease::Linear));
            seq.Join(Tweens::Move(tr, button->position(), d).SetEase(Engine::Ease::Linear).OnComplete([viewRef] {
                if (viewRef) viewRef->SetActive(false);
            }));
            AppendPulse(seq, button, button->localScale());
        } else {
            seq.AppendCallback([viewRef] {
                if (viewRef) viewRef->SetActive(false);
            });
        }
        seq.SetTarget(view);
    }
    co_await Engine::WaitForSeconds{GetCardAnimTimer()};
    // Until this point the flight counts as running, and AddCardOnlyAnim drops the animation of
    // other cards.
    corCardAnim = {};
}

// ---- items -------------------------------------------------------------------------------------------

void DreamMapMng::AddItemWithAnim(const std::vector<std::shared_ptr<JsonItemModel>>& items,
                                  const std::vector<std::shared_ptr<JsonMapModel>>& maps) {
    // The gain is applied at once, and its display is queued. When the map panel is not on top,
    // the queued entries wait for a later CheckAddItemAnim and are then shown together.
    if (!HaveRunPlayer("a gain of items")) return;
    if (!items.empty()) listItems.insert(listItems.end(), items.begin(), items.end());
    if (!maps.empty()) listMaps.insert(listMaps.end(), maps.begin(), maps.end());
    Player().AddDreamItem(items, maps);
    if (AnimPanels().MapSelectIsTop()) CheckAddItemAnim();
}

void DreamMapMng::AddItemWithAnim(int _Id, int _Num) {
    // An unknown id is dropped before it can reach either the player or the display queue.
    if (!TplItem::GetTpl(_Id)) {
        Engine::Log::Warning("run: no item template " + std::to_string(_Id) + " for a gain");
        return;
    }
    AddItemWithAnim(std::make_shared<JsonItemModel>(_Id, _Num));
}

void DreamMapMng::AddItemWithAnim(std::shared_ptr<JsonItemModel> _Item) {
    if (!_Item || !HaveRunPlayer("a gain of an item")) return;
    listItems.push_back(_Item);
    Player().AddDreamItem(_Item->Tid, _Item->Num);
    if (AnimPanels().MapSelectIsTop()) CheckAddItemAnim();
}

void DreamMapMng::AddEquipWithAnim(std::shared_ptr<CacheMapEquip> _Model) {
    if (!_Model) return;
    Player().AddEquip(_Model, true, true);
    // Queued as an item with count 1, so equipment appears in the same reward popup. Nothing is
    // started here: it shows with the next CheckAddItemAnim.
    listItems.push_back(std::make_shared<JsonItemModel>(_Model->id, 1));
}

void DreamMapMng::CheckAddItemAnim() {
    CheckAddItemAnim(AnimPanels().GetEquipButton(), true);
    CheckAddCardAnim(AnimPanels().GetCardButton(), true);
}

// Shows all queued gains as one batch. `_Have` true requires the map panel on top, false skips
// that test. While a batch is under way the call does nothing, because IeGoodUIAnim checks again
// when its icons have landed; otherwise it goes on to the check for the end of the run.
void DreamMapMng::CheckAddItemAnim(Engine::Transform* _Tra, bool _Have) {
    if ((AnimPanels().MapSelectIsTop() || !_Have) && !animing) {
        tarItemTra = _Tra;
        if (!listItems.empty() || !listMaps.empty()) {
            // Set before the popup opens, so a check made while it is up cannot start a second
            // batch.
            animing = true;
            auto items = std::move(listItems);
            auto maps = std::move(listMaps);
            // A moved-from vector is valid but its content is unspecified; clearing makes both
            // lists surely empty, ready for gains that arrive while the popup is open.
            listItems.clear();
            listMaps.clear();
            AnimPanels().ShowReward(items, maps);
        }
    } else if (animing) {
        return;
    }
    CheckShowEndDreamland();
}

void DreamMapMng::GoodUIAnim(Engine::Transform* _CurTra, Engine::Transform* _Parent) {
    if (!_CurTra || !OnDreaming()) return;
    queAnim.emplace_back(_CurTra);
    // Shared by all waiting icons: the parent given last is the one they return to.
    traParent = _Parent;
    _CurTra->SetParent(QTool::GetUIParent(), true);
    _CurTra->SetAsLastSibling();
    // One routine empties the queue. Since it first waits a frame, icons handed over in the same
    // frame are all queued before it looks.
    if (!corGoodAnim.IsRunning()) corGoodAnim = Engine::Routines::Start(nullptr, IeGoodUIAnim());
}

Engine::Routine DreamMapMng::IeGoodUIAnim() {
    co_await Engine::NextFrame{};
    const float t = GetCardAnimTimer();
    using Engine::Tweens;
    // Nothing in this loop waits, so all queued icons set off together rather than one after
    // another.
    while (!queAnim.empty()) {
        Engine::Ref<Engine::Transform> icon = queAnim.front();
        queAnim.pop_front();
        Engine::Transform* tr = icon.get();
        // An icon destroyed while it waited is skipped, and the rest still fly.
        if (!tr) continue;
        if (Engine::Ref<Engine::Transform> parent = traParent) {
            // Puts the icon back under its parent after the flight time. Both are tested then, as
            // either may be gone by that time.
            QTool::WaitTime(t, [icon, parent] {
                if (icon && parent) icon->SetParent(parent.get(), true);
            });
        }
        Engine::Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::LocalMoveY(tr, tr->localPosition().y + 20.0f, 0.2f).SetEase(Engine::Ease::OutCirc));
        seq.AppendInterval(0.1f);
        if (Engine::Transform* button = tarItemTra.get()) {
            seq.Append(Tweens::Move(tr, button->position(), timer).SetEase(Engine::Ease::Linear));
            seq.Join(Tweens::Scale(tr, 0.4f, timer).SetEase(Engine::Ease::InCirc));
            AppendPulse(seq, button, button->localScale());
        }
        seq.SetTarget(tr->gameObject());
    }
    co_await Engine::WaitForSeconds{t};
    // Must be cleared before the check below, which would otherwise return at once and leave the
    // gains queued meanwhile unshown.
    animing = false;
    // Cleared first: a gain shown by the check below may start the next icon flight at once.
    corGoodAnim = {};
    CheckAddItemAnim();
}

// ---- bars --------------------------------------------------------------------------------------------

void DreamMapMng::DoFade(bool _Show) {
    // Requests are queued so that a show and a hide never run into each other and happen in the
    // order asked for.
    que.push_back(_Show);
    if (!cor.IsRunning()) cor = Engine::Routines::Start(nullptr, IeAnim());
}

Engine::Routine DreamMapMng::IeAnim() {
    co_await Engine::NextFrame{};
    while (!que.empty()) {
        const bool show = que.front();
        que.pop_front();
        AnimPanels().DoFadeBars(show);
        // The gap also follows the last request: three quick calls run at about 0, 1.2 and 2.4
        // seconds, and a fourth waits until 3.6.
        co_await Engine::WaitForSeconds{kBarGap};
    }
    cor = {};
}

void DreamMapMng::ClearAnimInfo() {
    que.clear();
    // Each routine is stopped before the views it works on are destroyed. A stat flight stopped
    // here raises no event.
    cor.Stop();
    cor = {};
    corCardAnim.Stop();
    corCardAnim = {};
    if (Engine::GameObject* view = cardUICtr.get()) Engine::Destroy(view);
    cardUICtr = {};
    for (auto& [type, handle] : dicCorByProper) handle.Stop();
    dicCorByProper.clear();
    for (auto& [type, icon] : dicItemByProper)
        if (IconMoveInfoItem* item = icon.get(); item && item->gameObject()) Engine::Destroy(item->gameObject());
    dicItemByProper.clear();
    corGoodAnim.Stop();
    // The stopped icon routine can no longer clear this flag; left set, it would keep the next run
    // from showing any gain.
    animing = false;
    corGoodAnim = {};
    listItems.clear();
    listMaps.clear();
    // Icons waiting to fly and a card waiting to be shown belong to the run that is cleared.
    queAnim.clear();
    card.reset();
    getTheCard = false;
}

}  // namespace Velmora
