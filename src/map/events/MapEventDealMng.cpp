/*
 * Carries out the effect of a chosen map-event option and builds the texts that describe it
 * beforehand. An option either changes the run directly and returns a text, or opens a chooser
 * whose callback grants the gain and then reports through done. The description methods repeat the
 * arithmetic of the effect methods, so a change to one side has to be made on the other.
 * Everything reaches the game through the replaceable services in Holder, which EventRun,
 * EventChoosers and RowViews refill with defaults when a slot is null.
 */
#include "map/events/MapEventDealMng.h"

#include <algorithm>
#include <cmath>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "map/MapEquipGenMng.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "map/events/EventPanelText.h"
#include "player/GamePlayerMng.h"
#include "player/JsonCardModel.h"
#include "templates/TplCard.h"
#include "templates/TplItem.h"
#include "templates/TplNpc.h"
#include "text/I18n.h"
#include "text/QLangeage.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
using E = eMapEventEffectType;

using EventPanel::T;

// ceil(value % of base), in float.
int PercentOf(int value, int base) {
    // Rounding goes toward positive infinity, so gains round up and losses shrink: 15 of base 50
    // is 7.5 and becomes 8, while -15 is -7.5 and becomes -7.
    return static_cast<int>(std::ceil(static_cast<float>(value) * 0.01f * static_cast<float>(base)));
}

int MpPower() { return JsonCardModel::MpIsApPower; }

const std::vector<std::vector<int>> kNoRows;
// GetEventPrice returns a reference, so its empty fallback needs static storage; a local vector
// would dangle.
const std::vector<int> kNoPrice;
const std::string kNoText;
}  // namespace

// Decides which route an option takes in the overload with done. The overloads that return a
// string do not ask this, so a type listed here that is passed to them changes nothing and yields
// an empty text.
bool MapEventDealMng::EventTypeIsSpecial(E type) {
    switch (type) {
        case E::Find3Card:
        case E::DisCardInfo:
        case E::UpgradeCardInfo:
        case E::UpgradeEquip:
        case E::CopyOneCard:
        case E::FindHightCard:
        case E::FindEquip:
        case E::ChangeCard:
        case E::AddCardPower:
        case E::FindFactionEquip:
        case E::SwapCard:
        case E::FindCaveCard: return true;
        default: return false;
    }
}

// Each n other than 1 or 2 reads the third option, so an out-of-range n still returns a valid
// reference.
const std::vector<std::vector<int>>& MapEventDealMng::GetEventSelect(const TplMapEvent& tpl, int n) {
    return n == 2 ? tpl.result2 : n == 1 ? tpl.result1 : tpl.result3;
}

const std::string& MapEventDealMng::GetEventNormalSelectDesc(const TplMapEvent& tpl, int n) {
    return n == 2 ? tpl.choice2 : n == 1 ? tpl.choice1 : tpl.choice3;
}

// Unlike the two getters above, this one tests for 3 explicitly: n = 4 gives the empty price,
// which GetGambleDesc reads as an option without dice.
const std::vector<int>& MapEventDealMng::GetEventPrice(const TplMapEvent& tpl, int n) {
    return n == 2 ? tpl.price2 : n == 1 ? tpl.price1 : n == 3 ? tpl.price3 : kNoPrice;
}

// For a special effect done is handed on to the chooser and may run after this call has returned.
// For other effects it runs here, before the return, so callers must cope with both timings.
void MapEventDealMng::DealEventEffect(const MapEventSelectData& option, ePropertyAnimType anim, const TextDone& done,
                                      std::int64_t seed) {
    if (EventTypeIsSpecial(option.EffectType)) {
        DealSpecialEventEffect(option.EffectType, done, seed);
        return;
    }
    std::string text = DealEventEffect(option, anim, seed);
    if (done) done(text);
}

std::string MapEventDealMng::DealEventEffect(const MapEventSelectData& option, ePropertyAnimType anim,
                                             std::int64_t seed) {
    // Cards are taken out before the type-and-value overload because only the option carries
    // extraBuff; passing on just the id would lose those powers.
    if (option.EffectType == E::ConCard) return ConCard(option.EffectIdOrPower, &option);
    return DealEventEffect(option.EffectType, option.EffectIdOrPower, anim, seed);
}

