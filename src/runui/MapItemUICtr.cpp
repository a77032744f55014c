#include "runui/MapItemUICtr.h"

#include <nlohmann/json.hpp>

#include "assets/QLoad.h"
#include "assets/QTexsCtr.h"
#include "battle/BattleHistoryModel.h"
#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/JsonRecord.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "run/RunNodeSave.h"
#include "run/RunServices.h"
#include "runui/MapScreenRules.h"
#include "runui/MapScreenServices.h"
#include "runui/MapSelectUICtr.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"
#include "templates/TplSideModes.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using S = eMapEventState;
using T = eMapEventType;
using P = ePlayerProperty;
DreamPlayerMng& Player() { return DreamPlayerMng::Instance(); }
DreamMapMng& Ctl() { return DreamMapMng::Instance(); }

int GuideProgress() {
    const auto& g = RunHooks().GuideProgress;
    return g ? g() : 99;
}

Engine::GameObject* Child(const Engine::Transform* t, std::string_view name) {
    Engine::Transform* c = QTool::FindChildRecursive(name, const_cast<Engine::Transform*>(t));
    return c ? c->gameObject() : nullptr;
}

template <class C>
Engine::Ref<C> ChildComp(const Engine::Transform* t, std::string_view name) {
    Engine::GameObject* go = Child(t, name);
    return Engine::Ref<C>(go ? go->GetComponent<C>() : nullptr);
}

constexpr eMapDir kDirs[] = {eMapDir::TopLeft, eMapDir::TopRight, eMapDir::BottomLeft, eMapDir::BottomRight};

bool RewardLeft() {
    if (!Ctl().IsChallengeEvent(0)) return true;
    const auto& gp = GamePlayerMng::Instance();
    return Ctl().IsChallengeEvent(2) || Ctl().IsConquest() ? gp.DoesCurrentRuneBattleHaveReward()
                                                            : gp.DoesCurrentFactionBattleHaveReward();
}

}  // namespace

// ---- path lines ------------------------------------------------------------------------------------

void MapLine::Init(MapItemPos p) {
    pos = p;
    lines.clear();
    for (eMapDir d : kDirs) lines.push_back(ChildComp<Engine::Image>(transform(), MapDirName(d)));
}

void MapLine::ShowOrHide(bool show) { gameObject()->SetActive(show); }

Engine::Image* MapLine::GetLine(eMapDir dir) const {
    const int i = static_cast<int>(dir) - 1;
    if (i < 0 || i >= static_cast<int>(lines.size())) return nullptr;
    return lines[static_cast<size_t>(i)].get();
}

void MapLine::UpdateInfo(eMapDir dir) {
    Engine::Image* line = GetLine(dir);
    if (!line) return;
    MapGenTool* tool = Ctl().GenTool();
    line->SetEnabled(tool && tool->GetEdageInfo(pos, dir) == 1);
}

void MapLine::UpdateInfo() {
    for (eMapDir d : kDirs) UpdateInfo(d);
}

void MapLineCtr::Init(MapItemPos p) {
    info.clear();
    Engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* line = t->GetChild(i)->gameObject()->GetComponent<MapLine>()) {
            line->Init(p);
            info.emplace_back(line);
        }
    EnterNextFloor(true);
}

void MapLineCtr::EnterNextFloor(bool isInit) {
    rangeIndex = info.empty() ? 0 : QTool::RangeInt(static_cast<int>(info.size()));
    if (!isInit) return;
    const bool peak = Ctl().isPeak();
    for (size_t i = 0; i < info.size(); ++i)
        if (info[i]) info[i]->ShowOrHide(static_cast<int>(i) == rangeIndex && !peak);
}

void MapLineCtr::UpdateInfo() {
    const bool peak = Ctl().isPeak();
    for (size_t i = 0; i < info.size(); ++i) {
        if (!info[i]) continue;
        const bool shown = static_cast<int>(i) == rangeIndex && !peak;
        info[i]->ShowOrHide(shown);
        if (shown) info[i]->UpdateInfo();
    }
}

// ---- the node view ---------------------------------------------------------------------------------

