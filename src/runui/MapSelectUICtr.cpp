/*
 * Runs the map screen: it builds one view per grid cell, keeps the player block, weapon slots and
 * map art in step with the run, and sends button clicks on to pages and tips. Init finds the
 * widgets by name, builds the node views and subscribes to the stat events; Enter redraws from
 * DreamPlayerMng and DreamMapMng, which hold the run's data; End unsubscribes and drops the views.
 * Between redraws a stat event rewrites just its own text. A separate component handles the corner
 * fade and needs the alphas recorded before it can fade back to them.
 */
#include "runui/MapSelectUICtr.h"

#include <nlohmann/json.hpp>

#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/WeaponItemUICtr.h"
#include "login/HomeServices.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"
#include "run/RunServices.h"
#include "runui/MapHeroMoreInfo.h"
#include "runui/MapItemUICtr.h"
#include "runui/MapScreenRules.h"
#include "runui/MapScreenServices.h"
#include "runui/MapTaskUICtr.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplMap.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

using P = ePlayerProperty;
DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }
DreamMapMng& Ctl() { return DreamMapMng::Instance(); }

int GuideProgress() {
    // Without a guide hook the progress reads 99, which passes both guide gates of this screen
    // (above 1 for the return button, above 3 for the hero change).
    const auto& g = RunHooks().GuideProgress;
    return g ? g() : 99;
}

// A child that is missing, or that lacks the component, gives an empty ref instead of an error.
// This makes the template's widgets optional and is why the code below tests its refs before use.
template <class T>
Engine::Ref<T> Find(const QUIBase* self, std::string_view name) {
    Engine::GameObject* go = QTool::FindChildRecursive(name, self->transform()) ? QTool::FindChildRecursive(name, self->transform())->gameObject() : nullptr;
    return Engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

Engine::Ref<Engine::Transform> FindTra(const QUIBase* self, std::string_view name) {
    return Engine::Ref<Engine::Transform>(QTool::FindChildRecursive(name, self->transform()));
}

void SetText(const Engine::Ref<Engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

void SetSprite(const Engine::Ref<Engine::Image>& img, std::shared_ptr<Engine::Sprite> spr) {
    if (!img) return;
    // The sprite has to be set first, because SetNativeSize takes the size from the sprite the
    // image holds at that moment.
    img->SetSprite(std::move(spr));
    img->SetNativeSize();
}

// Every graphic of a button and of its direct children: alpha 1 and hit when shown, alpha 0 and no hit
// when hidden.
void ShowButtonGraphics(Engine::Button* button, bool show) {
    if (!button) return;
    std::vector<Engine::Graphic*> graphics;
    if (auto* g = button->gameObject()->GetComponent<Engine::Graphic>()) graphics.push_back(g);
    Engine::Transform* t = button->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* g = t->GetChild(i)->gameObject()->GetComponent<Engine::Graphic>()) graphics.push_back(g);
    for (Engine::Graphic* g : graphics) {
        // The colour is copied, changed in its alpha alone and written back, so the tint survives.
        // The button's object stays active throughout.
        Engine::Color c = g->color();
        c.a = show ? 1.0f : 0.0f;
        g->SetColor(c);
        g->raycastTarget = show;
    }
}

}  // namespace

// ---- corner fade -----------------------------------------------------------------------------------

void MapSelectAnimUICtr::Init(const std::vector<Engine::Transform*>& corners) {
    // Clearing first keeps a second Init from listing the graphics twice. Null corners are
    // skipped, since the screen passes whatever its name lookups found.
    infoGra.clear();
    for (Engine::Transform* c : corners)
        if (c) {
            std::vector<Engine::Graphic*> list;
            QExtend::GetGraphics(c->gameObject(), list);
            for (Engine::Graphic* g : list) infoGra.emplace_back(g);
        }
}

void MapSelectAnimUICtr::TopAndBottomHideAnim() {
    oldAlpha.clear();
    length = infoGra.size();
    for (auto& g : infoGra) {
        // A graphic that is gone still gets an entry, so that oldAlpha[i] keeps belonging to
        // infoGra[i].
        oldAlpha.push_back(g ? g->color().a : 1.0f);
        if (g) g->SetColor(g->color());
    }
}

