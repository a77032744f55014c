#pragma once
// The template files as text assets of the template bundle (the downloaded copy first).
#include "templates/TplTool.h"

namespace Velmora {

class TplBundleTextSource : public ITplTextSource {
public:
    std::optional<std::string> LoadText(const std::string& name) override;
};

}  // namespace Velmora
