#pragma once
// The run scene window: the background map, the party's slots and pet points on the left, whoever waits
// at the node being played on the right; the walk in while the background scrolls and the slide before
// an event panel. What the window needs of subsystems not built here goes through RunSceneHooks().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppTypes.h"
#include "core/QUIPanel.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "run/DreamConMapUICtr.h"
#include "run/RunFigures.h"
#include "core/Hooks.h"

namespace Engine {
struct Sprite;
}

namespace Velmora {

class TplDreamland;
class TplHero;
class QSpinePeopleCtr;
class QSpineNormalCtr;
class DreamConMapUICtr;

enum class ePointType : int { None = 0, People = 1, BB = 2 };

using FigureList = std::vector<QSpinePeopleCtr*>;

struct RunSceneServices {
    VELMORA_HOOKS_OF(RunSceneServices, "RunSceneHooks", run);
    // An object template of a bundle path ("dream/map/...") by name; empty when missing.
    VELMORA_HOOK(assets, LoadGoByPath, std::function<Engine::ObjectTemplate(const std::string& bundle, const std::string& name)>);
    // Every sprite of a group in bundle order.
    VELMORA_HOOK(assets, LoadSprites, std::function<std::vector<std::shared_ptr<Engine::Sprite>>(eABType group)>);
    // A fighter figure of a hero (QSpineMng.GetPeopleAnimObj); default: a figure without skeleton.
    VELMORA_HOOK(display, GetPeopleAnimObj, std::function<QSpinePeopleCtr*(std::shared_ptr<const TplHero> hero, const std::string& model, bool hit, bool shader, bool buff)>);
    // A plain skeleton figure (QSpineMng.GetNormalAnimObj); default: a figure without skeleton.
    VELMORA_HOOK(display, GetNormalAnimObj, std::function<QSpineNormalCtr*(eABType group, const std::string& name, Engine::Transform* parent)>);
    // The floor title dialog; done runs when it closes (default: at once).
    VELMORA_HOOK(guide, ShowDialog, std::function<void(const std::string& text, std::function<void()> done)>);
    // The open battle screen's map-text layer; the teaching level's background window (none without).
    VELMORA_HOOK(display, BattleMapFont, std::function<Engine::Transform*()>);
    VELMORA_HOOK(guide, TutorialBg, std::function<Engine::Transform*()>);
    // The local y scale of the player side's first figure in battle (default 1).
    VELMORA_HOOK(display, LeftFirstScaleY, std::function<float()>);
    // Resets the player side's trigger display (scale and position).
    VELMORA_HOOK(display, ResetLeftTrigger, std::function<void()>);
    // The first figure of the first enemy side in battle (default: the battle input's first enemy figure).
    VELMORA_HOOK(display, RightFirstFigure, std::function<QSpinePeopleCtr*()>);
    // Shows (true) or hides the map panel's bars.
    VELMORA_HOOK(run, MapBarsFade, std::function<void(bool)>);
};

RunSceneServices& RunSceneHooks();
void ResetRunSceneServices();
// The run scene's component types for the object templates.
void RegisterRunSceneComponents();

class DreamlandUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::Transform> LeftPeople1, LeftPeople2, LeftPeople3;
    Engine::Ref<Engine::Transform> leftBB1, leftBB2, leftBB3;
    Engine::Ref<Engine::Transform> rightBB1, rightBB2, rightBB3;
    // One entry per enemy slot; an empty entry is an empty slot.
    std::vector<std::vector<Engine::Ref<QSpinePeopleCtr>>> rightNpcSpineAnim;
    Engine::Ref<QSpineNormalCtr> mapEventItemSpine;
    Engine::Ref<Engine::Transform> traEndPoint;
    int lengh = 1115;
    Engine::Vector3 posOld{};
    Engine::Ref<DreamConMapUICtr> mapCtr;
    std::string preName;
    float timer = 1.0f;
    bool isFighting = false;
    float animTimer = 0.5f;
    float waitTimer = 0.1f;
    float moveDistance = -90.0f;
    Engine::Ease ease = Engine::Ease::OutCubic;

    static constexpr float kSpace = 150.0f;

    void Init() override;
    void InitMapInfo(int _dreamType, std::shared_ptr<const TplDreamland> _Tpl);
    DreamConMapUICtr* MapCtr() const { return mapCtr.get(); }
    Engine::Transform* GetSpineParent() const { return transform(); }
    Engine::Vector3 GetSaveHuoBan() const;

    void SetGoSprite(QSpinePeopleCtr* _Anim, bool _IsRight);
    void SetGoSprites(const FigureList& _Anims, bool _IsRight);
    // Empty entries stand for empty enemy slots.
    void setGoSpriteSList(const std::vector<FigureList>& _AnimsList, bool _IsRight);
    void SetGoSprite(QSpineNormalCtr* _Anim, bool _IsRight);
    void SetIsFighting(bool value) { isFighting = value; }
    void ResetRightNpcSpineAnim(const std::vector<FigureList>& entries);
    std::vector<FigureList> GetRightSpineCtr() const;
    void SetPeopleInfo(QSpineNormalCtr* figure);

    void StartMove(bool _noMove, std::function<void()> _DelFinsh);
    void NpcMoveEnd(std::function<void()> _DelFinsh);
    void MoveFinsh(std::function<void()> _DelFinsh);
    void DoMoveInfo(std::function<void()> _Finsh);
    void MoveInfo(float _X);
    void FinshMapEvent();

    Engine::Vector3 GetPos(ePointType _Type, int _Index, int _MaxCount, bool _IsLeft);
    Engine::Vector3 GetPosPoint(int _Index, bool _Start, bool isMultiple, bool isJiGuanBoss);

private:
    // Every right-hand figure with its walk index (entry k's figures from k upwards).
    template <class Fn>
    void EachRightFigure(Fn&& fn) const;
    Engine::Ref<Engine::GameObject> mapGo_;
    Engine::Sequence walk_;
    Engine::Tween eventWalk_;
    Engine::Sequence slide_;
};

}  // namespace Velmora
