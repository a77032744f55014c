/*
 * Plays a battle figure's animation states on up to three skeletons at once: the body, an effect
 * layer and a companion. Requests enter through PlayAnim, which accepts, refuses or drops them,
 * stores the caller's two callbacks under the state and passes a clip name to playAnim.
 * Completions and frame events come back carrying a clip name, which is turned into a state again
 * to find the stored callback. A one-shot that ends then gives way to stun, charge or standby.
 * Init has to run before BattlingStart, which places the burst animator that Init creates, and End
 * gives back the bundle that Init took.
 */
#include "run/RunFigures.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "assets/QAudioSingleton.h"
#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "assets/QTexsCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/BattleActorCtr.h"
#include "battle/RightBAC.h"
#include "battle/SkillModel.h"
#include "engine/ui/UI.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "run/FigureAttacks.h"
#include "run/QSpineAvatar.h"
#include "run/QSpineMng.h"
#include "run/ShakeMng.h"
#include "templates/TplBuff.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplNpc.h"

namespace Velmora {

namespace {

struct StateInfo {
    const char* name;
    bool loop;
};
// The position in the table is the numeric value of the state, in both directions: TranInfo and
// GetLoop index it with the enum, and the reverse TranInfo casts the found index back. Inserting
// or moving a row without the same change in eAnimState shifts every state behind it.
constexpr StateInfo kStates[] = {
    {"standby", true},  {"attack", false}, {"attacked", false}, {"skill", false},   {"skill1", false},
    {"move", true},     {"dead", false},   {"stun", true},      {"buff", false},    {"assassin", false},
    {"roar", false},    {"reborn", false}, {"debut", true},     {"called", false},  {"call", false},
    {"charge", true},   {"superattack", false},
};

constexpr eAnimState A(int v) { return static_cast<eAnimState>(v); }

// Boss states whose names carry the phase digit.
bool BossExtraAnim(int heroId, eAnimState s) {
    switch (heroId) {
        case 9001: return s == eAnimState::Attack || s == kAnimStateStandby || s == kAnimStateRoar || s == eAnimState::Buff;
        case 9002:
        case 9003: return s == eAnimState::Attack || s == kAnimStateRoar;
        default: return false;
    }
}

bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The rest of a name after a word, read as an integer; nothing when it is not one.
std::optional<int> NumberAfter(const std::string& name, std::string_view word) {
    // The word is cut out and all that remains must be the number: "combo3" gives 3, while "combo"
    // alone and "combo3x" give nothing.
    const auto at = name.find(word);
    if (at == std::string::npos) return std::nullopt;
    std::string rest = name;
    rest.erase(at, word.size());
    int n = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (rest.empty() || r.ec != std::errc() || r.ptr != rest.data() + rest.size()) return std::nullopt;
    return n;
}

// Runs the callback stored for a state, if there is one. It stays in the map afterwards, so the
// same state can fire it again until a new request for that state replaces it.
template <class F, class... Args>
void RunStored(const std::map<eAnimState, F>& dic, eAnimState s, Args... args) {
    auto it = dic.find(s);
    if (it == dic.end() || !it->second) return;
    auto fn = it->second;  // the stored callback may replace itself while it runs
    fn(args...);
}

}  // namespace

std::string QSpinePeopleCtr::TranInfo(eAnimState state, int heroId, const BattleActorCtr* side) {
    const int i = static_cast<int>(state);
    // A state outside the table has no clip and gives an empty name.
    if (i < 0 || i >= static_cast<int>(std::size(kStates))) return {};
    std::string name = kStates[i].name;
    // Hero 9001 in part 2 stands with "standby2", while 9002 stands with plain "standby" but
    // attacks with "attack2". Hero 9003 is fixed to part 3, and without a RightBAC side the digit
    // is 1.
    if (BossExtraAnim(heroId, state)) {
        int part = 1;
        if (heroId == 9003) part = 3;
        else if (auto* right = dynamic_cast<const RightBAC*>(side)) part = right->CurrentPart();
        name += std::to_string(part);
    }
    return name;
}

eAnimState QSpinePeopleCtr::TranInfo(const std::string& raw, int heroId) {
    std::string name = raw;
    // Undoes the part digit, so "attack2" finds the "attack" row. "attacked" and "superattack"
    // also contain "attack" and are kept out, since they are states of their own.
    if (TplHero::IsMorePartAnimPeople(heroId)) {
        if (Contains(name, "attack") && name != "attacked" && name != "superattack") name = "attack";
        else if (Contains(name, "standby")) name = "standby";
        else if (Contains(name, "roar")) name = "roar";
        else if (Contains(name, "buff")) name = "buff";
    }
    for (int i = 0; i < static_cast<int>(std::size(kStates)); ++i) {
        if (name == kStates[i].name) return A(i);
    }
    // A clip name that is not in the table counts as standby.
    return kAnimStateStandby;
}

eAnimState QSpinePeopleCtr::getFinshState(const std::string& name) const { return TranInfo(name, HeroId()); }

bool QSpinePeopleCtr::GetLoop(eAnimState state) {
    const int i = static_cast<int>(state);
    return i >= 0 && i < static_cast<int>(std::size(kStates)) && kStates[i].loop;
}

// Without a hero the id is 0, which matches no boss, so clip names then carry no part digit.
int QSpinePeopleCtr::HeroId() const { return tpl ? tpl->id : 0; }

// ---- loading ----

void QSpinePeopleCtr::Init(std::shared_ptr<const TplHero> hero, const std::string& model, bool shader, bool buff,
                           std::function<void()> done) {
    // The fields are set before anything is loaded because BuildSkeletons reads needShader and
    // needLoadBuff, and End needs the bundle name to unload it.
    tpl = std::move(hero);
    modelName = model;
    needShader = shader;
    needLoadBuff = buff;
    if (tpl) {
        bundleName = tpl->GetABName();
        const std::string body = TplHero::GetAsset1Name(model);
        const std::string fx = TplHero::GetAsset2Name(tpl.get(), model);
        const std::string companion = TplHero::GetOtherAnim(model);
        needLoadHaMa = !companion.empty();
        for (const auto& clip : TplHeroAttack::GetAllAtkAudio(*tpl)) QAudioSingleton::Instance().LoadAudio(clip);
        if (auto record = QSpineMng::Instance().LoadAssetBundle(bundleName)) {
            // Remembers that a bundle was really obtained, so that End unloads it once and does
            // not unload one that never loaded.
            tookUse_ = true;
            people = record->GetAsset<Engine::SkeletonData>(body);
            effect = record->GetAsset<Engine::SkeletonData>(fx);
            if (needLoadHaMa) other = record->GetAsset<Engine::SkeletonData>(companion);
        }
        if (!people) Engine::Log::Warning("figure: no skeleton " + body + " in " + bundleName);
    }
    BuildSkeletons();
    LoadAvatar();
    // Called before Init returns, and also when there is no hero or no body skeleton, so a caller
    // waiting on it is not left hanging.
    if (done) done();
}

void QSpinePeopleCtr::BuildSkeletons() {
    // Without a body nothing is built, not even the effect or the burst animator, which is why
    // other methods test peopleCtr and texBtnAnimCtr before use.
    if (!people) return;
    dicFinsh.clear();
    dicCustom.clear();
    QSpineMng& mng = QSpineMng::Instance();
    // The skeleton callbacks hold this reference and test it before each use, because a clip may
    // complete or raise an event after the figure is gone.
    Engine::Ref<QSpinePeopleCtr> self(this);
    if (Engine::Transform* t = transform()->Find("Effect")) {
        t->gameObject()->SetActive(effect != nullptr);
        if (effect) effectCtr = mng.GetNormalAnimObj(effect, t, 1.0f);
    }
    if (Engine::Transform* t = transform()->Find("other")) {
        t->gameObject()->SetActive(other != nullptr);
        if (other) {
            otherCtr = mng.GetNormalAnimObj(other, t, 1.0f);
            otherCtr->SetCompleteFinish([self](Engine::SkeletonGraphic*, Engine::TrackEntry* e) {
                if (self) self->OnOtherComplete(e);
            });
            otherCtr->SetCustomEvent([self](Engine::SkeletonGraphic*, Engine::TrackEntry* e, const Engine::SkeletonData::Event& ev) {
                if (self) self->OnFrameEvent(e, ev);
            });
        }
    }
    // Built once. Each overlay hides itself when its clip completes, and PlayBuff shows it again.
    if (needLoadBuff && !buffCtr)
        if (Engine::Transform* t = transform()->Find("Buff")) {
            if (auto data = QLoad::LoadSDA(eABType::DreamSpine, "buff_SkeletonData")) buffCtr = mng.GetNormalAnimObj(data, t, 1.0f);
            if (auto data = QLoad::LoadSDA(eABType::DreamSpine, "podun_SkeletonData")) podunCtr = mng.GetNormalAnimObj(data, t, 1.0f);
            for (QSpineNormalCtr* o : {buffCtr, podunCtr})
                if (o) o->SetCompleteFinish([o](Engine::SkeletonGraphic*, Engine::TrackEntry*) { o->ShowOrHide(false); });
        }
    if (Engine::Transform* t = transform()->Find("imgShader")) {
        imgShader = t->gameObject();
        imgShader->SetActive(needShader);
    }
    if (!texBtnAnimCtr) {
        // The skill burst and the stun stars; it stands beside the skill button from battle start.
        auto* go = Engine::GameObject::CreateUI("skillBtnAnim", transform());
        texBtnAnimCtr = go->AddComponent<QTexsCtr>();
        texBtnAnimCtr->AddImgae(go);
        texBtnAnimCtr->SetSave(true);
        texBtnAnimCtr->SetMaterial(eCustomMaterial::Addtive);
        go->SetActive(false);
    }
    Engine::Transform* bodyParent = transform()->Find("People");
    peopleCtr = mng.GetNormalAnimObj(people, bodyParent ? bodyParent : transform(), 1.0f);
    peopleCtr->SetCustomEvent([self](Engine::SkeletonGraphic*, Engine::TrackEntry* e, const Engine::SkeletonData::Event& ev) {
        if (self) self->OnFrameEvent(e, ev);
    });
    peopleCtr->SetCompleteFinish([self](Engine::SkeletonGraphic*, Engine::TrackEntry* e) {
        if (self) self->OnBodyComplete(e);
    });
    // A state may have been requested before the skeletons were there; PlayAnim then recorded it
    // and answered its callbacks at once. Only the clip is started here, through playAnim, so
    // those callbacks do not run a second time.
    if (curState != eAnimState::None) {
        playAnim(TranInfo(curState, HeroId(), selfActor), GetLoop(curState), curSpeed);
    } else if (defaultAnimName.empty()) {
        PlayAnim(kAnimStateStandby);
    } else {
        playAnim(defaultAnimName, true, 1.0f);
    }
    if (auto* rt = gameObject()->rectTransform()) rt->SetSizeDelta({GetWidth(), GetHeigth()});
}

BattleActorCtr* QSpinePeopleCtr::SelfActor() const { return selfActor.get(); }

void QSpinePeopleCtr::BattlingStart(int figureIndex, BattleActorCtr* side) {
    index = figureIndex;
    selfActor = side;
}

// ---- requests ----

void QSpinePeopleCtr::Refuse(const std::function<void(int)>& onEvent, const std::function<void()>& onFinish) {
    // Answers a request that will not play as if it had finished and hit, finish first and then
    // event 1. A caller waiting for either one can go on.
    if (onFinish) onFinish();
    if (onEvent) onEvent(1);
}

// Refused requests get their callbacks at once through Refuse, but some are dropped without any
// callback: standby while the side is charging, and everything after Dead or ReBorn. Callers that
// wait on a callback must allow for that difference.
void QSpinePeopleCtr::PlayAnim(eAnimState state, std::function<void(int)> onEvent, std::function<void()> onFinish,
                               bool rage) {
    const bool charging = selfActor && selfActor->IsChangeNow();
    if (charging && state == kAnimStateStandby) return;
    // While a rage animation holds the figure only Dead gets past here. The flag changes again
    // only when a request passes this line, so a rage request locks out the ones that follow.
    if (_isBaoNu && state != eAnimState::Dead) return Refuse(onEvent, onFinish);
    // During a roar only attacked, dead, stun and reborn may take over; other requests are
    // refused.
    if (curState != kAnimStateRoar) {
        _isBaoNu = rage;
        if (curState == eAnimState::Dead || curState == kAnimStateReBorn) return;  // final until reset
    } else if (state == kAnimStateAttacked || state == eAnimState::Dead || state == kAnimStateStun ||
               state == kAnimStateReBorn) {
        _isBaoNu = rage;
    } else {
        return Refuse(onEvent, onFinish);
    }
    const bool guarded = state != kAnimStateStandby || curState == kAnimStateRoar;
    if (guarded) {
        const double now = Engine::Time::time();
        // Two guarded requests within 0.01 of each other collide. With an attack at 5.000, an
        // attacked request at 5.005 is refused and the attack goes on. With a skill at 5.000, a
        // buff request at 5.005 wins, and the skill's callbacks run first. Standby requests do not
        // take part and leave the stored time alone.
        if (now - animCount <= 0.01) {
            if (curState == eAnimState::Attack || curState == kAnimStateRoar || curState == eAnimState::Called ||
                curState == kAnimStateSuperAttack)
                return Refuse(onEvent, onFinish);
            // The request before it is cut short: its callers move on.
            const eAnimState cut = curState;
            RunStored(dicFinsh, cut);
            RunStored(dicCustom, cut, 1);
        }
        animCount = now;
    }
    curState = state;
    // Recorded before the skeleton test, so accepted requests are listed even for a figure with
    // nothing to show.
    played.push_back(state);
    if (!people) {
        // Nothing to show: the request is over at once, so that whatever waits on the figure goes on.
        Refuse(onEvent, onFinish);
        return;
    }
    // An omitted callback is stored too, as an empty one. That clears what an earlier request left
    // under the same state, which would otherwise run again for this one.
    dicFinsh[state] = std::move(onFinish);
    dicCustom[state] = std::move(onEvent);
    if (state == eAnimState::Dead) ShowOrHideSkillAnim(false);
    float speed = state == kAnimStateStandby && !guarded ? standbySpeed : 1.0f;
    // A frozen figure takes on the new clip but holds it still at speed 0; death is the exception
    // and plays on.
    if (bingfeng && state != eAnimState::Dead) speed = 0.0f;
    playAnim(TranInfo(state, HeroId(), selfActor), GetLoop(state), speed);
    if (!tpl) return;
    std::string sound;
    if (state == eAnimState::Attack || state == eAnimState::SkillNormal || state == kAnimStateSuperAttack) {
        sound = TplHeroAttack::GetAtkAudio(*tpl, state == kAnimStateSuperAttack, state == eAnimState::SkillNormal,
                                           selfActor);
    } else if (state == kAnimStateRoar) {
        if (auto row = TplNpcModel::GetTpl(tpl->id, TranInfo(state, tpl->id, selfActor))) sound = row->sound;
    }
    if (!sound.empty())
        QAudioSingleton::Instance().PlayEffectAudioByName(sound, TplHero::IsMorePartAnimPeople(tpl->id) ? 1.5f : 1.0f);
}

// Speed and name are kept even without a body, so that BuildSkeletons can start from them later.
// The same clip name goes to all three skeletons, which keeps effect and companion in step with
// the body.
void QSpinePeopleCtr::playAnim(const std::string& name, bool loop, float speed) {
    curSpeed = speed;
    defaultAnimName = name;
    if (!people) return;
    for (QSpineNormalCtr* ctr : {effectCtr, otherCtr, peopleCtr}) {
        if (!ctr) continue;
        ctr->SetTimeScale(speed);
        if (name != "skill1") ctr->ClearPosInfo();
        else if (ctr == otherCtr && peopleCtr) peopleCtr->gameObject()->SetActive(false);
        ctr->PlayAnim(name, loop);
    }
}

bool QSpinePeopleCtr::IsHaveAnim(eAnimState state) const {
    return peopleCtr && peopleCtr->IsHaveAnim(TranInfo(state, HeroId(), selfActor));
}

void QSpinePeopleCtr::PlayAnimIfHave(eAnimState state) {
    if (IsHaveAnim(state)) PlayAnim(state);
}

// Goes past PlayAnim on purpose of the clip alone: curState, the stored callbacks and the played
// list stay as they were.
void QSpinePeopleCtr::PlaySpecialSkillInfo() { playAnim(TranInfo(kAnimStateAssassin), false, 0.8f); }

int QSpinePeopleCtr::GetComboCount() {
    // The count is asked of the body once per state and then kept, so it should be asked for after
    // PlayAnim has set the state it is meant for.
    if (auto it = dicCombCount.find(curState); it != dicCombCount.end()) return it->second;
    const int n = peopleCtr ? peopleCtr->GetComboCount() : 1;
    dicCombCount[curState] = n;
    return n;
}

void QSpinePeopleCtr::updateBingFengState(bool frozen) {
    bingfeng = frozen;
    if (peopleCtr) peopleCtr->SetTimeScale(frozen ? 0.0f : curSpeed);
}

void QSpinePeopleCtr::StopStunAnim() {
    // Cleared before standby is requested, so that a later one-shot does not fall back into stun
    // through ToIdleAfterOneShot.
    isStun = false;
    ShowOrHideSkillAnim(false);
    PlayAnim(kAnimStateStandby);
}

// ---- completions and frame events ----

bool QSpinePeopleCtr::SideStunned() const { return selfActor && selfActor->IsHaveBuff(TplBuff::GuZhang); }

// Picks what follows a finished one-shot. Stun comes before charge, and charge before standby, so
// a stunned side that is also charging shows the stun.
void QSpinePeopleCtr::ToIdleAfterOneShot() {
    if (isStun || SideStunned()) {
        ShowStunStars();
        PlayAnim(kAnimStateStun);
        // Enemies stunned meanwhile show their stars too.
        if (!selfActor) return;
        for (const SideRef& r : DreamBattleMng::Instance().Right()) {
            BattleActorCtr* side = r.get();
            QSpinePeopleCtr* f = side ? FirstFigureOf(side) : nullptr;
            if (!f || f == this || !(f->isStun || f->SideStunned())) continue;
            f->ShowStunStars();
            f->PlayAnim(kAnimStateStun);
        }
    } else if (selfActor && selfActor->IsChangeNow()) {
        ShowOrHideSkillAnim(false);
        PlayAnim(kAnimStateCharge);
    } else {
        PlayAnim(kAnimStateStandby);
    }
}

void QSpinePeopleCtr::OnBodyComplete(Engine::TrackEntry* entry) {
    // The state comes from the clip that ended and not from curState, which may already belong to
    // a newer request.
    const eAnimState st = getFinshState(entry->animationName());
    Engine::Ref<QSpinePeopleCtr> self(this);
    RunStored(dicFinsh, st);
    // The finish callback may have destroyed the figure, so no member is touched before this test.
    if (!self || !peopleCtr) return;
    // If the finish callback of an attack starts a skill, the track's current entry is no longer
    // the one that ended, and falling back to idle would cut the skill off. The same holds while
    // the companion is still playing the follow-up skill.
    const Engine::TrackEntry* cur = peopleCtr->GetCurrent();
    const bool current =
        !cur || (cur == entry && !(otherCtr && otherCtr->PlayingAnim(TranInfo(kAnimStateSkillNext, HeroId(), selfActor))));
    // Dead is left out so that the figure stays down. Looping clips are left running, except that
    // a charging side moves on to the charge clip when a loop completes.
    if (current && st != eAnimState::Dead && !GetLoop(st)) {
        ToIdleAfterOneShot();
    } else if (st != eAnimState::Dead && current && selfActor && selfActor->IsChangeNow() && st != kAnimStateCharge) {
        ShowOrHideSkillAnim(false);
        PlayAnim(kAnimStateCharge);
    }
}

void QSpinePeopleCtr::OnOtherComplete(Engine::TrackEntry* entry) {
    // The companion plays the same clip names as the body, whose completions OnBodyComplete
    // already answers. Only the follow-up skill is finished from here, or the other callbacks
    // would run for both skeletons.
    if (getFinshState(entry->animationName()) != kAnimStateSkillNext) return;
    if (peopleCtr) peopleCtr->gameObject()->SetActive(true);
    Engine::Ref<QSpinePeopleCtr> self(this);
    RunStored(dicFinsh, kAnimStateSkillNext);
    // Goes idle only if the callback left the figure alive and did not start another state.
    if (!self || curState != kAnimStateSkillNext) return;
    if (isStun || SideStunned()) {
        ShowStunStars();
        PlayAnim(kAnimStateStun);
    } else {
        PlayAnim(kAnimStateStandby);
    }
}

void QSpinePeopleCtr::OnFrameEvent(Engine::TrackEntry* entry, const Engine::SkeletonData::Event& ev) {
    const eAnimState st = getFinshState(entry->animationName());
    const std::string& n = ev.name;
    if (st == eAnimState::Attack || st == kAnimStateSuperAttack) {
        // The combo number is passed on as the event's argument: "combo2" gives 2, and a bare
        // "combo" gives 0.
        if (Contains(n, "combo")) RunStored(dicCustom, st, NumberAfter(n, "combo").value_or(0));
        else if (n == "hit" || n == "shoot" || n == "shot") RunStored(dicCustom, eAnimState::Attack, 1);
    } else if (st == eAnimState::SkillNormal || st == kAnimStateSkillNext) {
        if (Contains(n, "combo")) RunStored(dicCustom, st, NumberAfter(n, "combo").value_or(0));
        else if (n == "skill") RunStored(dicCustom, st, 1);
    } else if (st == eAnimState::Buff) {
        if (Contains(n, "buff")) RunStored(dicCustom, st, 1);
        else Engine::Log::Warning((tpl ? tpl->GetName() : std::string()) + "的buff动作没有名为" + "buff" + "的帧事件");
    } else if (st == kAnimStateRoar) {
        // "shak3" starts a shake of 6 and runs no callback; without a readable number nothing
        // shakes. Other roar events reach the caller as event 1.
        if (Contains(n, "shak")) {
            if (auto k = NumberAfter(n, "shak")) ShakeMng::Instance().StartShake(2 * *k);
        } else {
            RunStored(dicCustom, st, 1);
            if (Contains(n, "roar")) ShakeMng::Instance().StartLoopRoarShake();
        }
    }
}

// ---- placement ----

void QSpinePeopleCtr::SetDir(bool right) {
    faceRight = right;
    Engine::Vector3 s = transform()->localScale();
    // The unmirrored figure faces left, so facing right needs a negative x scale. Taking the
    // absolute value first makes repeated calls with the same direction harmless.
    s.x = right ? -std::abs(s.x) : std::abs(s.x);
    transform()->SetLocalScale(s);
}

void QSpinePeopleCtr::ShowOrHide(bool value) { gameObject()->SetActive(value); }

void QSpinePeopleCtr::ChangePeopleScale(float scale) {
    peopleScale = scale;
    const float sx = transform()->localScale().x;
    // The sign of x holds the direction set by SetDir and has to survive a change of size. At
    // scale 0.5 the Buff node gets 2, which cancels the shrinking.
    transform()->SetLocalScale({sx < 0.0f ? -scale : scale, scale, scale});
    for (auto& part : list_avatar)
        if (part) part->ChangeScale(scale);
    // The buff overlays keep their size on a shrunk figure.
    if (scale > 0.0f && scale < 1.0f)
        if (Engine::Transform* b = transform()->Find("Buff")) b->SetLocalScale({1.0f / scale, 1.0f / scale, 1.0f});
}

Engine::Vector3 QSpinePeopleCtr::GetBonePos(const std::string& name) const {
    return peopleCtr ? peopleCtr->GetBonePos(name) : Engine::Vector3{};
}

float QSpinePeopleCtr::GetWidth() const {
    // A missing body or a width of 0 falls back to the effect skeleton, and to 0 without one; the
    // height works the same way.
    if (people && people->width != 0.0f) return people->width;
    return effect ? effect->width : 0.0f;
}

float QSpinePeopleCtr::GetHeigth() const {
    if (people && people->height != 0.0f) return people->height;
    return effect ? effect->height : 0.0f;
}

void QSpinePeopleCtr::SetGameName(int i) { gameObject()->SetName("spineAnim_" + std::to_string(i)); }

void QSpinePeopleCtr::End() {
    // A second call does nothing, so neither the objects nor the bundle are released twice.
    if (ended_) return;
    ended_ = true;
    if (texBtnAnimCtr) Engine::Destroy(texBtnAnimCtr->gameObject());  // it may stand outside the figure
    Engine::Destroy(gameObject());
    if (tookUse_) QSpineMng::Instance().Unload(bundleName);
    tookUse_ = false;
}

// Only creates the object and notes hero and model; the skeletons come with Init.
QSpinePeopleCtr* NewPeopleFigure(std::shared_ptr<const TplHero> hero, const std::string& model, Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateUI(model.empty() ? "People" : model, parent);
    auto* f = go->AddComponent<QSpinePeopleCtr>();
    f->tpl = std::move(hero);
    f->modelName = model;
    return f;
}

}  // namespace Velmora

