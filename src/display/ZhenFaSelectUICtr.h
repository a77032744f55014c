#pragma once
// The popup in which the player chooses the count a played formation card starts from: up to four
// choices from the formation row's smallest count to its largest in its steps. Formation cards played in
// a row wait in a queue and are offered one after another.
#include <deque>
#include <memory>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;
class TplCardFormation;

class ZhenFaSelectUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "ZhenFaSelectUICtr";
    Engine::Ref<Engine::Text> texNum[4];
    Engine::Ref<Engine::Button> btn[4];
    std::shared_ptr<JsonCardModel> cardModel;
    std::shared_ptr<const TplCardFormation> card;
    BattleActorCtr* actor = nullptr;
    static std::deque<std::shared_ptr<JsonCardModel>> queCards;
    static std::deque<BattleActorCtr*> queCtr;

    // The counts a row offers (1 to 4, or none for a row without steps).
    static std::vector<int> Choices(const TplCardFormation& row, int haveLevel);

    static void OpenZhenFa(const std::shared_ptr<JsonCardModel>& cardRecord, BattleActorCtr& side);
    static void CloseZhenFa();

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void Exit() override;
    void CheckCount();
    void BtnClick(int i);
};

}  // namespace Velmora