void MapItemUICtr::Init(MapSelectUICtr* screen, MapItemPos p) {
    pos = p;
    uiCtr = Engine::Ref<MapSelectUICtr>(screen);
    const Engine::Transform* t = transform();
    btnEventIcon = ChildComp<Engine::Button>(t, "btnEventIcon");
    imgEventIcon = ChildComp<Engine::Image>(t, "btnEventIcon");
    imgCube = ChildComp<Engine::Image>(t, "imgCube");
    texLevel = ChildComp<Engine::Text>(t, "texLevel");
    imgInfo = ChildComp<Engine::Image>(t, "imgInfo");
    imgShader = ChildComp<Engine::Image>(t, "imgShader");
    imgMask = ChildComp<Engine::Image>(t, "imgMask");
    if (auto* go = Child(t, "traNext")) traNext = Engine::Ref<Engine::Transform>(go->transform());
    imgNext = ChildComp<Engine::Image>(t, "imgNext");
    if (auto* go = Child(t, "traNeighboursParent")) traNeighboursParent = Engine::Ref<Engine::Transform>(go->transform());
    Engine::Ref<MapItemUICtr> self(this);
    if (btnEventIcon)
        QExtend::AddEventOnBtnHaveSound(btnEventIcon.get(), [self] {
            if (self) self->BtnCubeClick();
        });
    if (Engine::GameObject* anim = Child(t, "texNext")) {
        auto* b = anim->GetComponent<Engine::Button>();
        if (!b) b = anim->AddComponent<Engine::Button>();
        QExtend::AddEventOnBtnHaveSound(b, [self] {
            if (self) self->BtnNextClick();
        });
        auto* frames = anim->GetComponent<QTexsCtr>();
        if (!frames) frames = anim->AddComponent<QTexsCtr>();
        frames->SetImage(anim->GetComponent<Engine::Image>())->SetSave(true)->SetLoop(true);
        texNext = Engine::Ref<QTexsCtr>(frames);
    }
    if (traNeighboursParent) {
        auto* lc = traNeighboursParent->gameObject()->GetComponent<MapLineCtr>();
        if (!lc) lc = traNeighboursParent->gameObject()->AddComponent<MapLineCtr>();
        lineCtr = Engine::Ref<MapLineCtr>(lc);
        lineCtr->Init(pos);
    }
    gameObject()->SetName(pos.ToString());
    if (imgMask) maskLocalPos = imgMask->transform()->localPosition();
    if (uiCtr) transform()->SetLocalPosition(uiCtr->GetPos(pos));
}

void MapItemUICtr::EnterNextFloor() {
    if (lineCtr) lineCtr->EnterNextFloor(false);
}

void MapItemUICtr::End() {
    if (imgMask) Engine::Destroy(imgMask->gameObject());
    DelHeroAnim();
    Engine::Destroy(gameObject());
}

bool MapItemUICtr::isEndPoint() const {
    auto end = Ctl().GetEndPointData();
    return end && data && end->Pos == data->Pos;
}

void MapItemUICtr::ShowOrHideMask(bool show) {
    if (!imgMask) return;
    if (show) {
        imgMask->gameObject()->SetActive(false);
        imgMask->transform()->SetParent(imgCube ? imgCube->transform() : transform(), false);
        imgMask->transform()->SetLocalPosition(maskLocalPos);
        imgMask->transform()->SetLocalScale(Engine::Vector3::one());
        return;
    }
    Engine::Transform* root = QTool::GetMaskUIRoot();
    const Engine::Vector3 world = imgMask->transform()->position();
    imgMask->gameObject()->SetActive(true);
    imgMask->SetColor({1, 1, 1, 1});
    if (root) {
        imgMask->transform()->SetParent(root, false);
        imgMask->transform()->SetPosition(world);
    }
    imgMask->transform()->SetLocalScale(Engine::Vector3::one());
}

void MapItemUICtr::ShowCubeFade(float alpha) {
    if (imgCube) imgCube->SetColor({1, 1, 1, alpha});
}

