/*
 * Builds and drives three popups: a side-by-side choice of cards, equipment or goods, a grid of
 * held equipment pieces, and the level-up rewards. The static card and equipment entry points turn
 * ids or template rows into option records and pass them to RealShowTreasureInfo, which opens the
 * popup and fills its rows. A click then returns through the stored callback, where a null option
 * means the player left. The IMapEventChoosers methods defined here forward to these popups. The
 * level-up popup applies its stat changes and draws its rewards inside its opening coroutine, and
 * hands the chosen reward to MapEventDealMng.
 */
#include "map/events/MapChooserUICtr.h"

#include <algorithm>
#include <cmath>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "map/MapServices.h"
#include "map/events/EventPanelText.h"
#include "map/events/MapEventDealMng.h"
#include "map/events/MapEventUICtr.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"
#include "templates/TplItem.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {
using E = eMapEventEffectType;
using EventPanel::T;
using EventPanel::Toast;

// One option row made from the option-row template under a parent.
MapSelectItemUICtr* NewRow(Engine::Transform* parent, const std::string& name) {
    // Without a load hook the template stays empty, so a missing asset is reported below and the
    // callers stop building rows at the first null.
    Engine::ObjectTemplate tpl =
        AppHooks().load ? AppHooks().load->LoadGo(eABType::DreamPrefab, "MapSelectItemUICtr") : Engine::ObjectTemplate{};
    Engine::GameObject* go = Engine::Instantiate(tpl, parent);
    auto* row = go ? go->GetComponent<MapSelectItemUICtr>() : nullptr;
    if (!row) {
        Engine::Log::Error("option row \"MapSelectItemUICtr\" is missing");
        return nullptr;
    }
    go->SetName(name);
    row->Init();
    row->ShowOrHideBottom(true);
    return row;
}

// The tween outlives this call, so the getter and setter hold a checked reference and do nothing
// once the graphic is gone.
void FadeTo(const std::vector<Engine::Ref<Engine::Graphic>>& graphics, float alpha, float seconds) {
    for (const auto& g : graphics) {
        if (!g) continue;
        Engine::Ref<Engine::Graphic> ref = g;
        Engine::Tweens::Fade([ref] { return ref ? ref->color().a : 0.0f; },
                             [ref](float a) {
                                 if (ref) ref->SetAlpha(a);
                             },
                             alpha, seconds, g.get())
            .SetEase(Engine::Ease::Linear);
    }
}
}  // namespace

// ---- card find ---------------------------------------------------------------------------------------

void BattleFindCardUICtr::Init() {
    QUIPanel::Init();
    // The click handlers capture this checked reference instead of a raw this, so a click arriving
    // after the panel is destroyed is ignored.
    Engine::Ref<BattleFindCardUICtr> self(this);
    traAllItem = GetTra("AllItem");
    if (traAllItem) oldPos = traAllItem->localPosition();
    textLeave = GetTex("leaveText");
    textGold = GetTex("goldText");
    imgGold = GetImg("imgGold");
    cardGenreDisplay = GetGo("cardGenreDisplay");
    // Rows are built once and reused by later openings; ShowInfo fills or hides them. If one
    // cannot be made the loop stops, so arrayUICtr may hold fewer than maxShow entries.
    for (int i = 0; i < maxShow && traAllItem; ++i) {
        MapSelectItemUICtr* row = NewRow(traAllItem.get(), "MapSelectItemUICtr" + std::to_string(i + 1));
        if (!row) break;
        row->transform()->SetLocalPosition({static_cast<float>(i) * MapEventUICtr::kRowSpacing - 320.0f, 0.0f, 0.0f});
        row->SetBottomClickInfoNormal([self](MapEventSelectPtr o) {
            if (self) self->CardUICtrClick(std::move(o));
        });
        arrayUICtr.emplace_back(row);
    }
    // The existence check comes first because the prefab may lack a button; the reference then
    // stays empty, which is why later uses test it.
    if (GetGo("btnLeave"))
        btnLeave = InitBtnHaveSound("btnLeave", [self] {
            if (self) self->BtnLeaveClick();
        });
    if (GetGo("btnExtraEquip"))
        btnEquip = InitBtnHaveSound("btnExtraEquip", [self] {
            if (self) self->BtnEquipClick();
        });
    if (GetGo("btnExtraCard"))
        btnCard = InitBtnHaveSound("btnExtraCard", [self] {
            if (self) self->BtnCardClick();
        });
    if (Engine::GameObject* fade = GetGo("goFade"))
        for (Engine::Graphic* g : fade->GetComponentsInChildren<Engine::Graphic>(true)) fades.emplace_back(g);
    if (textLeave) textLeave->SetText(T("放弃"));
}

