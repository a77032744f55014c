#pragma once
// One trap card in flight into the player's draw pile: its running number, the widget, the flight, and
// what to do with the widget when the flight is cut short.
#include <functional>

#include "engine/Ref.h"
#include "display/CardWidgets.h"
#include "engine/Tween.h"

namespace Velmora {



class AddTrapCardHelp {
public:
    int id = 0;
    std::function<void(BattleCardUICtr*)> del;
    Engine::Ref<BattleCardUICtr> uiCtr;
    Engine::Sequence tween;
    bool haveTween = false;

    AddTrapCardHelp(int _Id, std::function<void(BattleCardUICtr*)> _Del) : id(_Id), del(std::move(_Del)) {}
    void SetUICtr(BattleCardUICtr* w) { uiCtr = w; }
    void SetSeq(Engine::Sequence s) {
        tween = s;
        haveTween = true;
    }
    // Stops the flight where it stands and hands the widget back.
    void Kill() {
        if (haveTween) tween.Kill(false);
        haveTween = false;
        if (del && uiCtr) del(uiCtr.get());
    }
};

}  // namespace Velmora