void MapSelectAnimUICtr::TopAndBottomShowAnim() {
    // The three bounds cover a show without an earlier recording, and a list that Init has rebuilt
    // at another length since then. In both cases no index leaves its vector.
    for (size_t i = 0; i < length && i < infoGra.size() && i < oldAlpha.size(); ++i)
        if (Engine::Graphic* g = infoGra[i].get()) {
            // The tween runs on after this call, so its callbacks hold a Ref and test it at every
            // step instead of relying on the raw pointer. It starts from the alpha the graphic has
            // now and ends at the recorded one.
            Engine::Ref<Engine::Graphic> ref(g);
            Engine::Tweens::Fade([ref] { return ref ? ref->color().a : 0.0f; },
                                 [ref](float a) {
                                     if (!ref) return;
                                     Engine::Color c = ref->color();
                                     c.a = a;
                                     ref->SetColor(c);
                                 },
                                 oldAlpha[i], fadeTimer, g)
                .SetEase(Engine::Ease::Linear);
        }
}

// ---- the screen ------------------------------------------------------------------------------------

MapSelectUICtr* MapSelectUICtr::Get() {
    // The cast gives null for anything that is not this screen, so callers have to test the
    // result.
    return dynamic_cast<MapSelectUICtr*>(QUISingleton::Instance().GetUI(eABType::DreamPrefab, "MapSelectUICtr"));
}

MapSelectUICtr* MapSelectUICtr::OpenMap() {
    return dynamic_cast<MapSelectUICtr*>(QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, "MapSelectUICtr"));
}

bool MapSelectUICtr::IsShowing() {
    MapSelectUICtr* m = Get();
    // A screen that exists but is switched off, itself or through a parent, counts as not showing.
    return m && m->gameObject()->activeInHierarchy();
}