namespace Velmora {

void QSpinePeopleCtr::BattlingStart(int figureIndex, std::vector<std::shared_ptr<SkillModel>> list, BattleActorCtr* side) {
    BattlingStart(figureIndex, side);
    // The last skill with a real cooldown is the active one; the others keep their order behind it.
    size_t active = list.size();
    // With maximum cooldowns 0, 5, 0, 8 the last skill moves to the front and the order becomes 8,
    // 0, 5, 0. If none reaches 1 the list keeps its order. Empty entries are kept as well.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->GetMaxCd(true) >= 1) active = i;
    auto sorted = std::make_shared<std::vector<std::shared_ptr<SkillModel>>>();
    if (active < list.size()) sorted->push_back(list[active]);
    for (size_t i = 0; i < list.size(); ++i)
        if (i != active) sorted->push_back(list[i]);
    // The special skill 500 stands alone.
    for (auto& s : *sorted)
        if (s && s->id == 500) {
            // The new list copies the skill before the assignment lets go of the old list that s
            // refers into. The loop was walking that old list, so it has to stop right after.
            sorted = std::make_shared<std::vector<std::shared_ptr<SkillModel>>>(1, s);
            break;
        }
    skills = std::move(sorted);
    // The burst animator goes to the skill point, then beside the figure: it neither turns nor scales with it.
    if (texBtnAnimCtr) {
        Engine::Transform* t = texBtnAnimCtr->transform();
        // The skill point is given in the figure's own space, so the animator must be its child
        // while it is placed. Only then does it move to the figure's parent, keeping its place in
        // the world; a figure without a parent keeps it as a child.
        t->SetParent(transform(), false);
        t->SetLocalPosition(GetSkillPos(false));
        t->SetLocalEulerAngles({0, 0, 0});
        t->SetLocalScale(1.0f);
        if (Engine::Transform* p = transform()->parent()) t->SetParent(p, true);
        ShowOrHideSkillAnim(false);
    }
}

void QSpinePeopleCtr::SetClick(std::function<void(QSpinePeopleCtr*, bool)> fn) {
    // A later call replaces the handler, while the press component and the image are added only
    // once.
    delPress = std::move(fn);
    if (!gameObject()->GetComponent<FigurePress>()) gameObject()->AddComponent<FigurePress>();
    // The figure's rectangle takes the presses; nothing is drawn.
    auto* hit = gameObject()->GetComponent<Engine::Image>();
    if (!hit) {
        hit = gameObject()->AddComponent<Engine::Image>();
        hit->SetColor({1, 1, 1, 0});
    }
    hit->raycastTarget = true;
}

Engine::Vector3 QSpinePeopleCtr::GetMiddlePos() const {
    return texDamagedCtr ? texDamagedCtr->transform()->position() : transform()->position();
}

void FigurePress::OnPointerDown(Engine::PointerEventData&) {
    auto* f = gameObject()->GetComponent<QSpinePeopleCtr>();
    // The flag tells the handler which half of the press it gets: true for down, false for up.
    if (f && f->delPress) f->delPress(f, true);
}

void FigurePress::OnPointerUp(Engine::PointerEventData&) {
    auto* f = gameObject()->GetComponent<QSpinePeopleCtr>();
    if (f && f->delPress) f->delPress(f, false);
}

}  // namespace Velmora