// Drops the callback of an earlier opening and makes the fading graphics transparent almost at
// once; AnimEnd brings them back over one second. ShowInfo has to run after this, or the callback
// it installs would be cleared.
void BattleFindCardUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    delClick = nullptr;
    FadeTo(fades, 0.0f, 0.01f);
    if (btnEquip) btnEquip->gameObject()->SetActive(EventRun().EquipGuideTriggered());
}

void BattleFindCardUICtr::AnimEnd() {
    QUIPanel::AnimEnd();
    FadeTo(fades, 1.0f, 1.0f);
}

// The caller must have checked that row i exists and is not null, since it is dereferenced
// directly.
void BattleFindCardUICtr::ShowRow(size_t i, std::int64_t seed, const MapEventSelectPtr& option) {
    MapSelectItemUICtr& row = *arrayUICtr[i];
    row.ShowInfo(seed, option, nullptr);
}

// Fills an already opened popup. The callback and both flags are stored before the rows are
// touched, because GiveCardGetGold and the click handlers read them from the members.
void BattleFindCardUICtr::ShowInfo(std::int64_t seed, std::vector<MapEventSelectPtr> options, Chosen onClick,
                                   bool card, bool selfClose) {
    isSelfClose = selfClose;
    isCard = card;
    delClick = std::move(onClick);
    // Nulls go before counting, so the visible rows have no gaps and the count used for centring
    // is right. Options beyond the number of rows are dropped: five options on four rows show the
    // first four.
    std::erase(options, nullptr);
    const size_t n = std::min(options.size(), arrayUICtr.size());
    IMapEventRun& run = EventRun();
    bool canLeave = true;
    if (isCard) {
        // Dreamland 6 keeps its card rewards: no leaving outside a challenge run.
        canLeave = run.GetDreamId() != 6 || run.IsChallengeEvent(0);
        if (cardGenreDisplay) cardGenreDisplay->SetActive(true);
    } else if (cardGenreDisplay) {
        cardGenreDisplay->SetActive(false);
    }
    if (btnLeave) btnLeave->gameObject()->SetActive(canLeave);
    if (textLeave) textLeave->SetText(T("放弃"));
    for (size_t i = 0; i < arrayUICtr.size(); ++i) {
        if (!arrayUICtr[i]) continue;
        if (i < n)
            ShowRow(i, seed, options[i]);
        else
            arrayUICtr[i]->HideInfo();
    }
    // Worked out after the rows are filled, because GiveCardGetGold inspects the option held by
    // the first row. The gold amount and the plain leave label replace each other on the button.
    const bool gold = canLeave && GiveCardGetGold();
    if (textGold) {
        textGold->SetText("+" + std::to_string(kLeaveGold));
        textGold->gameObject()->SetActive(gold);
    }
    if (imgGold) imgGold->gameObject()->SetActive(gold);
    if (textLeave) textLeave->gameObject()->SetActive(!gold);
    UpdateItemPos(static_cast<int>(n));
}

// Leaving pays gold just for a card choice in a challenge run on floor 2 or lower. The same test
// decides the label and the payment, so what is displayed matches what is paid.
bool BattleFindCardUICtr::GiveCardGetGold() const {
    IMapEventRun& run = EventRun();
    if (!run.IsChallengeEvent(0) || !isCard || run.GetCurFloor() > 2) return false;
    if (arrayUICtr.empty() || !arrayUICtr[0]) return true;
    const auto& first = arrayUICtr[0]->data;
    // A five-element level choice is never paid for.
    return !first || first->extraPower.empty();
}

// Shifts the whole row group according to how many options are visible: three options use index 2,
// an x of 120. A count of 0 is treated as 1 (x 320) and anything above 4 as 4 (x 17). Height and
// depth stay as they were at Init.
void BattleFindCardUICtr::UpdateItemPos(int count) {
    if (!traAllItem) return;
    const int i = std::clamp(count, 1, 4) - 1;
    traAllItem->SetLocalPosition({static_cast<float>(posOffest[static_cast<size_t>(i)]), oldPos.y, oldPos.z});
}