// Returns an empty text on success and an error text holding the id when no card can be spawned,
// in which case the run is left unchanged. option may be null, which means no extra powers.
std::string MapEventDealMng::ConCard(int id, const MapEventSelectData* option) {
    auto card = CardLoadMng::Instance().SpawnCard(id);
    if (!card) return T("错误：获得一张Id:") + std::to_string(id) + T("的卡牌");
    // The powers have to go on before the card is handed over, since the move below leaves the
    // local pointer empty.
    if (option)
        for (const auto& buff : option->extraBuff)
            if (buff) card->OpSpecialPower(*buff);
    EventRun().AddCardWithAnim(std::move(card));
    return {};
}

// Applies a direct effect at once. What value means depends on the type: a percentage, a plain
// amount, or the id of a card, item or food. The result is empty unless a card fails to spawn or
// an altar effect supplies its own description.
std::string MapEventDealMng::DealEventEffect(E type, int value, ePropertyAnimType anim, std::int64_t seed) {
    IMapEventRun& run = EventRun();
    switch (type) {
        case E::CurHp: {
            const int amount = PercentOf(value, run.GetMaxHp());
            const bool cutToFull = run.ChangeCurHp(-amount);
            if (!cutToFull) run.ChangeCurHpWithAnim(amount, anim);
            run.CheckDead(-1);
            break;
        }
        case E::MaxHp:
            // The percentage is taken from the starting health, not from the current maximum that
            // CurHp uses. CheckDead follows the change because a negative value lowers the
            // property.
            run.ChangePropertyWithAnim(ePlayerProperty::Hp, PercentOf(value, run.GetStartHp()), anim);
            run.CheckDead(-1);
            break;
        case E::Lan:
            // An Mp faction receives the value multiplied by MpPower, others receive it unscaled
            // as Ap. With a factor of 5, value 2 gives 10 Mp or 2 Ap. GetCommonSelectDesc does the
            // same conversion for the shown number.
            if (run.GetIsMpFaction())
                run.ChangePropertyWithAnim(ePlayerProperty::Mp, value * MpPower(), anim);
            else
                run.ChangePropertyWithAnim(ePlayerProperty::Ap, value, anim);
            break;
        case E::AddAtk: run.ChangePropertyWithAnim(ePlayerProperty::Atk, value, anim); break;
        case E::AddDef: run.ChangePropertyWithAnim(ePlayerProperty::Def, value, anim); break;
        case E::OpFoodPower: run.ChangePropertyWithAnim(ePlayerProperty::Food, value, anim); break;
        case E::AddGold: run.ChangePropertyWithAnim(ePlayerProperty::Gold, value, anim); break;
        case E::AddEquip:
            // An unknown id is only logged. The text stays empty and the caller's done still runs,
            // so the event can end without a gain.
            if (auto piece = MapEquipGenMng::Instance().SpawnEquip(value, seed))
                run.AddEquipWithAnim(std::move(piece));
            else
                Engine::Log::Warning("no equipment piece of id " + std::to_string(value));
            break;
        case E::ConCard: return ConCard(value, nullptr);
        case E::BattlingStartPlayCard: run.SetAutoCard(value); break;
        case E::AddFood:
            // Here value is a food id and the amount added is the Power of that template; an id
            // without a template changes nothing.
            if (auto food = MapFoodGenMng::Instance().GetFood(value))
                run.ChangePropertyWithAnim(ePlayerProperty::Food, food->Power, anim);
            break;
        case E::CanEscape:
        case E::MoreHandCard:
        case E::SuckBlood:
        case E::FinshEventGetFood:
        case E::ShopPrice8:
        case E::PtrHurt:
        case E::SkillCdCut:
        case E::CardNeturalHalf:
        case E::CardHighIncrease:
        case E::AllMapHalfOpen:
            // These effects are recorded on the run as type and value instead of being applied
            // here.
            run.SetAltarEffect(type, value);
            return QLangeage::TraneEventEffectTypeToStr(type, value);
        case E::OneLife: run.AddItemWithAnim(TplItem::shiziJia, value); break;
        case E::ruchangquan: {
            run.OpRuChangJuan(true);
            // value serves twice, as the item id given below and as the key of the guide reward:
            // 3002 asks for reward 2, and a value outside the three asks for reward 0.
            const int index = value == 3001 ? 1 : value == 3002 ? 2 : value == 3003 ? 3 : 0;
            EventChoosers().GetGuideReward(index);
            run.AddItemWithAnim(value, 1);
            break;
        }
        default: break;
    }
    return {};
}

// Returns the amount to subtract from the find counts, not the counts themselves. The two sources
// do not add up: the second is read only when the first truncates to zero or less, so 1 and 2 give
// 1, while 0.9 and 2 give 2.
int MapEventDealMng::GetReduction() {
    IMapEventRun& run = EventRun();
    int r = static_cast<int>(run.GetMapAffixValue(2));
    if (r <= 0) r = run.getPeakBlessValue(1004);
    return r;
}

