#pragma once
// Floating combat text: words, numbers and icons that pop over a fighter or a screen element, rise or
// fade, push older texts up when they would cover them, and go back to a pool of hidden items.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Template.h"
#include "templates/CardEnums.h"

namespace Engine {
struct Sprite;
}

namespace Velmora {

class BuffModel;

enum class eHudType : int { None = 0, MoveBig = 1, Fade = 2, MoveSmall = 3 };

class QHudTextItem : public QUIBase {
public:
    Engine::Ref<Engine::GameObject> goWord, goIcon;
    Engine::Ref<Engine::Text> texWordStr, texWordNum, texIconNum;
    Engine::Ref<Engine::Image> imgIcon;
    std::vector<Engine::Ref<Engine::Graphic>> listInfo;
    Engine::Vector3 xMax{2, 2, 2}, xNormal{1, 1, 1};
    float tarPos = 0.0f;
    Engine::Sequence se;
    std::function<void(eHudType, Engine::Transform*)> delFinsh;
    Engine::Ref<Engine::Transform> parent;
    eHudType type = eHudType::None;
    // Set when the item goes back to the pool.
    std::function<void(QHudTextItem*)> giveBack;

    void Init();
    void UpdateWordInfo(eHudType kind, const std::string& word, const std::string& num, const std::string& colour,
                        Engine::Transform* target, Engine::Vector3 offset,
                        std::function<void(eHudType, Engine::Transform*)> finish);
    void UpdateIconInfo(eHudType kind, std::shared_ptr<Engine::Sprite> sprite, const std::string& text,
                        const std::string& colour, Engine::Transform* target, Engine::Vector3 offset,
                        std::function<void(eHudType, Engine::Transform*)> finish);
    void SetTexIsNum(bool isNum, int size);
    void SetIconScale(float scale);
    void StartMove(Engine::Transform* target, Engine::Vector3 offset);
    void FlyInit();
    void MoveUp(int index);
    void FlyContinue();
    float GetTarPos(eHudType kind) const;
    void AnimFinsh();
    std::vector<Engine::Tween> RealFade(float alpha, float seconds, bool callBack);

private:
    bool inited_ = false;
    std::vector<Engine::Tween> fades_;
    void ToPool();
};

class QHudTextMng {
public:
    static QHudTextMng& Instance();

    // Queues of the items moving over a target with a kind, oldest first.
    std::map<eHudType, std::map<const Engine::Transform*, std::deque<Engine::Ref<QHudTextItem>>>> dicInfo;

    void Init() {}
    void ShowWordInfo(eHudType kind, const std::string& word, const std::string& num, const std::string& colour,
                      Engine::Transform* target, Engine::Vector3 offset);
    // A stat icon by result type (Ap, Mp, Atk, Gold, Def); nothing for any other type.
    void ShowIconInfo(eBattleResoultType result, Engine::Transform* target, int num, Engine::Vector3 offset);
    void ShowIconInfo(std::shared_ptr<Engine::Sprite> sprite, Engine::Transform* target, int num, Engine::Vector3 offset,
                      const std::string& colour);
    void ShowIconInfo(std::shared_ptr<Engine::Sprite> sprite, Engine::Transform* target, const std::string& info,
                      Engine::Vector3 offset, const std::string& colour);
    void ShowIconInfoByBuff(Engine::Transform* target, BuffModel& buff, Engine::Vector3 offset);

    QHudTextItem* InsOneTex();
    void RecordInfo(eHudType kind, Engine::Transform* target, QHudTextItem* item);
    void HudMoveFinsh(eHudType kind, Engine::Transform* target);

    // The signed text of an icon number: "+5", "0", "-3".
    static std::string SignedNum(int num);
    // Items alive and pooled (tests).
    size_t PoolSize() const { return pool_.size(); }
    // Drops the queues and the pool (a new scene, tests).
    void Clear();

private:
    Engine::ObjectTemplate tpl_;
    bool tplLoaded_ = false;
    std::vector<Engine::Ref<QHudTextItem>> pool_;
};

}  // namespace Velmora
