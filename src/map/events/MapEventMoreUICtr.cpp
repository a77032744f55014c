/*
 * Drives three map-event panels: the companion talk, the treasure box and the dreamland special
 * event. Each builds its own options, reacts to the click, and hands gains to MapEventDealMng or
 * changes the run directly before finishing the event. Choosers answer through callbacks that hold
 * a Ref to the panel and test it, since the panel may be gone by then. The box keeps its rolled
 * offers in listNow so that a refused trade can show the same list again.
 */
#include "map/events/MapEventMoreUICtr.h"

#include <algorithm>
#include <type_traits>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/BlackMng.h"
#include "core/QEventName.h"
#include "core/QTool.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "map/MapEquipGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/MapServices.h"
#include "map/events/MapChooserUICtr.h"
#include "map/events/MapEventDealMng.h"
#include "templates/TplBuff.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
using E = eMapEventEffectType;
std::string T(const char* text) { return I18n::GetText(text); }
// Does nothing for an empty text, so callers can pass on the result of an effect without testing
// it.
void Toast(const std::string& text) {
    if (!text.empty() && MapHooks().ShowInfo) MapHooks().ShowInfo(text);
}
// Builds an option without a template. value has the meaning DealEventEffect gives it for the
// type: for CurHp it is a percentage, so 10 with a maximum of 75 is 7.5 and heals 8.
MapEventSelectPtr Option(E type, int value, std::string text) {
    auto o = std::make_shared<MapEventSelectData>();
    o->SetEffectType(type);
    o->EffectIdOrPower = value;
    o->SetTexDescInfo(std::move(text));
    return o;
}
}  // namespace

// ---- companion talk ----------------------------------------------------------------------------------

void MapGuideHuoBanUICtr::Init() {
    MapEventUICtr::Init();
    texOneDesc = GetTex("tex1");
    Engine::Ref<MapGuideHuoBanUICtr> self(this);
    if (GetGo("btnOne"))
        InitBtnHaveSound("btnOne", [self] {
            if (self) self->BtnOneClick();
        });
    // The bound action is kept in a member because End must pass the same one to RemoveEvent.
    guideEnd_ = EventObjAction::Bind(this, &MapGuideHuoBanUICtr::EventEnd);
    QEventSingleton::Instance().AddEvent(QEventName::GuideEnd, guideEnd_);
}

void MapGuideHuoBanUICtr::End() {
    MapEventUICtr::End();
    QEventSingleton::Instance().RemoveEvent(QEventName::GuideEnd, guideEnd_);
}

void MapGuideHuoBanUICtr::UpdateDescInfo() {
    if (texDesc) texDesc->SetText(T("少年刚进入幻境便被人拦住，“你又来了，一起努力吧？”对方如是说。"));
}

// True while the guide stands at this companion's step of a HuoBanTalk event. Despite the name,
// true hides the panel: UpdateState shows the image and info only when it is false.
bool MapGuideHuoBanUICtr::GetNeedSee() const {
    const auto event = data ? data->EventData : nullptr;
    return event && event->Type == eMapEventType::HuoBanTalk && EventChoosers().GetGuideStepId() == huobanId;
}

void MapGuideHuoBanUICtr::UpdateState(bool need) {
    if (goImg) goImg->SetActive(!need);
    if (Engine::GameObject* info = GetGoInfo()) info->SetActive(!need);
}

void MapGuideHuoBanUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    // data must be set first, because GetNeedSee reads the event from it. While the panel is
    // hidden the base update is skipped altogether.
    data = node;
    const bool need = GetNeedSee();
    UpdateState(need);
    if (need) return;
    MapEventUICtr::UpdateInfo(std::move(node));
    if (texOneDesc) texOneDesc->SetText(T("欣然同行"));
}

void MapGuideHuoBanUICtr::WriteEffectAnim() {
    // The condition is worked out again instead of being remembered, since the guide step may have
    // moved on since UpdateInfo.
    const bool need = GetNeedSee();
    UpdateState(need);
    if (!need) MapEventUICtr::WriteEffectAnim();
}

// Reached from the button and from the end of the guide. Without a node there is no event to
// finish, but the companion is still set and the run is still told.
void MapGuideHuoBanUICtr::BtnOneClick() {
    if (data) FinishEvent();
    EventChoosers().SetHuoban();
    EventRun().FinishHuoBan();
}

void MapGuideHuoBanUICtr::EventEnd(const std::any& args) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // foreign arguments are ignored. The first entry must be kGuideEndType and the second this
    // companion's id.
    const auto* list = std::any_cast<std::vector<int>>(&args);
    if (!list || list->size() < 2) return;
    if ((*list)[0] == kGuideEndType && (*list)[1] == guideHuobanId) BtnOneClick();
}