// The order of steps matters. The widget lookups come first, because the node views need
// traMapParent and the fade component needs the four corners; the events are subscribed near the
// end, when the texts they write have been found.
void MapSelectUICtr::Init() {
    QUIPanel::Init();
    traMapParent = FindTra(this, "traMapParent");
    tarStartpoint = FindTra(this, "tarStartpoint");
    peopleParent = FindTra(this, "peopleParent");
    // Pairs each member's address with its child's name, so one loop fills them all; an absent
    // child leaves its member empty.
    for (auto [ref, name] : {std::pair{&texDreamName, "texDreamName"}, {&texFood1, "texFood1"}, {&texGold1, "texGold1"},
                             {&texLv, "texLv"}, {&texLvTitle, "texLvTitle"}, {&texAtk, "texAtk"}, {&texHp, "texHp"},
                             {&texPower, "texPower"}, {&texDef, "texDef"}, {&texStar, "texStar"}})
        *ref = Find<Engine::Text>(this, name);
    if (auto t = FindTra(this, "goStar")) goStar = Engine::Ref<Engine::GameObject>(t->gameObject());
    for (auto [ref, name] : {std::pair{&imgMapInfo, "imgMapInfo"}, {&imgMapBottomLeft, "imgMapBottomLeft"},
                             {&imgMapBottomRight, "imgMapBottomRight"}, {&imgMapBg, "imgMapBg"}, {&imgAffix, "imgAffix"},
                             {&imgAffix2, "imgAffix2"}, {&imgAffixBg, "imgAffixBg"}, {&imgAffixBg2, "imgAffixBg2"},
                             {&imgFoodState, "imgFoodState"}, {&imgTanHao, "imgTanHao"}, {&imgHp, "imgHp"},
                             {&imgPower, "imgPower"}, {&imgChar, "imgChar"}, {&imgMask, "imgMask"}})
        *ref = Find<Engine::Image>(this, name);
    traTopLeft = FindTra(this, "traTopLeft");
    traTopRight = FindTra(this, "traTopRight");
    traBottomLeft = FindTra(this, "traBottomLeft");
    traBottomRight = FindTra(this, "traBottomRight");

    Engine::Ref<MapSelectUICtr> self(this);
    // The click callback holds a Ref to the screen and tests it, so a click that arrives after the
    // screen is gone does nothing. It copies fn, because the parameter itself ends with this call.
    auto bind = [&](Engine::Ref<Engine::Button>& ref, const char* name, std::function<void(MapSelectUICtr&)> fn) {
        ref = Find<Engine::Button>(this, name);
        if (ref)
            QExtend::AddEventOnBtnHaveSound(ref.get(), [self, fn] {
                if (self) fn(*self);
            });
    };
    using E = eMapEventEffectType;
    // The effect type only selects the description to show; no effect is applied. The last pair is
    // the tip's offset from the button.
    bind(btnFood, "btnFood", [](MapSelectUICtr& m) { m.ShowStatDesc(m.btnFood.get(), static_cast<int>(E::OpFoodPower), {0, -20}); });
    bind(btnGold, "btnGold", [](MapSelectUICtr& m) { m.ShowStatDesc(m.btnGold.get(), static_cast<int>(E::AddGold), {0, -20}); });
    bind(btnPower, "btnPower", [](MapSelectUICtr& m) { m.ShowStatDesc(m.btnPower.get(), static_cast<int>(E::Lan), {50, 160}); });
    bind(btnAtk, "btnAtk", [](MapSelectUICtr& m) { m.ShowStatDesc(m.btnAtk.get(), static_cast<int>(E::AddAtk), {0, 180}); });
    bind(btnDef, "btnDef", [](MapSelectUICtr& m) { m.ShowStatDesc(m.btnDef.get(), static_cast<int>(E::AddDef), {0, 180}); });
    bind(btnBoss, "btnBoss", [](MapSelectUICtr& m) { m.BtnBossClick(); });
    bind(btnBack, "btnBack", [](MapSelectUICtr& m) { m.BtnBackClick(); });
    bind(btnEquip, "btnEquip", [](MapSelectUICtr& m) { m.BtnEquipClick(); });
    bind(btnCard, "btnCard", [](MapSelectUICtr& m) { m.BtnCardClick(); });
    bind(btnChange, "btnChange", [](MapSelectUICtr& m) { m.BtnChangeClick(); });
    bind(btnGM, "btnGM", [](MapSelectUICtr& m) { m.BtnGMClick(); });
    InitWeapons();
    if (imgMask) imgMask->SetMaterial(MaterialTool::GetMaterial(eCustomMaterial::MaskMar));
    if (auto t = FindTra(this, "taskUICtr")) {
        taskUICtr = Engine::Ref<MapTaskUICtr>(t->gameObject()->GetComponent<MapTaskUICtr>());
        if (taskUICtr) taskUICtr->Init();
    }
    if (auto t = FindTra(this, "moreInfo")) {
        moreInfo = Engine::Ref<MapHeroMoreInfo>(t->gameObject()->GetComponent<MapHeroMoreInfo>());
        if (moreInfo) moreInfo->Init();
    }
    if (imgChar) {
        heroInfoTrigger = Engine::Ref<Engine::EventTrigger>(imgChar->gameObject()->GetComponent<Engine::EventTrigger>());
        // A trigger already present in the template is reused, and one is added only when it is
        // missing.
        if (!heroInfoTrigger) heroInfoTrigger = Engine::Ref<Engine::EventTrigger>(imgChar->gameObject()->AddComponent<Engine::EventTrigger>());
        // Pressing the alignment picture opens the extra hero information and releasing it closes
        // it again, so the panel is up only while the picture is held.
        AddEventOnTrigger(heroInfoTrigger.get(), Engine::EventTriggerType::PointerDown, [self](Engine::PointerEventData&) {
            if (self && self->moreInfo) self->moreInfo->Show();
        });
        AddEventOnTrigger(heroInfoTrigger.get(), Engine::EventTriggerType::PointerUp, [self](Engine::PointerEventData&) {
            if (self && self->moreInfo) self->moreInfo->Hide();
        });
    }
    if (imgAffixBg) QTool::DoImgFade(imgAffixBg.get(), 0.2f, 1.0f);
    if (imgAffixBg2) QTool::DoImgFade(imgAffixBg2.get(), 0.2f, 1.0f);
    SetText(texLvTitle, I18n::GetText("级"));
    InitMapItem();
    animUICtr = Engine::Ref<MapSelectAnimUICtr>(gameObject()->GetComponent<MapSelectAnimUICtr>());
    if (!animUICtr) animUICtr = Engine::Ref<MapSelectAnimUICtr>(gameObject()->AddComponent<MapSelectAnimUICtr>());
    animUICtr->Init({traTopLeft.get(), traTopRight.get(), traBottomLeft.get(), traBottomRight.get()});
    Subscribe(true);
    // The button is looked up and bound in every game type, but its object is active in the Dev
    // type only.
    if (btnGM) btnGM->gameObject()->SetActive(QApp::IsGameType(eGameType::Dev));
}

