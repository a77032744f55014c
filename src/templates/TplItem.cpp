/*
 * Looks up item and formula rows and turns a formula's numeric arrays into amounts, display text
 * and sprites. Rows come from the holders that TplTool keeps by eTplType and are handed out as
 * shared pointers to const. A formula has three material slots, each a kind number plus an int
 * array. GetMaterialType and GetMaterialInfo map a slot index to that pair, and the amount and
 * text methods build on them.
 */
#include "templates/TplItem.h"

#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "templates/TplRunServices.h"
#include "templates/TplFormat.h"
#include "templates/TplTool.h"

namespace Velmora {

TplItem::TplItem(int id_, std::string name_, std::string desc_, eGoodType type_, eFiveQuationType quality_)
    : type(static_cast<int>(type_)), quality(quality_), name(std::move(name_)), desc(std::move(desc_)) {
    // id is inherited from the base, so it cannot stand in the initializer list. alias stays empty
    // here, which makes GetName return name.
    id = id_;
}

std::shared_ptr<const TplItem> TplItem::GetTpl(int id) {
    return TplTool::GetTpl<TplItem>(eTplType::Item, id);
}

// Counts code points, not bytes: a single Chinese character takes three bytes in UTF-8, so a
// size() test would accept a one-character alias.
std::string TplItem::GetName() const {
    return TplFmt::CodePoints(alias) > 1 ? alias : name;
}

const Json::FieldTable<TplItem>& TplItem::Fields() {
    using Json::Col;
    static const auto t = Json::MakeFields<TplItem>(
        "TplItem", Col("id", &TplItem::id), Col("type", &TplItem::type), Col("alias", &TplItem::alias),
        Col("quality", &TplItem::quality), Col("name", &TplItem::name), Col("scope", &TplItem::scope),
        Col("price", &TplItem::price), Col("isSpecial", &TplItem::isSpecial), Col("exhibit", &TplItem::exhibit),
        Col("sorting", &TplItem::sorting), Col("desc", &TplItem::desc), Col("canUse", &TplItem::canUse),
        Col("origin", &TplItem::origin));
    return t;
}

// ---- TplFormula ----------------------------------------------------------------------------------

std::shared_ptr<const TplFormula> TplFormula::GetTpl(int id) {
    return TplTool::GetTpl<TplFormula>(eTplType::Formula, id);
}

std::shared_ptr<const TplFormula> TplFormula::GetCanFormula(int goodId) {
    auto holder = TplTool::Instance().GetHolder<TplFormula>(eTplType::Formula);
    return holder ? holder->GetCanFormula(goodId) : nullptr;
}

// Must branch on the index exactly as GetMaterialInfo does, or a slot's kind would be read against
// another slot's array.
int TplFormula::GetMaterialType(int index) const {
    if (index == 0) return materialType1;
    if (index == 1) return materialType2;
    return materialType2_1;
}

const std::vector<int>& TplFormula::GetMaterialInfo(int index) const {
    if (index == 0) return material1;
    if (index == 1) return material2;
    return material3;
}

// A count, not a last index: with materialType2 0 and materialType2_1 1 the result is 2, while the
// slots in use are 0 and 2.
int TplFormula::GetMaterialNum() const {
    int n = materialType2 == 0 ? 1 : 2;
    if (materialType2_1 != 0) ++n;
    return n;
}

int TplFormula::GetMaterialNum(int index) const {
    const auto& m = GetMaterialInfo(index);
    return m.empty() ? 0 : m.back();
}

// Only types 4 and 5 look at the id, and the first slot whose array starts with it wins. With
// material1 {5, 2} and material2 {9, 6}, id 9 gives 6; an unmatched id falls back to slot 0 and
// gives 2.
int TplFormula::GetNumByMaterialId(int materialId) const {
    if (type == 4 || type == 5) {
        for (int i = 0; i < 3; ++i) {
            const auto& m = GetMaterialInfo(i);
            if (!m.empty() && m[0] == materialId) return GetMaterialNum(i);
        }
    }
    return GetMaterialNum(0);
}

// The result is an item id only for productType 1; for productType 2, GetIcon reads the same
// element as a category number.
int TplFormula::GetProductId() const {
    if (product.empty()) {
        Engine::Log::Error("TplFormula " + std::to_string(id) + ": empty product");
        return 0;
    }
    return product[0];
}

// Kind 1 names one exact item, so the formula is sure when no slot asks for a kind above 1.
bool TplFormula::IsSure() const {
    for (int i = 0; i < 3; ++i)
        if (GetMaterialType(i) > 1) return false;
    return true;
}

std::string TplFormula::GetQuaName(int quality) {
    if (quality < 1) return {};
    return TplRunHooks().TranQualityColorName(quality);
}

std::string TplFormula::GetMaterialStr(int index) const {
    int kind = GetMaterialType(index);
    const auto& m = GetMaterialInfo(index);
    // Reads an element with a bounds check: a short array is logged and read as 0, so the text is
    // still built.
    auto at = [&](size_t i) -> int {
        if (i < m.size()) return m[i];
        Engine::Log::Error("TplFormula " + std::to_string(id) + ": material " + std::to_string(index) +
                           " has no element " + std::to_string(i));
        return 0;
    };
    // Tested before any element is read, so an unused slot with an empty array logs nothing.
    if (kind == 0) return {};
    if (kind == 1) {
        auto item = TplItem::GetTpl(at(0));
        return item ? item->GetName() : std::string();
    }
    if (kind == 2) return GetQuaName(at(1)) + TplRunHooks().TranGoodTypeToStr(at(0));
    std::string out;
    // The remaining kinds hold category, star and quality in elements 0, 1 and 2; {8, 3, 4, 1}
    // gives the 3-star text, then quality 4, then category 8.
    int star = at(1);
    if (star >= 1) out += std::to_string(star) + TplText("星");
    out += GetQuaName(at(2));
    out += TplRunHooks().TranGoodTypeToStr(at(0));
    return out;
}

SpriteRef TplFormula::GetIcon() const {
    // Decided before the empty test because this sprite does not depend on product.
    if (productType == 3) return SpriteRef{AB::GameSprite, "FormulaMap"};
    if (product.empty()) return SpriteRef{};
    if (productType == 2) {
        switch (product[0]) {
            case 7:
            case 8: return SpriteRef{AB::GameSprite, "FormulaHero"};
            case 9:
            case 10: return SpriteRef{AB::GameSprite, "FormulaCard"};
            case 11: return SpriteRef{AB::GameSprite, "FormulaMap"};
            default: return SpriteRef{};
        }
    }
    if (productType == 1) return SpriteRef{AB::UnlessLoginSpriteItem, std::to_string(product[0])};
    return SpriteRef{};
}

int TplFormula::GetBgIndex() const {
    if (productType == 1) return TplRunHooks().ItemBgIndex(GetProductId());
    // Needed before the subtraction below: size() is unsigned, so size() - 2 would wrap for a
    // shorter array.
    if (product.size() < 2) {
        Engine::Log::Error("TplFormula " + std::to_string(id) + ": product has no quality element");
        return 1;
    }
    // Quality is the second element from the end: {8, 5, 1} gives 5 - 1 = 4, while qualities 1 and
    // 2 both give 1.
    int q = product[product.size() - 2] - 1;
    return q < 1 ? 1 : q;
}

const Json::FieldTable<TplFormula>& TplFormula::Fields() {
    using Json::Col;
    // WangNum has no column here, as it is working state and not row data.
    static const auto t = Json::MakeFields<TplFormula>(
        "TplFormula", Col("id", &TplFormula::id), Col("name", &TplFormula::name), Col("type", &TplFormula::type),
        Col("productType", &TplFormula::productType), Col("product", &TplFormula::product),
        Col("materialType1", &TplFormula::materialType1), Col("material1", &TplFormula::material1),
        Col("materialType2", &TplFormula::materialType2), Col("material2", &TplFormula::material2),
        Col("materialType2_1", &TplFormula::materialType2_1), Col("material3", &TplFormula::material3));
    return t;
}

}  // namespace Velmora
