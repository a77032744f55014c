/*
 * Turns plain values into what the map screen draws or charges: node offsets, texts, picture
 * names, node looks, step costs and alignment labels. The functions keep no state between calls,
 * so the same arguments give the same answer as long as the language and the grid table stay the
 * same. The grid's shape comes from MapGenTool::MaxMap, one cell count per row. DecideNodeLook is
 * the centre of the node part and uses IconName for the nodes it draws as icons.
 */
#include "runui/MapScreenRules.h"

#include <algorithm>
#include <cmath>

#include "core/QExtend.h"
#include "core/QTool.h"
#include "map/MapGenTool.h"
#include "templates/TplEnums.h"
#include "text/I18n.h"

namespace Velmora::MapScreen {

namespace {
using S = eMapEventState;
using T = eMapEventType;
}  // namespace

// ---- layout ----------------------------------------------------------------------------------------

Engine::Vector3 NodeOffset(MapItemPos pos) {
    // Rows 1 and 3 hold one cell more than rows 0 and 4, row 2 two more: the shifts centre every row.
    float shift = 0.0f;
    if (pos.X == 1 || pos.X == 3) shift = -kColumn / 2.0f;
    else if (pos.X == 2) shift = -kColumn;
    // X is the row and Y the cell within it. Cell (2, 3) gives x = -180 + 3 × 180 = 360 and y = 2
    // × 75 = 150.
    return {shift + static_cast<float>(pos.Y) * kColumn, static_cast<float>(pos.X) * kRow, 0.0f};
}

std::vector<MapItemPos> BuildOrder() {
    std::vector<MapItemPos> out;
    const auto& rows = MapGenTool::MaxMap();
    for (int x = static_cast<int>(rows.size()) - 1; x >= 0; --x)
        for (int y = rows[static_cast<size_t>(x)] - 1; y >= 0; --y) out.emplace_back(x, y);
    return out;
}

bool IsGridCell(MapItemPos pos) {
    const auto& rows = MapGenTool::MaxMap();
    // The row is tested before it serves as an index; && stops at the first failure, so a position
    // outside the rows does not read the table.
    return pos.X >= 0 && pos.X < static_cast<int>(rows.size()) && pos.Y >= 0 && pos.Y < rows[static_cast<size_t>(pos.X)];
}

// ---- the player block ------------------------------------------------------------------------------

std::string RunTitle(const std::string& dreamName, bool conquest, int difficulty, int floor) {
    if (conquest) return dreamName + "·" + QTool::TranNumToWord(difficulty) + I18n::GetText("级");
    return dreamName + "·" + QTool::TranNumToWord(floor) + I18n::GetText("层");
}

eFoodType GetFoodType(int dreamlandId) {
    if (dreamlandId == 2) return eFoodType::Ice;
    if (dreamlandId == 3) return eFoodType::Water;
    return eFoodType::Meat;
}

std::string FoodIconName(eFoodType type) {
    switch (type) {
        case eFoodType::Ice: return "foodIce";
        case eFoodType::Water: return "foodWater";
        default: return "foodMeat";
    }
}

std::string PowerIconName(bool mpFaction) { return mpFaction ? "HeroMp" : "HeroAp"; }

float MapIconScale(ePlayerProperty p) {
    using P = ePlayerProperty;
    switch (p) {
        case P::Ap: case P::Atk: case P::Def: case P::Mp: return 0.6f;
        case P::Food: case P::Gold: return 0.5f;
        default: return 1.0f;
    }
}

float BarIconScale(ePlayerProperty p) {
    return p == ePlayerProperty::Food || p == ePlayerProperty::Gold ? 0.5f : 1.0f;
}

std::string HungerDesc(int foodState) {
    if (foodState < 1) return {};
    // Rounds instead of cutting off, so a float product a hair below 5 still prints as 5.
    const int percent = static_cast<int>(std::lround(CutScale(true, false) * 100.0f));
    return I18n::GetText("饥饿状态:每探索1次，失去生命（等同于生命上限的") + std::to_string(percent) + "%）";
}

std::string BossInfoText(bool haveAffix, const std::string& affixDesc, const std::vector<std::string>& blessLines,
                         const std::string& hunger) {
    auto title = [](const std::string& t) {
        return QExtend::ChangeStrColor(t, "#59E800FF") + QExtend::ChangeSize("\n", 10);
    };
    std::string out;
    if (haveAffix) out += title(I18n::GetText("地图特性：")) + affixDesc;
    if (!blessLines.empty()) {
        out += title(I18n::GetText("赐福灾祸："));
        // The line break goes before each line but the first, so the list neither starts nor ends
        // with an empty line.
        for (size_t i = 0; i < blessLines.size(); ++i) out += (i ? "\n" : "") + std::string("·") + blessLines[i];
    }
    if (!hunger.empty()) out += "\n" + hunger;
    return out;
}

// ---- the node view ---------------------------------------------------------------------------------

std::string IconName(eMapEventType type, eMapEventState state, bool showNoIdle, bool isDouble, bool challenge,
                     bool rewardLeft) {
    const std::string base = MapEventTypeText(type);
    std::string name = base;
    if ((type == T::Drug || type == T::Ore) && isDouble) name = base + "02";
    // The suffixes stack: a finished double drug node ends in "02 (2)".
    if (state == S::FinishSusNoClick || state == S::FinishForceInChallenge) name += " (2)";
    // Stands before the hidden mark, so an opened fight whose challenge reward is gone shows its
    // "1" picture even when showNoIdle is set. Both this return and the next drop the suffixes
    // gathered above.
    if (state == S::Opened && (type == T::Fighting || type == T::RangeHero) && challenge && !rewardLeft) return base + "1";
    if (state == S::NoOpenForceInChallenge || (state == S::Opened && showNoIdle)) return "wenh";
    return name;
}

NodeLook DecideNodeLook(const NodeFacts& f) {
    NodeLook look;
    // The cases run from special to general: no event, boss, companion, then icon. Each early
    // return leaves the fields it did not set at the NodeLook defaults, for example levelShown -1
    // for an empty node, a figure or the exit.
    if (!f.valid || !f.hasEvent || f.type == T::None) {
        look.tileShown = false;
        return look;
    }
    // A node counts as revealed through its own type or the run's bonfire sight. The negated value
    // goes to IconName as showNoIdle, where it turns an opened node into the hidden mark.
    const bool revealed = f.type == T::Boss || f.type == T::Bonfire || f.bonfire;
    auto figure = [&](bool colour, bool mask) {
        look.show = eNodeShow::Figure;
        look.iconShown = false;
        look.tileAlpha = 0.0f;
        look.figureColour = colour;
        // Grey and light are opposites: a figure in a lit spot is not tinted, and one outside it
        // is.
        look.figureGrey = !mask;
        look.light = mask;
        return look;
    };
    if (f.type == T::Boss) {
        if (f.state == S::FinishSusNoClick || f.state == S::NoOpenForceInChallenge) {
            look.show = eNodeShow::Exit;
            look.tileAlpha = 0.0f;
            look.light = true;  // the run's kind may still keep it dark (end point closed)
            return look;
        }
        // A boss in any other state stands in colour, hidden states included; only Opened lights
        // it.
        return figure(true, f.state == S::Opened);
    }
    if (f.type == T::MainHero || f.type == T::HuoBanTalk) {
        // A finished companion stands with or without bonfire sight, the other two states only
        // with it. If the test fails, the node falls through to the icon case.
        const bool standing = f.state == S::FinishSusNoClick ||
                              ((f.state == S::NoOpenForceInChallenge || f.state == S::Opened) && revealed);
        // Just three states get this far, so the mask argument is true for each of them and the
        // colour argument for Opened alone.
        if (standing)
            return figure(f.state != S::FinishSusNoClick && f.state != S::NoOpenForceInChallenge,
                          f.state == S::Opened || f.state == S::FinishSusNoClick || f.state == S::NoOpenForceInChallenge);
    }
    look.show = eNodeShow::Icon;
    look.icon = IconName(f.type, f.state, !revealed, f.isDouble, f.challenge, f.rewardLeft);
    look.levelShown = f.bonfire || f.type == T::Bonfire || f.type == T::Boss ? 1 : 0;
    // The icon name and the level flag are already set here, so a hidden node still carries both.
    if (f.state == S::Hiden || f.state == S::HideForceInChallenge) {
        look.iconShown = false;
        look.light = false;
        look.tileShown = false;
        return look;
    }
    // Icon and tile replace each other. OpenHalf shows its icon but stays unlit, because only the
    // light test excludes it.
    look.iconShown = f.state != S::NoOpen && f.state != S::NoOpenForceInChallenge;
    look.tileAlpha = look.iconShown ? 0.0f : 1.0f;
    look.light = !(f.state == S::NoOpen || f.state == S::OpenHalf || f.state == S::NoOpenForceInChallenge);
    return look;
}

std::string ExitPicture(bool winsTheRun) { return winsTheRun ? "nextlikai" : "nextxiayiceng"; }

// ---- the click and the food rule ---------------------------------------------------------------------

int CutNum(bool peak, int cutFood, int food) {
    int cost = peak ? 1 : cutFood;
    // With a step cost of 3, 2 food left lowers the cost to 2, but 0 food leaves it at 3. The
    // result can therefore exceed the food held when there is none.
    if (food > 0 && food < cost) cost = food;
    return cost;
}

float CutScale(bool show, bool affix27) {
    if (show) return 0.05f;
    return affix27 ? 0.10f : 0.05f;
}

int HungerLoss(float rate, int maxHp, bool challenge) {
    if (challenge) return 0;
    // At a rate of 0.05 and 130 maximum HP the product is 6.5, so the step costs 7.
    return QTool::FloatCelling(rate * static_cast<float>(maxHp));
}

std::vector<MapItemPos> PosInSameColumn(MapItemPos pos) {
    std::vector<MapItemPos> out;
    const int x = pos.X, y = pos.Y;
    // Partners are the cells whose NodeOffset has the same x. Rows 1 and 3 share one shift, so Y
    // is equal; row 2 starts one column further left than rows 0 and 4, so (2, 1) matches (0, 0)
    // and (4, 0). The end cells of row 2, Y 0 and 5, have no partner.
    if (x == 1 || x == 3) {
        out = {{1, y}, {3, y}};
    } else if (x == 2) {
        out = {{2, y}};
        if (y >= 1 && y <= 4) out.insert(out.end(), {{0, y - 1}, {4, y - 1}});
    } else if (x == 0 || x == 4) {
        out = {{0, y}, {4, y}, {2, y + 1}};
    }
    // The lists above include the asked cell itself, which is taken out here.
    auto self = std::find(out.begin(), out.end(), pos);
    if (self != out.end()) out.erase(self);
    return out;
}

// ---- alignment -------------------------------------------------------------------------------------

int GetState(int value) {
    if (value <= -2) return 0;
    // The middle state covers -1, 0 and 1; the outer states begin at -2 and 2.
    if (value <= 1) return 1;
    return 2;
}

std::string GetCharSprInfo(int state1, int state2) {
    if (state1 < 0 || state1 > 2 || state2 < 0 || state2 > 2) return "char01";
    const int row = 2 - state1;  // state1 2 is the first row
    // States (2, 0) give row 0 and picture 1, states (0, 2) give row 2 and 2 × 3 + 2 + 1 = 9.
    const int n = row * 3 + state2 + 1;
    return "char0" + std::to_string(n);
}

std::string GetCharDesc(int labelIndex, int value, bool isAxis1, int state) {
    static const char* axis1[] = {"混乱", "中立", "守序"};
    static const char* axis2[] = {"邪恶", "中立", "善良"};
    if (labelIndex < 0 || labelIndex > 2) return {};
    std::string out = I18n::GetText(isAxis1 ? axis1[labelIndex] : axis2[labelIndex]) + " ";
    if (labelIndex == state) {
        if (value < 0) out += std::to_string(value);
        else if (value > 0) out += "+" + std::to_string(value);
        else out += " 0";
    }
    return out;
}

float GetLinePos(int value) {
    constexpr float startPos = -50.0f, endPos = 50.0f;
    constexpr int length = 10;
    // Each point is worth 10 units around the centre: value 3 lands at 30, while 7 would reach 70
    // and is clamped to 50.
    const float x = startPos + (endPos - startPos) / static_cast<float>(length) * static_cast<float>(value + length / 2);
    return std::clamp(x, startPos, endPos);
}

}  // namespace Velmora::MapScreen