void MapSelectUICtr::InitWeapons() {
    arrayWeapon.clear();
    Engine::Transform* group = QTool::FindChildRecursive("weapons", transform());
    if (!group) return;
    // The order of the children becomes the slot order: UpdateInfo gives weapon i to entry i. A
    // child without the component is passed over and takes no slot number.
    for (int i = 0; i < group->childCount(); ++i)
        if (auto* w = group->GetChild(i)->gameObject()->GetComponent<WeaponItemUICtr>()) {
            w->Init();
            arrayWeapon.emplace_back(w);
        }
}

void MapSelectUICtr::InitMapItem() {
    // A missing loader hook yields an empty template, so both failures leave through the one
    // logged exit below. dicItem then stays empty, and the screen still opens without nodes.
    auto tpl = AppHooks().load ? AppHooks().load->LoadGo(eABType::DreamPrefab, "MapItemUICtr") : Engine::ObjectTemplate{};
    if (tpl.empty() || !traMapParent) {
        Engine::Log::Error("map screen: no node template \"MapItemUICtr\"");
        return;
    }
    for (const MapItemPos& p : MapScreen::BuildOrder()) {
        Engine::GameObject* go = Engine::Instantiate(tpl, traMapParent.get(), false);
        auto* view = go ? go->GetComponent<MapItemUICtr>() : nullptr;
        if (!view) continue;
        view->Init(this, p);
        // The key is the same grid position the run's map data uses, which is how UpdateInfo finds
        // the view for a node.
        dicItem[p] = Engine::Ref<MapItemUICtr>(view);
    }
}

// One list serves both directions, so End removes just what Init added; a new event belongs in
// this list and not in Init. Ap and Mp share a handler because UpdateAp reads GetPower, and a
// single text serves both.
void MapSelectUICtr::Subscribe(bool on) {
    auto res = [on](P p, EventAction a) {
        if (on) QEventSingleton::ResEvent(p, a);
        else QEventSingleton::RemoveEvent(p, a);
    };
    res(P::Food, EventAction::Bind(this, &MapSelectUICtr::UpdateFood));
    res(P::Gold, EventAction::Bind(this, &MapSelectUICtr::UpdateGold));
    res(P::Ap, EventAction::Bind(this, &MapSelectUICtr::UpdateAp));
    res(P::Mp, EventAction::Bind(this, &MapSelectUICtr::UpdateAp));
    res(P::Atk, EventAction::Bind(this, &MapSelectUICtr::UpdateAtk));
    res(P::Def, EventAction::Bind(this, &MapSelectUICtr::UpdateDef));
    res(P::Hp, EventAction::Bind(this, &MapSelectUICtr::UpdateHp));
    auto guide = EventObjAction::Bind(this, &MapSelectUICtr::EventGuide);
    if (on) QEventSingleton::Instance().AddEvent(QEventName::GuideStart, guide);
    else QEventSingleton::Instance().RemoveEvent(QEventName::GuideStart, guide);
}

void MapSelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    RefreshInfo();
    // Puts the game back to normal speed, whatever scale was in force before the map opened.
    Engine::Time::SetTimeScale(1.0f);
    // Under this altar effect, nodes still closed or hidden are raised to half open; those in
    // other states keep their progress. RefreshInfo has already drawn the old states, so the node
    // views need the second UpdateInfo.
    if (Player().HaveAltarEffect(eMapEventEffectType::AllMapHalfOpen) && Ctl().GenTool()) {
        for (const auto& [p, node] : Ctl().GenTool()->DicMapInfo())
            if (node && node->EventData &&
                (node->EventData->State == eMapEventState::NoOpen || node->EventData->State == eMapEventState::Hiden))
                node->EventData->SetState(eMapEventState::OpenHalf);
        UpdateInfo();
    }
}

void MapSelectUICtr::RefreshInfo() {
    UpdateState();
    UpdatePanel();
    updateStarInfo();
}

void MapSelectUICtr::UpdateState() {
    if (moreInfo) moreInfo->Hide();
    const bool a = Ctl().HaveMapAffix();
    // At most one of the two affix images may show, and the challenge run decides which. The other
    // is switched off explicitly, so a refresh under another kind of run leaves no old mark
    // behind.
    if (Ctl().IsChallengeEvent(0)) {
        if (imgAffix2) imgAffix2->gameObject()->SetActive(a);
        if (imgAffix) imgAffix->gameObject()->SetActive(false);
    } else {
        if (imgAffix) imgAffix->gameObject()->SetActive(a);
        if (imgAffix2) imgAffix2->gameObject()->SetActive(false);
    }
    auto power = QLoad::LoadSprite(eABType::DreamAndGameSpriteCommon, MapScreen::PowerIconName(Player().GetIsMpFaction()));
    if (btnPower) SetSprite(Engine::Ref<Engine::Image>(btnPower->gameObject()->GetComponent<Engine::Image>()), power);
    SetSprite(imgPower, power);
    if (btnFood) SetSprite(Engine::Ref<Engine::Image>(btnFood->gameObject()->GetComponent<Engine::Image>()), GetFoodIcon());
}

