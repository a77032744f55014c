#pragma once
// The base of every map-event panel (bind to a node, type the description, show up to four option
// rows, price and charge options, finish or skip the event), one option row, and the common panel
// whose three buttons come straight from the event's template row.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "core/SeededRandom.h"
#include "map/MapEventData.h"
#include "map/events/MapEventRun.h"

namespace Velmora {

class CardModel;
class Food;
class IMapEquipPiece;
class JsonItemModel;
class MapItemData;
class TplNpc;

// One option row ("MapSelectItemUICtr"): what a choice gives (a card, a piece, a food, a good or an effect
// icon with its text), what it costs or its discount, and the bottom button that confirms it. A press on
// the row opens the detail popup of what it shows.
class MapSelectItemUICtr : public QUIBase, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    using Shown = std::variant<std::monostate, std::shared_ptr<CardModel>, std::shared_ptr<IMapEquipPiece>,
                               std::shared_ptr<const Food>, std::shared_ptr<JsonItemModel>>;

    MapEventSelectPtr data;
    eMapEventEffectType type = eMapEventEffectType::None;
    int index = 0;
    std::int64_t seed = 0;
    Shown info;
    std::function<void(MapEventSelectPtr)> delSure;
    std::function<void(eMapEventEffectType, MapEventSelectPtr)> delShopSure;
    std::function<void(int)> delSeven;
    std::function<void(int)> delUpdate;
    int indexUpdate = 0;

    Engine::Ref<Engine::Image> imgYuan, imgFang, imgInfo, imgBgIndex, imgPrice;
    Engine::Ref<Engine::GameObject> imgEquipHave, goOther, goCard, goPriceInfo, goIfNew, genreTag;
    Engine::Ref<Engine::Transform> position_genre;
    Engine::Ref<Engine::Text> texDesc, texPrice, texPriceNum;
    Engine::Ref<Engine::Button> btnBottom, btnRefresh;

    static constexpr const char* kGreen = "#59E800FF";
    static constexpr const char* kRed = "#FF0000FF";

    void Init();
    void ShowOrHideBottom(bool show);
    void SetBottomClickInfoNormal(std::function<void(MapEventSelectPtr)> onSure);
    void SetBottomClickInfoShop(std::function<void(eMapEventEffectType, MapEventSelectPtr)> onShopSure);
    void initUpdateDel(int index, std::function<void(int)> onRefresh);
    void showOrHideRefresh(bool show);

    void ShowInfo(std::int64_t seed, MapEventSelectPtr data, const std::function<int(const MapEventSelectData&)>& getPrice);
    void ShowInfo(std::int64_t seed, eMapEventEffectType type, MapEventSelectPtr data,
                  const std::function<int(const MapEventSelectData&)>& getPrice);
    // Shows tenths followed by "折" when tenths <= 9; at 10 and above the discount stays hidden.
    void ShowPriceInfo(int tenths);
    void UpdateItem(std::shared_ptr<JsonItemModel> item);
    // A sign-in reward slot: the good is the first [item, count] pair, the button calls back with the index.
    void ShowSevenInfo(int index, const std::vector<std::vector<int>>& rewards, std::function<void(int)> onSeven);
    // The contract's delivery look: grey without the goods; the button stays clickable.
    void SetHeTongNoClick(bool have);
    void HideInfo();
    bool GetIsWuXingPaiUpgrade() const;

    // The text an option says when the effect's own text is empty: the card's, the piece's, the food's or
    // the item's name, else the text of its effect and value.
    static std::string TextByEffect(const MapEventSelectData& option);

    void BtnUseClick();
    void btnRefreshClick();
    void BtnLockClick();
    void SelectCallback(bool success);
    void OnPointerDown(Engine::PointerEventData&) override { BtnLockClick(); }
    void OnPointerUp(Engine::PointerEventData&) override {}

private:
    void ShowUseInfo(const std::function<int(const MapEventSelectData&)>& getPrice, eMapEventUseType use);
    void ShowSelectInfo(const std::string& extra, const std::string& colour = {});
    void SetRound(bool round);
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite, int quality);
    void showGenre(const CardModel& card);
    void hideGenre();
};