void BattleFindCardUICtr::CardUICtrClick(MapEventSelectPtr option) {
    // The callback is taken first: a callback may open this popup again and install its own.
    Chosen cb = delClick;
    // Leaving closes the popup whatever the flag says; taking an option closes it just when
    // isSelfClose is set, otherwise the caller does so through Close. Closing precedes the
    // callback so that a popup reopened by the callback is not shut again.
    if (!option || isSelfClose) CloseSelf();
    if (cb) cb(std::move(option));
}

void BattleFindCardUICtr::BtnLeaveClick() {
    // Paid before the callback runs, so the caller's follow-up already sees the gold change
    // requested.
    if (GiveCardGetGold()) EventRun().ChangePropertyWithAnim(ePlayerProperty::Gold, kLeaveGold, ePropertyAnimType::Fly);
    CardUICtrClick(nullptr);
}

void BattleFindCardUICtr::BtnEquipClick() { EventChoosers().OpenEquipPage(); }

void BattleFindCardUICtr::BtnCardClick() { EventChoosers().OpenCardsPage(eMapCardPageType::NormalShow, nullptr, 0); }

BattleFindCardUICtr* BattleFindCardUICtr::RealShowTreasureInfo(std::int64_t seed, std::vector<MapEventSelectPtr> options,
                                                               Chosen onClick, bool card, bool selfClose) {
    auto* panel = dynamic_cast<BattleFindCardUICtr*>(
        QUISingleton::Instance().OpenPopupNormal(eABType::DreamPrefab, kPanelName));
    if (!panel) {
        // Without the popup nothing can be chosen: the caller goes on as if the player had left.
        Engine::Log::Error("card find popup \"BattleFindCardUICtr\" did not open");
        if (onClick) onClick(nullptr);
        return nullptr;
    }
    panel->ShowInfo(seed, std::move(options), std::move(onClick), card, selfClose);
    return panel;
}

// While the guide progress is 1, the drawn cards are replaced by this fixed pair, whatever number
// was asked for.
std::vector<int> BattleFindCardUICtr::GuideDeal(std::vector<int> ids) {
    if (EventChoosers().GetCurProgress() == 1) return {323, 313};
    return ids;
}

// Draws the ids from the seed and passes them to the overload that takes ids. The guide
// replacement applies to high draws alone.
void BattleFindCardUICtr::RealShowCardInfo(CardChosen onFinish, bool high, std::int64_t seed, int num,
                                           eMapEventEffectType eventType, const std::string& des, bool selfClose) {
    std::vector<int> ids = CardLoadMng::Instance().SpawnCardRangeByNum(num, high, seed, static_cast<int>(eventType));
    if (high) ids = GuideDeal(std::move(ids));
    RealShowCardInfo(seed, std::move(onFinish), ids, des, selfClose);
}

// Makes one option per id in the given order, without removing duplicates.
void BattleFindCardUICtr::RealShowCardInfo(std::int64_t seed, CardChosen onFinish, const std::vector<int>& ids,
                                           const std::string& des, bool selfClose) {
    std::vector<MapEventSelectPtr> options;
    for (int id : ids) {
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(E::ConCard);
        o->EffectIdOrPower = id;
        o->SetBtnDescInfo(des);
        options.push_back(std::move(o));
    }
    RealShowTreasureInfo(
        seed, std::move(options),
        [onFinish](MapEventSelectPtr o) {
            if (!onFinish) return;
            // The card is spawned when it is taken, not when it is offered, so options left behind
            // create nothing. Leaving reports null.
            onFinish(o ? CardLoadMng::Instance().SpawnCard(o->EffectIdOrPower) : nullptr);
        },
        true, selfClose);
}

