#pragma once
// Skeletal figures: a plain skeleton drawn as a UI graphic (QSpineNormalCtr) and the figure of one
// fighter (QSpinePeopleCtr) with its body, effect and companion skeletons, its animation states and the
// frame events that release hits, shakes and boss effects. QSpineMng (run/QSpineMng.h) builds them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Figure.h"
#include "engine/Tween.h"
#include "engine/ui/Events.h"
#include "battle/BattleEnums.h"
#include "templates/CardEnums.h"

namespace Velmora {

class TplHero;
class BattleActorCtr;
class SkillModel;
class QTexsCtr;
class QSpineAvatarCtr;
enum class eHeroSubFaction : int;

// States the enum's declaration does not name (its numbers are the states' table rows).
inline constexpr eAnimState kAnimStateStandby = static_cast<eAnimState>(0);
inline constexpr eAnimState kAnimStateAttacked = static_cast<eAnimState>(2);
inline constexpr eAnimState kAnimStateSkillNext = static_cast<eAnimState>(4);
inline constexpr eAnimState kAnimStateStun = static_cast<eAnimState>(7);
inline constexpr eAnimState kAnimStateAssassin = static_cast<eAnimState>(9);
inline constexpr eAnimState kAnimStateRoar = static_cast<eAnimState>(10);
inline constexpr eAnimState kAnimStateReBorn = static_cast<eAnimState>(11);
inline constexpr eAnimState kAnimStateCharge = static_cast<eAnimState>(15);
inline constexpr eAnimState kAnimStateSuperAttack = static_cast<eAnimState>(16);

class QSpineNormalCtr : public QUIBase {
public:
    using FinishFn = std::function<void(Engine::SkeletonGraphic*, Engine::TrackEntry*)>;
    using CustomFn = std::function<void(Engine::SkeletonGraphic*, Engine::TrackEntry*, const Engine::SkeletonData::Event&)>;

    Engine::Ref<Engine::SkeletonGraphic> anim;
    FinishFn delFinsh;
    CustomFn delCustom;
    std::function<void()> delClick;
    static inline const std::string strComob = "combo";
    // The skeleton asked for (by name, for figures built without data), and the last name played.
    std::string skeletonName;
    std::string curAnim;
    bool curLoop = false;
    float timeScale = 1.0f;
    bool faceRight = true;

    Engine::SkeletonGraphic* Anim() const { return anim.get(); }
    // Without data the object is deactivated. Otherwise the graphic is (re)built on the data, hidden.
    void Init(std::shared_ptr<const Engine::SkeletonData> data, const std::string& startAnim = {}, bool loop = true);
    // Null when the looping name already plays, or when neither it nor "standby"/"standby1" exists.
    Engine::TrackEntry* PlayAnim(const std::string& name, bool loop, bool clear = false);
    bool PlayingAnim(const std::string& name) const;
    bool IsHaveAnim(const std::string& name) const;
    Engine::TrackEntry* GetCurrent() const;
    Engine::AnimationState* GetCurState() const;
    void ClearPosInfo();
    void SetTimeScale(float scale);
    void ShowOrHide(bool show);
    bool GetShowOrHide() const;
    void SetRaycastTarget(bool on);
    void SetClick(std::function<void()> click);
    void SetCustomEvent(CustomFn fn) { delCustom = std::move(fn); }
    void SetCompleteFinish(FinishFn fn) { delFinsh = std::move(fn); }
    void SetColor(Engine::Color c);
    // now: the alpha at once (no tween); otherwise a 0.5 s linear fade.
    std::optional<Engine::Tween> DoFade(float alpha, bool now);
    QSpineNormalCtr* SetParent(Engine::Transform* parent, bool first = false);
    QSpineNormalCtr* SetPos(Engine::Vector3 pos, bool world = false);
    QSpineNormalCtr* SetScale(Engine::Vector3 scale);
    Engine::Vector3 GetSpinePos(bool world = false) const;
    void SetPivot(Engine::Vector2 pivot);
    void SetDir(bool right);
    float GetWidth() const;
    float GetHeigth() const;
    // The bone's posed position in skeleton space times the UI scale; zero when missing.
    bool GetBone(const std::string& name);
    Engine::Vector3 GetBonePos(const std::string& name);
    // Hits of the animation on track 0: the highest n of its "combo<n>" events, at least 1.
    int GetComboCount() const;
    static int ComboCountOf(const Engine::SkeletonData::Animation* animation);
    void End();