class MapEventUICtr : public QUIPanel, public Engine::IPointerClickHandler {
public:
    std::shared_ptr<MapItemData> data;
    MapEventPtr eventData;
    Engine::Ref<Engine::Text> texDesc;
    Engine::Ref<Engine::Image> imgAnim;
    Engine::Ref<Engine::Transform> traAllItem;
    std::int64_t seed = 0;
    std::optional<SeededRandom> random;
    std::vector<Engine::Ref<Engine::Graphic>> itemsFades;
    std::vector<float> itemsFadeAlpha;
    Engine::Ref<Engine::Button> btnExtraEquip, btnExtraCard;
    Engine::Ref<Engine::Image> imgUp;
    Engine::Vector3 moveLocalPos{};
    Engine::Ref<Engine::GameObject> goImg;
    std::vector<MapEventSelectPtr> selectDataList;
    bool typing = false;
    std::array<int, 4> posOffest{320, 230, 120, 17};
    int maxLength = 4;
    std::vector<Engine::Ref<MapSelectItemUICtr>> arrayUICtr;
    Engine::Vector3 oldPos{};

    // Seconds per code point of the typed description.
    static constexpr float kTypeSeconds = 0.03f;
    static constexpr float kRowSpacing = 205.0f;

    void Init() override;
    // A click anywhere on the panel completes the typing.
    void OnPointerClick(Engine::PointerEventData& data) override;
    virtual Engine::GameObject* GetGoInfo();
    virtual Engine::GameObject* GetMoveGo();
    virtual void WordAnimEnd();
    virtual void UpdateInfo(std::shared_ptr<MapItemData> node);
    virtual void WriteEffectAnim();
    virtual void UpdateDescInfo();
    virtual void SetSelectItemCount(int n);
    virtual void FinishEvent();
    virtual void SkipEvent();
    virtual void SelectClick(MapEventSelectPtr option);

    void ShowOrHideAnimInfo(bool show);
    void ItemsFadeAnim(bool show);
    void BtnEndDescAnim();
    void BtnEquipClick();
    void BtnCardClick();
    std::shared_ptr<const TplMapEvent> GetEventTpl() const;
    std::string GetSelectDescInfo(int index) const;
    void UpdateSelectItem(std::vector<MapEventSelectPtr> options);
    void InitSelectItemCount(int n);
    void UpdateItemPos(int n);
    int GetPrice(const MapEventSelectData& option) const;
    bool DealSus(const MapEventSelectData& option);
    void UpdateEventData();
    // The common confirm callback of a row: an option goes to SelectClick, none finishes the event.
    void RowTaken(MapEventSelectPtr option);

protected:
    Engine::Tween typingDone;
    std::string typedText;
};

class MapEventCommonUICtr : public MapEventUICtr {
public:
    Engine::Ref<Engine::Text> texOne, texTwo, texThree;
    Engine::Ref<Engine::Button> btnOne, btnTwo, btnThree;
    std::shared_ptr<const TplNpc> npc;
    std::shared_ptr<const TplMapEvent> eventTpl;
    int count = 0;
    int rangGold = 0;
    int index = -1;
    Engine::Vector3 startPos{-270.0f, 130.0f, 0.0f};
    int maxWidth = 900;

    static constexpr int kRangeGoldEvent = 14;

    static MapEventCommonUICtr* OpenEvent(std::shared_ptr<MapItemData> node);

    void Init() override;
    void Exit() override;
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void UpdateDescInfo() override;

    void InitThreeClick();
    void UpdateSelectTexInfo();
    std::vector<std::string> GetSelectDesc(int n);
    std::string GetSelectDescOne(const TplMapEvent& tpl, const TplNpc* npc, int n, MapItemData* node);
    bool OneLineEnough(const std::string& text);
    void ChoiceClick(int n);
    void ChoiceDone(int n);
    bool CheckGoldAndFood(int n);
    bool CheckAndShowInfo(int kind, int amount);
    void deelInfo(int n);
    void cardAddPower(const std::string& text);
    void DealEventFinsh(const std::string& text);
    void DealBaseInfo();
    void SetCharInfo(int n);
};

// The tent: pay gold to rest (every hero's skill cooldowns cut by 100); repeatable at a growing price.
class MapEventTentUICtr : public MapEventUICtr {
public:
    std::vector<MapEventSelectPtr> allInfo;
    Engine::Ref<Engine::GameObject> goInfo, goMove;
    std::string strDesc;

    void Init() override;
    Engine::GameObject* GetGoInfo() override { return goInfo.get(); }
    Engine::GameObject* GetMoveGo() override { return goMove.get(); }
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void FinishEvent() override;
    void SelectClick(MapEventSelectPtr option) override;
};