void MapSelectUICtr::UpdatePanel() {
    // Each refresh turns the mask on; Exit and End both turn it off, so either way of leaving the
    // screen clears it.
    QTool::ShowOrHideMask(true);
    UpdateInfo();
    if (imgFoodState) imgFoodState->gameObject()->SetActive(Player().GetFoodState() != 0);
    // UpdateMapInfo uses both pointers without testing them, so this check has to stay in front of
    // the call.
    if (Ctl().Info && Ctl().Info->DreamlandInfo()) UpdateMapInfo();
    SetSprite(imgPower, QLoad::LoadSprite(eABType::DreamAndGameSpriteCommon, MapScreen::PowerIconName(Player().GetIsMpFaction())));
    if (taskUICtr) taskUICtr->Show(Player());
    UpdateGuideInfo();
    // Adding 0 experience is done for the return value alone: true opens the upgrade popup. The
    // playerData test comes first and keeps the call from running without a player.
    if (Player().playerData && Player().AddExp(0))
        QUISingleton::Instance().OpenPopupNormal(eABType::DreamPrefab, "UpgradeUICtr");
    if (imgTanHao) imgTanHao->gameObject()->SetActive(Player().GetIsShowEquipTanHao());
    CheckGetRewardAnim();
    if (btnChange) btnChange->gameObject()->SetActive(isOpenChangeHero());
    // Writes the stat texts once directly, so they are right before the first stat event arrives.
    // Mp is left out because UpdateAp covers it, and the default branch serves Hp.
    for (P p : {P::Food, P::Gold, P::Ap, P::Atk, P::Def, P::Hp}) {
        switch (p) {
            case P::Food: UpdateFood(); break;
            case P::Gold: UpdateGold(); break;
            case P::Ap: UpdateAp(); break;
            case P::Atk: UpdateAtk(); break;
            case P::Def: UpdateDef(); break;
            default: UpdateHp(); break;
        }
    }
}

void MapSelectUICtr::UpdateInfo() {
    if (Ctl().GenTool()) Ctl().GenTool()->ClearEdageInfo();
    if (Ctl().GenTool())
        for (const auto& [p, node] : Ctl().GenTool()->DicMapInfo())
            if (MapItemUICtr* view = GetItemUIByPos(p)) view->Show(node);
    // Without player data the list is empty, and the loop below then hides every slot.
    const std::vector<int> weapons = Player().playerData ? Player().GetWeapons() : std::vector<int>{};
    for (size_t i = 0; i < arrayWeapon.size(); ++i) {
        if (!arrayWeapon[i]) continue;
        // With 2 weapons and 4 slots, slots 0 and 1 are filled and 2 and 3 hidden. Weapons beyond
        // the last slot are not drawn.
        if (i < weapons.size()) arrayWeapon[i]->UpdateInfo(weapons[i], static_cast<int>(i));
        else arrayWeapon[i]->HideInfo();
    }
    SetText(texLv, std::to_string(Player().GetLevel()));
    UpdateCharInfo();
    if (Ctl().Info)
        SetText(texDreamName, MapScreen::RunTitle(Ctl().Info->GetDreamName(), Ctl().IsConquest(),
                                                  static_cast<int>(Ctl().Info->diff), Ctl().Info->CurFloor));
}

void MapSelectUICtr::UpdateCharInfo() {
    // Each alignment value is first reduced to a state, and the two states together choose one
    // picture. The flag tells the two axes apart.
    const int s1 = MapHeroMoreInfo::GetState(Player().GetChar1(), true);
    const int s2 = MapHeroMoreInfo::GetState(Player().GetChar2(), false);
    SetSprite(imgChar, QLoad::LoadSprite(eABType::DreamSprite, MapHeroMoreInfo::GetCharSprInfo(s1, s2)));
}

