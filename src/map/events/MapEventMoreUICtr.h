#pragma once
// More node-event panels: the companion talk, the treasure box and the dreamland's own special event.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/QEventSingleton.h"
#include "map/events/MapEventUICtr.h"

namespace Velmora {

struct CardExtraBuff;
class TplMapEvent;

// A stranger offers to travel together; the one answer takes a companion into the run. During the
// companion tutorial step the tutorial leads and its end notice answers for the player.
class MapGuideHuoBanUICtr : public MapEventUICtr {
public:
    Engine::Ref<Engine::Text> texOneDesc;
    static constexpr int huobanId = 25;
    static constexpr int guideHuobanId = 25;
    static constexpr int kGuideEndType = 39;

    void Init() override;
    void End() override;
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void WriteEffectAnim() override;
    void UpdateDescInfo() override;

    bool GetNeedSee() const;
    void UpdateState(bool need);
    void BtnOneClick();
    // args: [tutorial type, tutorial step id].
    void EventEnd(const std::any& args);

private:
    EventObjAction guideEnd_;
};

// Open the box (two or three kinds of reward drawn from the node's seed, taken in the card find popup)
// or walk past. A weapon-raised box reads the run's YuXiao weapon runes for trades and extra chances.
class MapEventTreasureBoxUICtr : public MapEventUICtr {
public:
    using MapEventUICtr::FinishEvent;
    std::vector<MapEventSelectPtr> listNow;
    static constexpr int kYuXiao = 4;

    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;

    void OpenBox();
    void SelectInfoClick(MapEventSelectPtr option);
    // Grants the rune-word bonuses of the run's weapons, finishes the event and shows the text.
    void FinishEvent(const std::string& text);
    bool haveRune(int word) const;
    bool checkRuneSus(int word);
    std::vector<CardExtraBuff> checkRune(int cardId);

private:
    bool weaponBox() const;
    // Whether a trade can be paid; if so it is paid and the text returned.
    bool DealTrade(const MapEventSelectData& trade, std::string& text);
};

// The run world's own special event (bonfire, ice house, water house, fire-and-ice lotus, collector),
// with options made here rather than read from the event template.
class DreamSpecialUICtr : public MapEventUICtr {
public:
    std::shared_ptr<const TplMapEvent> map;
    int dreamaid = 0;
    eMapEventType type = eMapEventType::None;
    std::vector<int> rangeInfo{3, 6};

    static eMapEventType GetSpecialEvent(int dreamlandId);
    // 12 + 2 x the current floor of the running run.
    static int GetNeedCount();

    void Init() override;
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;
    std::vector<MapEventSelectPtr> UpdateSelectInfo() const;
    void SelectInfoClick(MapEventSelectPtr option);

    void BtnDianRan();
    void BtnIceClick();
    void BtnWaterClick();
    void BtnBingHuoLian();
    void BtnShouCangJia();
};

// Registers these panels' components with the engine (once).
void RegisterMapEventMoreComponents();

}  // namespace Velmora