void BattleFindCardUICtr::RealShowEquipInfo(EquipChosen onFinish, std::int64_t seed, int num, eEquipmentType equipType) {
    std::vector<MapEventSelectPtr> options;
    for (int id : MapEquipGenMng::Instance().RangeEquip(num, seed, equipType)) {
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(E::AddEquip);
        o->EffectIdOrPower = id;
        options.push_back(std::move(o));
    }
    // The popup still opens with no rows, and the caller gets its null once the player leaves.
    if (options.empty()) Toast(T("装备已全部满级"));
    RealShowTreasureInfo(
        seed, std::move(options),
        [onFinish, seed](MapEventSelectPtr o) {
            if (!onFinish) return;
            // The piece is made with the same seed that drew the offer, and just for the option
            // taken.
            onFinish(o ? MapEquipGenMng::Instance().SpawnEquip(o->EffectIdOrPower, seed) : nullptr);
        },
        false, true);
}

void BattleFindCardUICtr::WuXingShowCard(
    std::shared_ptr<CardModel> card, std::function<void(std::shared_ptr<CardModel>, std::shared_ptr<CardModel>)> onFinish) {
    if (!card) {
        if (onFinish) onFinish(nullptr, nullptr);
        return;
    }
    // The next level is the number of five-element powers already on the card plus one: a card
    // with two powers looks up level 3 rows.
    const int level = static_cast<int>(card->GetWuXing().size()) + 1;
    auto rows = TplExtraEffect::GetDatasByIdLv(card->GetTid(), level);
    // Powers that exclude each other: a card that carries one is offered no row with one of them.
    static constexpr eCardSpecialPower kExclusive[] = {eCardSpecialPower::XunHuan, eCardSpecialPower::GuYou,
                                                       eCardSpecialPower::LianXie, eCardSpecialPower::GongMing,
                                                       eCardSpecialPower::XiXue,   eCardSpecialPower::PoJia};
    std::vector<int> carried;
    for (eCardSpecialPower p : kExclusive)
        if (std::ranges::find(card->GetSpecialPower(), p) != card->GetSpecialPower().end())
            carried.push_back(static_cast<int>(p));
    if (!carried.empty())
        std::erase_if(rows, [&carried](const auto& r) {
            return !r || std::ranges::find(carried, r->effect1) != carried.end() ||
                   std::ranges::find(carried, r->effect2) != carried.end();
        });
    // Still needed after the filter above, which runs just when the card carries an exclusive
    // power. The rows are dereferenced below without a check.
    std::erase(rows, nullptr);
    if (rows.empty()) {
        Toast(T("已经满级"));
        if (onFinish) onFinish(card, nullptr);
        return;
    }
    // Seeding with the card's own seed plus the level makes the offer repeatable: leaving and
    // asking again for the same card at the same level draws from the same sequence, while the
    // next level gets another one.
    SeededRandom g = QTool::GetRandom(card->GetSeed() + static_cast<std::int64_t>(level));
    std::vector<MapEventSelectPtr> options;
    for (int i : QTool::RangeIntMore(static_cast<int>(rows.size()), 2, &g)) {
        if (i < 0 || i >= static_cast<int>(rows.size())) continue;
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(E::ConCard);
        o->EffectIdOrPower = card->GetTid();
        o->SetBtnDescInfo(T("选择"));
        // The option carries the complete list, old powers followed by the new one, because the
        // card made from it starts fresh. A card with powers 11 and 12 offered row 15 gets 11, 12,
        // 15. The non-empty list also keeps GiveCardGetGold from paying for leaving.
        o->extraPower = card->GetWuXing();
        o->extraPower.push_back(rows[static_cast<size_t>(i)]->id);
        options.push_back(std::move(o));
    }
    RealShowTreasureInfo(
        QApp::GetNowTimeLong(), std::move(options),
        [card, onFinish](MapEventSelectPtr o) {
            if (!onFinish) return;
            if (!o) {
                onFinish(card, nullptr);
                return;
            }
            // The result is a new card of the same template, so the five-element list and the old
            // card's special powers are put on it here. The old card is passed back unchanged, and
            // replacing it is up to the caller. If the spawn gives null, the caller sees the same
            // result as for leaving.
            auto next = CardLoadMng::Instance().SpawnCard(o->EffectIdOrPower);
            if (next) {
                next->OpWuXingPowers(&o->extraPower);
                next->OpSpecialPowers(&card->GetSpecialPower());
            }
            onFinish(card, next);
        },
        true, true);
}

// For callers that opened the popup with selfClose false and decide themselves when it goes away.
void BattleFindCardUICtr::Close() {
    QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, kPanelName, false);
}