// ---- treasure box ------------------------------------------------------------------------------------

void MapEventTreasureBoxUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    ShowOrHideAnimInfo(true);
    auto tpl = GetEventTpl();
    // The two options take their data from choices 1 and 2 of the template, but their effect types
    // are overwritten, because SelectClick tells them apart by type alone.
    auto open = std::make_shared<MapEventSelectData>(tpl, 1);
    open->SetEffectType(E::kaibaoxiang);
    auto past = std::make_shared<MapEventSelectData>(tpl, 2);
    past->SetEffectType(E::Raoguoqu);
    UpdateSelectItem({open, past});
}

void MapEventTreasureBoxUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    if (option->EffectType == E::Raoguoqu)
        MapEventUICtr::FinishEvent();
    else if (option->EffectType == E::kaibaoxiang)
        OpenBox();
}

bool MapEventTreasureBoxUICtr::weaponBox() const { return data && data->useWeaponGen; }

// True only for a value above zero; a missing value and a value of zero both count as not having
// the word.
bool MapEventTreasureBoxUICtr::haveRune(int word) const {
    const std::optional<float> v = EventRun().GetWeaponRuneValue1(kYuXiao, word);
    return v && *v > 0.0f;
}

bool MapEventTreasureBoxUICtr::checkRuneSus(int word) {
    // Only a weapon-raised box with the weapon draws; a weapon without the word still draws once.
    if (!weaponBox()) return false;
    const std::optional<float> v = EventRun().GetWeaponRuneValue1(kYuXiao, word);
    if (!v) return false;
    // The value is a fraction: 0.25 succeeds on a draw below 25. A value of 0 still uses up a
    // draw, and the draw comes from the event's generator when there is one, so adding, removing
    // or reordering these checks changes what follows for the same seed.
    const int r = QTool::RandomNext(random ? &*random : nullptr, 0, 100);
    return r < static_cast<int>(*v * 100.0f);
}

// Rolls the extra powers for an offered card and returns them without touching the run; the
// spawned copy is only for counting. ConCard later applies the list to the real card.
std::vector<CardExtraBuff> MapEventTreasureBoxUICtr::checkRune(int cardId) {
    std::vector<CardExtraBuff> out;
    auto copy = CardLoadMng::Instance().SpawnCard(cardId);
    if (!copy) return out;
    auto powers = copy->GetPowers();
    size_t n = powers ? powers->size() : 0;
    // A card may end up with at most five powers. One that starts with 3 can gain two: the count
    // goes to 4, then 5, and the loop stops. One with 5 or more gains none.
    if (n > 4) return out;
    const CardExtraBuff kinds[] = {{TplBuff::FanShang, 3, eActorType::Self},
                                   {TplBuff::Drug, 5, eActorType::Other},
                                   {TplBuff::Ice, 5, eActorType::Other}};
    for (int i = 0; i < 3; ++i) {
        // Words 41, 42 and 43 belong to the entries of kinds by position, so the order of that
        // array matters.
        if (!checkRuneSus(41 + i)) continue;
        out.push_back(kinds[i]);
        copy->OpSpecialPower(kinds[i]);
        if (++n > 4) break;
    }
    return out;
}