void MapItemUICtr::ValidUpdate() {
    const bool a = data && data->Valid && data->EventData && data->EventData->Type != T::None;
    gameObject()->SetActive(a);
    if (imgInfo) imgInfo->gameObject()->SetActive(false);
    if (texLevel) texLevel->SetText("");
    if (btnEventIcon) btnEventIcon->gameObject()->SetActive(a);
    if (imgCube) {
        imgCube->SetSprite(QLoad::LoadSprite(eABType::DreamSprite, data && data->IsWhite ? "PlotsBg_1" : "PlotsBg_0"));
        imgCube->gameObject()->SetActive(a);
        ShowCubeFade(1.0f);
    }
    if (traNext) traNext->gameObject()->SetActive(false);
    ShowOrHideMask(true);
    if (imgShader) imgShader->gameObject()->SetActive(false);
    if (ctr) ctr->ShowOrHide(false);
    if (lineCtr) lineCtr->UpdateInfo();
}

std::shared_ptr<const TplHero> MapItemUICtr::BattleHero() const {
    const auto& battle = data && data->EventData ? data->EventData->BattleInfo : nullptr;
    if (!battle || battle->npcId < 1) return nullptr;
    auto row = ::TplEventBattle::GetTpl(battle->npcId);
    if (!row) return nullptr;
    int npcId = 0;
    for (int id : {row->npc1, row->npc2, row->npc3})
        if (id != 0) {
            npcId = id;
            break;
        }
    auto npc = npcId ? TplNpc::GetTpl(npcId) : nullptr;
    return npc ? npc->Tpl() : nullptr;
}

void MapItemUICtr::Show(std::shared_ptr<MapItemData> d) {
    data = std::move(d);
    ValidUpdate();
    if (!data || !data->Valid || !data->EventData) return;
    const auto& event = *data->EventData;
    const T type = event.Type;
    const S state = event.State;
    auto hero = BattleHero();
    if (hero && state != S::NoOpen && state != S::OpenHalf && !Ctl().IsChallengeEvent(0) && texLevel)
        texLevel->SetText(std::to_string(event.BattleInfo->level) + I18n::GetText("级"));

    MapScreen::NodeFacts facts;
    facts.valid = data->Valid;
    facts.hasEvent = true;
    facts.type = type;
    facts.state = state;
    facts.isDouble = data->isDouble;
    facts.bonfire = Player().GetBonfire();
    facts.challenge = Ctl().IsChallengeEvent(0);
    facts.rewardLeft = RewardLeft();
    const MapScreen::NodeLook look = MapScreen::DecideNodeLook(facts);
    switch (look.show) {
        case MapScreen::eNodeShow::Figure: {
            if (type == T::HuoBanTalk) {
                const auto& ids = JsonTeamModel::huobanId;
                hero = ids.size() > 1 ? GamePlayerMng::Instance().GetHeroConfig(ids[1]) : nullptr;
            }
            const bool mask = !look.figureGrey;
            ShowHero(hero, look.figureColour, mask);
            break;
        }
        case MapScreen::eNodeShow::Exit:
            DelHeroAnim();
            ShowNext();
            break;
        case MapScreen::eNodeShow::Icon:
            ShowIcon(look.icon, state);
            if (texLevel && look.levelShown >= 0) texLevel->gameObject()->SetActive(look.levelShown == 1);
            break;
        default: break;
    }
}

void MapItemUICtr::ShowIcon(const std::string& sprite, eMapEventState state) {
    if (state == S::Hiden || state == S::HideForceInChallenge) {
        if (btnEventIcon) btnEventIcon->gameObject()->SetActive(false);
        ShowOrHideMask(true);
        if (imgCube) imgCube->gameObject()->SetActive(false);
        return;
    }
    if (traNeighboursParent) traNeighboursParent->gameObject()->SetActive(true);
    if (imgEventIcon) {
        imgEventIcon->SetSprite(QLoad::LoadSprite(eABType::DreamSpriteEventIcon, sprite));
        imgEventIcon->SetNativeSize();
        imgEventIcon->SetColor({1, 1, 1, 1});
    }
    const bool shown = state != S::NoOpen && state != S::NoOpenForceInChallenge;
    if (btnEventIcon) btnEventIcon->gameObject()->SetActive(shown);
    ShowCubeFade(shown ? 0.0f : 1.0f);
    ShowOrHideMask(state == S::NoOpen || state == S::OpenHalf || state == S::NoOpenForceInChallenge);
}