// The stele: a random deck card gains a card power drawn for the node.
class MapEventSteleUICtr : public MapEventUICtr {
public:
    int powerId = 0;
    static constexpr const char* CardColor = "#BC0303FF";
    static constexpr const char* FallbackColor = "#d38058FF";

    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;
    std::string PowerName() const;
};

// The cave: the template's first choice, or a card search whose find replaces a deck card.
class MapCaveUICtr : public MapEventUICtr {
public:
    Engine::Ref<Engine::GameObject> go;

    void Init() override;
    void UpdatePanel() override;
    Engine::GameObject* GetGoInfo() override { return go.get(); }
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;
};

// The corpse: search it for food, gold or a card (fixed by the node's seed), or step over it.
class MapEventCorpseUICtr : public MapEventUICtr {
public:
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;
    // What a search finds, drawn from the node's generator.
    MapEventSelectPtr CorpseFind();
};

// The chest: open it (the template's special effect) or go around it.
class MapEventChestUICtr : public MapEventUICtr {
public:
    void UpdatePanel() override {}
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;
};

// The hospital: buy the template's treatments; repeatable.
class MapHospitalUICtr : public MapEventUICtr {
public:
    std::vector<MapEventSelectPtr> datas;

    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;
};

// The merchant: cards (with an entry ticket), food and run equipment for gold, drawn from the node's
// seed; re-rolls from weapon runes; purchases and re-rolls kept with the node.
class MapEventShopUICtr : public MapEventUICtr {
public:
    using E = eMapEventEffectType;
    int showCount = 3;
    int ruchangjuanPrice = 300;
    std::array<float, 2> scaleInfo{0.4f, 0.9f};
    static constexpr float priceInfo = 0.8f;
    E curType = E::ConCard;
    std::vector<MapEventSelectPtr> listTempInfo;
    Engine::Ref<Engine::Text> texReCount;
    Engine::Ref<Engine::GameObject> goInfo, goMove, goNormal, goNoEquip, goNoFood;
    // The three tab sets: tab images by kind (card, food, equipment; none where the set lacks the tab),
    // their buttons and the set's highlight.
    struct TabSet {
        std::array<Engine::Ref<Engine::Image>, 3> images;
        std::array<Engine::Ref<Engine::Button>, 3> buttons;
        Engine::Ref<Engine::Image> shader;
    };
    std::array<TabSet, 3> tabSets;

    void Init() override;
    Engine::GameObject* GetGoInfo() override { return goInfo.get(); }
    Engine::GameObject* GetMoveGo() override { return goMove.get(); }
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SetSelectItemCount(int n) override;

    void ShowInfo(E kind);
    void UpdateAllItem();
    void UpdateSelectItem(const std::vector<MapEventSelectPtr>& goods, E kind, bool showRefresh);
    float GetScaleInfo(const MapEventSelectData& good) const;
    int GetShopPrice(const MapEventSelectData& good) const;
    MapEventSelectPtr rangeItem(E kind, std::int64_t seed);
    void UpdateMapSelectItem(int index);
    void SelectClick(E kind, MapEventSelectPtr good);
    bool HaveRuChangJuan() const;
    // The ticket offered: the first of 3001, 3002, 3003 the player does not hold; 0 when all are held.
    int OfferedTicket() const;
    void CheckShopSpecial(E kind);
    void CheckShow();
    // Tab images from "shopcard0/1", "shopfood0/1", "shopequip0/1" (0: selected) and the highlights.
    void UpdateWordInfo(E kind);
    void BtnNoClick() { SkipEvent(); }

private:
    static MapEventSelectPtr Good(E kind, int id);
};

// The mystery man: two paid stat options and a leave option; once finished twice, the account's daily
// sign-in corner.
class MapMysteryManUICtr : public MapEventUICtr {
public:
    std::vector<MapEventSelectPtr> allInfo;
    Engine::Ref<Engine::GameObject> goInfo, goSevenDay;
    std::vector<Engine::Ref<MapSelectItemUICtr>> sevenInfo;
    std::vector<MapEventSelectPtr> sevenReawrdInfo;
    int mapEventId = 51;
    // A sign-in request is waiting for its reply.
    bool signInPending = false;

    void Init() override;
    // The sign-in reply handler goes with the panel.
    void End() override;
    Engine::GameObject* GetGoInfo() override;
    Engine::GameObject* GetMoveGo() override { return MapEventUICtr::GetGoInfo(); }
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SkipEvent() override;
    void SelectClick(MapEventSelectPtr option) override;

