#include "templates/TplRegister.h"

namespace Velmora {

void RegisterTplRowsRun(TplRowFactory& factory) {
    (void)factory;
}

}  // namespace Velmora