// The run's choosers open this folder's popups unless a test or another screen replaces them.
void IMapEventChoosers::RealShowCardInfo(int count, std::int64_t seed, bool high, eMapEventEffectType effectType,
                                         const std::string& btnText, bool closeSelf, CardChosen chosen) {
    BattleFindCardUICtr::RealShowCardInfo(std::move(chosen), high, seed, count, effectType, btnText, closeSelf);
}

void IMapEventChoosers::CloseCardFind() { BattleFindCardUICtr::Close(); }

void IMapEventChoosers::RealShowEquipInfo(EquipChosen chosen, std::int64_t seed, int count, int kind) {
    // Kind 1 limits the draw to faction equipment; any other value draws from all equipment.
    BattleFindCardUICtr::RealShowEquipInfo(std::move(chosen), seed, count,
                                           kind == 1 ? eEquipmentType::Faction : eEquipmentType::All);
}

void IMapEventChoosers::UpgeadeEquip(bool upgrade, EquipDone done) { SelectEquipUICtr::UpgeadeEquip(upgrade, std::move(done)); }

// ---- equipment choice --------------------------------------------------------------------------------

SelectEquipUICtr* SelectEquipUICtr::UpgeadeEquip(bool upgrade, EquipDone done) {
    // Enter reads these arguments by position and exact type: a bool first, then an EquipDone.
    return dynamic_cast<SelectEquipUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamPrefab, kPanelName, PanelArgs{upgrade, std::move(done)}));
}

std::string SelectEquipUICtr::GetErrorInfo(bool upgrade) { return T(upgrade ? "没有可以升级的装备" : "没有装备"); }

void SelectEquipUICtr::Init() {
    QUIPanel::Init();
    Engine::Ref<SelectEquipUICtr> self(this);
    if (GetGo("mask"))
        InitBtnHaveSound("mask", [self] {
            if (self) self->CloseSelf();
        });
    texTitle = GetTex("TexTitle");
    if (texTitle) texTitle->SetText(T("请选择装备"));
    inventory = GetTra("Inventory");
}

// Returns null for an index past the end, which happens when the inventory node is absent and
// pieces exist without cells.
Engine::GameObject* SelectEquipUICtr::Cell(size_t i) const {
    return i < cells.size() ? cells[i].get() : nullptr;
}

void SelectEquipUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // The panel can be entered again, so the cells of the previous opening are destroyed before
    // new ones are made.
    for (auto& cell : cells)
        if (cell) Engine::Destroy(cell.get());
    cells.clear();
    pieces.clear();
    if (args.size() < 2) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing; a wrong
    // first argument then means pick mode, and a wrong second one means no callback.
    const bool* upgrade = std::any_cast<bool>(&args[0]);
    const EquipDone* done = std::any_cast<EquipDone>(&args[1]);
    isUpgrade = upgrade && *upgrade;
    delFinshStr = done ? *done : EquipDone{};
    // Upgrade mode leaves out pieces at level 5 or above. The order kept here matters, because a
    // cell finds its piece by index.
    for (auto& piece : EventRun().GetAllEquip(isUpgrade))
        if (piece && (!isUpgrade || piece->GetLevel() < 5)) pieces.push_back(std::move(piece));
    // With nothing to offer, the popup closes and a toast gives the reason; the callback is not
    // called.
    if (pieces.empty()) {
        CloseSelf();
        Toast(GetErrorInfo(isUpgrade));
        return;
    }
    Engine::Ref<SelectEquipUICtr> self(this);
    // Piece and cell share the index i. Index 5, for example, falls in column 1 of row 1, at x =
    // 120 - 180 = -60 and y = -120.
    for (size_t i = 0; i < pieces.size() && inventory; ++i) {
        Engine::GameObject* cell = Engine::GameObject::CreateUI("cell" + std::to_string(i + 1), inventory.get());
        cell->AddComponent<Engine::Image>();
        auto* button = cell->AddComponent<Engine::Button>();
        Engine::GameObject* count = Engine::GameObject::CreateUI("count", cell->transform());
        count->AddComponent<Engine::Text>();
        // Four cells to a row.
        cell->rectTransform()->SetAnchoredPosition(
            {static_cast<float>(i % 4) * 120.0f - 180.0f, -static_cast<float>(i / 4) * 120.0f});
        cell->rectTransform()->SetSizeDelta({100.0f, 100.0f});
        button->onClick.AddListener([self, i] {
            if (self) self->ShowUpgrade(i);
        });
        cells.emplace_back(cell);
    }
    CheckShowLevel();
}