void MapEventDealMng::DealSpecialEventEffect(E type, const TextDone& done, std::int64_t seed) {
    IMapEventRun& run = EventRun();
    IMapEventChoosers& choosers = EventChoosers();
    const int r = GetReduction();
    // A reduction of 1 leaves 1 card and 2 pieces of equipment, before the rune roll and the cave
    // bonus.
    int cardCount = SelectCardNum - r;
    int equipCount = SelectEquipNum - r;
    // The rune value is a fraction: 0.25 becomes 25, and a draw below 25 raises the equipment
    // count. The draw does not use the event seed, so the same seed can offer a different number
    // of pieces. Without the rune nothing is drawn.
    const int chance = static_cast<int>(run.getRuneWordValue1(20) * 100.0f);
    if (chance >= 1 && QTool::RandomNext(nullptr, 0, 100) < chance) equipCount += run.getRuneWordValue2(20);

    // done is copied into the lambda because a chooser may call back after this function has
    // returned, when the caller's reference could be gone. An empty done is accepted here, so the
    // callbacks need no test of their own.
    auto finish = [done](const std::string& text) {
        if (done) done(text);
    };
    switch (type) {
        case E::Find3Card:
        case E::FindHightCard:
            choosers.RealShowCardInfo(cardCount, seed, type == E::FindHightCard, type, std::string(), true,
                                      [finish](std::shared_ptr<CardModel> card) {
                                          // A null card means nothing was picked. finish still
                                          // runs, otherwise the event would wait for an answer
                                          // that never comes.
                                          if (card) EventRun().AddCardWithAnim(std::move(card));
                                          finish({});
                                      });
            return;
        case E::SwapCard:
        // A swap takes two steps: find a new card, then open the card page. Finding nothing ends
        // the effect before the second step.
        case E::SwapHighCard:
        case E::FindCaveCard: {
            const bool high = type == E::SwapHighCard;
            // Only the cave variant gets this bonus, and it is one card however large the range
            // value is.
            if (type == E::FindCaveCard && choosers.GetEventAddOneRange(eMapEventType::Cave) > 0) ++cardCount;
            choosers.RealShowCardInfo(
                cardCount, seed, high, high ? E::FindHightCard : E::Find3Card, T("替 换"), false,
                [finish](std::shared_ptr<CardModel> found) {
                    if (!found) {
                        finish({});
                        return;
                    }
                    EventChoosers().OpenCardsPage(
                        eMapCardPageType::SwapCard,
                        [finish, found](std::shared_ptr<CardModel>, const std::string&) {
                            EventRun().AddCardWithAnim(found);
                            finish({});
                            EventChoosers().CloseCardFind();
                        },
                        0);
                });
            return;
        }
        case E::FindEquip:
        case E::FindFactionEquip:
            choosers.RealShowEquipInfo(
                [finish](std::shared_ptr<IMapEquipPiece> piece) {
                    if (piece) EventRun().AddEquipWithAnim(std::move(piece));
                    finish({});
                },
                seed, equipCount, type == E::FindFactionEquip ? 1 : 0);
            return;
        case E::DisCardInfo:
        case E::UpgradeCardInfo:
        case E::CopyOneCard:
        case E::ChangeCard: {
            // The last branch catches whatever is left, so a new case label in this group needs
            // its own branch here or it opens the page in ChangeCard mode.
            const eMapCardPageType mode = type == E::DisCardInfo       ? eMapCardPageType::RemoveCard
                                          : type == E::UpgradeCardInfo ? eMapCardPageType::UpgradeLevel
                                          : type == E::CopyOneCard     ? eMapCardPageType::CopyCard
                                                                       : eMapCardPageType::ChangeCard;
            choosers.OpenCardsPage(
                mode, [finish](std::shared_ptr<CardModel>, const std::string& text) { finish(text); }, 0);
            return;
        }
        case E::UpgradeEquip:
            choosers.UpgeadeEquip(true, [finish](std::shared_ptr<IMapEquipPiece>, const std::string& text) { finish(text); });
            return;
        default:
            // No chooser: report back at once instead of leaving the caller waiting.
            finish({});
            return;
    }
}

// Negative numbers bring their own minus sign, and zero is written without a sign.
std::string MapEventDealMng::SignedAmount(int amount) {
    return amount >= 1 ? "+" + std::to_string(amount) : std::to_string(amount);
}

