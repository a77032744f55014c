#pragma once
// A goods cell made from the shared cell template under a holder, named, its taps opening the item-info
// popup; the one already there is reused.
#include <string>

namespace Engine {
class Transform;
}

namespace Velmora {

class GoodUICtr;

GoodUICtr* GoodCellUnder(Engine::Transform* holder, const std::string& name);

}  // namespace Velmora