// Writes levels in upgrade mode; in pick mode the count texts stay as created.
void SelectEquipUICtr::CheckShowLevel() {
    if (!isUpgrade) return;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (Engine::GameObject* cell = Cell(i))
            if (auto* text = cell->GetComponentInChildren<Engine::Text>(true))
                text->SetText(std::to_string(pieces[i]->GetLevel()));
}

void SelectEquipUICtr::ShowUpgrade(size_t cell) {
    if (cell >= pieces.size()) return;
    // Holding the piece itself, not its index, keeps the confirmation tied to the right piece even
    // if the list is rebuilt in the meantime.
    auto piece = pieces[cell];
    Engine::Ref<SelectEquipUICtr> self(this);
    EventChoosers().ShowEquipUpgrade(piece, [self, piece] {
        if (self) self->SelectFinsh(piece);
    });
}

void SelectEquipUICtr::SelectFinsh(std::shared_ptr<IMapEquipPiece> piece) {
    // The callback and mode are copied before closing, so nothing below depends on the panel's
    // members. The callback may therefore open this popup again.
    EquipDone done = delFinshStr;
    const bool upgrade = isUpgrade;
    CloseSelf();
    if (!piece) return;
    if (!upgrade) {
        // Pick mode hands the piece over unchanged, with a single space as the text.
        if (done) done(piece, " ");
        return;
    }
    // The level is raised before the callback runs, so the callback sees the new level. The user
    // info is refreshed last, after any changes the callback made.
    piece->UpgradeLevel();
    std::string name = piece->GetName();
    if (name.empty())
        if (auto item = TplItem::GetTpl(piece->ItemId())) name = item->GetName();
    if (done) done(piece, QTool::ChangeStrColor(name, NameColor) + T(" 等级+1"));
    EventRun().UpdateUserInfo();
}

// ---- level-up rewards --------------------------------------------------------------------------------

namespace {
// The value becomes the option's EffectIdOrPower; the weight is relative to the sum of its table.
struct Reward {
    E type;
    int value;
    int weight;
};
// The weights add up to 92, so an entry of weight 10 comes up on about 11% of single draws and one
// of weight 6 on about 6.5%. UseList relies on UpgradeCardInfo staying at index 3.
constexpr Reward kNormalRewards[] = {
    {E::SwapCard, 0, 10}, {E::Lan, 1, 6},     {E::AddDef, 1, 10},  {E::UpgradeCardInfo, 1, 10},
    {E::DisCardInfo, 1, 6}, {E::MaxHp, 10, 10}, {E::AddAtk, 1, 10}, {E::AddGold, 40, 10},
    {E::FindFactionEquip, 0, 10}, {E::OpFoodPower, 4, 10}};
// These weights add up to 72. UpgradeCardInfo must stay at index 2 for UseList.
constexpr Reward kChallengeRewards[] = {
    {E::Lan, 1, 10},    {E::AddDef, 1, 6},  {E::UpgradeCardInfo, 1, 10}, {E::MaxHp, 10, 10},
    {E::AddAtk, 1, 6},  {E::SwapCard, 0, 10}, {E::FindFactionEquip, 0, 10}, {E::UpgradeEquip, 0, 10}};
}  // namespace

void UpgradeUICtr::Init() {
    QUIPanel::Init();
    goBg = GetTra("goBg");
    texDesc = GetTex("TexDesc");
    texCurHp = GetTex("TexCurHpNum");
    texMaxHp = GetTex("TexMaxHpNum");
    hpItem1 = GetTra("Item");
    hpItem2 = GetTra("ItemCurHp");
    InitSomeInfo();
    // A starting list only; Enter picks the table again once the kind of run is known.
    UseList(false);
    if (auto* t = GetTex("descText")) t->SetText(T("点击选择升级奖励"));
    if (auto* t = GetTex("maxText")) t->SetText(T("上限"));
}

