#include "app/HandScreenShots.h"

#include "app/BattleScreenShots.h"
#include "battle/BattleScreen.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleScreenInstall.h"
#include "battle/BattleZhenFaCtr.h"
#include "display/CardWidgets.h"
#include "display/MapBattlingUICtr.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace Velmora {

namespace {

BattleActorLeftUICtr* Hand() {
    auto* screen = dynamic_cast<MapBattlingScreen*>(&BattleScreen());
    return screen ? screen->Hand() : nullptr;
}

Engine::Vector2 Centre(Engine::Transform* t) { return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position()); }

// The sample battle until the player has control and the deals have settled, then `act` once per frame
// (with the frames since control) until it holds.
std::function<bool()> AfterControl(std::function<bool(BattleActorLeftUICtr&, int)> act) {
    return [start = BattleAtStart(), act = std::move(act), ready = false, frame = 0]() mutable {
        if (!ready) {
            ready = start();
            return false;
        }
        BattleActorLeftUICtr* hand = Hand();
        if (!hand || hand->listNow.empty()) return false;
        return act(*hand, frame++);
    };
}

}  // namespace

std::function<bool()> HandAtRest() {
    return AfterControl([](BattleActorLeftUICtr&, int frame) { return frame >= 10; });
}

std::function<bool()> HandDragging() {
    return AfterControl([p = Engine::Vector2{}](BattleActorLeftUICtr& hand, int frame) mutable {
        if (frame == 0) {
            // The middle card, pressed and pulled up and to the right past the drag threshold; held there.
            BattleCardUICtr* w = hand.listNow[hand.listNow.size() / 2].get();
            p = Centre(w->transform());
            Engine::EventSystem::PointerDown(p);
        } else if (frame == 2) {
            Engine::EventSystem::PointerMove({p.x + 20, p.y + 80});
        } else if (frame == 4) {
            Engine::EventSystem::PointerMove({p.x + 60, p.y + 200});
        }
        return frame >= 14;
    });
}

std::function<bool()> HandSelecting() {
    return AfterControl([](BattleActorLeftUICtr& hand, int frame) {
        if (frame == 0) {
            hand.StartSelectCard(eSelectCardType::Burn2Cards, 0);
        } else if (frame == 2 && !hand.listNow.empty()) {
            hand.ClickHandCard(hand.listNow.front().get());
        }
        return frame >= 14;
    });
}

std::function<bool()> HandFormationStrip() {
    return AfterControl([](BattleActorLeftUICtr& hand, int frame) {
        if (frame == 0) {
            // A formation of the hand's first card leaving play: its card shows in the strip for a second.
            static std::shared_ptr<BattleZhenFaCtr> formation;
            formation = std::make_shared<BattleZhenFaCtr>();
            formation->card = hand.listNow.front()->card;
            formation->SetUI(true);
            if (hand.root) hand.root->AddZhenFaAnim(*formation);
        }
        return frame >= 12;
    });
}

std::function<bool()> HandPreview() {
    return AfterControl([](BattleActorLeftUICtr& hand, int frame) {
        // The middle card pressed and held: its preview opens 0.1 s later and its scrolls have unrolled
        // about a second after that.
        if (frame == 0) Engine::EventSystem::PointerDown(Centre(hand.listNow[hand.listNow.size() / 2]->transform()));
        return frame >= 80;
    });
}

}  // namespace Velmora