void MapItemUICtr::ShowHero(std::shared_ptr<const TplHero> hero, bool haveColor, bool haveMask) {
    peopleHaveColor = haveColor;
    if (btnEventIcon) btnEventIcon->gameObject()->SetActive(false);
    ShowCubeFade(0.0f);
    isGrey = !haveMask;
    ShowOrHideMask(!haveMask);
    if (imgShader) imgShader->gameObject()->SetActive(true);
    if (!hero || (hero->id == heroId && ctr)) {
        LoadSpineCallBack(nullptr);
        return;
    }
    DelHeroAnim();
    heroId = hero->id;
    loadingHeroId = hero->id;
    abName = hero->GetABName();
    Engine::Ref<MapItemUICtr> self(this);
    const int wanted = hero->id;
    QSpineMng::Instance().LoadSpineByName(eSceneType::Dream, abName, TplHero::GetSpineName(hero->model) + "_SkeletonData",
                                          [self, wanted](std::shared_ptr<const Engine::SkeletonData> skeleton) {
                                              // A later Show may have asked for another figure meanwhile.
                                              if (self && self->loadingHeroId == wanted) self->LoadSpineCallBack(std::move(skeleton));
                                          });
}

void MapItemUICtr::LoadSpineCallBack(std::shared_ptr<const Engine::SkeletonData> skeleton) {
    const bool boss = data && data->EventData && data->EventData->Type == T::Boss;
    if (skeleton && !ctr && uiCtr) {
        QSpineNormalCtr* f = QSpineMng::Instance().GetNormalAnimObj(skeleton, uiCtr->GetPeopleParent());
        if (f) {
            const float s = boss ? 0.7f : 0.6f;
            f->SetScale({boss ? -s : s, s, s});
            if (auto* rt = f->gameObject()->rectTransform()) {
                rt->SetSizeDelta({skeleton->width, skeleton->height});
                rt->SetPivot({0.5f, 0.0f});
            }
            if (btnEventIcon) f->SetPos(btnEventIcon->transform()->position(), true);
            f->PlayAnim("standby", true);
            // A tap on the figure is a tap on the node.
            Engine::Ref<MapItemUICtr> self(this);
            f->SetClick([self] {
                if (self) self->BtnCubeClick();
            });
            auto* tap = f->gameObject()->GetComponent<Engine::Button>();
            if (!tap) tap = f->gameObject()->AddComponent<Engine::Button>();
            QExtend::AddEventOnBtnHaveSound(tap, [self] {
                if (self) self->BtnCubeClick();
            });
            ctr = Engine::Ref<QSpineNormalCtr>(f);
        }
    }
    if (!ctr) {
        const auto& battle = data && data->EventData ? data->EventData->BattleInfo : nullptr;
        Engine::Log::Error("没有找到对应的spine: " + (data && data->EventData ? MapEventTypeText(data->EventData->Type) : std::string()) +
                           "  " + (battle ? std::to_string(battle->npcId) : std::string()));
        return;
    }
    ctr->ShowOrHide(true);
    ctr->SetTimeScale(peopleHaveColor ? 0.7f : 0.0f);
    ctr->SetColor(isGrey ? Engine::Color{0x62 / 255.0f, 0x62 / 255.0f, 0x62 / 255.0f, 1.0f} : Engine::Color{1, 1, 1, 1});
    if (ctr->Anim())
        ctr->Anim()->SetMaterial(MaterialTool::GetMaterial(peopleHaveColor ? eCustomMaterial::SpineMaterial : eCustomMaterial::SpineNoColor));
    const T type = data && data->EventData ? data->EventData->Type : T::None;
    const char* tag = type == T::Boss ? "titledaitoudage" : type == T::MainHero ? "titlewuxia" : nullptr;
    if (tag && imgInfo && data->EventData->State == S::Opened) {
        imgInfo->SetSprite(QLoad::LoadSprite(eABType::DreamSprite, tag));
        imgInfo->SetNativeSize();
        imgInfo->transform()->SetParent(ctr->transform(), false);
        imgInfo->transform()->SetLocalPosition({-70, 55, 0});
        imgInfo->gameObject()->SetActive(true);
        if (imgShader) imgShader->transform()->SetParent(ctr->transform(), false);
    }
}