void UpgradeUICtr::InitSomeInfo() {
    Engine::Transform* parent = GetTra("Select");
    if (!parent) return;
    Engine::Ref<UpgradeUICtr> self(this);
    for (size_t i = 0; i < pos.size(); ++i) {
        MapSelectItemUICtr* row = NewRow(parent, "MapSelectItemUICtr" + std::to_string(i + 1));
        if (!row) break;
        row->transform()->SetLocalScale({localAnimScale, localAnimScale, localAnimScale});
        row->transform()->SetLocalPosition(pos[i]);
        row->SetBottomClickInfoNormal([self](MapEventSelectPtr o) {
            if (self) self->SureInfo(std::move(o));
        });
        listUICtr.emplace_back(row);
    }
}

// Rebuilds the options and their weights as two parallel lists, so a drawn index is valid in both.
void UpgradeUICtr::UseList(bool challenge) {
    listInfo.clear();
    rangeInfoHaHa.clear();
    auto add = [this](const Reward& r) {
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(r.type);
        o->EffectIdOrPower = r.value;
        o->UseType = eMapEventUseType::None;
        o->EffectArea = ePowerArea::All;
        o->SetTexDescInfo(QLangeage::TransMapEventDataToStr(o.get()));
        listInfo.push_back(std::move(o));
        rangeInfoHaHa.push_back(r.weight);
    };
    if (challenge)
        for (const Reward& r : kChallengeRewards) add(r);
    else
        for (const Reward& r : kNormalRewards) add(r);
    // The position of UpgradeCardInfo in the chosen table, which GetPoweIndex skips when no card
    // can be upgraded. Reordering a table means changing this too.
    upgradeCardIndex = challenge ? 2 : 3;
}

void UpgradeUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // The list has to be ready before the coroutine starts, since its UpgradeDeal draws from it.
    // Stopping the previous coroutine keeps two openings from animating the same rows.
    UseList(EventRun().IsChallengeEvent(0));
    cor.Stop();
    cor = StartCoroutine(IeAnim());
}

void UpgradeUICtr::UpgradeDeal() {
    IMapEventRun& run = EventRun();
    // The level is raised first because the level read below feeds the reward seed.
    run.UpgradeLevel();
    float x = 0.1f;
    // The weapon's value enlarges the base share of 10%: a value of 0.5 gives 1.5 x 0.1 = 0.15.
    // The same share is used for the heal and for the maximum HP gain.
    if (std::optional<float> kaiTian = run.GetWeaponValue(kWeaponKaiTian)) x = (*kaiTian + 1.0f) * 0.1f;
    const int level = run.GetLevel();
    // Rounded up: a share of 0.1 with 85 maximum HP heals 9. The maximum is read before the gain
    // below is applied, and that gain is based on the starting HP instead.
    const int heal = static_cast<int>(std::ceil(x * static_cast<float>(run.GetMaxHp())));
    if (texCurHp) texCurHp->SetText("+" + std::to_string(heal));
    run.ChangeCurHp(-heal);
    const int gain = static_cast<int>(std::ceil(x * static_cast<float>(run.GetStartHp())));
    run.ChangePropertyWithAnim(ePlayerProperty::Hp, gain, ePropertyAnimType::Fly);
    if (texMaxHp) texMaxHp->SetText("+" + std::to_string(gain));
    // The seed depends on the new level and is kept in the member, because SureInfo passes it on
    // when the chosen reward is applied.
    seed = run.GetFloorSeed(level);
    random.emplace(QTool::GetRandom(seed));
    const int count = EventChoosers().GetEventAddOneRange(eMapEventType::UserUpgrade) > 0 ? 3 : 2;
    const std::vector<int> drawn = GetPoweIndex(count);
    // May be less than the count asked for, when the draws gave fewer rewards or fewer rows were
    // built. IeAnim reveals this many rows.
    dataLength = static_cast<int>(std::min(drawn.size(), listUICtr.size()));
    for (size_t i = 0; i < listUICtr.size(); ++i) {
        if (!listUICtr[i]) continue;
        if (static_cast<int>(i) < dataLength)
            listUICtr[i]->ShowInfo(seed, listInfo[static_cast<size_t>(drawn[i])], nullptr);
        else
            listUICtr[i]->HideInfo();
    }
    if (texDesc) texDesc->SetText(GetDesc());
}

