#pragma once
// The sides' skeletal figures on the battle screen. Each side's figure group adopts the figures the battle's
// input carries for it (the run scene's figures), or builds one of the side's own hero when the input has
// none; attacks play on the group, so hits land on the attack's frame events and the attack's end comes
// when the figure stands at its place again. A side without any figure is answered as the headless screen
// answers it. When the battle ends the player's figures go back to the run screen.
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}

namespace Velmora {

class BACSpineCtr;
class BattleActorCtr;
class QSpinePeopleCtr;

// Gives the side a figure group holding the figures (or one built from the side's hero when the list is
// empty). point is the side's stand-in figure point: a built figure stands there, and with real figures its
// picture is hidden and it moves to the first figure, so texts and the ring stay on the figure. Null when
// the side has no figure.
// ring is the screen's target ring, held by the enemies' groups. The figures get their skills.
BACSpineCtr* AdoptBattleFigures(BattleActorCtr& side, const std::vector<QSpinePeopleCtr*>& figures,
                                Engine::Transform* point, Engine::GameObject* ring = nullptr);
// Start-up: the figure groups open the figure info popup and show their toasts through the battle screen.
void InstallBattleFigureHooks();
// The side's figure group when it holds at least one figure.
BACSpineCtr* BattleFiguresOf(const BattleActorCtr& side);
// The battle is over: every attack record is dropped, the player's figures stand at their places again and
// go back under the run screen (or the teaching battle's background) when one is shown.
void ReturnBattleFigures(BattleActorCtr* player, const std::vector<BattleActorCtr*>& enemies);

}  // namespace Velmora
