#pragma once
// What a goods icon cell can draw.
#include <string>

#include "templates/TplServices.h"

namespace Velmora {

class IGoodUI {
public:
    virtual ~IGoodUI() = default;
    virtual SpriteRef GetIcon() const = 0;
    virtual std::string GetGoodName() const = 0;
    virtual std::string GetGoodNum() const = 0;  // empty: no count shown
    virtual int GetBgIndex() const = 0;          // quality frame index
};

// A good as (id, count): a reward entry of a template row.
struct TplGood {
    int Tid = 0;
    int Num = 0;
    bool operator==(const TplGood&) const = default;
};

}  // namespace Velmora
