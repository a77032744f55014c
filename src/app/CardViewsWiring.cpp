#include "app/CardViewsWiring.h"

#include "display/BattleCardInfoUICtr.h"
#include "display/BattleResultPanels.h"
#include "display/CardBagUICtr.h"
#include "display/CardFace.h"
#include "display/CardGenreDisplay.h"
#include "display/CardWidgets.h"
#include "login/QSDKManager.h"

namespace Velmora {

void InstallCardViews() {
    RegisterResultPanelComponents();
    RegisterCardFaceComponents();
    RegisterCardBagComponents();
    RegisterCardGenreComponents();
    RegisterCardDetailComponents();
    ResultPanelHooks().ShowFAQ = [] { QSDKManager::Instance().ShowFAQ(); };
    // A card widget without a click of its own opens the card detail popup for its card.
    CardUICtr::OpenDetail() = [](CardUICtr* widget) {
        if (widget) BattleCardInfoUICtr::ShowInfo(widget->card, widget->actor, 0, true);
    };
}

}  // namespace Velmora