void MapItemUICtr::DelHeroAnim() {
    if (imgInfo) imgInfo->transform()->SetParent(transform(), false);
    if (imgShader) imgShader->transform()->SetParent(transform(), false);
    if (ctr) Engine::Destroy(ctr->gameObject());
    if (!abName.empty()) QSpineMng::Instance().Unload(abName);
    ctr = Engine::Ref<QSpineNormalCtr>();
    abName.clear();
    heroId = 0;
    loadingHeroId = 0;
}

void MapItemUICtr::ShowNext() {
    ShowCubeFade(0.0f);
    if (btnEventIcon) btnEventIcon->gameObject()->SetActive(false);
    if (traNext) traNext->gameObject()->SetActive(true);
    if (texNext) texNext->PlayAnim(Ctl().LoadNextAnim(), nullptr, 0);
    bool light = true;
    if ((Ctl().IsChallengeEvent(0) || Ctl().isPeak()) && Ctl().GenTool()) light = Ctl().GenTool()->GetEndPointOpen();
    ShowOrHideMask(!light);
    if (imgNext) {
        imgNext->SetSprite(QLoad::LoadSprite(eABType::DreamSprite, MapScreen::ExitPicture(Ctl().IsWinDream())));
        imgNext->SetNativeSize();
    }
}

// ---- clicks ----------------------------------------------------------------------------------------

void MapItemUICtr::BtnCubeClick() {
    if (!data || !data->EventData) return;
    if (Player().GetCurHp() < 1) {
        Player().CheckDead(-1);
        return;
    }
    const S state = data->EventData->State;
    const T type = data->EventData->Type;
    if (isEndPoint() && state == S::FinishSusNoClick) {
        BtnNextClick();
        return;
    }
    if (state != S::Opened && state != S::FinishSusCanClick) return;
    const bool challenge = Ctl().IsChallengeEvent(0);
    const auto& gp = GamePlayerMng::Instance();
    const bool skippable = challenge && !Ctl().IsConquest() &&
                           (Ctl().IsChallengeEvent(2) ? gp.CanSkipCurrentRuneBattle() : gp.CanSkipCurrentFactionBattle());
    const int level = data->EventData->BattleInfo ? data->EventData->BattleInfo->level : 0;
    const bool warning = Player().GetLevel() < level && state == S::Opened;
    const int progress = GuideProgress();
    Engine::Ref<MapItemUICtr> self(this);
    auto walk = [self, state] {
        if (self) self->RealClick(state);
    };
    auto preview = [&] {
        if (MapScreenHooks().OpenBattlePreview) MapScreenHooks().OpenBattlePreview(data, warning, walk);
        else walk();
    };
    if (type == T::Drug || type == T::Ore || type == T::WeaponItem) {
        CheckIsSpecial(state, type);
        return;
    }
    if (type != T::Fighting && type != T::RangeHero && type != T::Boss) {
        RealClick(state);
        return;
    }
    if (type == T::Boss) {
        if (Ctl().isPeak()) {
            preview();
            return;
        }
        if (progress > 3 && challenge && skippable) {
            SkipBattle();
            return;
        }
        if (Player().GetLevel() >= level || state != S::Opened || Ctl().IsConquest()) {
            RealClick(state);
            return;
        }
        CommonSureUICtr::ShowInfo(I18n::GetText("敌人的") + QExtend::ChangeStrColor(I18n::GetText("等级修为"), "#06742BFF") +
                                      I18n::GetText("远胜于少年，少年会如何选择?"),
                                  I18n::GetText("战!"), walk, true, I18n::GetText("暂避锋芒"), nullptr, true);
        return;
    }
    if (progress <= 3 || (!challenge && !Player().GetBonfire())) {
        RealClick(state);
        return;
    }
    if (challenge && skippable) {
        SkipBattle();
        return;
    }
    preview();
}

void MapItemUICtr::SkipBattle() {
    if (!data) return;
    if (Player().GetLevel() < TplExp::MaxLevel)
        if (auto row = TplExp::GetTpl(Player().GetLevel())) Player().AddExp(row->exp);
    Player().CutWeaponCd(-1);
    const bool rune = Ctl().IsChallengeEvent(2);
    Json::Value body = Json::Value::object();
    body["Result"] = 1;
    body["History"] = Json::WriteRecord(*Ctl().BattleHistory());
    if (AppHooks().RequireInfo) AppHooks().RequireInfo(rune ? "RuneDreamlandBattleReq" : "FactionDreamlandBattleReq", &body, true);
    Ctl().FinishMapEvent(data->Pos, S::FinishSusNoClick, true);
    DealIfInChallengeEvent();
}