// Walks the weights, subtracting each until the number falls inside one. With the normal table, 17
// becomes 7 after the first entry and 1 after the second, which is below 10, so index 2 is
// returned. An empty list returns -1, which GetPoweIndex skips.
int UpgradeUICtr::RangeInfo() {
    int total = 0;
    for (int w : rangeInfoHaHa) total += w;
    int r = QTool::RandomNext(random ? &*random : nullptr, 0, total);
    for (size_t p = 0; p < rangeInfoHaHa.size(); ++p) {
        if (r < rangeInfoHaHa[p]) return static_cast<int>(p);
        r -= rangeInfoHaHa[p];
    }
    return static_cast<int>(rangeInfoHaHa.size()) - 1;
}

std::vector<int> UpgradeUICtr::GetPoweIndex(int count) {
    // The run's query reads the other way round: true while some card can still be upgraded.
    const bool canUpgrade = EventRun().HaveNoUpgradeCard();
    std::vector<int> taken;
    // Duplicates and barred rewards are drawn again, so the number of tries is capped; otherwise a
    // list with too few eligible entries would loop forever. The result can therefore be shorter
    // than count.
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(taken.size()) < count; ++draw) {
        const int p = RangeInfo();
        if (p < 0 || std::ranges::find(taken, p) != taken.end()) continue;
        if (p == upgradeCardIndex && !canUpgrade) continue;
        taken.push_back(p);
    }
    return taken;
}

std::string UpgradeUICtr::GetDesc() const {
    // Uses no seeded generator, so choosing the flavour text does not advance the reward sequence.
    const int i = QTool::RangeInt(static_cast<int>(infos.size()), nullptr);
    return T(infos[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(infos.size()) - 1))].c_str());
}

void UpgradeUICtr::SureInfo(MapEventSelectPtr option) {
    if (!option) {
        CloseSelf();
        return;
    }
    Engine::Ref<UpgradeUICtr> self(this);
    // The popup closes when the effect reports back, not at the click. The run is saved at that
    // point, after the effect, and then the result text is displayed.
    MapEventDealMng::DealEventEffect(
        *option, ePropertyAnimType::Fly,
        [self](const std::string& text) {
            if (self) self->CloseSelf();
            EventRun().SaveDreamlandPlayerJson(true);
            Toast(text);
        },
        seed);
}

Engine::Routine UpgradeUICtr::IeAnim() {
    co_await Engine::NextFrame{};
    // The level-up itself happens here, one frame after Enter, and must precede the animation
    // because it fills the rows and sets dataLength.
    UpgradeDeal();
    for (auto& row : listUICtr)
        if (row) row->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    for (auto* item : {hpItem1.get(), hpItem2.get()})
        if (item) item->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (goBg) {
        const Engine::Vector3 p = goBg->localPosition();
        // Starts 100 units beyond the screen width and slides to 0 in 0.1 seconds, the same time
        // the next wait lasts.
        goBg->SetLocalPosition({static_cast<float>(Engine::Screen::width()) + 100.0f, p.y, p.z});
        Engine::Tweens::LocalMoveX(goBg.get(), 0.0f, 0.1f).SetEase(Engine::Ease::Linear);
    }
    co_await Engine::WaitForSeconds{0.1f};
    // Reveals the filled rows one after another, each wait matching its 0.15 second tween; hidden
    // rows stay at scale 0.
    for (int i = 0; i < dataLength && i < static_cast<int>(listUICtr.size()); ++i) {
        if (!listUICtr[static_cast<size_t>(i)]) continue;
        Engine::Tweens::Scale(listUICtr[static_cast<size_t>(i)]->transform(), localAnimScale, 0.15f)
            .SetEase(Engine::Ease::Linear);
        co_await Engine::WaitForSeconds{0.15f};
    }
    co_await Engine::WaitForSeconds{0.2f};
    for (auto* item : {hpItem1.get(), hpItem2.get()}) {
        if (item) {
            // The HP labels pop to 1.5 and settle at 1, two steps of 0.1 seconds that fill the 0.2
            // second wait below. That wait also runs for a missing label.
            Engine::Sequence s = Engine::Tweens::NewSequence();
            s.Append(Engine::Tweens::Scale(item, 1.5f, 0.1f).SetEase(Engine::Ease::OutQuint));
            s.Append(Engine::Tweens::Scale(item, 1.0f, 0.1f));
        }
        co_await Engine::WaitForSeconds{0.2f};
    }
}

}  // namespace Velmora