void MapEventTreasureBoxUICtr::OpenBox() {
    // Starts from an empty list, otherwise offers from an earlier opening would stay in it.
    listNow.clear();
    IMapEventRun& run = EventRun();
    SeededRandom* g = random ? &*random : nullptr;
    const int talent = EventChoosers().GetEventAddOneRange(eMapEventType::TreasureBox);
    int kinds = 5;
    std::vector<MapEventSelectPtr> trades;
    if (weaponBox()) {
        for (int i = 0; i < 4; ++i) {
            // Words 47 to 50 map to the trade types by offset from TypeXueMo, so those enumerators
            // must stay consecutive and in this order.
            const int word = 47 + i;
            if (!haveRune(word)) continue;
            auto trade = std::make_shared<MapEventSelectData>();
            trade->SetEffectType(static_cast<E>(static_cast<int>(E::TypeXueMo) + i));
            const float v1 = run.GetWeaponRuneValue1(kYuXiao, word).value_or(0.0f);
            // The first number is the cost and the second the gain, the order in which DealTrade
            // reads them. The cost is truncated, so 2.7 costs 2.
            trade->SetYuXiaoRuneId({static_cast<int>(v1), run.GetWeaponRuneValue2(kYuXiao, word)});
            trades.push_back(std::move(trade));
        }
        // The sixth kind, case 5 below, is only opened to the draw when there is a trade to offer.
        if (!trades.empty()) kinds = 6;
    }
    // The talent raises the draw from two offers to three. The rune words can append a card and a
    // piece of equipment on top, so either kind may appear twice. They are rolled after the picks
    // and before the contents, an order the seeded results depend on.
    std::vector<int> picks = QTool::RangeIntMore(kinds, talent > 0 ? 3 : 2, g);
    if (checkRuneSus(45)) picks.push_back(4);
    if (checkRuneSus(46)) picks.push_back(0);
    for (int kind : picks) {
        switch (kind) {
            case 0: {
                const std::optional<int> id = MapEquipGenMng::Instance().RangeEquip(g, eEquipmentType::All);
                if (!id) {
                    Engine::Log::Warning("treasure box: no equipment piece left to offer");
                    // The offer is dropped and the loop goes on, so the list may be shorter than
                    // the number of picks.
                    break;
                }
                listNow.push_back(Option(E::AddEquip, *id, {}));
                break;
            }
            case 1: {
                const int amount = QTool::RandomNext(g, 20, 41);
                listNow.push_back(Option(E::AddGold, amount, T("+铜钱") + std::to_string(amount)));
                break;
            }
            case 2: {
                const int amount = QTool::RandomNext(g, 2, 5);
                listNow.push_back(Option(E::OpFoodPower, amount, "+" + std::to_string(amount) + run.GetFoodDesc()));
                break;
            }
            case 3: listNow.push_back(Option(E::CurHp, 10, T("恢复10%气血"))); break;
            case 4: {
                const int id = CardLoadMng::Instance().SpawnCardRangeByType(false, g, 0, static_cast<int>(eMapEventType::None),
                                                                            eVariType::CardType);
                auto card = Option(E::ConCard, id, {});
                // The powers are rolled when the box is opened, not when the card is chosen, so
                // showing the list again offers the same card with the same powers.
                for (const CardExtraBuff& b : checkRune(id)) card->extraBuff.push_back(std::make_shared<CardExtraBuff>(b));
                listNow.push_back(std::move(card));
                break;
            }
            case 5:
                if (!trades.empty())
                    listNow.push_back(trades[static_cast<size_t>(
                        std::clamp(QTool::RandomNext(g, 0, static_cast<int>(trades.size())), 0,
                                   static_cast<int>(trades.size()) - 1))]);
                break;
            default: break;
        }
    }
    ShowOrHideAnimInfo(false);
    Engine::Ref<MapEventTreasureBoxUICtr> self(this);
    BattleFindCardUICtr::RealShowTreasureInfo(
        seed, listNow,
        [self](MapEventSelectPtr o) {
            if (self) self->SelectInfoClick(std::move(o));
        },
        false, true);
}

// Checks the cost before changing anything, so false means the run is untouched and text is not
// filled. RuneValue entries that are missing count as 0.
bool MapEventTreasureBoxUICtr::DealTrade(const MapEventSelectData& trade, std::string& text) {
    IMapEventRun& run = EventRun();
    const int c = trade.RuneValue.size() > 0 ? trade.RuneValue[0] : 0;
    const int g = trade.RuneValue.size() > 1 ? trade.RuneValue[1] : 0;
    const std::string cs = std::to_string(c), gs = std::to_string(g);
    auto change = [&run](ePlayerProperty p, int v) { run.ChangePropertyWithAnim(p, v, ePropertyAnimType::None); };
    switch (trade.EffectType) {
        case E::TypeXueMo:
            // Both values must cover the cost, since both pay it. With cost 2 and gain 10, attack
            // 5 and defence 3 become 3 and 1, and health is raised by 10.
            if (run.GetAtk() < c || run.GetDef() < c) return false;
            change(ePlayerProperty::Atk, -c);
            change(ePlayerProperty::Def, -c);
            change(ePlayerProperty::Hp, g);
            text = T("减少队伍") + cs + T("攻击和防御,增加") + gs + T("血量上限加成");
            return true;
        case E::TypeTanLang:
            // This comparison is stricter than the others: current health equal to the cost is
            // refused, while attack or defence equal to the cost may be spent entirely.
            if (run.GetCurHp() <= c) return false;
            change(ePlayerProperty::Hp, -c);
            change(ePlayerProperty::Atk, g);
            text = T("减少队伍") + cs + T("血量上限,增加") + gs + T("攻击");
            return true;
        case E::TypeSheShen:
            if (run.GetDef() < c) return false;
            change(ePlayerProperty::Def, -c);
            change(ePlayerProperty::Atk, g);
            text = T("队伍的") + cs + T("点防御转化为") + gs + T("点攻击");
            return true;
        case E::TypeGuBen:
            if (run.GetAtk() < c) return false;
            change(ePlayerProperty::Atk, -c);
            change(ePlayerProperty::Def, g);
            text = T("队伍的") + cs + T("点攻击转化为") + gs + T("点防御");
            return true;
        default: return false;
    }
}

