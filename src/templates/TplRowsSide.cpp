#include "templates/TplRegister.h"

namespace Velmora {

void RegisterTplRowsSide(TplRowFactory& factory) {
    (void)factory;
}

}  // namespace Velmora
