#include "templates/TplRegister.h"
#include "templates/TplSystemConfig.h"

namespace Velmora {

void RegisterTplRowsCore(TplRowFactory& f) {
    f.Register<TplSystemConfig>(eTplType::SystemConfig);
}

}  // namespace Velmora