void MapSelectUICtr::UpdateMapInfo() {
    const int type = Ctl().Info->Type();
    auto tpl = Ctl().Info->DreamlandInfo();
    const std::string name = tpl->GetUIPrefabName(type);
    const std::string bundle = tpl->GetAssetBundleName(type);
    // Returns two sprites: the map's own, which may be null, and the one to draw, which is the own
    // sprite or else the fallback from DreamSprite. An empty bundle name skips the first load.
    auto load = [&](const std::string& asset, const std::string& fallback) {
        auto spr = bundle.empty() ? nullptr : QLoad::LoadSprite(bundle, asset);
        return std::pair{spr, spr ? spr : QLoad::LoadSprite(eABType::DreamSprite, fallback)};
    };
    auto [main, mainShown] = load("map" + name, "mapshaolin");
    if (imgMapInfo) {
        // Visibility follows the map's own sprite, so this picture is hidden when only the
        // fallback was found. The corners and the background below draw the fallback instead.
        imgMapInfo->gameObject()->SetActive(main != nullptr);
        SetSprite(imgMapInfo, mainShown);
    }
    SetSprite(imgMapBottomLeft, load("map" + name + "1", "mapshaolin1").second);
    SetSprite(imgMapBottomRight, load("map" + name + "2", "mapshaolin2").second);
    if (imgMapBg) {
        // Set without the SetSprite helper, so the background keeps its present size instead of
        // taking the sprite's native one.
        imgMapBg->SetSprite(load("map" + name + "_bg", "mapshaolin_bg").second);
    }
}

void MapSelectUICtr::UpdateGuideInfo() {
    // The guide's own steps are not on this build: its progress decides what it can.
    const int progress = GuideProgress();
    ShowButtonGraphics(btnCard.get(), true);
    // Without the hook the equipment step counts as reached and the button shows.
    const bool equipReached = DreamMapHooks().GetIsTriggerGuide ? DreamMapHooks().GetIsTriggerGuide(1) : true;
    ShowButtonGraphics(btnEquip.get(), equipReached);
    // The return button's whole object is switched off while the progress is 0 or 1, whereas the
    // two page buttons above are hidden through alpha and hit testing.
    if (btnBack) btnBack->gameObject()->SetActive(progress > 1);
}

void MapSelectUICtr::updateStarInfo() {
    if (!Ctl().isPeak()) return;
    if (goStar) goStar->SetActive(true);
    int total = 0;
    const auto& record = GamePlayerMng::Instance().model();
    if (record && record->PeakDreamland) {
        const Json::Value& d = record->PeakDreamland->Data();
        // The scores are read from the raw record, so its shape is checked on the way: a missing
        // key or a value that is no array gives 0, and entries that are no integers are passed
        // over. [3, "x", 5] adds up to 8.
        auto it = d.find("NormalScores");
        if (it != d.end() && it->is_array())
            for (const auto& v : *it)
                if (v.is_number_integer()) total += v.get<int>();
    }
    SetText(texStar, std::to_string(total));
}

void MapSelectUICtr::EnterNextFloor() {
    for (auto& [p, view] : dicItem)
        if (view) view->EnterNextFloor();
}

MapItemUICtr* MapSelectUICtr::GetItemUIByPos(MapItemPos pos) const {
    auto it = dicItem.find(pos);
    // Null means the cell has no view, for example because the node template did not load.
    return it == dicItem.end() ? nullptr : it->second.get();
}

MapItemUICtr* MapSelectUICtr::GetStartPoint() const { return GetItemUIByPos(Ctl().GetStartPos()); }

void MapSelectUICtr::CheckGetRewardAnim() {
    // Hands the run controller the equipment button for items and the deck button for cards.
    // UpdatePanel calls this after UpdateGuideInfo, when the visibility of both buttons is
    // settled.
    Ctl().CheckAddItemAnim(btnEquip ? btnEquip->transform() : nullptr, true);
    Ctl().CheckAddCardAnim(btnCard ? btnCard->transform() : nullptr, true);
}

void MapSelectUICtr::DoFade(bool show) {
    if (!animUICtr) return;
    // A hide has to come before a show, because it records the alphas that the show fades to. With
    // nothing recorded the show starts no tween.
    if (show) animUICtr->TopAndBottomShowAnim();
    else animUICtr->TopAndBottomHideAnim();
}