    void OnPointerUp();

private:
    std::map<std::string, bool> dic_;
};

class QSpinePeopleCtr : public QUIBase {
public:
    QSpineNormalCtr* peopleCtr = nullptr;
    QSpineNormalCtr* effectCtr = nullptr;
    QSpineNormalCtr* otherCtr = nullptr;
    Engine::Vector3 standOldPos{};
    std::shared_ptr<const TplHero> tpl;  // the hero shown (Model)
    std::string modelName;
    static inline const float standbySpeed = 0.7f;
    std::map<eAnimState, std::function<void()>> dicFinsh;
    std::map<eAnimState, std::function<void(int)>> dicCustom;
    std::string bundleName;
    std::shared_ptr<const Engine::SkeletonData> people, effect, other;
    eAnimState curState = eAnimState::None;  // the figure's animation state
    int index = 0;
    bool needShader = true, needLoadBuff = false, needLoadHaMa = false;
    Engine::Ref<BattleActorCtr> selfActor;  // the side dies with its battle, the figure may live on
    float peopleScale = 1.0f;
    std::map<eAnimState, int> dicCombCount;
    bool bingfeng = false;
    float curSpeed = 1.0f;
    double animCount = -1.0;
    bool _isBaoNu = false;
    bool isStun = false;
    std::string defaultAnimName;
    bool faceRight = true;
    // How often the skill button was placed again (it follows the figure's scale).
    int skillBtnPlaced = 0;
    bool avatarCleaned = false;
    // Every state accepted, in order.
    std::vector<eAnimState> played;

    // Loads the hero's skeletons from its bundle (one use) and builds the figure; done runs at the end.
    void Init(std::shared_ptr<const TplHero> hero, const std::string& model, bool needShader = true,
              bool needBuff = false, std::function<void()> done = nullptr);
    void PlayAnim(eAnimState state, std::function<void(int)> onEvent = nullptr, std::function<void()> onFinish = nullptr,
                  bool rage = false);
    void playAnim(const std::string& name, bool loop, float speed);
    void PlayAnimIfHave(eAnimState state);
    bool IsHaveAnim(eAnimState state) const;
    void PlaySpecialSkillInfo();
    void ResetAnimState() { curState = eAnimState::None; }
    int GetComboCount();
    void updateBingFengState(bool frozen);
    void PlayeStunAnim() { isStun = true; }
    void StopStunAnim();
    bool isStunAnim() const { return isStun; }
    BattleActorCtr* SelfActor() const;
    int GetIndex() const { return index; }
    // The buff overlays (built with the buff flag): the armour break's and the other kinds'.
    QSpineNormalCtr* buffCtr = nullptr;
    QSpineNormalCtr* podunCtr = nullptr;
    // The buff's sound, then its overlay once ("pojia" on the armour break's, the kind's name otherwise).
    void PlayBuff(eBuffType type);
    // Where the skill button stands: the body's bone "ji", else (-10, height + 30); for floating text on a
    // figure taller than its natural size, 100 lower.
    Engine::Vector3 GetSkillPos(bool forText) const;
    // Where the skill button stands beside the figure (under the figure's parent, as the button is placed):
    // the enemy's intent strip stands there.
    Engine::Transform* GetSkillParent() const;
    Engine::Vector3 GetBtnSkillPos() const;

    // The skills the figure's side gave it at battle start (null: none given), the first the active one.
    std::shared_ptr<std::vector<std::shared_ptr<SkillModel>>> skills;
    // Pointer down on the figure (true) and up (false).
    std::function<void(QSpinePeopleCtr*, bool)> delPress;

