#include "app/CardViewsWiring.h"

#include "display/BattleCardInfoUICtr.h"
#include "display/BattleResultPanels.h"
#include "display/CardBagUICtr.h"
#include "display/CardFace.h"
#include "display/CardGenreDisplay.h"
#include "login/QSDKManager.h"

namespace Velmora {

void InstallCardViews() {
    RegisterResultPanelComponents();
    RegisterCardFaceComponents();
    RegisterCardBagComponents();
    RegisterCardGenreComponents();
    RegisterCardDetailComponents();
    ResultPanelHooks().ShowFAQ = [] { QSDKManager::Instance().ShowFAQ(); };
}

}  // namespace Velmora