    void InitSevenInfo();
    static int GetSevenIndex();
    static bool GetHaveSeven();
    void ShowSevenDayInfo();
    void UpdateMysDescInfo();
    void SevenClick(int index);
    void DreamlandSignInRes(const nlohmann::ordered_json& reply);
};

// The contract: hand over the card or equipment piece a stranger asks for, or take the contract on.
class MapHeTongUICtr : public MapEventUICtr {
public:
    int cardId = -1;
    int equipId = -1;
    static constexpr const char* NameColor = "#59E800FF";

    void WordAnimEnd() override;
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SelectClick(MapEventSelectPtr option) override;
    bool IsFinshHeTong() const;
    static std::shared_ptr<CardModel> SelectSuitCard(std::vector<std::shared_ptr<CardModel>> cards);
    void FinshHeTong();
};

// The altar: a few blessings drawn from a fixed pool; a weapon-raised altar draws from the clock and can
// be refreshed a few times.
class MapEventAltarUICtr : public MapEventUICtr {
public:
    using E = eMapEventEffectType;
    Engine::Ref<Engine::GameObject> go;
    std::vector<MapEventSelectPtr> allInfo;
    Engine::Ref<Engine::Button> btnAds, btnRefresh;
    std::optional<std::vector<int>> weaponExtraInfo;

    void Init() override;
    Engine::GameObject* GetGoInfo() override { return go.get(); }
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void UpdateDescInfo() override;
    void SelectClick(MapEventSelectPtr option) override;

    void checkEventAltarList();
    void NormalDeal();
    void GuideDeal();
    int GetAltarEffectNum(E type);
    bool isWeaponGen() const { return weaponExtraInfo && weaponExtraInfo->size() == 2; }
    void btnWeaponRefreshClick();
    void BtnLoodAds();
    void LookAdsBack();

private:
    void UpdateAdsButton();
};

// The forget water: remove a deck card, for food or free, or walk past.
class MapForgetWaterUICtr : public MapEventUICtr {
public:
    Engine::Ref<Engine::GameObject> go;
    std::vector<MapEventSelectPtr> datas;

    void Init() override;
    Engine::GameObject* GetGoInfo() override { return go.get(); }
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void SkipEvent() override { MapEventUICtr::SkipEvent(); }
    void SelectClick(MapEventSelectPtr option) override;
};

// The oblivion: an equipment upgrade or a faction equipment find, or walk around.
class MapEventOblivionUICtr : public MapEventUICtr {
public:
    Engine::Ref<Engine::GameObject> go;

    void Init() override;
    Engine::GameObject* GetGoInfo() override { return go.get(); }
    void UpdateInfo(std::shared_ptr<MapItemData> node) override;
    void WordAnimEnd() override;
    void SelectClick(MapEventSelectPtr option) override;
};

// The dice before a gamble option: three dice from the node's seed, a target, a few throws.
class GambleUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::Text> titleText, targetNumText, currentNumText, countNumText, backText, successText;
    std::vector<Engine::Ref<Engine::Image>> diceImages;
    Engine::Ref<Engine::Button> btnBack, btnSuccess;
    Engine::Ref<Engine::GameObject> spineCtr;
    bool needAgain = false;
    int playCount = 0;
    int maxCount = 2;
    std::int64_t seed = 0;
    std::optional<SeededRandom> random;
    std::array<int, 3> diceNums{0, 0, 0};
    std::function<void(bool)> callback;
    int targetNum = 12;
    bool throwing = false;

    // Seconds the throwing hand takes; its event "1" comes halfway.
    static constexpr float kThrowSeconds = 0.6f;
    static constexpr int XingHu = 15;
    // The run panel names have no member for the dice popup.
    static constexpr const char* kPanelName = "GambleUICtr";

    static GambleUICtr* Show(std::int64_t seed, std::shared_ptr<const TplMapEvent> tpl, int choiceId,
                             std::function<void(bool)> done);
    void Init() override;
    void InitWithMapEvent(const TplMapEvent* tpl, int choiceId, std::int64_t seed, std::function<void(bool)> done);
    void RandomDices(std::int64_t seed);
    void CustomEvent(const std::string& name);
    void CompleteEvent();
    void BtnBackClick();

private:
    void SetDiceSprite(size_t i, int value);
    Engine::Tween throwEvent, throwEnd;
};

// Registers the event panels' components with the engine (once).
void RegisterMapEventComponents();

}  // namespace Velmora