void MapEventTreasureBoxUICtr::SelectInfoClick(MapEventSelectPtr option) {
    // A null option means the chooser closed without a choice, so the event ends through the base
    // version and no rune bonus is given.
    if (!option) {
        MapEventUICtr::FinishEvent();
        return;
    }
    const int kind = static_cast<int>(option->EffectType);
    // The range test relies on the trade enumerators lying together between these two.
    if (kind >= static_cast<int>(E::TypeXueMo) && kind <= static_cast<int>(E::TypeGuBen)) {
        std::string text;
        if (DealTrade(*option, text)) {
            FinishEvent(text);
            return;
        }
        Toast(T("无法选择该事件，请重新选择"));
        Engine::Ref<MapEventTreasureBoxUICtr> self(this);
        // Shows the same list with the same seed instead of opening the box again, so a refused
        // trade cannot be used to reroll the offers.
        BattleFindCardUICtr::RealShowTreasureInfo(
            seed, listNow,
            [self](MapEventSelectPtr o) {
                if (self) self->SelectInfoClick(std::move(o));
            },
            false, true);
        return;
    }
    Engine::Ref<MapEventTreasureBoxUICtr> self(this);
    // The event is finished from the callback, because an effect with its own chooser reports back
    // later.
    MapEventDealMng::DealEventEffect(
        *option, ePropertyAnimType::Fly,
        [self](const std::string& text) {
            if (self) self->FinishEvent(text);
        },
        seed);
}

// Ends a box from which something was taken. The bonuses of the three rune words are granted
// before the base version closes the event. Their values are truncated, so anything below 1 gives
// nothing.
void MapEventTreasureBoxUICtr::FinishEvent(const std::string& text) {
    IMapEventRun& run = EventRun();
    const std::pair<int, ePlayerProperty> bonuses[] = {
        {71, ePlayerProperty::Def}, {72, ePlayerProperty::Hp}, {73, ePlayerProperty::Atk}};
    for (const auto& [word, property] : bonuses) {
        const int v = static_cast<int>(run.getRuneWordValue1(word));
        if (v > 0) run.ChangePropertyWithAnim(property, v, ePropertyAnimType::Rise);
    }
    MapEventUICtr::FinishEvent();
    Toast(text);
}

// ---- dreamland special -------------------------------------------------------------------------------

eMapEventType DreamSpecialUICtr::GetSpecialEvent(int dreamlandId) { return MapGenTool::GetSpecialEvent(dreamlandId); }

// Grows by two cards per floor: floor 3 needs 18.
int DreamSpecialUICtr::GetNeedCount() { return 12 + 2 * EventRun().GetCurFloor(); }

void DreamSpecialUICtr::Init() { MapEventUICtr::Init(); }

void DreamSpecialUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    // The base update runs first, then the type and template are replaced by those of the current
    // dreamland. UpdateSelectInfo switches on type, so it must come after this.
    dreamaid = EventRun().GetDreamId();
    type = GetSpecialEvent(dreamaid);
    map = TplMapEvent::GetTpl(static_cast<int>(type));
    UpdateSelectItem(UpdateSelectInfo());
    if (traAllItem) {
        const Engine::Vector3 p = traAllItem->localPosition();
        // Only x is reset; the height and depth set in the layout are kept.
        traAllItem->SetLocalPosition({0.0f, p.y, p.z});
    }
}

// Offers one action per event type plus a way to leave, except for the bonfire, which can only be
// lit. A type without a case gets no options.
std::vector<MapEventSelectPtr> DreamSpecialUICtr::UpdateSelectInfo() const {
    auto leave = [](const char* text) { return Option(E::Raoguoqu, 0, T(text)); };
    switch (type) {
        case eMapEventType::Bonfire: return {Option(E::dianran, 0, T("点燃"))};
        case eMapEventType::IceHouse:
            return {Option(E::Find3Card, 0, T("发现高级卡牌\r\n每次探索消耗的姜汤+1")), leave("离开山洞")};
        case eMapEventType::WaterHouse: return {Option(E::foodDouble, 0, T("当前的水袋数量翻倍")), leave("绕过去")};
        case eMapEventType::Binghuolian:
            return {Option(E::jianqilai, 0, T("拾起\r\n双方获得灼烧/冰冻时，额外加1层")), leave("离开")};
        case eMapEventType::Shoucangjia:
            return {Option(E::tayin, 0, T("借其拓印\r\n") + std::to_string(GetNeedCount()) + T("本")), leave("离开")};
        default: return {};
    }
}

void DreamSpecialUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    if (option->EffectType == E::Raoguoqu) {
        FinishEvent();
        return;
    }
    // Dispatches on the event type and not on the option, which works because each event has a
    // single option besides leaving. A second action would need a test of the effect type here.
    switch (type) {
        case eMapEventType::Bonfire: BtnDianRan(); break;
        case eMapEventType::IceHouse: BtnIceClick(); break;
        case eMapEventType::WaterHouse: BtnWaterClick(); break;
        case eMapEventType::Binghuolian: BtnBingHuoLian(); break;
        case eMapEventType::Shoucangjia: BtnShouCangJia(); break;
        default: break;
    }
}

void DreamSpecialUICtr::BtnDianRan() {
    EventRun().OpBonfire(true);
    BlackMng::Instance().Show(false);
    Engine::Ref<DreamSpecialUICtr> self(this);
    // Finishing is left to the callback given to Hide instead of being done right after Show.
    BlackMng::Instance().Hide(
        [self] {
            if (self) self->FinishEvent();
        },
        nullptr);
}

void DreamSpecialUICtr::BtnIceClick() {
    // The price is charged before the chooser opens, so closing it without taking a card still
    // costs. The event finishes either way, because the callback also runs when nothing was
    // picked.
    EventRun().OpFoodCutNum(1);
    Engine::Ref<DreamSpecialUICtr> self(this);
    MapEventDealMng::DealSpecialEventEffect(
        E::FindHightCard,
        [self](const std::string&) {
            if (self) self->FinishEvent();
        },
        seed);
}

void DreamSpecialUICtr::BtnWaterClick() {
    IMapEventRun& run = EventRun();
    // The amount is read before the change: adding 7 to 7 doubles it to 14. The animation after
    // FinishEvent needs the same saved number, since reading again would give 14.
    const int food = run.GetFood();
    run.ChangeProperty(ePlayerProperty::Food, food);
    FinishEvent();
    run.ChangeCurFoodOnlyAnim(food, ePropertyAnimType::Fly);
}

void DreamSpecialUICtr::BtnBingHuoLian() {
    Toast(T("捡起成功"));
    EventRun().OpExtraBuff(1);
    FinishEvent();
}

void DreamSpecialUICtr::BtnShouCangJia() {
    // Too few cards still ends the event after the message, so the player cannot come back to this
    // panel with more. The count is worked out anew here with the formula used for the option
    // text.
    if (static_cast<int>(EventRun().GetAllCards().size()) < GetNeedCount()) {
        Toast(T("卡牌数量不足，无法生效"));
        FinishEvent();
        return;
    }
    Engine::Ref<DreamSpecialUICtr> self(this);
    BattleFindCardUICtr::RealShowTreasureInfo(
        seed,
        {Option(E::UpgradeCardInfo, 1, {}), Option(E::UpgradeEquip, 1, {}), Option(E::CurHp, 20, T("恢复20%气血"))},
        [self](MapEventSelectPtr o) {
            if (self) self->SelectInfoClick(std::move(o));
        },
        false, true);
}

void DreamSpecialUICtr::SelectInfoClick(MapEventSelectPtr option) {
    if (!option) {
        FinishEvent();
        return;
    }
    Engine::Ref<DreamSpecialUICtr> self(this);
    MapEventDealMng::DealEventEffect(
        *option, ePropertyAnimType::Fly,
        [self](const std::string& text) {
            // The test covers only the finish. The text is shown even if the panel is gone,
            // because the effect has been applied by then.
            if (self) self->FinishEvent();
            Toast(text);
        },
        seed);
}

void RegisterMapEventMoreComponents() {
    // The tag is an empty value that only carries the component type into the generic lambda. The
    // Has test lets this function run more than once without registering a name twice.
    auto reg = [](const char* name, auto tag) {
        using Tp = typename decltype(tag)::type;
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg("MapGuideHuoBanUICtr", std::type_identity<MapGuideHuoBanUICtr>{});
    reg("MapEventTreasureBoxUICtr", std::type_identity<MapEventTreasureBoxUICtr>{});
    reg("DreamSpecialUICtr", std::type_identity<DreamSpecialUICtr>{});
}

}  // namespace Velmora
