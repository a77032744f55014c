// The run controller's part of the run scene: the window, the party figures, the conquest boss camera
// and the sprite frame lists.
#include <algorithm>
#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/BattleInitData.h"
#include "core/AppServices.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "player/PlayerRecords.h"
#include "run/DreamConMapUICtr.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/DreamlandUICtr.h"
#include "run/RunFigures.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplSideModes.h"

namespace Velmora {

namespace {

// The hook wins when one is set. The fallback takes just the hero and the model, so hit, shader
// and buff have an effect only through the hook.
QSpinePeopleCtr* PeopleFigure(std::shared_ptr<const TplHero> hero, const std::string& model, bool hit, bool shader,
                              bool buff) {
    if (RunSceneHooks().GetPeopleAnimObj) return RunSceneHooks().GetPeopleAnimObj(std::move(hero), model, hit, shader, buff);
    return NewPeopleFigure(std::move(hero), model);
}

// Gives the fallback when the key is absent and also when its value is not stored as an integer,
// so 3.0 or "3" reads as the fallback.
int IntOf(const Json::Value& d, const char* key, int fallback) {
    auto it = d.find(key);
    return it != d.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

}  // namespace

// ---- window ---------------------------------------------------------------------------------------------

void DreamMapMng::OpenDreamlandUICtr(bool loadMap) {
    // Without an asset loader no window can be opened. The reference is cleared so that the
    // methods here that test it take their windowless path.
    if (!AppHooks().load) {
        DreamlandUICtr = nullptr;
        return;
    }
    QUIPanel* panel = QUISingleton::Instance().OpenWindow(eABType::DreamPrefab, "DreamlandUICtr");
    // The class name is qualified because the member of the same name hides it inside this class.
    // A panel of another type leaves the member null.
    DreamlandUICtr = dynamic_cast<Velmora::DreamlandUICtr*>(panel);
    if (loadMap && DreamlandUICtr && Info) DreamlandUICtr->InitMapInfo(Info->Type(), Info->DreamlandInfo());
}

// ---- party figures ---------------------------------------------------------------------------------------

QSpinePeopleCtr* DreamMapMng::AddSpine(std::shared_ptr<const TplHero> _Hero) {
    // A hero without a template adds no figure, and the caller gets null.
    if (!_Hero) return nullptr;
    QSpinePeopleCtr* f = PeopleFigure(_Hero, _Hero->GetModelName(), true, true, true);
    return AddSpine(f);
}

// Goes through the template overload, so a model whose GetTplHero gives nothing adds no figure.
QSpinePeopleCtr* DreamMapMng::AddSpine(const DreamHeroModel& _Hero) { return AddSpine(_Hero.GetTplHero()); }

// The other overloads end here. Null is not stored but is handed back, so callers must test the
// result.
QSpinePeopleCtr* DreamMapMng::AddSpine(QSpinePeopleCtr* _Ctr) {
    if (_Ctr) leftSpines.emplace_back(_Ctr);
    return _Ctr;
}

// Entries whose figure is gone are skipped and the rest close up: with the second of three gone,
// the third is returned at index 1. Positions computed from these indexes therefore leave no gap.
std::vector<QSpinePeopleCtr*> DreamMapMng::LeftSpines() const {
    std::vector<QSpinePeopleCtr*> out;
    for (const auto& f : leftSpines)
        if (f) out.push_back(f.get());
    return out;
}

// End is called on each figure before the references are dropped, because afterwards nothing here
// could reach them.
void DreamMapMng::ClearSpine() {
    for (auto& f : leftSpines)
        if (f) f->End();
    leftSpines.clear();
    if (saodisheng) saodisheng->End();
    saodisheng = nullptr;
}

// Rebuilds the party from the run player's hero list. The old figures go first, or each hero would
// stand there twice. Positions are set once at the end, since each depends on the total number of
// figures.
void DreamMapMng::ResetSpine() {
    ClearSpine();
    for (const auto& hero : DreamPlayerMng::Instance().listHero)
        if (hero) AddSpine(*hero);
    UpdateSpinePos();
}

void DreamMapMng::ShowOrHideSpine(bool _Value) {
    for (auto& f : leftSpines)
        if (f) f->ShowOrHide(_Value);
}

void DreamMapMng::UpdateSpinePos() {
    const auto figures = LeftSpines();
    const int n = static_cast<int>(figures.size());
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        QSpinePeopleCtr* f = figures[static_cast<size_t>(i)];
        // Without a window the figures keep their parent and place but still go to standby.
        if (DreamlandUICtr) {
            f->transform()->SetParent(DreamlandUICtr->transform(), true);
            // Set after the parent change, so the local scale ends at 1 whatever that change left
            // in it.
            f->transform()->SetLocalScale(1.0f);
            f->transform()->SetPosition(DreamlandUICtr->GetPos(ePointType::People, i, n, true));
        }
        f->PlayAnim(kAnimStateStandby);
    }
}

// The figure is not recorded here, so ClearSpine does not end it unless the caller stores it in
// saodisheng. It runs at 0.7 of normal speed.
QSpineNormalCtr* DreamMapMng::InsTaskPeople(const std::string& name) {
    QSpineNormalCtr* f = RunSceneHooks().GetNormalAnimObj ? RunSceneHooks().GetNormalAnimObj(eABType::DreamSpine, name, nullptr)
                                                          : NewNormalFigure(name);
    if (!f) return nullptr;
    f->timeScale = 0.7f;
    f->PlayAnim("standby", true);
    return f;
}

// Gives a default vector while no window is open. The count passed is fixed at 1, so the index
// alone tells places on one side apart.
Engine::Vector3 DreamMapMng::GetBBPos(bool _IsLeft, int _Index) {
    if (!DreamlandUICtr) return {};
    return DreamlandUICtr->GetPos(ePointType::BB, _Index, 1, _IsLeft);
}

// ---- conquest boss ---------------------------------------------------------------------------------------

bool DreamMapMng::IsJiGuanBossConquest() const {
    if (!Info || !TplDreamland::IsConquest(Info->Type())) return false;
    // A named local, so that d can refer to it for the rest of the function when the run has no
    // conquest record.
    const Json::Value empty = Json::Value::object();
    const Json::Value& d = Info->Conquest ? Info->Conquest->Data() : empty;
    // The level after the highest one recorded, capped at 10: no record gives 1, 4 gives 5, and 10
    // stays 10.
    const int level = std::min(10, IntOf(d, "MaxLevel", 0) + 1);
    auto tpl = TplConquest::GetTpl(IntOf(d, "TypeId", 0), level);
    if (!tpl || tpl->bossId.empty()) {
        // No boss row for the level: the boss is taken as a plain figure.
        Engine::Log::Warning("run: no conquest boss for level " + std::to_string(level));
        return false;
    }
    // Only the first boss id of the row decides.
    return TplHero::IsMorePartAnimPeople(tpl->bossId.front());
}

namespace {

// After the camera: the boss shows and roars, then the action runs 0.3 s after the roar.
void BossRoar(QSpinePeopleCtr* boss, std::function<void()> action) {
    // Shared by the path with a boss and the one without, so the action follows either way. An
    // empty action is replaced by one that does nothing, so the timer has something to call.
    auto later = [action = std::move(action)] { QTool::WaitTime(0.3f, action ? action : [] {}); };
    if (!boss) {
        Engine::Log::Warning("run: no boss figure to roar");
        later();
        return;
    }
    boss->ShowOrHide(true);
    // The figure may go away during the roar. The reference then tests false and the reset is
    // skipped, but the action still runs.
    Engine::Ref<QSpinePeopleCtr> ref(boss);
    // Keeps the action to a single run even if the animation reports its end more than once. The
    // flag is shared because copies of the callback must all see the same one.
    auto done = std::make_shared<bool>(false);
    boss->PlayAnim(kAnimStateRoar, nullptr, [ref, done, later] {
        if (*done) return;
        *done = true;
        if (ref) ref->ResetAnimState();
        later();
    });
}

}  // namespace

// The party shrinks from 1 to 0.6 and steps left, 100 apart, while the camera closes in.
static void InsertPartyZoom(Engine::Sequence& sequence, const std::vector<QSpinePeopleCtr*>& figures, float time,
                            bool resetSkillButtons) {
    // All tweens start at time 0 and run side by side. The x targets are -270, -370 and -470 for
    // the first three figures.
    for (size_t i = 0; i < figures.size(); ++i) {
        Engine::Ref<QSpinePeopleCtr> f(figures[i]);
        // The figure is tested at each step, as it can be gone before the tween ends.
        sequence.Insert(0.0f, Engine::Tweens::Virtual(1.0f, 0.6f, time, [f](float v) {
                                  if (f) f->ChangePeopleScale(v);
                              }).SetEase(Engine::Ease::OutCubic));
        sequence.Insert(0.0f, Engine::Tweens::LocalMoveX(f->transform(), -270.0f - 100.0f * static_cast<float>(i), time)
                                  .SetEase(Engine::Ease::OutCubic));
        if (resetSkillButtons)
            sequence.Insert(0.0f, Engine::Tweens::Virtual(0.0f, 1.0f, time, [f](float) {
                                      // The tweened value is ignored. The tween serves as a
                                      // repeated call that keeps the skill buttons placed while
                                      // their figure moves and shrinks.
                                      if (f) f->ResetSkillBtnPos();
                                  }).SetEase(Engine::Ease::OutCubic));
    }
}

void DreamMapMng::PlayConquestBossCameraAnim(std::function<void()> action) {
    // An earlier camera sequence is stopped first, or both would drive the same figures.
    _sequences.Kill();
    _sequences = Engine::Tweens::NewSequence();
    InsertPartyZoom(_sequences, LeftSpines(), cameraTime, false);
    Engine::Ref<DreamConMapUICtr> map = DreamlandUICtr ? DreamlandUICtr->mapCtr : nullptr;
    if (map) {
        _sequences.Insert(0.0f, Engine::Tweens::Scale(map->transform(), 1.0f, cameraTime).SetEase(Engine::Ease::OutCubic));
        _sequences.Insert(0.0f, Engine::Tweens::LocalMove(map->transform(), {-270.0f, 0.0f, 0.0f}, cameraTime)
                                    .SetEase(Engine::Ease::OutCubic));
    } else {
        // Gives the sequence a length even when there is neither a map nor a party figure to
        // tween.
        _sequences.AppendInterval(cameraTime);
    }
    _sequences.OnComplete([this, map, action = std::move(action)]() mutable {
        // With the default cameraTime of 1.8 the roar starts about 2.3 s after the call when the
        // map is there, and the action follows 0.3 s after the roar ends.
        QTool::WaitTime(0.5f, [this, map, action]() mutable {
            if (map) map->transform()->SetLocalPosition({});
            // The party is read again because it may have changed during the wait. Setting 0.6
            // gives figures added meanwhile the same scale as the zoomed ones.
            for (QSpinePeopleCtr* f : LeftSpines()) f->ChangePeopleScale(0.6f);
            QSpinePeopleCtr* boss = nullptr;
            // Both list levels are tested before the first entry is taken. With no battle the boss
            // stays null, and BossRoar goes straight on to the action.
            if (data1 && !data1->RightHeroCtr.empty() && !data1->RightHeroCtr.front().empty())
                boss = data1->RightHeroCtr.front().front();
            BossRoar(boss, std::move(action));
        });
    });
}

// The same course as PlayConquestBossCameraAnim, except that the map is scaled without being
// moved, and the skill buttons and the left trigger are reset throughout the zoom and once more
// after it.
void DreamMapMng::PlayConquestChangeBossCameraAnim(std::function<void()> action) {
    _sequences.Kill();
    _sequences = Engine::Tweens::NewSequence();
    InsertPartyZoom(_sequences, LeftSpines(), cameraTime, true);
    _sequences.Insert(0.0f, Engine::Tweens::Virtual(0.0f, 1.0f, cameraTime, [](float) {
                                if (RunSceneHooks().ResetLeftTrigger) RunSceneHooks().ResetLeftTrigger();
                            }).SetEase(Engine::Ease::OutCubic));
    Engine::Ref<DreamConMapUICtr> map = DreamlandUICtr ? DreamlandUICtr->mapCtr : nullptr;
    if (map) _sequences.Insert(0.0f, Engine::Tweens::Scale(map->transform(), 1.0f, cameraTime).SetEase(Engine::Ease::OutCubic));
    _sequences.OnComplete([this, map, action = std::move(action)]() mutable {
        QTool::WaitTime(0.5f, [this, map, action]() mutable {
            if (map) map->transform()->SetLocalPosition({});
            for (QSpinePeopleCtr* f : LeftSpines()) {
                f->ChangePeopleScale(0.6f);
                f->SetStandOldPos();
                f->ResetSkillBtnPos();
            }
            if (RunSceneHooks().ResetLeftTrigger) RunSceneHooks().ResetLeftTrigger();
            QSpinePeopleCtr* boss = nullptr;
            // When this hook is set its answer is final: a null from it is not replaced by the
            // figure in data1.
            if (RunSceneHooks().RightFirstFigure) boss = RunSceneHooks().RightFirstFigure();
            else if (data1 && !data1->RightHeroCtr.empty() && !data1->RightHeroCtr.front().empty())
                boss = data1->RightHeroCtr.front().front();
            BossRoar(boss, std::move(action));
        });
    });
}

// ---- sprite frame lists ----------------------------------------------------------------------------------

namespace {

const DreamMapMng::SpriteFrames& Frames(std::shared_ptr<DreamMapMng::SpriteFrames>& field, std::string_view prefix,
                                        int first, int last, int step) {
    // A list is loaded once and then reused until ClearSceneInfo resets the field, which also ends
    // the references handed out.
    if (field) return *field;
    // Stored before loading: a bundle without frames gives an empty list that stays.
    field = std::make_shared<DreamMapMng::SpriteFrames>();
    auto& load = AppHooks().load;
    if (!load) return *field;
    // Each frame's name (the prefix, then the number in at least two digits) is written over the last one
    // in a single string: a scene entry asks for some ninety frames.
    std::string name(prefix);
    for (int n = first; n <= last; n += step) {
        // Cuts the last number off again: "cjb_00" becomes "cjb_" and then "cjb_02".
        name.resize(prefix.size());
        if (n < 10) name += '0';
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        name.append(digits, static_cast<size_t>(end - digits));
        // A missing sprite is left out, so the list can be shorter than the range and an index
        // need not match the frame number.
        if (auto s = load->LoadSprite(eABType::DreamSpriteAnim, name)) field->push_back(s);
    }
    return *field;
}

}  // namespace

// Even numbers only, "cjb_00" to "cjb_28": at most 15 frames.
const DreamMapMng::SpriteFrames& DreamMapMng::LoadSkillBtn() { return Frames(infoSkillBtn, "cjb_", 0, 28, 2); }
const DreamMapMng::SpriteFrames& DreamMapMng::LoadPetAnim() { return Frames(infoPetFind, "yanwu_", 0, 26, 1); }
const DreamMapMng::SpriteFrames& DreamMapMng::LoadBingFengAnim() { return Frames(infoBingFeng, "bingfeng", 1, 15, 1); }
const DreamMapMng::SpriteFrames& DreamMapMng::LoadBossAnim() { return Frames(infoBossFind, "nuqi_", 0, 26, 1); }
const DreamMapMng::SpriteFrames& DreamMapMng::LoadNextAnim() { return Frames(infoNextFloor, "shandian", 0, 18, 1); }

// Unlike the frame lists above, this map is rebuilt on each call, so a reference from an earlier
// call must not be kept.
const std::map<eHeroSubFaction, DreamMapMng::SpriteFrames>& DreamMapMng::LoadBulletInfo() {
    // The order matters: the place in this list plus one is cast to the eHeroSubFaction key.
    static const char* const kNames[] = {"DaoJian", "QuanZang", "GunBang", "AnQi", "ZhenQi", "Bing", "Huo", "Du"};
    dicBulletInfo = std::make_shared<std::map<eHeroSubFaction, SpriteFrames>>();
    std::vector<std::shared_ptr<Engine::Sprite>> all;
    if (RunSceneHooks().LoadSprites) all = RunSceneHooks().LoadSprites(eABType::DreamAndGameEffectHit);
    for (const auto& s : all) {
        if (!s) continue;
        // The first name found wins, so a sprite name holding both "Huo" and "Du" is filed under
        // 7, not 8. A kind without sprites gets no entry in the map.
        for (int k = 1; k <= 8; ++k)
            if (s->name.find(kNames[k - 1]) != std::string::npos) {
                (*dicBulletInfo)[static_cast<eHeroSubFaction>(k)].push_back(s);
                break;
            }
    }
    return *dicBulletInfo;
}

// After this the next Load call fetches its frames anew. The camera sequence is stopped too, so
// that its completion does not act on a cleared scene.
void DreamMapMng::ClearSceneInfo() {
    ClearSpine();
    _sequences.Kill();
    infoSkillBtn.reset(), infoPetFind.reset(), infoBingFeng.reset(), infoBossFind.reset(), infoNextFloor.reset();
    dicBulletInfo.reset();
}

}  // namespace Velmora