namespace Velmora {

void QSpinePeopleCtr::PlayBuff(eBuffType type) {
    // The sound comes first, so it is heard even on a figure without buff overlays.
    QAudioSingleton::Instance().PlayBuff(type);
    if (!buffCtr) return;
    // Indexed by the numeric value of eBuffType, so the order must follow the enum; values outside
    // 0 to 4 show nothing.
    static const char* const names[] = {"huixue", "hujia", "pojia", "jianyi", "zengyi"};
    const int i = static_cast<int>(type);
    if (i < 0 || i > 4) return;
    QSpineNormalCtr* overlay = type == eBuffType::pojia ? podunCtr : buffCtr;
    if (!overlay) return;
    // Shown before the clip starts, because the last completion left the overlay hidden.
    overlay->ShowOrHide(true);
    overlay->PlayAnim(names[i], false, true);
}

Engine::Vector3 QSpinePeopleCtr::GetSkillPos(bool forText) const {
    // A figure 200 high without the bone "ji" gets (-10, 230, 0); with the bone, its position
    // replaces this. For text on a figure scaled above 1 the point drops by 100, here to 130.
    Engine::Vector3 p{-10.0f, GetHeigth() + 30.0f, 0.0f};
    if (peopleCtr && peopleCtr->Anim() && peopleCtr->Anim()->skeletonData() &&
        peopleCtr->Anim()->skeletonData()->FindBone("ji"))
        p = peopleCtr->GetBonePos("ji");
    if (forText && transform()->localScale().y > 1.0f) p.y -= 100.0f;
    return p;
}

Engine::Transform* QSpinePeopleCtr::GetSkillParent() const {
    Engine::Transform* p = transform()->parent();
    return p ? p : transform();
}

Engine::Vector3 QSpinePeopleCtr::GetBtnSkillPos() const {
    Engine::Transform* parent = GetSkillParent();
    // Goes through world space so that the figure's scale and place count. A figure at (100, 0) in
    // its parent, unrotated and with scale 2, turns the point (-10, 230) into (80, 460).
    const Engine::Vector3 world = transform()->TransformPoint(GetSkillPos(false));
    // The point itself, on a figure of any scale: divided by a tall boss's scale it fell into the face.
    return parent == transform() ? GetSkillPos(false) : parent->InverseTransformPoint(world);
}

}  // namespace Velmora
