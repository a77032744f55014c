// What a fighter figure shows besides its skeletons: the skill burst and stun stars, the hit flashes and
// hit skeletons, a boss's phase change, and the charge and fake-death gauges its battle side fills.
#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "assets/QTexsCtr.h"
#include "battle/BattleActorCtr.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "run/DreamMapMng.h"
#include "run/QSpineAvatar.h"
#include "run/QSpineMng.h"
#include "player/GameHeroModel.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/RunFigures.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplNpc.h"

namespace Velmora {

namespace {

// A frame animator on an object of its own, kept after its frames end.
QTexsCtr* NewAnimator(const char* name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    go->transform()->SetLocalPosition({0, 0, 0});
    auto* ctr = go->AddComponent<QTexsCtr>();
    ctr->AddImgae(go);
    ctr->SetSave(true);
    return ctr;
}

// A null root or a missing child gives null, and Fill and Write accept that, so the gauge methods
// can chain lookups and a figure template without one of the parts just skips it.
Engine::GameObject* FindChild(Engine::Transform* root, const char* name) {
    Engine::Transform* t = root ? root->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void Fill(Engine::GameObject* go, float amount) {
    if (auto* img = go ? go->GetComponent<Engine::Image>() : nullptr) img->SetFillAmount(amount);
}

void Write(Engine::GameObject* go, int value, int max) {
    if (auto* text = go ? go->GetComponent<Engine::Text>() : nullptr)
        text->SetText(std::to_string(value) + "/" + std::to_string(max));
}

// The cast keeps the fraction: 3 of 4 gives 0.75, where integer division would give 0. A maximum
// of 0 gives an empty bar instead of a division by zero. The result isn't clamped, so 5 of 4 gives
// 1.25.
float Ratio(int value, int max) { return max != 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f; }

}  // namespace

// ---- the skill burst and the stun stars ----

void QSpinePeopleCtr::PlaySprAnim(const Frames& frames, bool loop, float interval, int scale) {
    // The skill burst and the stun stars share this one animator, so starting either replaces the
    // frames of the other.
    if (!texBtnAnimCtr) return;
    // ShowOrHideSkillAnim(false) switches the whole object off, so it has to be switched on again
    // before new frames can be seen.
    texBtnAnimCtr->gameObject()->SetActive(true);
    texBtnAnimCtr->SetLoop(loop)->SetTimer(interval)->SetHavaNativeSize(true)->SetNoNativeSize(static_cast<float>(scale));
    texBtnAnimCtr->transform()->SetLocalScale(static_cast<float>(scale));
    texBtnAnimCtr->PlayAnim(frames, nullptr, 0);
}

void QSpinePeopleCtr::ShowOrHideSkillAnim(bool show) {
    if (!texBtnAnimCtr) return;
    texBtnAnimCtr->ShowOrHide(show);
    texBtnAnimCtr->gameObject()->SetActive(show);
}

// Loops until StopStunAnim2 hides it, with the figure's speed field as the frame interval.
void QSpinePeopleCtr::ShowStunStars() { PlaySprAnim(QLoad::LoadTurnSprites(), true, speed, 1); }

void QSpinePeopleCtr::StopStunAnim2() {
    isStun = false;
    ShowOrHideSkillAnim(false);
}

// ---- hit flashes and hit skeletons ----

void QSpinePeopleCtr::SetAttackedEffect(std::map<eHeroSubFaction, Frames> sets) {
    // The frame sets are replaced on each call, while the animator object is made once and reused,
    // so a second call doesn't stack another "effectImg" on the figure.
    dicEffectsDamaged = std::move(sets);
    if (texDamagedCtr) return;
    texDamagedCtr = NewAnimator("effectImg", transform());
    // Mirrored and doubled; it stands at the figure's middle, where projectiles strike.
    texDamagedCtr->transform()->SetLocalPosition({0.0f, GetHeigth() * 0.5f, 0.0f});
    texDamagedCtr->transform()->SetLocalScale({-2.0f, 2.0f, 2.0f});
}

void QSpinePeopleCtr::PlayAttackedEffect(eHeroSubFaction kind) {
    if (!texDamagedCtr) return;
    // Three kinds borrow the frames of another: None plays DaoJian, ZhenQi plays Bing and GunBang
    // plays QuanZang. The swap comes before the lookup, so frames stored under those three keys
    // are not used here.
    if (kind == eHeroSubFaction::None) kind = eHeroSubFaction::DaoJian;
    else if (kind == eHeroSubFaction::ZhenQi) kind = eHeroSubFaction::Bing;
    else if (kind == eHeroSubFaction::GunBang) kind = eHeroSubFaction::QuanZang;
    auto it = dicEffectsDamaged.find(kind);
    // A kind without frames shows no flash. The return comes before SetActive, so the object isn't
    // switched on for nothing.
    if (it == dicEffectsDamaged.end() || it->second.empty()) return;
    texDamagedCtr->gameObject()->SetActive(true);
    texDamagedCtr->SetLoop(false)->SetSave(true)->PlayAnim(it->second, nullptr, 0);
}

void QSpinePeopleCtr::BattlingEnd() {
    if (texDamagedCtr) texDamagedCtr->ShowOrHide(false);
}

// Resolves the skeleton name from the hero's template, loads its data from the hero's bundle and
// returns the figure's hit skeleton set up with it. Null when there is no template, name or data,
// or when the skeleton can't be made. The pointer also stays in the figure's slot, and the next
// call for the same slot sets up that same object again.
QSpineNormalCtr* QSpinePeopleCtr::GetOtherHit(bool skill, bool super) {
    if (!tpl) return nullptr;
    const std::string name = TplHeroAttack::GetOtherHit(*tpl, super, skill, selfActor);
    // The lookup takes a use of the hero's bundle each time; the uses go with the scene.
    auto record = QSpineMng::Instance().LoadAssetBundle(bundleName);
    auto data = record && !name.empty() ? record->GetAsset<Engine::SkeletonData>(name) : nullptr;
    if (!data) return nullptr;
    // The slot is a reference to the member, so the assignment below stores the new skeleton in
    // the figure. Only skill picks the slot: a charged and a plain hit, both with skill false,
    // share otherNormalHitCtr and differ in the data.
    QSpineNormalCtr*& slot = skill ? otherSkillHitCtr : otherNormalHitCtr;
    if (!slot) {
        Engine::Transform* parent = transform()->Find(skill ? "otherSkillHit" : "otherNormalHit");
        slot = QSpineMng::Instance().GetNormalAnimObj(data, parent ? parent : transform(), 1.0f);
        if (slot) {
            // The callback captures this copy of the pointer by value, because slot is a local
            // reference that ends with the call.
            QSpineNormalCtr* hit = slot;
            // A finished hit is hidden and kept, which lets the next hit go through the Init
            // branch below.
            slot->SetCompleteFinish([hit](Engine::SkeletonGraphic*, Engine::TrackEntry*) { hit->ShowOrHide(false); });
        }
    } else {
        slot->Init(data, {}, true);
    }
    return slot;
}

// ---- a boss's phase change ----

void QSpinePeopleCtr::PlayChangeStateAnim(std::function<void()> action) {
    // For a dead actor neither the animation nor the action runs. A figure without an actor goes
    // on.
    if (selfActor && selfActor->isDead) return;
    if (!ctrChangeState) {
        ctrChangeState = NewAnimator("changeStateTra", transform());
        Engine::Transform* buff = transform()->Find("Buff");
        ctrChangeState->transform()->SetLocalPosition(buff ? buff->localPosition() : Engine::Vector3{});
        ctrChangeState->transform()->SetLocalScale(1.0f);
    }
    const bool roar = TplHero::IsChangePartShouldRora(HeroId());
    const eAnimState state = roar ? kAnimStateRoar : eAnimState::Buff;
    // The animation can end after the figure is destroyed, so the callback holds a Ref and tests
    // it before touching the figure.
    Engine::Ref<QSpinePeopleCtr> self(this);
    auto finish = [self, roar, action] {
        if (!self) return;
        self->_isBaoNu = false;
        // Only a roar resets the animation state and runs the action; with the Buff state the
        // callback just clears _isBaoNu.
        if (!roar) return;
        self->ResetAnimState();
        if (action) action();
    };
    if (people && !IsHaveAnim(state)) {
        // A skeleton without the animation would idle for ever and hold the battle.
        _isBaoNu = false;
        finish();
    } else {
        PlayAnim(state, nullptr, finish, true);
    }
    // The sprite burst starts alongside the skeleton's animation and isn't waited for: the
    // callback above hangs on the skeleton alone.
    ctrChangeState->gameObject()->SetActive(true);
    ctrChangeState->SetLoop(false)->SetTimer(0.06f)->SetNoNativeSize(2.0f);
    ctrChangeState->transform()->SetLocalScale(2.0f);
    ctrChangeState->PlayAnim(DreamMapMng::Instance().LoadBossAnim(), nullptr, 0);
}

// ---- the ground shadow ----

void QSpinePeopleCtr::LateUpdate() {
    // Moves the shadow sideways with the skeleton's "bone" and keeps its own y and z, so a jump
    // doesn't lift it. A skeleton without that bone leaves the shadow where it is.
    if (!imgShader || !imgShader->activeSelf() || !peopleCtr || !peopleCtr->Anim()) return;
    const auto* data = peopleCtr->Anim()->skeletonData().get();
    if (!data || !data->FindBone("bone")) return;
    Engine::Transform* t = imgShader->transform();
    Engine::Vector3 p = t->localPosition();
    p.x = peopleCtr->GetBonePos("bone").x;
    t->SetLocalPosition(p);
}

// ---- gauges ----

Engine::GameObject* QSpinePeopleCtr::ChargeBg() {
    // Looked up once: the bar may move under the enemy's intent strip.
    if (!chargeBg) chargeBg = FindChild(transform(), "ChargeBg");
    return chargeBg.get();
}

void QSpinePeopleCtr::ShowOrHideChargeUI(bool show) {
    if (Engine::GameObject* bg = ChargeBg()) bg->SetActive(show);
}

void QSpinePeopleCtr::ChangeChargeUIValue(int value, int max) {
    Engine::GameObject* bg = ChargeBg();
    if (!bg) return;
    // The parts are searched under the cached background, so they are still found after it has
    // moved to another parent.
    Fill(FindChild(bg->transform(), "ChargeImg"), Ratio(value, max));
    Write(FindChild(bg->transform(), "ChargeText"), value, max);
}

void QSpinePeopleCtr::ShowOrHideFakeDeadUI(bool show) {
    if (Engine::GameObject* bg = FindChild(transform(), "FakeDeadBg")) bg->SetActive(show);
}

void QSpinePeopleCtr::UpdateFakeDeadUI(int value, int maxHp) {
    Engine::GameObject* bg = FindChild(transform(), "FakeDeadBg");
    if (!bg) return;
    // Both bars get the same amount at once, and the text shows the raw numbers: 30 of 120 fills a
    // quarter and reads "30/120".
    const float r = Ratio(value, maxHp);
    Fill(FindChild(bg->transform(), "FakeDeadHp2"), r);
    Fill(FindChild(bg->transform(), "FakeDeadHp"), r);
    Write(FindChild(bg->transform(), "FakeDeadHpText"), value, maxHp);
}

// ---- avatar parts ----

namespace {
// Searches the whole figure for "SpineAvatar1" and adds the component when it isn't there yet, so
// repeated calls return the same part. Null when the figure has no such object.
QSpineAvatarCtr* AvatarPart(QSpinePeopleCtr* f) {
    Engine::Transform* t = f->transform()->FindRecursive("SpineAvatar1");
    if (!t) return nullptr;
    auto* part = t->gameObject()->GetComponent<QSpineAvatarCtr>();
    return part ? part : t->gameObject()->AddComponent<QSpineAvatarCtr>();
}
}  // namespace

void QSpinePeopleCtr::LoadAvatar() {
    // Cleared first, so a figure without the part ends with an empty list; otherwise it holds that
    // one part.
    list_avatar.clear();
    QSpineAvatarCtr* part = AvatarPart(this);
    if (!part) return;
    list_avatar.emplace_back(part);
    auto hero = tpl ? GamePlayerMng::Instance().GetHero(tpl->id) : nullptr;
    if (!hero) return;
    const auto worn = hero->GetAvatars();
    // Only the first worn avatar counts. An empty list, a null first entry or a missing template
    // leads to a cleaned part, so an avatar loaded earlier doesn't stay on.
    auto avatar = !worn.empty() && worn.front() ? worn.front()->tplAvatar() : nullptr;
    if (!avatar) {
        part->clean();
        return;
    }
    part->Init(avatar);
    const Engine::Vector3 at = GetSkillPos(false);
    // Placed relative to the skill point: a point at (200, 300) puts the part at (80, 250).
    part->transform()->SetLocalPosition({at.x - 120.0f, at.y - 50.0f, 1.0f});
}

void QSpinePeopleCtr::cleanAvatar() {
    avatarCleaned = true;
    list_avatar.clear();
    if (QSpineAvatarCtr* part = AvatarPart(this)) {
        list_avatar.emplace_back(part);
        part->clean();
    }
}

}  // namespace Velmora
