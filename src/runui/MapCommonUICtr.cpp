/*
 * Shows the player's run figures in a popup bar and keeps them current through events. Init finds
 * the child widgets by name and subscribes a handler for each property shown. Enter then fills the
 * whole bar from DreamPlayerMng, and later events redraw single figures until End unsubscribes.
 * The figures are not cached here: an update reads the player afresh.
 */
#include "runui/MapCommonUICtr.h"

#include "assets/QLoad.h"
#include "core/QEventSingleton.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "player/GamePlayerMng.h"
#include "run/DreamPlayerMng.h"
#include "runui/MapScreenRules.h"
#include "runui/MapSelectUICtr.h"
#include "templates/TplEnums.h"

namespace Velmora {

namespace {

using P = ePlayerProperty;
DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }

// A missing child or component gives an empty Ref, so the widgets are tested before use.
template <class C>
Engine::Ref<C> ChildComp(const QUIBase* self, std::string_view name) {
    Engine::Transform* t = QTool::FindChildRecursive(name, self->transform());
    return Engine::Ref<C>(t ? t->gameObject()->GetComponent<C>() : nullptr);
}

void Set(const Engine::Ref<Engine::Text>& t, int v) {
    if (t) t->SetText(std::to_string(v));
}

}  // namespace

MapCommonUICtr* MapCommonUICtr::OpenInfo(int extraFood) {
    // Enter reads argument 0 as an int, so the type wrapped here has to match.
    return dynamic_cast<MapCommonUICtr*>(
        QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, "MapCommonUICtr", {std::any(extraFood)}));
}

void MapCommonUICtr::CloseInfo() { QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, "MapCommonUICtr", false); }

MapCommonUICtr* MapCommonUICtr::GetOpen() {
    auto* bar = dynamic_cast<MapCommonUICtr*>(QUISingleton::Instance().GetUI(eABType::DreamPrefab, "MapCommonUICtr"));
    // A bar that is found but hidden counts as not open.
    return bar && bar->gameObject()->activeInHierarchy() ? bar : nullptr;
}

void MapCommonUICtr::Init() {
    QUIPanel::Init();
    TexFood = ChildComp<Engine::Text>(this, "TexFood");
    TexGold = ChildComp<Engine::Text>(this, "TexGold");
    texHp = ChildComp<Engine::Text>(this, "texHp");
    texAtk = ChildComp<Engine::Text>(this, "texAtk");
    texDef = ChildComp<Engine::Text>(this, "texDef");
    texAp = ChildComp<Engine::Text>(this, "texAp");
    imgHp = ChildComp<Engine::Image>(this, "imgHp");
    imgHead = ChildComp<Engine::Image>(this, "imgHead");
    imgFood = ChildComp<Engine::Image>(this, "imgFood");
    imgUsePrice = ChildComp<Engine::Image>(this, "imgUsePrice");
    imgAp = ChildComp<Engine::Image>(this, "imgAp");
    imgAtk = ChildComp<Engine::Image>(this, "imgAtk");
    imgDef = ChildComp<Engine::Image>(this, "imgDef");
    imgGold = ChildComp<Engine::Image>(this, "imgGold");
    Subscribe(true);
}

void MapCommonUICtr::Subscribe(bool on) {
    // Adding and removing run through the same list below, so a property added there is also
    // unsubscribed by End.
    auto res = [on](P p, EventAction a) {
        if (on) QEventSingleton::ResEvent(p, a);
        else QEventSingleton::RemoveEvent(p, a);
    };
    res(P::Food, EventAction::Bind(this, &MapCommonUICtr::UpdateFood));
    res(P::Gold, EventAction::Bind(this, &MapCommonUICtr::UpdateGold));
    res(P::Ap, EventAction::Bind(this, &MapCommonUICtr::UpdateAp));
    res(P::Mp, EventAction::Bind(this, &MapCommonUICtr::UpdateAp));
    res(P::Atk, EventAction::Bind(this, &MapCommonUICtr::UpdateAtk));
    res(P::Def, EventAction::Bind(this, &MapCommonUICtr::UpdateDef));
    res(P::Hp, EventAction::Bind(this, &MapCommonUICtr::UpdateHp));
}

void MapCommonUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Reset first, so that an Enter without an argument does not show the amount of an earlier
    // opening.
    extraFood = 0;
    if (const int* v = PanelArg<int>(args, 0)) extraFood = *v;
    // With 12 food left and 5 just paid this shows 17. The next Food event runs UpdateFood, which
    // ignores extraFood and shows 12; calling UpdateFood here would drop the extra at once.
    Set(TexFood, Player().GetFood() + extraFood);
    if (imgFood) {
        imgFood->SetSprite(MapSelectUICtr::GetFoodIcon());
        imgFood->SetNativeSize();
    }
    if (imgUsePrice) {
        imgUsePrice->SetSprite(QLoad::LoadSprite(eABType::DreamAndGameSpriteCommon, Player().GetIsMpFaction() ? "useMp" : "useAp"));
        imgUsePrice->SetNativeSize();
    }
    UpdateGold();
    UpdateHp();
    UpdateAtk();
    UpdateDef();
    UpdateAp();
}

// The handlers are bound to this object, so they must not outlast it.
void MapCommonUICtr::End() {
    QUIPanel::End();
    Subscribe(false);
}

// HP answers with its text, the other properties with their icon. Null means the property has no
// place on the bar or its widget is missing, so callers have to test the result.
Engine::Transform* MapCommonUICtr::GetPlayerProPos(ePlayerProperty p) const {
    auto tra = [](const auto& ref) -> Engine::Transform* { return ref ? ref->transform() : nullptr; };
    switch (p) {
        case P::Hp: return tra(texHp);
        case P::Ap: case P::Mp: return tra(imgAp);
        case P::Atk: return tra(imgAtk);
        case P::Def: return tra(imgDef);
        case P::Food: return tra(imgFood);
        case P::Gold: return tra(imgGold);
        default: return nullptr;
    }
}

Engine::Vector3 MapCommonUICtr::GetCurScale(ePlayerProperty p) {
    const float s = MapScreen::BarIconScale(p);
    return {s, s, s};
}

void MapCommonUICtr::UpdateFood() { Set(TexFood, Player().GetFood()); }
void MapCommonUICtr::UpdateGold() { Set(TexGold, Player().GetGold()); }
void MapCommonUICtr::UpdateAtk() { Set(texAtk, Player().GetAtk()); }
void MapCommonUICtr::UpdateDef() { Set(texDef, Player().GetDef()); }
// AP and MP share one text. Both events land here, and the faction decides which of the two is
// shown.
void MapCommonUICtr::UpdateAp() { Set(texAp, Player().GetIsMpFaction() ? Player().GetMp() : Player().GetAp()); }

void MapCommonUICtr::UpdateHp() {
    const int cur = Player().GetCurHp(), max = Player().GetMaxHp();
    if (texHp) texHp->SetText(std::to_string(cur) + "/" + std::to_string(max));
    // The cast keeps the fraction: 30 of 120 HP fills 0.25, where integer division would give 0. A
    // maximum of 0 empties the bar instead of dividing by zero.
    if (imgHp) imgHp->SetFillAmount(max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f);
    if (imgHead) {
        const SpriteRef ref = GamePlayerMng::Instance().GetHeadIcon();
        imgHead->SetSprite(QLoad::LoadSprite(static_cast<eABType>(ref.group), ref.name));
    }
}

}  // namespace Velmora
