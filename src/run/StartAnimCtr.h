#pragma once
// The battle's opening: a skeleton with the player's and the first enemy's attack and defence, which at
// its event "whatever" turn to what is left once they cancel; the battle goes on when it completes.
#include <functional>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Ref.h"

namespace Engine {
class Text;
}

namespace Velmora {

class QSpineNormalCtr;

class StartAnimCtr : public QUIBase {
public:
    QSpineNormalCtr* spineCtr = nullptr;
    static inline const std::string strInfo = "animation";
    Engine::Ref<Engine::Text> texLeftAtk, texLeftDef, texRightAtk, texRightDef;
    std::function<void()> delFinsh;
    // The numbers before and after cancelling (default: the battle's).
    std::function<std::vector<int>()> realInfo, calInfo;

    void Init();
    void StartBattle(std::function<void()> finish);
    void ShowOrHide(bool value) { gameObject()->SetActive(value); }
    void UpdateInfo(std::vector<int> list);
    void Update() override;
    // [pA - eD, pD - eA, eA - pD, eD - pA], none below 0.
    static std::vector<int> CalAtkDef(const std::vector<int>& real);

private:
    void DoChangeAnim(Engine::Transform* t, std::function<void()> atPeak);
};

}  // namespace Velmora