    // ---- frame overlays: the skill burst and stun stars, the hit flashes, the boss's phase change ----
    using Frames = std::vector<std::shared_ptr<Engine::Sprite>>;
    // "skillBtnAnim": the skill burst and the stun stars, beside the skill button from battle start.
    Engine::Ref<QTexsCtr> texBtnAnimCtr;
    // "effectImg": the hit flashes, at the figure's origin, mirrored and doubled.
    Engine::Ref<QTexsCtr> texDamagedCtr;
    // "changeStateTra": a boss's phase change.
    Engine::Ref<QTexsCtr> ctrChangeState;
    std::map<eHeroSubFaction, Frames> dicEffectsDamaged;
    // Seconds per frame of the stun stars.
    static inline const float speed = 0.06f;
    // The hit skeletons of the hero's attacks, under "otherSkillHit" and "otherNormalHit".
    QSpineNormalCtr* otherSkillHitCtr = nullptr;
    QSpineNormalCtr* otherNormalHitCtr = nullptr;
    // Shows the burst animator and plays the frames from the first at a fixed scale.
    void PlaySprAnim(const Frames& frames, bool loop, float interval, int scale);
    void ShowOrHideSkillAnim(bool show);
    // The stun stars, looping over the skill button.
    void ShowStunStars();
    // The stun flag and the stars go; the animation playing stays.
    void StopStunAnim2();
    void SetAttackedEffect(std::map<eHeroSubFaction, Frames> sets);
    // One hit flash of the attacker's weapon kind (none: blades, true energy: arms, staffs: fists).
    void PlayAttackedEffect(eHeroSubFaction kind);
    // The attacker's hit skeleton for that kind of attack, built once per kind; null without one. Every
    // call takes one use of the hero's bundle.
    QSpineNormalCtr* GetOtherHit(bool skill, bool super);
    // A boss's phase change: Roar (hero 9001) or Buff under the rage lock with the rage frames over it.
    void PlayChangeStateAnim(std::function<void()> action);
    // Battle end: the hit flash goes.
    void BattlingEnd();
    // The charge and fake-death gauges the battle side fills.
    Engine::Ref<Engine::GameObject> chargeBg;
    Engine::GameObject* ChargeBg();
    void ShowOrHideChargeUI(bool show);
    void ChangeChargeUIValue(int value, int max);
    void ShowOrHideFakeDeadUI(bool show);
    void UpdateFakeDeadUI(int value, int maxHp);

    // The ground shadow, shown on figures built with the shader flag; it follows the body's bone "bone".
    Engine::Ref<Engine::GameObject> imgShader;
    void LateUpdate() override;

    // Binds the figure to its battle side and slot.
    void BattlingStart(int figureIndex, BattleActorCtr* side);
    // Binds the figure and stores its skills: the last one with a cooldown first, the others in order.
    void BattlingStart(int figureIndex, std::vector<std::shared_ptr<SkillModel>> list, BattleActorCtr* side);
    const std::vector<std::shared_ptr<SkillModel>>* GetSkills() const { return skills.get(); }
    // Presses on the figure call fn; the figure takes pointer presses from then on.
    void SetClick(std::function<void(QSpinePeopleCtr*, bool)> fn);
    // Where bullets fly and the info popup stands: the figure's origin in world space.
    Engine::Vector3 GetMiddlePos() const;

    void SetDir(bool right);
    void ShowOrHide(bool value);
    void ChangePeopleScale(float scale);
    void SetStandOldPos() { standOldPos = transform()->localPosition(); }
    void SetStandOldPos(Engine::Vector3 pos) { standOldPos = pos; }
    void ResetSkillBtnPos() { ++skillBtnPlaced; }
    // The avatar parts: the main avatar of the player's hero beside the figure, or none.
    std::vector<Engine::Ref<QSpineAvatarCtr>> list_avatar;
    void LoadAvatar();
    void updateAvatar() { LoadAvatar(); }
    void cleanAvatar();
    Engine::Vector3 GetBonePos(const std::string& name) const;
    float GetWidth() const;
    float GetHeigth() const;
    void SetGameName(int i);
    void End();

    static std::string TranInfo(eAnimState state, int heroId = 0, const BattleActorCtr* side = nullptr);
    static eAnimState TranInfo(const std::string& name, int heroId);
    eAnimState getFinshState(const std::string& name) const;
    static bool GetLoop(eAnimState state);
    int HeroId() const;


    // (Re)builds the skeleton graphics from the body, effect and companion data.
    void BuildSkeletons();

private:
    void Refuse(const std::function<void(int)>& onEvent, const std::function<void()>& onFinish);
    void OnBodyComplete(Engine::TrackEntry* entry);
    void OnOtherComplete(Engine::TrackEntry* entry);
    void OnFrameEvent(Engine::TrackEntry* entry, const Engine::SkeletonData::Event& ev);
    void ToIdleAfterOneShot();
    bool SideStunned() const;
    bool ended_ = false;
    bool tookUse_ = false;  // one use of the hero bundle, given back by End
};

// Passes pointer presses on a figure to its press callback.
class FigurePress : public Engine::Behaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    void OnPointerDown(Engine::PointerEventData&) override;
    void OnPointerUp(Engine::PointerEventData&) override;
};

// Builds a figure object without skeleton under parent; tests and the neutral figure makers use it.
QSpinePeopleCtr* NewPeopleFigure(std::shared_ptr<const TplHero> hero, const std::string& model,
                                 Engine::Transform* parent = nullptr);
QSpineNormalCtr* NewNormalFigure(const std::string& name, Engine::Transform* parent = nullptr);

}  // namespace Velmora
