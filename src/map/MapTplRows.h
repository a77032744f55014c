#pragma once
// Template rows as the floor generators look them up, many times per floor: the same answer as
// TplTool::FindTpl, with the type check done by comparing the row's exact class first.
#include <memory>
#include <typeinfo>

#include "templates/TplTool.h"

namespace Velmora {

template <class T>
std::shared_ptr<const T> FindMapRow(eTplType kind, int id) {
    TplTool& tool = TplTool::Instance();
    if (!tool.HasKind(kind)) return nullptr;
    TplDataPtr row = tool.GetTplData(kind, id);
    if (!row) return nullptr;
    const TplData& data = *row;
    if (typeid(data) == typeid(T)) return std::static_pointer_cast<const T>(std::move(row));
    return std::dynamic_pointer_cast<const T>(std::move(row));
}

}  // namespace Velmora