void MapItemUICtr::RealClick(eMapEventState state) {
    if (!data) return;
    auto node = data;
    if (state == S::FinishSusCanClick) {
        DealIfInChallengeEvent();
        Ctl().MapEventClick(node, 0);
        return;
    }
    if (state != S::Opened) return;
    DealIfInChallengeEvent();
    const int cost = GetCutNum();
    const eMapEventType type = node->EventData ? node->EventData->Type : T::None;
    if (Ctl().ChangePropertyWithAnim(P::Food, -cost, ePropertyAnimType::MapCommon)) {
        Ctl().MapEventClick(node, cost);
    } else {
        CutHpInfo([node] { DreamMapMng::Instance().MapEventClick(node, 0); });
    }
    if (Ctl().Info) Player().OpenDreamlandEvent(Ctl().Info->CurFloor, type);
}

int MapItemUICtr::GetCutNum() const { return MapScreen::CutNum(Ctl().isPeak(), Player().GetCutFood(), Player().GetFood()); }

float MapItemUICtr::GetCutScale(bool show) { return MapScreen::CutScale(show, Ctl().HaveMapAffixValue(27)); }

void MapItemUICtr::CutHpInfo(std::function<void()> then) {
    if (GuideProgress() < 4) {
        if (then) then();
        return;
    }
    const int loss = MapScreen::HungerLoss(GetCutScale(false), Player().GetMaxHp(), Ctl().IsChallengeEvent(0));
    Player().ChangeCurHp(loss);
    if (Player().GetCurHp() > 0) {
        if (then) then();
        QMoveInfoMng::Instance().ShowInfoByColor(eMapEventEffectType::CurHp, -loss, "#DF9C1BFF");
    }
    Player().CheckDead(-1);
}

void MapItemUICtr::CheckIsSpecial(eMapEventState state, eMapEventType type) {
    if (state != S::Opened) return;
    if (type == T::Drug && GuideProgress() == 1) Ctl().AddItemWithAnim(drugInfo[0], drugInfo[1]);
    Engine::Ref<MapItemUICtr> self(this);
    if (Ctl().ChangePropertyWithAnim(P::Food, -GetCutNum(), ePropertyAnimType::MapCommon)) {
        DrugFinshClick();
    } else {
        CutHpInfo([self] {
            if (self) self->DrugFinshClick();
        });
    }
}

void MapItemUICtr::DrugFinshClick() {
    if (!data || !data->EventData) return;
    data->EventData->FinshEvent(S::FinishSusNoClick);
    if (Ctl().GenTool()) SaveCubeInfo(data.get(), *Ctl().GenTool(), Ctl().RunType(), Ctl().isPeak(), Ctl().IsChallengeEvent(0));
    if (MapSelectUICtr* map = MapSelectUICtr::Get()) map->UpdateInfo();
}

void MapItemUICtr::DealIfInChallengeEvent() {
    if (!Ctl().IsChallengeEvent(0)) return;
    DisableSameColumn();
    Ctl().ChangePropertyWithAnim(P::Gold, 10, ePropertyAnimType::Fly);
}

void MapItemUICtr::DisableSameColumn() {
    for (const MapItemPos& p : MapScreen::PosInSameColumn(pos)) {
        auto node = Ctl().GetMapItemData(p);
        if (!node || !node->EventData) continue;
        Ctl().FinishMapEvent(p, S::HideForceInChallenge, true);
    }
}

void MapItemUICtr::BtnNextClick() {
    if (!isEndPoint() || !data || !data->EventData || data->EventData->State != S::FinishSusNoClick) return;
    if (!Ctl().IsWinDream()) {
        Ctl().RequireEnterNextFloor();
        return;
    }
    const int p = GuideProgress();
    if (p == 1) GamePlayerMng::Instance().CheckArmyInfo();
    // The guide's first-run boss record comes with the guide.
    Ctl().EndDreamGame(true, true, -1);
}

}  // namespace Velmora