Engine::Transform* MapSelectUICtr::GetPlayerProPos(ePlayerProperty p) const {
    auto tra = [](const auto& ref) -> Engine::Transform* { return ref ? ref->transform() : nullptr; };
    switch (p) {
        // Hp answers with its text, as the screen binds no button for it; the other stats answer
        // with their buttons. An unlisted property or a missing widget gives null.
        case P::Hp: return tra(texHp);
        case P::Atk: return tra(btnAtk);
        case P::Def: return tra(btnDef);
        case P::Food: return tra(btnFood);
        case P::Gold: return tra(btnGold);
        case P::Ap: case P::Mp: return tra(btnPower);
        default: return nullptr;
    }
}

Engine::Vector3 MapSelectUICtr::GetCurScale(ePlayerProperty p) const {
    const float s = MapScreen::MapIconScale(p);
    return {s, s, s};
}

Engine::Vector3 MapSelectUICtr::GetPos(MapItemPos pos) const {
    // A missing start point counts as the origin.
    Engine::Vector3 v = tarStartpoint ? tarStartpoint->localPosition() : Engine::Vector3{};
    v = v + MapScreen::NodeOffset(pos);
    // The jitter is drawn anew on each call, a few whole units per axis, so two calls for one cell
    // can differ. Code that needs a node's place again should keep the first result.
    const float r1 = static_cast<float>(Engine::Random::Range(-4, 4));
    const float r2 = static_cast<float>(Engine::Random::Range(-4, 4));
    return v + Engine::Vector3{r1, r2, 0.0f};
}

eFoodType MapSelectUICtr::GetFoodType(int dreamlandId) { return MapScreen::GetFoodType(dreamlandId); }

std::shared_ptr<Engine::Sprite> MapSelectUICtr::GetFoodIcon(eFoodType t) {
    return QLoad::LoadSprite(eABType::DreamAndGameSpriteCommon, MapScreen::FoodIconName(t));
}

std::shared_ptr<Engine::Sprite> MapSelectUICtr::GetFoodIcon() {
    // Takes the food type stored with the player instead of working it out from a dreamland id.
    return GetFoodIcon(static_cast<eFoodType>(Player().GetFoodType()));
}

// Static and independent of the widgets, so the hook that InstallMapScreen sets can ask for the
// text while no map is open.
std::string MapSelectUICtr::GetFoodZeroDesc() { return MapScreen::HungerDesc(Player().GetFoodState()); }

// ---- bus handlers ----------------------------------------------------------------------------------

void MapSelectUICtr::UpdateHp() {
    const int cur = Player().GetCurHp(), max = Player().GetMaxHp();
    SetText(texHp, std::to_string(cur) + "/" + std::to_string(max));
    // The test avoids dividing by a maximum of 0 and leaves the bar empty. Both numbers become
    // floats first: 45 of 60 fills 0.75, where an integer division would give 0.
    if (imgHp) imgHp->SetFillAmount(max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f);
}
void MapSelectUICtr::UpdateAp() { SetText(texPower, std::to_string(Player().GetPower())); }
void MapSelectUICtr::UpdateAtk() { SetText(texAtk, std::to_string(Player().GetAtk())); }
void MapSelectUICtr::UpdateDef() { SetText(texDef, std::to_string(Player().GetDef())); }
void MapSelectUICtr::UpdateGold() { SetText(texGold1, std::to_string(Player().GetGold())); }
void MapSelectUICtr::UpdateFood() { SetText(texFood1, std::to_string(Player().GetFood())); }

void MapSelectUICtr::EventGuide(const std::any& arg) {
    (void)arg;  // the guide's card-equip step is not on this build; its deck button stays shown
}

// ---- buttons ---------------------------------------------------------------------------------------

void MapSelectUICtr::ShowStatDesc(Engine::Button* button, int kind, Engine::Vector2 offset) {
    if (!button) return;
    SkillInfoDescUICtr::OpenInfo(QLangeage::TranDreamDescStr(static_cast<eMapEventEffectType>(kind)),
                                 button->transform()->position(), offset);
}

