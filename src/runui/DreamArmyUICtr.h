#pragma once
// The run's team view: the teams screen showing the running run's team, whose hero slots exchange a run
// hero for another owned hero a limited number of times per run.
#include "engine/Ref.h"
#include "heroes/ArmyUICtr.h"

namespace Engine {
class Text;
}

namespace Velmora {

class DreamArmyUICtr : public GameArmyUICtr {
public:
    Engine::Ref<Engine::Text> changeCountText, changeDescText;

    static DreamArmyUICtr* Open();

    void Init() override;
    void BtnHeadClick(int index) override;
    void DelHeroChange(int slot, int heroId) override;
    void updateCount();
};

}  // namespace Velmora