// Builds one bracketed piece for each row, with row[0] as the type and row[1] as the value. A
// missing value counts as 0, and number effects of 0 are left out, so a row with AddGold and 30
// reads as the name followed by +30. Types without a case add nothing.
std::string MapEventDealMng::GetCommonSelectDesc(const TplNpc* npc, const TplMapEvent& tpl, int n, MapItemData* node) {
    IMapEventRun& run = EventRun();
    std::string text;
    auto name = [](E type) { return QLangeage::TraneEventEffectTypeToStr(type, 0); };
    for (const auto& row : GetEventSelect(tpl, n)) {
        if (row.empty()) continue;
        const E type = static_cast<E>(row[0]);
        const int value = row.size() > 1 ? row[1] : 0;
        switch (type) {
            case E::CurHp:
            case E::MaxHp:
                if (value != 0) {
                    // Uses the same base and rounding as DealEventEffect, so that the player reads
                    // the amount that will be applied and not the raw percentage.
                    const int amount = PercentOf(value, type == E::CurHp ? run.GetMaxHp() : run.GetStartHp());
                    text += "【" + name(type) + SignedAmount(amount) + "】";
                }
                break;
            case E::Lan:
                if (value != 0)
                    text += "【" + name(type) + (value > 0 ? "+" : "") +
                            std::to_string(run.GetIsMpFaction() ? value * MpPower() : value) + "】";
                break;
            case E::AddAtk:
            case E::OpFoodPower:
            case E::AddGold:
            case E::AddDef:
                if (value != 0) text += "【" + name(type) + SignedAmount(value) + "】";
                break;
            case E::AddEquip: {
                auto item = TplItem::GetTpl(value);
                text += "【" + T("获得装备: ") + QTool::ChangeStrColor(item ? item->GetName() : std::string(), GoodColor) +
                        "】";
                break;
            }
            case E::Find3Card:
            case E::DisCardInfo:
            case E::UpgradeCardInfo:
            case E::UpgradeEquip:
            case E::CopyOneCard:
            case E::FindHightCard:
            case E::FindEquip:
            case E::SwapCard:
            case E::DisEquip: text += "【" + name(type) + "】"; break;
            case E::ConCard: {
                auto card = TplCard::GetTpl(value);
                const bool bad = card && card->type == eCardType::XianJin;
                text += T("【获得") + T(bad ? "负面卡牌" : "武学") + ": " +
                        QTool::ChangeStrColor(card ? card->GetName() : std::string(), GoodColor) + "】";
                break;
            }
            case E::AddCardPower:
                text += "【" + T("选择卡牌，给予") +
                        QLangeage::TranInfoToStr(static_cast<eCardSpecialPower>(value)) + "】";
                break;
            case E::BattlingStartPlayCard:
                text += "【" + T("下场战斗开始时:") + EventChoosers().GetCardEffectRuleText(value) + "】";
                break;
            // This assigns instead of appending, so pieces built from earlier rows are dropped;
            // later rows still append after it. The hidden case below does the same.
            case E::OtherEvent: text = "......"; break;
            case E::HiddenEventItem:
                if (npc) {
                    text = npc->GetHiddenDesc();
                    // Building the description also marks the node as hidden, so this call is not
                    // a pure query. Pass a null node to get the text without that mark.
                    if (node) node->isHidden = true;
                }
                break;
            default: break;
        }
    }
    // The dice text is appended after the colouring because it carries a colour of its own.
    if (!text.empty()) text = QTool::ChangeStrColor(text, EffectColor);
    return text + GetGambleDesc(&tpl, n);
}

int MapEventDealMng::GambleCharValue(int axis) {
    IMapEventRun& run = EventRun();
    return axis == 1 ? run.GetChar1() : axis == 2 ? run.GetChar2() : 0;
}

// Starts at 12 and moves by the character value in the direction of sign, kept within 6 to 18.
// With axis 1 and sign 1, a value of 3 gives 9; with sign -1 it gives 15; a value of 8 would give
// 4 and is raised to 6.
int MapEventDealMng::GetGambleTargetNum(const TplMapEvent* tpl, int n) {
    if (!tpl) return 12;
    const auto& price = GetEventPrice(*tpl, n);
    const int axis = price.size() > 1 ? price[1] : 0;
    const int sign = price.size() > 2 ? price[2] : 0;
    const int c = GambleCharValue(axis);
    const int a = axis != 1 && axis != 2 ? 0 : sign == 1 ? c : sign == -1 ? -c : 0;
    return std::max(std::min(12 - a, 18), 6);
}