void MapSelectUICtr::BtnBossClick() {
    std::vector<std::string> blesses;
    const auto& record = GamePlayerMng::Instance().model();
    // Blesses count in a peak run only. Each entry holds the bless id and then its level; shorter
    // entries and ids without a template are left out.
    if (Ctl().isPeak() && record && record->PeakDreamland)
        for (const auto& pair : record->PeakDreamland->GetGlobalBlesses())
            if (pair.size() >= 2)
                if (auto tpl = TplBless::getTpl(pair[0])) blesses.push_back(tpl->getDescByLv(pair[1]));
    const bool affix = Ctl().HaveMapAffix();
    const std::string text =
        MapScreen::BossInfoText(affix, affix ? Ctl().GetMapMapAffixDesc() : std::string(), blesses, GetFoodZeroDesc());
    // With no affix, bless or hunger to report, the click opens nothing instead of an empty tip.
    if (text.empty()) return;
    // The extra layout is applied only when a tip was really opened. If the button is missing, the
    // tip is placed relative to the origin.
    if (auto* tip = SkillInfoDescUICtr::OpenInfo(text, btnBoss ? btnBoss->transform()->position() : Engine::Vector3{},
                                                 {100, -30}))
        tip->SetMapDescExtra();
}

// The progress has to be 5 or more; 4 still counts as locked.
bool MapSelectUICtr::isChangeArmyUnlock() { return GamePlayerMng::Instance().GetDreamlandProgress(1) > 4; }

bool MapSelectUICtr::isOpenChangeHero() const {
    // Decides only whether the button is visible. The unlock test is made at the click, so a
    // visible button can still answer with the message that names the stage to clear.
    if (GuideProgress() <= 3) return false;
    const auto& record = GamePlayerMng::Instance().model();
    const bool teamChallenge = Ctl().isPeak() && record && record->PeakDreamland && record->PeakDreamland->IsTeamChallenge();
    return !teamChallenge;
}

void MapSelectUICtr::BtnChangeClick() {
    if (!isChangeArmyUnlock()) {
        QMoveInfoMng::Instance().ShowInfo(
            I18n::GetText("通关") +
            QExtend::ChangeStrColor(I18n::GetText("少林寺") + "-" + I18n::GetText("内院"), "#d38058FF") +
            I18n::GetText("解锁更换武侠功能"));
        return;
    }
    const auto data = Player().GetPlayData();
    // Missing play data is treated like a count of 0 and leads to the "not enough" message. The
    // count is only read here; opening the team view does not lower it.
    if (data && data->changeHeroCount > 0) {
        if (MapScreenHooks().OpenTeamView) MapScreenHooks().OpenTeamView();
        else NotBuiltYet("the run's team view");
        return;
    }
    QMoveInfoMng::Instance().ShowInfo(I18n::GetText("剩余次数") + QLangeage::GetStr(QLangeage::Common_NoEnough));
}

void MapSelectUICtr::BtnBackClick() {
    // The run is saved before the scene changes, so the save still happens while this screen and
    // its data are in place.
    Player().SaveDreamlandPlayerJson(true);
    auto data = std::make_shared<GameData>();
    // Without run information the scene data goes out with its default type and id.
    if (Ctl().Info) {
        data->dreamType = Ctl().Info->Type();
        data->dreamid = Ctl().Info->Id;
    }
    data->isNoOpen = false;
    if (DreamMapHooks().EnterScene) DreamMapHooks().EnterScene(eSceneType::Game, data);
}

void MapSelectUICtr::BtnEquipClick() {
    // Calling an empty std::function throws, so the hook is tested and an unwired page is
    // announced instead.
    if (MapScreenHooks().OpenEquipPage) MapScreenHooks().OpenEquipPage();
    else NotBuiltYet("the run's equipment page");
}

void MapSelectUICtr::BtnCardClick() {
    constexpr int kBagYingYangShow = 2;
    if (MapScreenHooks().OpenDeckPage) MapScreenHooks().OpenDeckPage(kBagYingYangShow);
    else NotBuiltYet("the run's deck page");
}

void MapSelectUICtr::BtnGMClick() { QUISingleton::Instance().OpenPopup(eABType::DreamPrefab, "GMUI", ePopupType::None); }

void MapSelectUICtr::Exit() {
    QTool::ShowOrHideMask(false);
    QUIPanel::Exit();
}

void MapSelectUICtr::End() {
    // The handlers are bound to this object, so they are removed before anything is torn down;
    // otherwise a stat event could still call into a screen that has ended.
    Subscribe(false);
    if (taskUICtr) taskUICtr->End();
    // The views are reached through dicItem, so each gets its End before the map is cleared. The
    // base class ends last, after the parts that belong to this screen.
    for (auto& [p, view] : dicItem)
        if (view) view->End();
    dicItem.clear();
    QTool::ShowOrHideMask(false);
    QUIPanel::End();
}

}  // namespace Velmora
