#pragma once
// The event of a map node and one option of an event (or offer of a chooser).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/PlatformDict.h"
#include "map/MapBattteInfo.h"
#include "map/MapEnums.h"
#include "map/MapItemPos.h"

namespace Velmora {

struct CardExtraBuff;  // cards subsystem

// Re-rolls of one goods kind of a shop node: re-rolls left (-1 none) and the seeds of re-rolled slots.
struct dreamShopHelp {
    int leftCount = -1;
    std::vector<std::int64_t> seeds{0, 0, 0};
};

using MapShopIds = PlatformDict<eMapEventEffectType, std::vector<int>>;
using MapShopLeftCount = PlatformDict<eMapEventEffectType, std::shared_ptr<dreamShopHelp>>;

// The saved record of one node, as the run keeps it between sessions.
struct CacheOpInfo {
    MapItemPos pos;
    bool valid = true;
    bool isDouble = false;
    bool isHidden = false;
    int type = 0;
    int state = 0;
    int finshCount = 0;
    std::shared_ptr<MapBattteInfo> battleInfo;
    std::shared_ptr<MapShopIds> dicIds;
    std::shared_ptr<MapShopLeftCount> dicLeftCount;
};

class MapEventSelectData {
public:
    std::string BtnDesc;
    std::string TexDesc;
    eMapEventUseType UseType = eMapEventUseType::None;
    int UseCount = 0;
    int UseAddScale = 0;
    ePowerArea EffectArea = ePowerArea::All;
    eMapEventEffectType EffectType = eMapEventEffectType::None;
    int EffectIdOrPower = 0;
    std::vector<int> extraPower;
    float scaleInfo = 0.0f;
    std::vector<std::shared_ptr<const CardExtraBuff>> extraBuff;
    std::vector<int> RuneValue;
    std::shared_ptr<const TplMapEvent> eventTpl;
    int choiceId = 0;

    MapEventSelectData() = default;
    // Choice n (1 to 3) of a template row.
    MapEventSelectData(std::shared_ptr<const TplMapEvent> row, int n);
    // Copies texts, cost, scope, effect and price scale only.
    MapEventSelectData(const MapEventSelectData& other);
    MapEventSelectData& operator=(const MapEventSelectData&) = delete;

    MapEventSelectData& SetEffectType(eMapEventEffectType type) { EffectType = type; return *this; }
    MapEventSelectData& SetEffectType(int type, int value);
    MapEventSelectData& SetEffectArea(ePowerArea area) { EffectArea = area; return *this; }
    MapEventSelectData& SetTexDescInfo(std::string text) { TexDesc = std::move(text); return *this; }
    MapEventSelectData& SetBtnDescInfo(std::string text) { BtnDesc = std::move(text); return *this; }
    MapEventSelectData& SetUseInfo(int kind, int count, int scale);
    MapEventSelectData& SetYuXiaoRuneId(std::vector<int> values) { RuneValue = std::move(values); return *this; }
};

using MapEventSelectPtr = std::shared_ptr<MapEventSelectData>;

// The texts of an event: read-only and shared by the prototype and all its copies, so that copying an
// event costs no allocation. Assigning a new list replaces it for this event only.
class MapEventTexts {
public:
    using List = std::vector<std::string>;
    using value_type = std::string;
    using size_type = std::size_t;
    using const_iterator = List::const_iterator;
    using iterator = const_iterator;

    MapEventTexts() = default;
    // Not explicit: the field is set and compared like the list it holds.
    MapEventTexts(List texts)
        : list_(texts.empty() ? nullptr : std::make_shared<const List>(std::move(texts))) {}
    MapEventTexts(std::initializer_list<std::string> texts) : MapEventTexts(List(texts)) {}

    bool empty() const { return !list_; }
    size_type size() const { return list_ ? list_->size() : 0; }
    const std::string& operator[](size_type i) const { return (*list_)[i]; }
    const_iterator begin() const { return list_ ? list_->begin() : Empty().begin(); }
    const_iterator end() const { return list_ ? list_->end() : Empty().end(); }
    const List& Get() const { return list_ ? *list_ : Empty(); }

    friend bool operator==(const MapEventTexts& a, const MapEventTexts& b) { return a.Get() == b.Get(); }
    friend bool operator==(const MapEventTexts& a, const List& b) { return a.Get() == b; }

private:
    static const List& Empty() {
        static const List none;
        return none;
    }
    std::shared_ptr<const List> list_;
};

class MapEventData {
public:
    eMapEventType Type = eMapEventType::None;
    MapEventTexts ListDesc;
    eMapEventGenType GenType = eMapEventGenType::None;
    eMapEventState State = eMapEventState::None;
    int FinshCount = 0;
    std::shared_ptr<MapBattteInfo> BattleInfo;
    std::vector<MapEventSelectPtr> ListCurSelectData;
    std::vector<MapEventSelectPtr> ListAllSelectData;
    std::shared_ptr<MapShopIds> dicIds;
    std::shared_ptr<MapShopLeftCount> dicLeftCount;

    MapEventData() = default;
    explicit MapEventData(const TplMapEvent& row);
    // The prototype copy: type, kind, state, count, option copies and texts; no battle, no stock.
    MapEventData(const MapEventData& other);
    MapEventData& operator=(const MapEventData&) = delete;

    void UpdateTplDate(const TplMapEvent& row);
    // The battle's follow-up template when set, else the row of Type (may be none).
    std::shared_ptr<const TplMapEvent> GetTpl() const;

    MapEventData& SetBattleInfo(std::shared_ptr<MapBattteInfo> battle);
    MapEventData& SetAllSelect();
    MapEventData& SetCurSelect(int index);
    MapEventData& SetCurSelect(const std::vector<int>& indices);
    MapEventData& AddSelect(const std::vector<MapEventSelectPtr>& options);
    MapEventData& AddSelect(MapEventSelectPtr option);
    void FinshEvent(eMapEventState state);
    void SetState(eMapEventState state) { State = state; }
    void ShopBuyInfo(eMapEventEffectType type, const MapEventSelectPtr& option);
    void LoadData(const CacheOpInfo& record);
};

using MapEventPtr = std::shared_ptr<MapEventData>;

}  // namespace Velmora