std::string MapEventDealMng::GetGambleDesc(const TplMapEvent* tpl, int n) {
    if (!tpl) return {};
    const auto& price = GetEventPrice(*tpl, n);
    // Only a price whose first entry is 3 is a dice roll; the next two entries are the axis and
    // the sign, read as 0 when absent.
    if (price.empty() || price[0] != 3) return {};
    const int axis = price.size() > 1 ? price[1] : 0;
    const int sign = price.size() > 2 ? price[2] : 0;
    const char* word = nullptr;
    if (axis == 1) word = sign == 1 ? "守序" : sign == -1 ? "混乱" : nullptr;
    if (axis == 2) word = sign == 1 ? "善良" : sign == -1 ? "邪恶" : nullptr;
    std::string text = "(" + T("骰子：") + (word ? T(word) : std::string()) + ")";
    const int c = GambleCharValue(axis);
    // Values from -1 to 1 stay uncoloured. Beyond that, good means value and sign agree, which is
    // also when the target number drops: 3 with sign 1 is good, -2 with sign 1 is bad, -2 with
    // sign -1 is good.
    if ((sign == 1 || sign == -1) && (c < -1 || c >= 2)) {
        const bool good = (c >= 2) == (sign == 1);
        text = QTool::ChangeStrColor(text, good ? GoodColor : BadColor);
    }
    return text;
}

int IMapEventChoosers::GetCardShopPrice(int cardId) const {
    auto card = CardLoadMng::Instance().GetCard(cardId);
    // An unknown card id is priced at 0.
    return card ? GamePlayerMng::Instance().GetCardRealPrice(*card, card->GetPrice()) : 0;
}

// ---- hooks -----------------------------------------------------------------------------------------

void IMapEventChoosers::ShowEquipUpgrade(std::shared_ptr<IMapEquipPiece> piece, std::function<void()> confirm) {
    MapEventHooks().ShowEquipUpgrade(std::move(piece), std::move(confirm));
}

namespace {
// Shared by the first construction and by the reset, so both give the same state. The default
// ShowEquipUpgrade confirms at once, which lets the flow go on when no panel is installed.
void FillMapEventDefaults(MapEventServices& s) {
    s.run = std::make_shared<IMapEventRun>();
    s.choosers = std::make_shared<IMapEventChoosers>();
    s.rowViews = std::make_shared<IOptionRowViews>();
    s.ShowEquipUpgrade = [](std::shared_ptr<IMapEquipPiece>, std::function<void()> confirm) {
        if (confirm) confirm();
    };
}
// A function-local static is built on first use, so code running during static initialisation can
// call in without depending on the order of source files.
MapEventServices& Holder() {
    static MapEventServices services = [] {
        MapEventServices s;
        FillMapEventDefaults(s);
        return s;
    }();
    return services;
}
}  // namespace

MapEventServices& MapEventHooks() { return Holder(); }

void ResetMapEventServices() { FillMapEventDefaults(Holder()); }

namespace {
const Hooks::Owner<MapEventServices> kMapEventHooks{&MapEventHooks, &FillMapEventDefaults, &ResetMapEventServices};
}  // namespace

// Refills an emptied slot, so the reference is valid on return. It belongs to the object now in
// the slot: do not keep it across a reset or replacement of the services.
IMapEventRun& EventRun() {
    if (!Holder().run) Holder().run = std::make_shared<IMapEventRun>();
    return *Holder().run;
}

IOptionRowViews& RowViews() {
    if (!Holder().rowViews) Holder().rowViews = std::make_shared<IOptionRowViews>();
    return *Holder().rowViews;
}

// The default view ignores the card and only switches the holder on.
void IOptionRowViews::ShowCard(Engine::GameObject* holder, std::shared_ptr<CardModel>) {
    if (holder) holder->SetActive(true);
}

void IOptionRowViews::HideCard(Engine::GameObject* holder) {
    if (holder) holder->SetActive(false);
}

// Returns null when the genre or the holder is missing, so callers must test the result. The tag
// is created under the holder.
Engine::GameObject* IOptionRowViews::MakeGenreTag(std::shared_ptr<const TplGenre> genre, Engine::Transform* holder) {
    if (!genre || !holder) return nullptr;
    Engine::GameObject* tag = Engine::GameObject::CreateUI("genreTag", holder);
    tag->rectTransform()->SetSizeDelta({90.0f, 26.0f});
    auto* label = tag->AddComponent<Engine::Text>();
    label->fontSize = 18;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    label->SetText(genre->GetTagText());
    return tag;
}

IMapEventChoosers& EventChoosers() {
    if (!Holder().choosers) Holder().choosers = std::make_shared<IMapEventChoosers>();
    return *Holder().choosers;
}

}  // namespace Velmora
