/*
 * Stages the figures on the right side of the run window and keeps them in step with the scrolling
 * background. InitMapInfo swaps the background, and the SetGoSprite family then records the
 * waiting figures and places them at their start points off to the right. StartMove walks them to
 * their end points, or puts them there at once, and reports through MoveFinsh; FinshMapEvent ends
 * the figures and resets the window. Init has to come first, because GetPosPoint, which works out
 * both start and end points, builds on the posOld it measures.
 */
#include "run/DreamlandUICtr.h"

#include "run/QSpineAvatar.h"

#include "core/QGameSetupSingleton.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "run/DreamConMapUICtr.h"
#include "run/DreamMapMng.h"
#include "run/RunFigures.h"
#include "templates/TplDream.h"
#include "core/Hooks.h"

namespace Velmora {

// The function-local static exists from its first call on, so static objects elsewhere can reach
// it whatever the order of start-up.
RunSceneServices& RunSceneHooks() {
    static RunSceneServices s;
    return s;
}
void ResetRunSceneServices() { RunSceneHooks() = RunSceneServices{}; }
namespace {
const Hooks::Owner<RunSceneServices> kRunSceneServicesHooks{&RunSceneHooks, nullptr, &ResetRunSceneServices};
}  // namespace

void RegisterRunSceneComponents() {
    // The std::type_identity tag carries the component type into the generic lambda. Names already
    // registered are skipped, so calling this again changes nothing.
    auto reg = [](const char* name, auto tag) {
        using Tp = typename decltype(tag)::type;
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg("DreamlandUICtr", std::type_identity<DreamlandUICtr>{});
    reg("DreamConMapUICtr", std::type_identity<DreamConMapUICtr>{});
    reg("ConquestBossUICtr", std::type_identity<ConquestBossUICtr>{});
    reg("QMoveAnim", std::type_identity<QMoveAnim>{});
    reg("QSpinePeopleCtr", std::type_identity<QSpinePeopleCtr>{});
    reg("QSpineAvatarCtr", std::type_identity<QSpineAvatarCtr>{});
    reg("QSpineNormalCtr", std::type_identity<QSpineNormalCtr>{});
}

namespace {

const Engine::Vector3 kLeft{-1.0f, 0.0f, 0.0f};
const Engine::Vector3 kRight{1.0f, 0.0f, 0.0f};

// A missing child gives the zero vector, so callers get a point at the world origin and need no
// null check.
Engine::Vector3 WorldOf(const Engine::Ref<Engine::Transform>& t) { return t ? t->position() : Engine::Vector3{}; }

// A name that stays inside its bundle folder.
bool PlainName(const std::string& s) {
    return s.find("..") == std::string::npos && s.find('/') == std::string::npos && s.find('\\') == std::string::npos;
}

}  // namespace

void DreamlandUICtr::Init() {
    LeftPeople1 = GetTra("Left1"), LeftPeople2 = GetTra("Left2"), LeftPeople3 = GetTra("Left3");
    leftBB1 = GetTra("BBLeft1"), leftBB2 = GetTra("BBLeft2"), leftBB3 = GetTra("BBLeft3");
    rightBB1 = GetTra("BBRight1"), rightBB2 = GetTra("BBRight2"), rightBB3 = GetTra("BBRight3");
    traEndPoint = GetTra("endMove");
    if (!traEndPoint) Engine::Log::Warning("DreamlandUICtr: no child endMove");
    // posOld must be read before the first GetPosPoint, because that method moves endMove itself
    // and the rest position would be lost.
    posOld = traEndPoint ? traEndPoint->localPosition() : Engine::Vector3{};
    rightNpcSpineAnim.clear();
}

void DreamlandUICtr::InitMapInfo(int _dreamType, std::shared_ptr<const TplDreamland> _Tpl) {
    if (!_Tpl) {
        Engine::Log::Warning("DreamlandUICtr: no run area for the background map");
        return;
    }
    const std::string name = _Tpl->GetScenePrefabName(_dreamType);
    // The same scene name keeps the loaded map. The name is stored before loading, so a map that
    // failed to load is not tried again until a different name comes.
    if (preName.empty() || preName != name) {
        if (mapGo_) Engine::Destroy(mapGo_.get());
        mapGo_ = nullptr;
        mapCtr = nullptr;
        preName = name;
        const std::string bundle = _Tpl->GetAssetBundleName(_dreamType);
        Engine::ObjectTemplate tpl;
        if (!PlainName(_Tpl->prefabName)) {
            Engine::Log::Warning("DreamlandUICtr: background map name refused: " + _Tpl->prefabName.substr(0, 200));
        } else if (RunSceneHooks().LoadGoByPath) {
            tpl = RunSceneHooks().LoadGoByPath(bundle, name);
        }
        if (tpl.empty()) {
            Engine::Log::Warning("DreamlandUICtr: no background map " + bundle + " " + name);
        } else if (Engine::GameObject* go = Engine::Instantiate(tpl, transform())) {
            mapGo_ = go;
            go->transform()->SetLocalScale(1.0f);
            // The gumu map sits at the window's origin; the others are raised by 20.
            go->transform()->SetLocalPosition(_Tpl->prefabName == "gumu" ? Engine::Vector3{} : Engine::Vector3{0.0f, 20.0f, 0.0f});
            mapCtr = go->GetComponent<DreamConMapUICtr>();
            // The template may come without the controller, so it is added here; StartMove and
            // FinshMapEvent reach the background through mapCtr alone.
            if (!mapCtr) mapCtr = go->AddComponent<DreamConMapUICtr>();
            mapCtr->Init(_dreamType, _Tpl.get());
        }
    }
    if (mapCtr) mapCtr->SetParent(false);
}

Engine::Vector3 DreamlandUICtr::GetSaveHuoBan() const { return WorldOf(LeftPeople3); }

// A null figure still leaves one empty entry in rightNpcSpineAnim.
void DreamlandUICtr::SetGoSprite(QSpinePeopleCtr* _Anim, bool _IsRight) { SetGoSprites(FigureList{_Anim}, _IsRight); }

// All figures share one entry and are lined up from the start point to the left, 150 apart: the
// first at posOld + 1115, the second at posOld + 965. The call replaces whoever waited before, the
// event figure included.
void DreamlandUICtr::SetGoSprites(const FigureList& _Anims, bool _IsRight) {
    isFighting = _IsRight;
    rightNpcSpineAnim.clear();
    auto& entry = rightNpcSpineAnim.emplace_back();
    if (traEndPoint) traEndPoint->SetLocalPosition(posOld);
    mapEventItemSpine = nullptr;
    for (size_t i = 0; i < _Anims.size(); ++i) {
        QSpinePeopleCtr* f = _Anims[i];
        if (!f) continue;
        entry.emplace_back(f);
        f->transform()->SetParent(transform(), true);
        f->transform()->SetPosition(GetPosPoint(static_cast<int>(i), true, false, true));
        f->SetDir(_IsRight);
    }
}

void DreamlandUICtr::setGoSpriteSList(const std::vector<FigureList>& _AnimsList, bool _IsRight) {
    isFighting = _IsRight;
    rightNpcSpineAnim.clear();
    // All entries are stored before any figure is placed, because the spacing below depends on the
    // final number of entries. An empty list keeps its entry, so later slots keep their number.
    for (const FigureList& list : _AnimsList) {
        auto& entry = rightNpcSpineAnim.emplace_back();
        for (QSpinePeopleCtr* f : list)
            if (f) entry.emplace_back(f);
    }
    for (const auto& entry : rightNpcSpineAnim) {
        if (entry.empty()) continue;
        if (traEndPoint) traEndPoint->SetLocalPosition(posOld);
        mapEventItemSpine = nullptr;
        const bool multiple = entry.size() > 1 || rightNpcSpineAnim.size() > 1;
        for (size_t j = 0; j < entry.size(); ++j) {
            QSpinePeopleCtr* f = entry[j].get();
            if (!f) continue;
            f->transform()->SetParent(transform(), true);
            f->transform()->SetPosition(GetPosPoint(static_cast<int>(j), true, multiple, true));
            f->SetDir(_IsRight);
        }
    }
}

// The people list is emptied here, so at most the event figure waits. With null nobody waits, and
// StartMove then reports its end at once.
void DreamlandUICtr::SetGoSprite(QSpineNormalCtr* _Anim, bool _IsRight) {
    isFighting = _IsRight;
    rightNpcSpineAnim.clear();
    mapEventItemSpine = _Anim;
    if (!_Anim) return;
    // The pivot at the middle of the lower edge makes the figure stand on the point instead of
    // being centred on it.
    _Anim->SetPivot({0.5f, 0.0f});
    _Anim->SetParent(transform(), false);
    _Anim->transform()->SetPosition(GetPosPoint(0, true, false, true));
    _Anim->SetDir(_IsRight);
}

// Replaces the bookkeeping only: figures are neither moved nor given a new parent, and isFighting
// and mapEventItemSpine stay as they are.
void DreamlandUICtr::ResetRightNpcSpineAnim(const std::vector<FigureList>& entries) {
    rightNpcSpineAnim.clear();
    for (const FigureList& list : entries) {
        auto& entry = rightNpcSpineAnim.emplace_back();
        for (QSpinePeopleCtr* f : list)
            if (f) entry.emplace_back(f);
    }
}

std::vector<FigureList> DreamlandUICtr::GetRightSpineCtr() const {
    std::vector<FigureList> out;
    for (const auto& entry : rightNpcSpineAnim) {
        FigureList list;
        for (const auto& f : entry)
            if (f) list.push_back(f.get());
        // Entries without a living figure are dropped, so a position in the result need not be the
        // slot number, and passing the result to ResetRightNpcSpineAnim loses the empty slots.
        if (!list.empty()) out.push_back(std::move(list));
    }
    return out;
}

// The figure is placed but not recorded, so StartMove does not walk it and FinshMapEvent does not
// end it.
void DreamlandUICtr::SetPeopleInfo(QSpineNormalCtr* figure) {
    if (!figure) return;
    figure->SetParent(transform(), true);
    figure->transform()->SetPosition(WorldOf(rightBB1));
}

template <class Fn>
void DreamlandUICtr::EachRightFigure(Fn&& fn) const {
    // Entries {a}, {}, {b, c} give a index 0, b index 2 and c index 3. A figure destroyed
    // meanwhile still uses up its index, so those behind it keep their places.
    for (size_t k = 0; k < rightNpcSpineAnim.size(); ++k) {
        int c = static_cast<int>(k);
        for (const auto& f : rightNpcSpineAnim[k]) {
            if (f) fn(f.get(), c);
            ++c;
        }
    }
}

void DreamlandUICtr::StartMove(bool _noMove, std::function<void()> _DelFinsh) {
    DreamMapMng& mng = DreamMapMng::Instance();
    transform()->SetLocalPosition({});
    if (mapCtr) {
        mapCtr->transform()->SetLocalScale(mng.IsConquest() ? 1.5f : 1.0f);
        mapCtr->transform()->SetLocalPosition({});
        mapCtr->StartMove(isFighting);
    }
    // Earlier walks are stopped first, or two tweens would pull the same figure towards different
    // points.
    walk_.Kill();
    eventWalk_.Kill();
    if (mapEventItemSpine) {
        const Engine::Vector3 target = GetPosPoint(0, false, false, true);
        Engine::Ref<QSpineNormalCtr> figure = mapEventItemSpine;
        if (_noMove) {
            figure->transform()->SetPosition(target);
            MoveFinsh(std::move(_DelFinsh));
        } else {
            // The tween can outlast the window or the figure, so it holds references that are
            // tested again when it completes.
            Engine::Ref<DreamlandUICtr> self(this);
            eventWalk_ = Engine::Tweens::MoveX(figure->transform(), target.x, timer)
                             .SetEase(Engine::Ease::Linear)
                             .OnComplete([self, figure, target, done = std::move(_DelFinsh)]() mutable {
                                 if (!self) return;
                                 if (figure) figure->transform()->SetPosition(target);
                                 self->MoveFinsh(std::move(done));
                             });
        }
    } else if (rightNpcSpineAnim.empty()) {
        MoveFinsh(std::move(_DelFinsh));
    } else if (_noMove) {
        NpcMoveEnd(std::move(_DelFinsh));
    } else {
        // The boss camera belongs to the walk into a fight; with _noMove this branch is not
        // reached and it stays closed.
        if (isFighting && mng.IsJiGuanBossConquest()) ConquestBossUICtr::Open();
        walk_ = Engine::Tweens::NewSequence();
        const bool multiple = rightNpcSpineAnim.size() > 1;
        EachRightFigure([&](QSpinePeopleCtr* f, int c) {
            const float x = GetPosPoint(c, false, multiple, true).x;
            // Inserting every tween at time 0 lets the figures walk side by side; they all arrive
            // after timer, however far each has to go.
            walk_.Insert(0.0f, Engine::Tweens::MoveX(f->transform(), x, timer).SetEase(Engine::Ease::Linear));
        });
        Engine::Ref<DreamlandUICtr> self(this);
        walk_.SetTarget(this).OnComplete([self, done = std::move(_DelFinsh)]() mutable {
            if (self) self->NpcMoveEnd(std::move(done));
        });
    }
    // Set whichever branch was taken; FinshMapEvent puts the scale back to 1.
    Engine::Time::SetTimeScale(QGameSetupSingleton::Instance().isBattleSpeedUp() ? 2.0f : 1.0f);
}

// Sets the exact end points. It serves as the whole move when walking is skipped and as the final
// correction after the walk, which changed x only.
void DreamlandUICtr::NpcMoveEnd(std::function<void()> _DelFinsh) {
    const bool multiple = rightNpcSpineAnim.size() > 1;
    EachRightFigure([&](QSpinePeopleCtr* f, int c) { f->transform()->SetPosition(GetPosPoint(c, false, multiple, true)); });
    MoveFinsh(std::move(_DelFinsh));
}

void DreamlandUICtr::MoveFinsh(std::function<void()> _DelFinsh) {
    // The callback runs before the background's EndMove, and mapCtr is tested only afterwards,
    // since the callback may have changed it.
    if (_DelFinsh) _DelFinsh();
    if (mapCtr) mapCtr->EndMove();
}

void DreamlandUICtr::DoMoveInfo(std::function<void()> _Finsh) {
    slide_.Kill();
    // The wait is a tween over a dummy number. Both lambdas share ownership of it because they run
    // after this method has returned. With the default values the window waits 0.1, then slides to
    // local x -90 in 0.5.
    auto pause = std::make_shared<int>(0);
    slide_ = Engine::Tweens::NewSequence();
    slide_.Append(Engine::Tweens::To([pause] { return *pause; }, [pause](int v) { *pause = v; }, 100, waitTimer));
    slide_.Append(Engine::Tweens::LocalMoveX(transform(), moveDistance, animTimer).SetEase(ease));
    slide_.SetTarget(this).OnComplete([fin = std::move(_Finsh)] {
        if (fin) fin();
    });
}

void DreamlandUICtr::MoveInfo(float _X) {
    const auto& children = transform()->children();
    // The first child stays where it is. Each call adds to the last: with _X = 30 a child at x 100
    // goes to 70, then to 40.
    for (size_t i = 1; i < children.size(); ++i) {
        Engine::Vector3 p = children[i]->localPosition();
        p.x -= _X;
        children[i]->SetLocalPosition(p);
    }
}

void DreamlandUICtr::FinshMapEvent() {
    transform()->SetLocalPosition({});
    // The walks stop before the figures are ended, so no tween or walk callback is left working on
    // a figure that is gone.
    walk_.Kill();
    eventWalk_.Kill();
    for (auto& entry : rightNpcSpineAnim)
        for (auto& f : entry)
            if (f) f->End();
    rightNpcSpineAnim.clear();
    if (mapEventItemSpine) mapEventItemSpine->End();
    mapEventItemSpine = nullptr;
    if (mapCtr) mapCtr->FinshMapEvent();
    Engine::Time::SetTimeScale(1.0f);
}

Engine::Vector3 DreamlandUICtr::GetPos(ePointType _Type, int _Index, int _MaxCount, bool _IsLeft) {
    if (_Type == ePointType::People) {
        if (!_IsLeft) return GetPosPoint(0, false, false, true);
        // One fighter stands at slot 2, two at slots 2 and 3, and any other count uses slots 1, 2
        // and 3. With a count of two, an index other than 0 or 1 gives the zero vector.
        if (_MaxCount == 1) return WorldOf(LeftPeople2);
        if (_MaxCount == 2) {
            if (_Index == 0) return WorldOf(LeftPeople2);
            if (_Index == 1) return WorldOf(LeftPeople3);
            return {};
        }
        if (_Index == 2) return WorldOf(LeftPeople3);
        if (_Index == 1) return WorldOf(LeftPeople2);
        return WorldOf(LeftPeople1);
    }
    if (_Type == ePointType::BB) {
        if (!_IsLeft) return WorldOf(_Index == 2 ? rightBB3 : _Index == 1 ? rightBB2 : rightBB1);
        Engine::Vector3 p = WorldOf(_Index == 1 ? leftBB2 : _Index == 2 ? leftBB3 : leftBB1);
        const float scaleY = RunSceneHooks().LeftFirstScaleY ? RunSceneHooks().LeftFirstScaleY() : 1.0f;
        // When the first left figure is scaled below 0.9, the points shift with it in x: index 1
        // by -10, index 2 by 5, any other by -22.
        if (scaleY < 0.9f) p.x += _Index == 1 ? -10.0f : _Index == 2 ? 5.0f : -22.0f;
        return p;
    }
    return {};
}

// Offsets from posOld for indexes 0, 1, 2 are 0, -150, -300, or with isMultiple -150, 0, 150. A
// start point lies 1115 further right. In conquest an end point with isJiGuanBoss moves a further
// 150, 200 or 100 to the left, so index 1 with isMultiple ends at -200.
Engine::Vector3 DreamlandUICtr::GetPosPoint(int _Index, bool _Start, bool isMultiple, bool isJiGuanBoss) {
    const float i = static_cast<float>(_Index);
    Engine::Vector3 p = posOld + kLeft * (kSpace * i);
    if (isMultiple) p = posOld + kLeft * (kSpace * (1.0f - i));
    if (_Start) {
        p = p + kRight * static_cast<float>(lengh);
    } else if (DreamMapMng::Instance().IsConquest() && !rightNpcSpineAnim.empty()) {
        float d = 100.0f;
        if (isJiGuanBoss) d = _Index == 1 ? 200.0f : _Index == 2 ? 100.0f : 150.0f;
        p = p + kLeft * d;
    }
    if (!traEndPoint) return transform()->TransformPoint(p);
    // endMove serves as the converter from local to world space, so every call leaves it at the
    // point asked for last. Read the returned value, not endMove, when several points are needed.
    traEndPoint->SetLocalPosition(p);
    return traEndPoint->position();
}

}  // namespace Velmora
