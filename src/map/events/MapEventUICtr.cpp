/*
 * Drives the option rows and the panels of the map's node events, from the plain text event to the
 * shop, the altar and the dice check. A panel's UpdateInfo takes the node, its event data and
 * seed, builds a list of options and hands it to UpdateSelectItem, which fills the pooled rows.
 * WriteEffectAnim then holds the options back until the description's typing time is over or a
 * click ends it. A pressed row returns its option through RowTaken to SelectClick, which pays,
 * applies the effect and ends in FinishEvent or SkipEvent, where the node's state is reported to
 * the run. Random draws that must repeat for a node come from the generator seeded in UpdateInfo,
 * so that call has to come before any other use of a panel. Popups answer through callbacks that
 * hold a Ref to the panel and test it first.
 */
#include "map/events/MapEventUICtr.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <cmath>
#include <type_traits>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "core/StrUtil.h"
#include "core/Utf8.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "map/MapEquipGenMng.h"
#include "map/MapItemData.h"
#include "map/MapServices.h"
#include "map/events/MapChooserUICtr.h"
#include "map/events/EventPanelText.h"
#include "map/events/MapEventDealMng.h"
#include "map/events/MapEventMoreUICtr.h"
#include "map/events/OptionRowRules.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplCommerce.h"
#include "templates/TplCard.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"
#include "templates/TplNpc.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {
using E = eMapEventEffectType;
using EventPanel::T;
using EventPanel::Toast;
}  // namespace

// ---- option row ------------------------------------------------------------------------------------

namespace {
// Gives null for an empty name or when no loader is installed, so callers can try a second group
// or leave the image as it is.
std::shared_ptr<Engine::Sprite> RowSprite(eABType group, const std::string& name) {
    return AppHooks().load && !name.empty() ? AppHooks().load->LoadSprite(group, name) : nullptr;
}

// A SpriteRef carries its group as a plain number, which is cast to the loader's enum here.
std::shared_ptr<Engine::Sprite> RowSprite(const SpriteRef& ref) { return RowSprite(static_cast<eABType>(ref.group), ref.name); }

// The five-quality background of an index, the first one when that index has none.
std::shared_ptr<Engine::Sprite> QualityBg(int index) {
    // The null result of RowSprite is what triggers the fallback: an index 9 without an "itemBg9"
    // sprite ends up with "itemBg1".
    if (auto s = RowSprite(eABType::UnlessLoginSpriteCommon, "itemBg" + std::to_string(index))) return s;
    return RowSprite(eABType::UnlessLoginSpriteCommon, "itemBg1");
}

// The result is glued behind "food" to form a sprite name, such as "foodIce". Any type other than
// Ice and Water uses the Meat sprite.
const char* FoodTypeName(eFoodType f) {
    switch (f) {
        case eFoodType::Ice: return "Ice";
        case eFoodType::Water: return "Water";
        default: return "Meat";
    }
}

// Both overloads accept null, because the parts of a row or panel are optional in its prefab.
void SetActive(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the whole game object of the component, not just the component itself.
void SetActive(Engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

// Must run before any other method of the row. InitSelectItemCount and InitSevenInfo call it right
// after they create the row, since every part used later is looked up here.
void MapSelectItemUICtr::Init() {
    imgYuan = GetImg("imgYuan");
    imgFang = GetImg("imgFang");
    imgInfo = GetImg("imgInfo");
    imgBgIndex = GetImg("imgBgIndex");
    imgEquipHave = GetGo("imgEquipHave");
    texDesc = GetTex("texDesc");
    goOther = GetGo("goOther");
    goCard = GetGo("goCard");
    texPrice = GetTex("texPrice");
    imgPrice = GetImg("imgPrice");
    goPriceInfo = GetGo("goPriceInfo");
    texPriceNum = GetTex("texPriceNum");
    goIfNew = GetGo("goIfNew");
    position_genre = GetTra("position_genre");
    // The button handlers keep a Ref and test it, so a click that arrives after the row is gone
    // does nothing.
    Engine::Ref<MapSelectItemUICtr> self(this);
    if (GetGo("btnBottom"))
        btnBottom = InitBtnHaveSound("btnBottom", [self] {
            if (self) self->BtnUseClick();
        });
    if (GetGo("btnRefresh"))
        btnRefresh = InitBtnHaveSound("btnRefresh", [self] {
            if (self) self->btnRefreshClick();
        });
    if (goCard) RowViews().InitCard(goCard.get());
    // Refresh button and discount tag start hidden; the shop turns them on for its own rows after
    // filling them.
    showOrHideRefresh(false);
    SetActive(goPriceInfo.get(), false);
}

void MapSelectItemUICtr::ShowOrHideBottom(bool show) { SetActive(btnBottom.get(), show); }

// A bound callback stays until it is replaced. Binding one kind does not clear the others, and
// SelectCallback calls each one that is set, so a row should be bound for one use.
void MapSelectItemUICtr::SetBottomClickInfoNormal(std::function<void(MapEventSelectPtr)> onSure) {
    ShowOrHideBottom(true);
    delSure = std::move(onSure);
}

void MapSelectItemUICtr::SetBottomClickInfoShop(std::function<void(eMapEventEffectType, MapEventSelectPtr)> onShopSure) {
    ShowOrHideBottom(true);
    delShopSure = std::move(onShopSure);
}

// The index is the row's place in the open shop tab. It is handed back unchanged when the refresh
// button is pressed, which tells the shop which slot to redraw.
void MapSelectItemUICtr::initUpdateDel(int i, std::function<void(int)> onRefresh) {
    indexUpdate = i;
    delUpdate = std::move(onRefresh);
}

void MapSelectItemUICtr::showOrHideRefresh(bool show) { SetActive(btnRefresh.get(), show); }

// Round and square frame exclude each other: ShowInfo starts with the round one and switches to
// the square one for equipment, and UpdateItem uses the square one for items.
void MapSelectItemUICtr::SetRound(bool round) {
    SetActive(imgYuan.get(), round);
    SetActive(imgFang.get(), !round);
}

// Card widget and icon group share the row's space, so showing an icon hides the card. With no
// sprite the image keeps its former size, because there is nothing to take a native size from.
void MapSelectItemUICtr::SetIcon(std::shared_ptr<Engine::Sprite> sprite, int quality) {
    RowViews().HideCard(goCard.get());
    SetActive(goOther.get(), true);
    if (imgInfo) {
        imgInfo->SetSprite(std::move(sprite));
        if (imgInfo->sprite()) imgInfo->SetNativeSize();
    }
    if (imgBgIndex) imgBgIndex->SetSprite(QualityBg(quality));
}

// The shop's version remembers the tab the row belongs to, because the shop callback gets that
// kind together with the option.
void MapSelectItemUICtr::ShowInfo(std::int64_t s, eMapEventEffectType shopType, MapEventSelectPtr d,
                                  const std::function<int(const MapEventSelectData&)>& getPrice) {
    type = shopType;
    ShowInfo(s, std::move(d), getPrice);
}

// Fills the row from an option. Everything a former option may have left on (held mark, new mark,
// genre tags, square frame) is reset first, since rows are reused. A null option leaves the row
// visible with this reset done and nothing more.
void MapSelectItemUICtr::ShowInfo(std::int64_t s, MapEventSelectPtr d,
                                  const std::function<int(const MapEventSelectData&)>& getPrice) {
    // `info` remembers the object behind the row, which BtnLockClick opens in a detail popup. It
    // stays empty for options such as gold, which have no detail to show.
    info = std::monostate{};
    seed = s;
    gameObject()->SetActive(true);
    SetRound(true);
    data = std::move(d);
    SetActive(imgEquipHave.get(), false);
    SetActive(goIfNew.get(), false);
    hideGenre();
    if (!data) return;
    // A card option makes its card anew from the id and puts the option's extra powers and buffs
    // on it, so the widget shows the card with those additions rather than the bare template.
    if (data->EffectType == E::ConCard) {
        auto card = CardLoadMng::Instance().SpawnCard(data->EffectIdOrPower);
        if (card) {
            card->OpWuXingPowers(&data->extraPower);
            std::vector<CardExtraBuff> buffs;
            // The option holds its buffs by pointer while the card takes plain values; null
            // entries are left out.
            for (const auto& b : data->extraBuff)
                if (b) buffs.push_back(*b);
            card->OpSpecialPowers(&buffs);
        }
        SetActive(goOther.get(), false);
        if (texDesc) texDesc->SetText(TextByEffect(*data));
        if (card) {
            RowViews().ShowCard(goCard.get(), card);
            info = card;
            // The mark for a new card shows while the guide has no record of this card template.
            SetActive(goIfNew.get(), !RowViews().IsGetCard(card->GetTid()));
            showGenre(*card);
        }
    } else {
        const bool mp = EventRun().GetIsMpFaction();
        const eFoodType food = QLangeage::Services().GetFoodType();
        const int faction = MapHooks().GetHeroFac ? MapHooks().GetHeroFac() : 0;
        // The icon name depends on the effect and also on the run: whether its faction uses MP,
        // the player's food type and the hero's faction, which is 0 when no hook supplies it.
        const std::string name = MapScreen::OptionIconName(data->EffectType, mp, food, faction);
        std::shared_ptr<Engine::Sprite> icon = RowSprite(eABType::DreamSprite, name);
        // Icons are spread over two sprite groups, so the common group is asked when the dream
        // group has none of that name.
        if (!icon) icon = RowSprite(eABType::DreamAndGameSpriteCommon, name);
        std::string text = TextByEffect(*data);
        int quality = 1;
        // A ticket is an ordinary item and shows its own item icon instead of one chosen by effect
        // type.
        if (data->EffectType == E::ruchangquan) icon = RowSprite(JsonItemModel(data->EffectIdOrPower, 1).GetIcon());
        // The food's sprite is its id plus a suffix for the player's food type: id 12 gives "12_1"
        // for Ice, "12_2" for Water and "12" otherwise. The text names the food type and the
        // amount, such as ": +3".
        if (data->EffectType == E::AddFood) {
            if (auto f = MapFoodGenMng::Instance().GetFood(data->EffectIdOrPower)) {
                std::string sprite = std::to_string(f->Id);
                if (food == eFoodType::Ice) sprite += "_1";
                if (food == eFoodType::Water) sprite += "_2";
                icon = RowSprite(eABType::UnlessLoginSpriteItem, sprite);
                text = QLangeage::TranInfoToStr(food) + ": +" + std::to_string(f->Power);
                info = f;
            }
        }
        // The piece is made from its id and the row's seed. Its text is the effect text, the
        // piece's name in green and the suit with its progress: two held pieces of a suit with
        // four effects read "(2/4)". A missing suit template gives an empty name and a total of 0.
        if (data->EffectType == E::AddEquip) {
            if (auto equip = MapEquipGenMng::Instance().SpawnEquip(data->EffectIdOrPower, seed)) {
                const JsonItemModel good(equip->ItemId(), 1);
                icon = RowSprite(good.GetIcon());
                quality = good.GetBgIndex();
                SetRound(false);
                info = equip;
                // Marks a piece whose item id the run already holds, so a duplicate can be seen
                // before it is taken.
                SetActive(imgEquipHave.get(), EventRun().GetEquip(equip->ItemId()) != nullptr);
                auto suit = TplSuit::GetTpl(equip->SuitId());
                text = QLangeage::TransMapEventDataToStr(data.get()) + "<color=" + kGreen + ">" + equip->GetName() +
                       "</color>\r\n" + (suit ? suit->GetName() : std::string()) + "(" +
                       std::to_string(EventRun().HaveSuitCount(equip->SuitId())) + "/" +
                       std::to_string(suit ? suit->GetEffectCount() : 0) + ")";
            }
        }
        // A text set on the option itself wins over everything worked out above. Panels use this
        // for their own wording, for example the tent's description and the name of the shop's
        // ticket.
        if (!data->TexDesc.empty()) text = data->TexDesc;
        if (texDesc) texDesc->SetText(text);
        SetIcon(std::move(icon), quality);
    }
    // Comes last because the button's face depends on the option and its price. It runs for cards
    // and icons alike.
    ShowUseInfo(getPrice, data->UseType);
}

// Decides what the button shows: a currency icon with a number, the words with a dice hint, or the
// plain words. A price of 0, or no price function, drops gold and food to the plain words, so a
// free option never reads "0". Gamble keeps its kind at price 0, because it shows a hint and not a
// price.
void MapSelectItemUICtr::ShowUseInfo(const std::function<int(const MapEventSelectData&)>& getPrice, eMapEventUseType use) {
    // The discount tag is always hidden here, so ShowPriceInfo has an effect only when it is
    // called after ShowInfo.
    SetActive(goPriceInfo.get(), false);
    const int price = getPrice && data ? getPrice(*data) : 0;
    const eMapEventUseType kind = price != 0 || use == eMapEventUseType::Gamble ? use : eMapEventUseType::None;
    if (kind == eMapEventUseType::Gold || kind == eMapEventUseType::Food) {
        if (imgPrice) {
            imgPrice->gameObject()->SetActive(true);
            // Food is drawn in the player's own food type, so the name becomes for instance
            // "foodWater" or "foodMeat".
            const std::string name = kind == eMapEventUseType::Gold
                                         ? std::string("Gold")
                                         : std::string("food") + FoodTypeName(QLangeage::Services().GetFoodType());
            imgPrice->SetSprite(RowSprite(eABType::DreamAndGameSpriteCommon, name));
            if (imgPrice->sprite()) imgPrice->SetNativeSize();
        }
        if (texPrice) {
            // Numbers and words use different fonts. ShowSelectInfo sets the word font again,
            // which matters because a reused row can go from a price to words.
            RowViews().SetFont(texPrice.get(), true);
            texPrice->SetText(std::to_string(price));
        }
        return;
    }
    // The hint is worked out from the option's two use numbers and the run's two character values,
    // and comes with the colour it should be shown in.
    if (kind == eMapEventUseType::Gamble && data) {
        const MapScreen::GambleHint hint =
            MapScreen::GambleHintOf(data->UseCount, data->UseAddScale, EventRun().GetChar1(), EventRun().GetChar2());
        ShowSelectInfo(hint.text, hint.colour);
        return;
    }
    // Remaining kinds, and options whose price came out as 0, show the button words alone.
    ShowSelectInfo({});
}

// Writes words on the button instead of a price, so the currency icon is hidden. The option's own
// button text comes before the default one, and `extra` is wrapped in a colour tag only when a
// colour is given.
void MapSelectItemUICtr::ShowSelectInfo(const std::string& extra, const std::string& colour) {
    SetActive(imgPrice.get(), false);
    if (!texPrice) return;
    RowViews().SetFont(texPrice.get(), false);
    const std::string words = data && !data->BtnDesc.empty() ? data->BtnDesc : I18n::GetText("选 择");
    texPrice->SetText(words + (colour.empty() ? extra : "<color=" + colour + ">" + extra + "</color>"));
}

// Takes the price factor in tenths, 8 for a factor of 0.8. When there is no text for the value the
// tag stays hidden, as ShowUseInfo left it.
void MapSelectItemUICtr::ShowPriceInfo(int tenths) {
    const std::string text = MapScreen::DiscountText(tenths);
    if (text.empty()) return;
    SetActive(goPriceInfo.get(), true);
    if (texPriceNum) texPriceNum->SetText(text);
}

// Shows a plain item with no option behind it, as the sign-in rewards need. With a null item the
// marks and the detail object are reset, while icon and text keep what they showed before.
void MapSelectItemUICtr::UpdateItem(std::shared_ptr<JsonItemModel> item) {
    RowViews().HideCard(goCard.get());
    SetActive(goOther.get(), true);
    ShowSelectInfo({});
    SetActive(goPriceInfo.get(), false);
    SetRound(false);
    SetActive(imgEquipHave.get(), false);
    info = item;
    if (item) {
        if (imgBgIndex) imgBgIndex->SetSprite(QualityBg(item->GetBgIndex()));
        if (imgInfo) {
            imgInfo->SetSprite(RowSprite(item->GetIcon()));
            if (imgInfo->sprite()) imgInfo->SetNativeSize();
        }
        auto tpl = TplItem::GetTpl(item->Tid);
        // With an item template the text is name and amount, such as a name followed by "x3";
        // without one the item's own description has to do.
        if (texDesc) texDesc->SetText(tpl ? tpl->GetName() + "x" + std::to_string(item->Num) : item->GetDesc());
    }
    SetActive(goIfNew.get(), false);
    hideGenre();
}

// Turns the row into a sign-in reward. Dropping `data` first is needed: the button then shows the
// default words, and BtnUseClick skips the dice check and reaches the seven-day callback with this
// index.
void MapSelectItemUICtr::ShowSevenInfo(int i, const std::vector<std::vector<int>>& rewards, std::function<void(int)> onSeven) {
    index = i;
    delSeven = std::move(onSeven);
    gameObject()->SetActive(true);
    data.reset();
    ShowOrHideBottom(true);
    // Only the first reward of the list is shown. Its row holds item id and amount, so {{7, 3}}
    // shows item 7 three times; a missing or shorter row shows no item.
    if (!rewards.empty() && rewards[0].size() >= 2)
        UpdateItem(std::make_shared<JsonItemModel>(rewards[0][0], rewards[0][1]));
    else
        UpdateItem(nullptr);
}

// Changes looks only. With `have` false the button turns grey but can still be pressed, and the
// contract panel then answers with a message about what is missing.
void MapSelectItemUICtr::SetHeTongNoClick(bool have) {
    if (!btnBottom) return;
    if (auto* image = btnBottom->gameObject()->GetComponent<Engine::Image>()) {
        if (auto blue = RowSprite(eABType::CommonSprite, "btnBlue")) image->SetSprite(std::move(blue));
        RowViews().SetGrey(image, !have);
    }
}

void MapSelectItemUICtr::HideInfo() { gameObject()->SetActive(false); }

// An option counts as such an upgrade when it brings extra powers for its card.
bool MapSelectItemUICtr::GetIsWuXingPaiUpgrade() const { return data && !data->extraPower.empty(); }

// Cards, equipment, tickets and items are named by their template, with the bare id as text when
// the template is missing. Other effects are worded by the language layer from the whole option.
std::string MapSelectItemUICtr::TextByEffect(const MapEventSelectData& o) {
    const int id = o.EffectIdOrPower;
    auto itemName = [id] {
        auto item = TplItem::GetTpl(id);
        return item ? item->GetName() : std::to_string(id);
    };
    switch (o.EffectType) {
        case E::ConCard: {
            auto card = TplCard::GetTpl(id);
            return card ? card->GetName() : std::to_string(id);
        }
        case E::AddEquip:
        case E::ruchangquan:
        case E::Item: return itemName();
        default: break;
    }
    return QLangeage::TransMapEventDataToStr(&o);
}

// An option of the Gamble kind has to pass the dice check first, so its result arrives later
// through a callback. Other rows go on at once, including a sign-in row, which has no option at
// all.
void MapSelectItemUICtr::BtnUseClick() {
    if (!data || data->UseType != eMapEventUseType::Gamble) {
        SelectCallback(true);
        return;
    }
    Engine::Ref<MapSelectItemUICtr> self(this);
    EventChoosers().ShowGamble(seed, data->eventTpl, data->choiceId, [self](bool won) {
        if (self) self->SelectCallback(won);
    });
}

void MapSelectItemUICtr::btnRefreshClick() {
    if (delUpdate) delUpdate(indexUpdate);
}

// Passes the press on to the callbacks that are bound. A lost dice check reaches the normal
// callback as a null option, which RowTaken turns into the end of the event. The shop callback
// gets the option whatever the outcome.
void MapSelectItemUICtr::SelectCallback(bool success) {
    // Copies: a callback may bind others or hide the row.
    auto sure = delSure;
    auto shopSure = delShopSure;
    auto seven = delSeven;
    const MapEventSelectPtr chosen = data;
    const eMapEventEffectType kind = type;
    const int slot = index;
    if (sure) sure(success ? chosen : nullptr);
    if (shopSure) shopSure(kind, chosen);
    if (seven) seven(slot);
}

// Opens the detail popup that suits what the row holds: `info` is a variant, so its type picks the
// popup. An empty `info` opens nothing, and null foods and items are passed over.
void MapSelectItemUICtr::BtnLockClick() {
    IOptionRowViews& views = RowViews();
    if (auto* equip = std::get_if<std::shared_ptr<IMapEquipPiece>>(&info)) {
        views.ShowEquipInfo(*equip);
    } else if (std::holds_alternative<std::shared_ptr<CardModel>>(info)) {
        views.ShowCardInfo(goCard.get());
    } else if (auto* food = std::get_if<std::shared_ptr<const Food>>(&info)) {
        if (*food) views.ShowItemInfo(std::make_shared<JsonItemModel>((*food)->model));
    } else if (auto* item = std::get_if<std::shared_ptr<JsonItemModel>>(&info)) {
        if (*item) views.ShowItemInfo(*item);
    }
}

// Rebuilds the genre tags of a card row. ShowInfo hides the holder beforehand, so the early return
// for a card without genres leaves it hidden.
void MapSelectItemUICtr::showGenre(const CardModel& card) {
    if (!position_genre) return;
    // Works on a copy of the child list, so destroying the tags cannot disturb the loop over them.
    const std::vector<Engine::Transform*> old = position_genre->children();
    for (Engine::Transform* child : old) Engine::Destroy(child->gameObject());
    genreTag = nullptr;
    auto tpl = TplCard::GetTpl(card.GetTid());
    const std::vector<int> genres = tpl ? tpl->genres() : std::vector<int>{};
    // A first genre below 1 is the template's way of saying the card has none.
    if (genres.empty() || genres.front() < 1) return;
    for (int id : genres) {
        // Without the genre table (a partial content set) a card shows no tags.
        auto genre = TplTool::FindTpl<TplGenre>(eTplType::Genre, id);
        if (!genre) continue;
        // The field ends up with the last tag made; the others are reached only through the
        // holder.
        if (Engine::GameObject* tag = RowViews().MakeGenreTag(genre, position_genre.get())) genreTag = tag;
    }
    position_genre->gameObject()->SetActive(true);
}

void MapSelectItemUICtr::hideGenre() {
    if (position_genre) position_genre->gameObject()->SetActive(false);
}

// ---- panel base ------------------------------------------------------------------------------------

void MapEventUICtr::Init() {
    // Looks up the parts common to the event panels. GetGoInfo and GetMoveGo are called in here,
    // so a panel with a content group of its own has to look that group up before it calls this,
    // as the mystery man does with goInfo.
    Engine::Ref<MapEventUICtr> self(this);
    goImg = GetGo("imgContentBg");
    if (goImg)
        InitBtnHaveSound("imgContentBg", [self] {
            if (self) self->BtnEndDescAnim();
        });
    if (GetGo("btnExtraEquip"))
        btnExtraEquip = InitBtnHaveSound("btnExtraEquip", [self] {
            if (self) self->BtnEquipClick();
        });
    if (GetGo("btnExtraCard"))
        btnExtraCard = InitBtnHaveSound("btnExtraCard", [self] {
            if (self) self->BtnCardClick();
        });
    texDesc = GetTex("TexMainDesc");
    if (texDesc) {
        texDesc->fontSize = 25;
        texDesc->supportRichText = true;
    }
    imgAnim = GetImg("imgAnim");
    imgUp = GetImg("imgUp");
    traAllItem = GetTra("AllItem");
    // Remembers the authored alpha of each graphic in two lists that run in step, so that fading
    // in gives each its own value back instead of full opacity. Option rows are created later and
    // are not part of these lists; they vanish with their group being switched off.
    if (Engine::GameObject* info = GetGoInfo()) {
        for (Engine::Graphic* g : info->GetComponentsInChildren<Engine::Graphic>(true)) {
            itemsFades.emplace_back(g);
            itemsFadeAlpha.push_back(g->color().a);
        }
    }
    // Kept so that ItemsFadeAnim can put the moving group back at its authored height.
    if (Engine::GameObject* move = GetMoveGo()) moveLocalPos = move->transform()->localPosition();
}

void MapEventUICtr::OnPointerClick(Engine::PointerEventData&) { BtnEndDescAnim(); }

Engine::GameObject* MapEventUICtr::GetGoInfo() { return traAllItem ? traAllItem->gameObject() : nullptr; }
Engine::GameObject* MapEventUICtr::GetMoveGo() { return traAllItem ? traAllItem->gameObject() : nullptr; }

// Base step for the panels that override it: it sets node, event data, seed and generator, which
// their own code uses right afterwards. A null node gives no event data and seed 0.
void MapEventUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    data = std::move(node);
    eventData = data ? data->EventData : nullptr;
    seed = data ? data->GetSeed() : 0;
    // The generator starts afresh from the node's seed, so opening the same node again repeats the
    // same draws as long as they are made in the same order.
    random.emplace(QTool::GetRandom(seed));
    // Overrides of this call run before the derived UpdateInfo goes on, so they can rely only on
    // what has been set up to here.
    UpdateDescInfo();
    // The equipment button stays hidden until the equipment tutorial has been triggered.
    if (btnExtraEquip) btnExtraEquip->gameObject()->SetActive(EventRun().EquipGuideTriggered());
}

// Picks one of the event's descriptions, or clears the text when there is none.
void MapEventUICtr::UpdateDescInfo() {
    if (!texDesc) return;
    if (!eventData || eventData->ListDesc.empty()) {
        texDesc->SetText("");
        return;
    }
    // Passing no generator keeps this draw out of the node's seeded sequence, so the choice of
    // text cannot shift the rewards drawn later. The clamp below keeps the index inside the list.
    const int i = QTool::RandomNext(nullptr, 0, static_cast<int>(eventData->ListDesc.size()));
    texDesc->SetText(eventData->ListDesc[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(eventData->ListDesc.size()) - 1))]);
}

// Starts the waiting phase of the description. It has to follow UpdateInfo, because it takes the
// finished text out of the label, keeps it in typedText and blanks the label until BtnEndDescAnim
// puts it back.
void MapEventUICtr::WriteEffectAnim() {
    if (imgUp) imgUp->gameObject()->SetActive(true);
    ShowOrHideAnimInfo(false);
    ItemsFadeAnim(false);
    typedText = texDesc ? texDesc->text() : std::string();
    if (texDesc) texDesc->SetText("");
    // Stops a timer left from an earlier start, which would otherwise end the new typing phase too
    // early.
    typingDone.Kill(false);
    typing = true;
    // The description appears whole when its typing time is over (or at once on a click).
    const float seconds = kTypeSeconds * static_cast<float>(Utf8::Length(typedText));
    Engine::Ref<MapEventUICtr> self(this);
    typingDone = QTool::WaitTime(seconds, [self] {
        if (self && self->typing) self->BtnEndDescAnim();
    });
}

// Reached from the timer, from a click on the content and from a click on the panel. The flag lets
// the first of them through and turns the rest into nothing, so the work in WordAnimEnd happens
// once per typing phase.
void MapEventUICtr::BtnEndDescAnim() {
    if (!typing) return;
    typing = false;
    typingDone.Kill(false);
    if (texDesc) texDesc->SetText(typedText);
    // The group is switched on before WordAnimEnd fades it in, and overrides of WordAnimEnd can
    // count on visible options.
    ShowOrHideAnimInfo(true);
    WordAnimEnd();
}

// Hook for the moment the options become usable. The contract and oblivion panels add their own
// step after this one.
void MapEventUICtr::WordAnimEnd() {
    if (imgUp) imgUp->gameObject()->SetActive(false);
    ItemsFadeAnim(true);
}

// Sets alphas at once: 0 to hide, the values saved in Init to show.
void MapEventUICtr::ItemsFadeAnim(bool show) {
    for (size_t i = 0; i < itemsFades.size(); ++i)
        if (itemsFades[i]) itemsFades[i]->SetAlpha(show ? itemsFadeAlpha[i] : 0.0f);
    // The moving group goes back to its authored height; its x stays (the row container's x is its layout).
    if (show)
        if (Engine::GameObject* move = GetMoveGo()) {
            const Engine::Vector3 p = move->transform()->localPosition();
            move->transform()->SetLocalPosition({p.x, moveLocalPos.y, p.z});
        }
}

// Which group this switches is up to GetGoInfo, and the answer can change while the panel is open,
// as with the mystery man's sign-in group.
void MapEventUICtr::ShowOrHideAnimInfo(bool show) {
    if (Engine::GameObject* info = GetGoInfo()) info->SetActive(show);
}

void MapEventUICtr::BtnEquipClick() { EventChoosers().OpenEquipPage(); }

void MapEventUICtr::BtnCardClick() {
    EventChoosers().OpenCardsPage(eMapCardPageType::NormalShow, nullptr, 0);
}

// Null when either the node or its event data is missing, so callers test the result before using
// it.
std::shared_ptr<const TplMapEvent> MapEventUICtr::GetEventTpl() const {
    return data && eventData ? eventData->GetTpl() : nullptr;
}

// The number is the template's choice number and starts at 1.
std::string MapEventUICtr::GetSelectDescInfo(int i) const {
    auto tpl = GetEventTpl();
    return tpl ? MapEventDealMng::GetEventNormalSelectDesc(*tpl, i) : std::string();
}

// The common way to show options: cap the list, refresh the node, then fill one row per option and
// hide the rest. Rows beyond the list are kept for later use, not destroyed.
void MapEventUICtr::UpdateSelectItem(std::vector<MapEventSelectPtr> options) {
    if (options.size() > static_cast<size_t>(maxLength)) options.resize(static_cast<size_t>(maxLength));
    selectDataList = std::move(options);
    // Has to come before the rows are filled: prices depend on the event's finish count, and the
    // run may by now hold a newer copy of the node.
    UpdateEventData();
    const int n = static_cast<int>(selectDataList.size());
    SetSelectItemCount(n);
    // Used only while ShowInfo runs and not kept by the row, so capturing the panel directly is
    // enough.
    auto price = [this](const MapEventSelectData& o) { return GetPrice(o); };
    for (size_t i = 0; i < arrayUICtr.size(); ++i) {
        if (!arrayUICtr[i]) continue;
        if (i < selectDataList.size())
            arrayUICtr[i]->ShowInfo(seed, selectDataList[i], price);
        else
            arrayUICtr[i]->HideInfo();
    }
    UpdateItemPos(n);
}

// Makes sure enough rows exist and binds their buttons to RowTaken. The shop has its own version
// with a different callback.
void MapEventUICtr::SetSelectItemCount(int n) {
    InitSelectItemCount(n);
    Engine::Ref<MapEventUICtr> self(this);
    for (int i = 0; i < n && i < static_cast<int>(arrayUICtr.size()); ++i)
        if (arrayUICtr[static_cast<size_t>(i)])
            arrayUICtr[static_cast<size_t>(i)]->SetBottomClickInfoNormal([self](MapEventSelectPtr o) {
                if (self) self->RowTaken(std::move(o));
            });
}

// Null stands for a lost dice check: the event then ends without the option's effect.
void MapEventUICtr::RowTaken(MapEventSelectPtr option) {
    if (option)
        SelectClick(std::move(option));
    else
        FinishEvent();
}

// Grows the pool of rows up to the wanted number, never past maxLength, and never shrinks it. Rows
// from an earlier, longer list therefore remain and must be hidden by the caller.
void MapEventUICtr::InitSelectItemCount(int n) {
    if (!traAllItem) return;
    const int want = std::min(maxLength, n);
    while (static_cast<int>(arrayUICtr.size()) < want) {
        Engine::ObjectTemplate tpl =
            AppHooks().load ? AppHooks().load->LoadGo(eABType::DreamPrefab, "MapSelectItemUICtr") : Engine::ObjectTemplate{};
        Engine::GameObject* go = Engine::Instantiate(tpl, traAllItem);
        auto* row = go ? go->GetComponent<MapSelectItemUICtr>() : nullptr;
        // Without the row prefab or its component the loop has to stop, as the pool would never
        // reach the wanted size.
        if (!row) {
            Engine::Log::Error("option row \"MapSelectItemUICtr\" is missing");
            break;
        }
        // Init comes first because the parts and the bottom button that the next calls touch are
        // looked up in it.
        row->Init();
        row->ShowOrHideBottom(true);
        // Rows are told apart by name (row 1, 2, ...) and stand side by side; the container's x centres them by their number.
        go->SetName("MapSelectItemUICtr" + std::to_string(arrayUICtr.size() + 1));
        // The first row stands at x = -320 and each further one kRowSpacing to the right of the
        // one before.
        go->transform()->SetLocalPosition({static_cast<float>(arrayUICtr.size()) * kRowSpacing - 320.0f, 0.0f, 0.0f});
        arrayUICtr.emplace_back(row);
    }
    // Keeps the container's height and depth for UpdateItemPos, which replaces only x.
    oldPos = traAllItem->localPosition();
    UpdateItemPos(std::min(4, n));
}

// Moves the row container so that the visible rows stand centred. The table has one x for each of
// 1 to 4 rows: three rows use entry 2, no rows use entry 0 and more than four use entry 3.
void MapEventUICtr::UpdateItemPos(int n) {
    if (!traAllItem) return;
    const int i = std::clamp(n - 1, 0, 3);
    const float x = static_cast<float>(posOffest[static_cast<size_t>(i)]);
    traAllItem->SetLocalPosition({x, oldPos.y, oldPos.z});
    oldPos.x = x;
}

// The price rises with each finish of the event: a base of 20 with a step of 10 costs 40 once the
// event has been finished twice.
int MapEventUICtr::GetPrice(const MapEventSelectData& option) const {
    return option.UseCount + (eventData ? eventData->FinshCount : 0) * option.UseAddScale;
}

// Pays for an option and tells whether it may go on. The cost is taken here, so callers must test
// everything else first and apply the effect only after true. A use type outside gold, food and
// gamble gives false.
bool MapEventUICtr::DealSus(const MapEventSelectData& option) {
    const int price = GetPrice(option);
    switch (option.UseType) {
        case eMapEventUseType::Gold:
            if (!EventRun().ChangePropertyWithAnim(ePlayerProperty::Gold, -price, ePropertyAnimType::None)) {
                Toast(T("铜钱") + T("不足"));
                return false;
            }
            return true;
        case eMapEventUseType::Food:
            if (!EventRun().ChangePropertyWithAnim(ePlayerProperty::Food, -price, ePropertyAnimType::None)) {
                Toast(T("食物") + T("不足"));
                return false;
            }
            return true;
        // Nothing is charged for a gamble here; the row has already held the dice check before the
        // option got this far.
        case eMapEventUseType::Gamble: return true;
        default: return false;
    }
}

// Taken options end up here. The base ignores them, and each panel with options gives them a
// meaning in its override.
void MapEventUICtr::SelectClick(MapEventSelectPtr) {}

// Ends one use of the event and decides whether it may be used again.
void MapEventUICtr::FinishEvent() {
    IMapEventRun& run = EventRun();
    eMapEventState state = eMapEventState::FinishSusNoClick;
    bool quit = true;
    if (eventData && !run.IsChallengeEvent(0)) {
        auto tpl = eventData->GetTpl();
        // A finish count of -1 has no limit. With a limit of 3 the first and second finish (1 < 3,
        // 2 < 3) leave the panel open, and the third closes it for good. In a challenge the event
        // always closes after one use.
        if (tpl && (tpl->finishCount == -1 || eventData->FinshCount + 1 < tpl->finishCount)) {
            state = eMapEventState::FinishSusCanClick;
            quit = false;
        }
    }
    if (quit) CloseSelf();
    if (data) run.FinishMapEvent(data->Pos, state, quit);
    // The run has just raised the finish count, so the rows are filled again to show the new
    // prices. UpdateSelectItem fetches the current node before it works them out.
    if (!quit && !selectDataList.empty()) UpdateSelectItem(selectDataList);
}

// Leaves without using the event. The change of status does not add to the finish count, so prices
// stay as they are and the node can be entered again, except in a challenge, where it is closed.
void MapEventUICtr::SkipEvent() {
    CloseSelf();
    IMapEventRun& run = EventRun();
    if (data)
        run.ChangeMapEventStatus(
            data->Pos, run.IsChallengeEvent(0) ? eMapEventState::FinishSusNoClick : eMapEventState::FinishSusCanClick,
            true);
}

// The run may have replaced the node object at this position since the panel opened. The panel
// then switches to the current one, so that finish count and state are read from the live data.
// Nodes with a negative position are not on the grid and are kept.
void MapEventUICtr::UpdateEventData() {
    if (!data || data->Pos.X < 0 || data->Pos.Y < 0) return;
    auto current = EventRun().GetMapItemData(data->Pos);
    if (!current || current == data) return;
    // Battle info set on the old object is carried over before the switch, or a fight started from
    // this panel would lose its opponent.
    if (eventData && eventData->BattleInfo && current->EventData) current->EventData->BattleInfo = eventData->BattleInfo;
    data = current;
    eventData = current->EventData;
}

// ---- common panel ----------------------------------------------------------------------------------

MapEventCommonUICtr* MapEventCommonUICtr::OpenEvent(std::shared_ptr<MapItemData> node) {
    // Fills the panel before the typing starts, because WriteEffectAnim takes its text from the
    // label. Gives null when the popup does not open or is not this panel type.
    auto* panel = dynamic_cast<MapEventCommonUICtr*>(QUISingleton::Instance().OpenPopupNoMask(
        eABType::DreamPrefab, EnumName(QUIName_Dream::MapEventCommonUICtr)));
    if (!panel) return nullptr;
    panel->UpdateInfo(std::move(node));
    panel->WriteEffectAnim();
    return panel;
}

void MapEventCommonUICtr::Init() {
    MapEventUICtr::Init();
    InitThreeClick();
}

// The three buttons pass on the numbers 1 to 3, which are the choice numbers used to read the
// event template.
void MapEventCommonUICtr::InitThreeClick() {
    texOne = GetTex("texOne");
    texTwo = GetTex("texTwo");
    texThree = GetTex("texThree");
    Engine::Ref<MapEventCommonUICtr> self(this);
    btnOne = InitBtnHaveSound("btnOne", [self] {
        if (self) self->ChoiceClick(1);
    });
    btnTwo = InitBtnHaveSound("btnTwo", [self] {
        if (self) self->ChoiceClick(2);
    });
    btnThree = InitBtnHaveSound("btnThree", [self] {
        if (self) self->ChoiceClick(3);
    });
}

void MapEventCommonUICtr::Exit() {
    MapEventUICtr::Exit();
    // Clears the rounds played in the guessing event, so that the next opening begins with all
    // three.
    count = 0;
}

// Template and opponent have to be in place before the choice texts are built, because those texts
// are made from both.
void MapEventCommonUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    eventTpl = eventData ? eventData->GetTpl() : nullptr;
    if (eventData && eventData->BattleInfo) npc = TplNpc::GetTpl(eventData->BattleInfo->npcId);
    if (!eventData) Engine::Log::Debug("没有武侠事件");
    UpdateSelectTexInfo();
}

// Only the two hero event types have a description here; for others the label is emptied. It runs
// inside the base UpdateInfo, before eventTpl is set, and so takes the template from the event
// data.
void MapEventCommonUICtr::UpdateDescInfo() {
    if (!texDesc) return;
    const bool hero = eventData && (eventData->Type == eMapEventType::RangeHero || eventData->Type == eMapEventType::MainHero);
    auto tpl = eventData ? eventData->GetTpl() : nullptr;
    texDesc->SetText(hero && tpl ? tpl->GetDesc1() : std::string());
}

// Gives at most two lines, the choice's wording and the text of its effects. An empty part is left
// out, so the list can also have one entry or none.
std::vector<std::string> MapEventCommonUICtr::GetSelectDesc(int n) {
    std::vector<std::string> lines;
    if (!eventTpl) return lines;
    const std::string& choice = MapEventDealMng::GetEventNormalSelectDesc(*eventTpl, n);
    if (!choice.empty()) lines.push_back(choice);
    std::string effect = MapEventDealMng::GetCommonSelectDesc(npc.get(), *eventTpl, n, data.get());
    if (!effect.empty()) lines.push_back(std::move(effect));
    return lines;
}

// The same two parts as GetSelectDesc, joined without a break for the one-line layout.
std::string MapEventCommonUICtr::GetSelectDescOne(const TplMapEvent& tpl, const TplNpc* n, int i, MapItemData* node) {
    return MapEventDealMng::GetEventNormalSelectDesc(tpl, i) + MapEventDealMng::GetCommonSelectDesc(n, tpl, i, node);
}

// Measures with the first choice label, on the assumption that the three look alike, and restores
// its text afterwards. Without that label everything counts as fitting.
bool MapEventCommonUICtr::OneLineEnough(const std::string& text) {
    if (!texOne) return true;
    const std::string keep = texOne->text();
    texOne->SetText(text);
    const float width = texOne->preferredWidth();
    texOne->SetText(keep);
    return width <= static_cast<float>(maxWidth);
}

// Works in three passes: find out whether one line is enough, set and measure the texts, then size
// and place the buttons. The layout is shared, so one choice that is too long switches all three
// to two lines.
void MapEventCommonUICtr::UpdateSelectTexInfo() {
    if (!eventTpl) return;
    std::array<Engine::Text*, 3> texts{texOne.get(), texTwo.get(), texThree.get()};
    std::array<Engine::Button*, 3> buttons{btnOne.get(), btnTwo.get(), btnThree.get()};
    std::array<std::vector<std::string>, 3> lines;
    bool twoLine = false;
    for (int n = 1; n <= 3; ++n) {
        lines[static_cast<size_t>(n - 1)] = GetSelectDesc(n);
        std::string joined;
        for (const auto& l : lines[static_cast<size_t>(n - 1)]) joined += l;
        if (!OneLineEnough(joined)) twoLine = true;
    }
    float widest = 0.0f;
    for (int n = 1; n <= 3; ++n) {
        Engine::Text* tex = texts[static_cast<size_t>(n - 1)];
        if (!tex) continue;
        const auto& l = lines[static_cast<size_t>(n - 1)];
        // In the two-line layout the effect goes below the wording in size 20; a choice without an
        // effect keeps a single line.
        if (twoLine) {
            std::string text = l.empty() ? std::string() : l[0];
            if (l.size() > 1) text += "\r\n" + QExtend::ChangeSize(l[1], 20);
            tex->SetText(text);
        } else {
            tex->SetText(GetSelectDescOne(*eventTpl, npc.get(), n, data.get()));
        }
        // Choices without wording have no visible button and must not widen the others.
        if (!MapEventDealMng::GetEventNormalSelectDesc(*eventTpl, n).empty())
            widest = std::max(widest, tex->preferredWidth());
    }
    // One-line buttons are 70 wider than the widest text but at least 500: a text of 520 gives
    // 590, one of 300 gives 500. Two-line buttons have a fixed width of 900.
    const float width = twoLine ? 900.0f : std::max(500.0f, widest + 70.0f);
    const float height = twoLine ? 90.0f : 60.0f;
    // The stack starts lower when there is no second choice. From 130, one-line buttons stand at
    // 130, 50 and -30, since each step is the height of 60 plus a gap of 20.
    float y = eventTpl->choice2.empty() ? 70.0f : 130.0f;
    for (int n = 1; n <= 3; ++n) {
        Engine::Button* btn = buttons[static_cast<size_t>(n - 1)];
        if (!btn) continue;
        const bool shown = !MapEventDealMng::GetEventNormalSelectDesc(*eventTpl, n).empty();
        btn->gameObject()->SetActive(shown);
        if (!shown) continue;
        if (Engine::RectTransform* rect = btn->gameObject()->rectTransform()) {
            rect->SetSizeDelta({width, height});
            rect->SetAnchoredPosition({-width / 2.0f, y});
        }
        // Reached only for shown buttons, so a hidden choice leaves no gap in the stack.
        y -= height + 20.0f;
    }
}

// A choice without a price goes straight on. A price row beginning with 3 calls for the dice
// check: winning carries on with the choice, losing finishes the event without it.
void MapEventCommonUICtr::ChoiceClick(int n) {
    if (!eventTpl) return;
    const auto& price = MapEventDealMng::GetEventPrice(*eventTpl, n);
    if (price.empty()) {
        ChoiceDone(n);
        return;
    }
    if (price[0] == 3) {
        Engine::Ref<MapEventCommonUICtr> self(this);
        EventChoosers().ShowGamble(seed, eventTpl, n, [self, n](bool won) {
            if (!self) return;
            if (won)
                self->ChoiceDone(n);
            else
                self->FinishEvent();
        });
    }
}

// Decides where a choice leads: to another event, into a fight, to the next guessing round, or to
// its effects through deelInfo. Nothing happens when a gold or food cost of the choice cannot be
// met.
void MapEventCommonUICtr::ChoiceDone(int n) {
    UpdateEventData();
    if (!eventTpl || !CheckGoldAndFood(n)) return;
    IMapEventRun& run = EventRun();
    const auto& rows = MapEventDealMng::GetEventSelect(*eventTpl, n);
    // Only the first effect row can lead to another event. RangeGold keeps its value as the stake
    // and goes to the guessing event, while OtherEvent names the target event by id. If the target
    // does not exist the choice is handled like an ordinary one.
    if (!rows.empty() && !rows[0].empty()) {
        const E first = static_cast<E>(rows[0][0]);
        const int value = rows[0].size() > 1 ? rows[0][1] : 0;
        std::shared_ptr<const TplMapEvent> target;
        if (first == E::RangeGold) {
            rangGold = value;
            target = TplMapEvent::GetTpl(kRangeGoldEvent);
        } else if (first == E::OtherEvent) {
            target = TplMapEvent::GetTpl(value);
        }
        if (target) {
            // The character change belongs to the choice just made and has to be applied here,
            // because this path returns before DealEventFinsh would do it.
            SetCharInfo(n);
            // With battle info the new event is stored there; otherwise the node's event type
            // itself is changed. Either must be done before the panel is opened again on the same
            // node.
            if (eventData && eventData->BattleInfo)
                eventData->BattleInfo->EventMap = target;
            else if (eventData)
                eventData->Type = target->type;
            // An event without a fight, or one met while a fight is already running, is shown in
            // this panel type again. Otherwise the panels close and the fight is set up before the
            // battle state machine is started.
            if (target->isBattle == 0 || run.IsBattling()) {
                OpenEvent(data);
            } else {
                CloseSelf();
                run.CloseCommonInfo();
                run.StartBattling(data);
                run.ChangeGameState(1);
            }
            return;
        }
    }
    // Three rounds of guessing between choices 1 and 2. An odd draw makes 2 win, an even one makes
    // 1 win: with a stake of 10 and a draw of 37, choosing 2 brings 20 gold and choosing 1 costs
    // 10. The first two rounds return with the panel still open.
    if (eventTpl->id == kRangeGoldEvent) {
        if (count > 2) return;
        ++count;
        const int drawn = QTool::RangeInt(100, nullptr);
        const int winning = drawn % 2 == 1 ? 2 : 1;
        run.ChangePropertyWithAnim(ePlayerProperty::Gold, n == winning ? 2 * rangGold : -rangGold, ePropertyAnimType::Rise);
        if (count != 3) return;
        // After the last round the event ends through the effects of choice 3, whichever button
        // was pressed.
        n = 3;
    }
    deelInfo(n);
}

// Kind 1 asks for gold, any other kind for food. A shortfall is told to the player here, so
// callers only pass the result on.
bool MapEventCommonUICtr::CheckAndShowInfo(int kind, int amount) {
    IMapEventRun& run = EventRun();
    const bool enough = kind == 1 ? run.EnoughGold(amount) : run.EnoughFood(amount);
    if (!enough) Toast(T(kind == 1 ? "铜钱" : "食物") + T("不足"));
    return enough;
}

// Looks at the rows with a negative value, which are the costs; gains need no check. The check is
// called before `&& ok`, so with both gold and food lacking both messages appear.
bool MapEventCommonUICtr::CheckGoldAndFood(int n) {
    if (!eventTpl) return false;
    bool ok = true;
    for (const auto& row : MapEventDealMng::GetEventSelect(*eventTpl, n)) {
        if (row.size() < 2 || row[1] >= 0) continue;
        const E type = static_cast<E>(row[0]);
        if (type == E::AddGold) ok = CheckAndShowInfo(1, row[1]) && ok;
        if (type == E::OpFoodPower) ok = CheckAndShowInfo(2, row[1]) && ok;
    }
    return ok;
}

// Applies a choice's effects. A special effect needs a popup, so it runs first and the plain ones
// follow in DealEventFinsh once the popup reports back. Without a special effect DealEventFinsh is
// called at once.
void MapEventCommonUICtr::deelInfo(int n) {
    // Kept because the popup answers later, when SetCharInfo and DealBaseInfo still need to know
    // the choice.
    index = n;
    const std::vector<int>* special = nullptr;
    // The loop does not stop at a match, so with several special rows the last one is the one that
    // runs.
    for (const auto& row : MapEventDealMng::GetEventSelect(*eventTpl, n))
        if (!row.empty() && MapEventDealMng::EventTypeIsSpecial(static_cast<E>(row[0]))) special = &row;
    Engine::Ref<MapEventCommonUICtr> self(this);
    if (!special) {
        DealEventFinsh({});
        return;
    }
    const E type = static_cast<E>((*special)[0]);
    // Adding a power to a card goes through the deck page, which gets the power from the row's
    // second value, or 0 when the row has none.
    if (type == E::AddCardPower) {
        EventChoosers().OpenCardsPage(
            eMapCardPageType::AddPower,
            [self](std::shared_ptr<CardModel>, const std::string& text) {
                if (self) self->cardAddPower(text);
            },
            special->size() > 1 ? (*special)[1] : 0);
        return;
    }
    MapEventDealMng::DealSpecialEventEffect(type, [self](const std::string& text) {
        if (self) self->DealEventFinsh(text);
    }, seed);
}

void MapEventCommonUICtr::cardAddPower(const std::string& text) { DealEventFinsh(text); }

// The template gives a character axis and an amount for each choice. The amount is added to the
// run's value; lists with fewer than two entries change nothing.
void MapEventCommonUICtr::SetCharInfo(int n) {
    if (!eventTpl) return;
    const std::vector<int>& c = n == 1 ? eventTpl->character1 : n == 2 ? eventTpl->character2 : eventTpl->character3;
    if (c.size() >= 2) EventRun().ChangeCharacter(c[0], c[1], false);
}

// Applies the plain effect rows of the remembered choice. Special ones are passed over, as
// deelInfo has already dealt with them.
void MapEventCommonUICtr::DealBaseInfo() {
    if (!eventTpl) return;
    for (const auto& row : MapEventDealMng::GetEventSelect(*eventTpl, index)) {
        if (row.empty() || MapEventDealMng::EventTypeIsSpecial(static_cast<E>(row[0]))) continue;
        MapEventDealMng::DealEventEffect(static_cast<E>(row[0]), row.size() > 1 ? row[1] : 0, ePropertyAnimType::Fly, seed);
    }
}

// Common end of a choice: character change and plain effects first, then the panel closes and the
// result goes to the run. The message comes last, so it appears over the map.
void MapEventCommonUICtr::DealEventFinsh(const std::string& text) {
    SetCharInfo(index);
    DealBaseInfo();
    CloseSelf();
    IMapEventRun& run = EventRun();
    auto tpl = eventData ? eventData->GetTpl() : nullptr;
    // After a fight the victory popup takes over, and the node is not marked finished here. The
    // main hero's event is the exception and ends like an event without a fight.
    if (tpl && tpl->isBattle == 1 && eventData->Type != eMapEventType::MainHero) {
        run.OpenBattleWin(data, 1);
        return;
    }
    run.ChangeGameState(11);
    if (data) run.FinishMapEvent(data->Pos, eMapEventState::FinishSusNoClick, true);
    if (!text.empty()) Toast(text);
}

// ---- tent --------------------------------------------------------------------------------------------

void MapEventTentUICtr::Init() {
    // Both groups are looked up before the base Init, which already needs the content and the
    // moving group.
    goInfo = GetGo("goInfo");
    goMove = GetGo("goMove");
    MapEventUICtr::Init();
}

void MapEventTentUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    strDesc = GetSelectDescInfo(1);
    // Built once and kept, because FinishEvent leaves the tent open for further visits. The rising
    // price is not stored in the option but worked out by GetPrice each time.
    if (allInfo.empty()) {
        auto tpl = GetEventTpl();
        // Entry 1 of the price row is the base cost and entry 2 the increase per finish; missing
        // entries count as 0. With 30 and 10 the first rest costs 30 and the next 40.
        auto at = [&](size_t i) { return tpl && i < tpl->price1.size() ? tpl->price1[i] : 0; };
        auto rest = std::make_shared<MapEventSelectData>();
        rest->SetEffectType(E::TentSure);
        rest->SetUseInfo(static_cast<int>(eMapEventUseType::Gold), at(1), at(2));
        rest->SetTexDescInfo(strDesc);
        auto around = std::make_shared<MapEventSelectData>();
        around->SetEffectType(E::Raoguoqu);
        around->SetTexDescInfo(GetSelectDescInfo(2));
        allInfo = {rest, around};
    }
    UpdateSelectItem(allInfo);
}

// Walking past skips the event without counting it. Resting is paid inside the condition, after
// the type test, so no other option can be charged.
void MapEventTentUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    if (option->EffectType == E::Raoguoqu) {
        SkipEvent();
        return;
    }
    if (option->EffectType != E::TentSure || !DealSus(*option)) return;
    EventRun().CutSkillCutCd(100);
    // Copied before FinishEvent closes the panel, since the message is shown after that.
    const std::string text = strDesc;
    FinishEvent();
    Toast(text);
}

// Unlike the base version it closes after each use and always leaves the node clickable. The
// finish count still goes up, which makes the next rest dearer.
void MapEventTentUICtr::FinishEvent() {
    CloseSelf();
    if (data) EventRun().FinishMapEvent(data->Pos, eMapEventState::FinishSusCanClick, true);
}

// ---- stele -------------------------------------------------------------------------------------------

namespace {
// Reads wording, effect and price of one choice from the event template.
MapEventSelectPtr Choice(const std::shared_ptr<const TplMapEvent>& tpl, int n) {
    return std::make_shared<MapEventSelectData>(tpl, n);
}
// Same as above, but the effect type is replaced, which is how panels mark choices such as walking
// past that they handle themselves.
MapEventSelectPtr Choice(const std::shared_ptr<const TplMapEvent>& tpl, int n, E type) {
    auto o = Choice(tpl, n);
    o->SetEffectType(type);
    return o;
}
}  // namespace

// Names the drawn power for the option text and the final message; a power without a known effect
// name gets a general word in the fallback colour.
std::string MapEventSteleUICtr::PowerName() const {
    if (auto name = EventChoosers().GetPowerEffectName(powerId)) return *name;
    return QTool::ChangeStrColor(T("共鸣"), FallbackColor);
}

// The power is drawn from the node's generator, so the same stele offers the same one each time it
// is opened. An empty power list gives 0.
void MapEventSteleUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    const auto& ids = TplCard::cardSpecialIds;
    const int i = QTool::RangeInt(static_cast<int>(ids.size()), &*random);
    powerId = ids.empty() ? 0 : ids[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(ids.size()) - 1))];
    auto tpl = GetEventTpl();
    auto study = Choice(tpl, 1, E::SteleStudy);
    study->SetTexDescInfo(T("随机给予一张卡牌") + PowerName() + T("效果"));
    UpdateSelectItem({study, Choice(tpl, 2, E::Raoguoqu)});
}

// Walking past finishes the event here, so it counts as used, unlike the tent where it is skipped.
void MapEventSteleUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    if (option->EffectType == E::Raoguoqu) {
        FinishEvent();
        return;
    }
    if (option->EffectType != E::SteleStudy) return;
    // Only cards that lack the power qualify, so a draw never lands on a card that would gain
    // nothing.
    std::vector<std::shared_ptr<CardModel>> candidates;
    for (auto& card : EventRun().GetAllCards())
        if (card && !card->HaveBattleEffect(powerId)) candidates.push_back(card);
    if (candidates.empty()) {
        // Every card already carries the power: nothing to give; the event still ends.
        Engine::Log::Warning("stele: no deck card lacks power " + std::to_string(powerId));
        FinishEvent();
        return;
    }
    // Goes on with the generator that drew the power, so the card too follows from the node's seed
    // and the deck's order.
    const int i = QTool::RangeInt(static_cast<int>(candidates.size()), &*random);
    auto& card = candidates[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(candidates.size()) - 1))];
    card->OpSpecialPower(static_cast<eCardSpecialPower>(powerId));
    // The text is put together before FinishEvent, which may close the panel.
    const std::string text = QTool::ChangeStrColor(card->GetName(), CardColor) + T("获得效果:") + PowerName();
    FinishEvent();
    Toast(text);
}

// ---- cave --------------------------------------------------------------------------------------------

void MapCaveUICtr::Init() {
    go = GetGo("goInfo");
    MapEventUICtr::Init();
}

// Brings the options back after SelectClick has hidden them for a popup.
void MapCaveUICtr::UpdatePanel() { ShowOrHideAnimInfo(true); }

void MapCaveUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    auto tpl = GetEventTpl();
    UpdateSelectItem({Choice(tpl, 1), Choice(tpl, 2, E::FindCaveCard)});
    // The second row gets a name of its own, so that it can be found by it. This has to follow
    // UpdateSelectItem, which creates the rows.
    if (arrayUICtr.size() > 1 && arrayUICtr[1]) arrayUICtr[1]->gameObject()->SetName("findCard");
    ShowOrHideAnimInfo(true);
}

// The options are hidden while the effect's own popup is up. The event finishes only when that
// effect reports back, with a message if it has one.
void MapCaveUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    ShowOrHideAnimInfo(false);
    Engine::Ref<MapCaveUICtr> self(this);
    MapEventDealMng::DealSpecialEventEffect(option->EffectType, [self](const std::string& text) {
        if (!self) return;
        self->FinishEvent();
        if (!text.empty()) Toast(text);
    }, seed);
}

// ---- corpse ------------------------------------------------------------------------------------------

void MapEventCorpseUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    auto tpl = GetEventTpl();
    UpdateSelectItem({Choice(tpl, 1, E::CorpseOpen), Choice(tpl, 2, E::Kuaguoqu)});
}

// Makes what the body holds. At tutorial progress 1 it is a fixed card, so that the lesson goes as
// planned. Otherwise a draw of 0 gives a random card, 1 gives food from 1 to 3 and 2 gives gold
// from 20 to 39, all from the node's generator.
MapEventSelectPtr MapEventCorpseUICtr::CorpseFind() {
    auto find = std::make_shared<MapEventSelectData>();
    // The find is free and applies at once; it never appears as a row with a price.
    find->SetUseInfo(0, 0, 0);
    find->SetEffectArea(ePowerArea::All);
    if (EventChoosers().GetCurProgress() == 1) {
        find->SetEffectType(static_cast<int>(E::ConCard), EventChoosers().GetCorpseCardIndex());
        return find;
    }
    SeededRandom* r = &*random;
    const int k = r->Next(0, 3);
    if (k == 1)
        find->SetEffectType(static_cast<int>(E::OpFoodPower), r->Next(1, 4));
    else if (k == 2)
        find->SetEffectType(static_cast<int>(E::AddGold), r->Next(20, 40));
    else
        find->SetEffectType(static_cast<int>(E::ConCard),
                            CardLoadMng::Instance().SpawnCardRangeByType(false, r, 0, 0, eVariType::CardType));
    return find;
}

void MapEventCorpseUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    if (option->EffectType == E::Kuaguoqu) {
        FinishEvent();
        return;
    }
    if (option->EffectType != E::CorpseOpen) return;
    // Read before the effect starts, because the callback may run later, when the tutorial could
    // have moved on.
    const bool tutorial = EventChoosers().GetCurProgress() == 1;
    auto find = CorpseFind();
    Engine::Ref<MapEventCorpseUICtr> self(this);
    MapEventDealMng::DealEventEffect(*find, ePropertyAnimType::Fly, [self, tutorial](const std::string& text) {
        if (!self) return;
        self->FinishEvent();
        if (!text.empty()) Toast(text);
        // Reported last, when the card has been given and the event is finished.
        if (tutorial) EventChoosers().FinshCorpseCardIndex();
    }, seed);
}

// ---- chest -------------------------------------------------------------------------------------------

void MapEventChestUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    auto tpl = GetEventTpl();
    UpdateSelectItem({Choice(tpl, 1), Choice(tpl, 2, E::Raoguoqu)});
}

// Walking past finishes the chest for good. Otherwise the effect named by the template's first
// choice runs, and the event ends in its callback.
void MapEventChestUICtr::SelectClick(MapEventSelectPtr option) {
    ShowOrHideAnimInfo(false);
    if (!option || option->EffectType == E::Raoguoqu) {
        FinishEvent();
        return;
    }
    Engine::Ref<MapEventChestUICtr> self(this);
    MapEventDealMng::DealSpecialEventEffect(option->EffectType, [self](const std::string& text) {
        if (!self) return;
        self->ShowOrHideAnimInfo(false);
        self->FinishEvent();
        if (!text.empty()) Toast(text);
    }, seed);
}

// ---- hospital ----------------------------------------------------------------------------------------

void MapHospitalUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    auto tpl = GetEventTpl();
    if (EventRun().IsChallengeEvent(0))
        datas = {Choice(tpl, 1)};
    else
        datas = {Choice(tpl, 1), Choice(tpl, 2), Choice(tpl, 3, E::Raoguoqu)};
    UpdateSelectItem(datas);
}

void MapHospitalUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    if (option->EffectType == E::Raoguoqu) {
        SkipEvent();
        return;
    }
    // Payment comes before the effect, and a player who cannot pay stays in the panel with the
    // event unused.
    if (!DealSus(*option)) return;
    Engine::Ref<MapHospitalUICtr> self(this);
    MapEventDealMng::DealEventEffect(*option, ePropertyAnimType::MapCommon, [self](const std::string& text) {
        if (!self) return;
        self->FinishEvent();
        if (!text.empty()) Toast(text);
        // The finish has raised the count, so filling the rows again shows the next price.
        self->UpdateSelectItem(self->datas);
    }, seed);
}

// ---- shop --------------------------------------------------------------------------------------------

MapEventSelectPtr MapEventShopUICtr::Good(E kind, int id) {
    auto good = std::make_shared<MapEventSelectData>();
    good->SetEffectType(static_cast<int>(kind), id);
    good->SetUseInfo(static_cast<int>(eMapEventUseType::Gold), 0, 0);
    good->SetEffectArea(ePowerArea::All);
    return good;
}

// The shop prefab has three layouts of its tab bar: all tabs, without equipment and without food.
// Buttons of all three are bound to the same tab change, and CheckShow later picks the layout.
void MapEventShopUICtr::Init() {
    goInfo = GetGo("goInfo");
    goMove = GetGo("goMove");
    MapEventUICtr::Init();
    texReCount = GetTex("texReCount");
    Engine::Ref<MapEventShopUICtr> self(this);
    // Layouts differ in which buttons they have, so a missing one is passed over.
    auto bind = [&](const char* name, E kind) {
        if (GetGo(name))
            InitBtnHaveSound(name, [self, kind] {
                if (self) self->ShowInfo(kind);
            });
    };
    for (const char* n : {"btnCard", "btnCard1", "btnCard2"}) bind(n, E::ConCard);
    for (const char* n : {"btnFood", "btnFood1"}) bind(n, E::AddFood);
    for (const char* n : {"btnEquip", "btnEquip2"}) bind(n, E::AddEquip);
    if (GetGo("BtnNo"))
        InitBtnHaveSound("BtnNo", [self] {
            if (self) self->BtnNoClick();
        });
    if (Engine::Text* label = GetTex("BtnNo/Text")) label->SetText(T("以后再说"));
    goNormal = GetGo("leftNormal");
    goNoEquip = GetGo("leftNoEquip");
    goNoFood = GetGo("leftNoFood");
    // One row per layout with image and button for card, food and equipment, in the order used by
    // UpdateWordInfo. A null pair stands for a tab the layout lacks.
    const char* names[3][3][2] = {
        {{"ImgCard", "btnCard"}, {"ImgFood", "btnFood"}, {"ImgEquip", "btnEquip"}},
        {{"ImgCard1", "btnCard1"}, {"ImgFood1", "btnFood1"}, {nullptr, nullptr}},
        {{"ImgCard2", "btnCard2"}, {nullptr, nullptr}, {"ImgEquip2", "btnEquip2"}}};
    const char* shaders[3] = {"imgShader", "imgShader1", "imgShader2"};
    for (size_t set = 0; set < 3; ++set) {
        for (size_t k = 0; k < 3; ++k) {
            if (!names[set][k][0]) continue;
            tabSets[set].images[k] = GetImg(names[set][k][0]);
            tabSets[set].buttons[k] = GetGo<Engine::Button>(names[set][k][1]);
        }
        tabSets[set].shader = GetImg(shaders[set]);
        if (tabSets[set].shader) QTool::DoImgFade(tabSets[set].shader.get(), 0.4f, 2.0f);
    }
}

// Redraws all three layouts, also the hidden ones, so they agree when CheckShow switches. The
// selected tab gets the sprite ending in 0 and the others the one ending in 1, such as "shopfood0"
// beside "shopcard1".
void MapEventShopUICtr::UpdateWordInfo(E kind) {
    static constexpr const char* kSprites[3] = {"shopcard", "shopfood", "shopequip"};
    const size_t selected = kind == E::AddFood ? 1 : kind == E::AddEquip ? 2 : 0;
    for (TabSet& set : tabSets) {
        for (size_t k = 0; k < 3; ++k) {
            if (!set.images[k]) continue;
            const std::string name = std::string(kSprites[k]) + (k == selected ? "0" : "1");
            if (auto sprite = AppHooks().load ? AppHooks().load->LoadSprite(eABType::DreamSprite, name) : nullptr)
                set.images[k]->SetSprite(sprite);
        }
        // A set without the selected tab puts its highlight on its card tab.
        Engine::Button* target = set.buttons[selected] ? set.buttons[selected].get() : set.buttons[0].get();
        if (set.shader && target) set.shader->transform()->SetLocalPosition(target->transform()->localPosition());
    }
}

// The stock is drawn once per node and kept in the event data, so opening the shop again shows the
// same goods.
void MapEventShopUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    if (!eventData) return;
    IMapEventRun& run = EventRun();
    // Refreshes come from rune words of the run's weapons: a value of 2 allows two, and a value
    // below 1 is stored as -1 for none. Food gets no entry and so offers no refresh.
    if (!eventData->dicLeftCount || eventData->dicLeftCount->Count() == 0) {
        eventData->dicLeftCount = std::make_shared<MapShopLeftCount>();
        auto help = [&](int word) {
            auto h = std::make_shared<dreamShopHelp>();
            const int n = static_cast<int>(run.getRuneWordValue1(word));
            h->leftCount = n < 1 ? -1 : n;
            return h;
        };
        (*eventData->dicLeftCount)[E::ConCard] = help(19);
        (*eventData->dicLeftCount)[E::AddEquip] = help(run.IsChallengeEvent(0) ? 29 : 21);
    }
    // The order equipment, cards, food must be kept, because UpdateMapSelectItem works out a
    // good's place from it. Cards and food share one generator, so changing the order of their
    // draws would change the goods.
    if (eventData->ListAllSelectData.empty()) {
        std::vector<MapEventSelectPtr> stock;
        for (int id : MapEquipGenMng::Instance().RangeEquip(showCount, seed, eEquipmentType::Dreamland))
            stock.push_back(Good(E::AddEquip, id));
        for (int id : CardLoadMng::Instance().SpawnShopCards(showCount, &*random)) stock.push_back(Good(E::ConCard, id));
        for (int i = 0; i < showCount; ++i) {
            auto food = Good(E::AddFood, MapFoodGenMng::Instance().RangeFood(&*random));
            // Each food carries its own price factor between the two bounds of the panel's
            // scaleInfo.
            food->scaleInfo = QTool::RandomNext(&*random, scaleInfo[0], scaleInfo[1]);
            stock.push_back(food);
        }
        eventData->ListAllSelectData = stock;
        eventData->SetAllSelect();
        auto& cur = eventData->ListCurSelectData;
        // Puts back goods the player refreshed earlier: a stored seed other than 0 replaces the
        // good in that slot, made again from the seed. With three goods of each kind the cards sit
        // at 3, 4 and 5, so their second seed replaces entry 4.
        for (E kind : {E::AddEquip, E::ConCard, E::AddFood}) {
            const auto* help = eventData->dicLeftCount->Find(kind);
            if (!help || !*help) continue;
            std::vector<size_t> slots;
            for (size_t i = 0; i < cur.size(); ++i)
                if (cur[i] && cur[i]->EffectType == kind) slots.push_back(i);
            // Saved records are outside data: at most the slots that exist.
            for (size_t i = 0; i < (*help)->seeds.size() && i < slots.size(); ++i)
                if ((*help)->seeds[i] != 0) cur[slots[i]] = rangeItem(kind, (*help)->seeds[i]);
        }
    }
    // The shop opens on the cards, a tab that all three layouts have.
    ShowInfo(E::ConCard);
    CheckShow();
}

// Opens a tab. The ticket has no tab of its own and is sold among the cards, so its kind leads to
// the card tab; this matters after a ticket has been bought.
void MapEventShopUICtr::ShowInfo(E kind) {
    curType = kind == E::ruchangquan ? E::ConCard : kind;
    UpdateWordInfo(curType);
    UpdateAllItem();
}

// Rebuilds the open tab from the event data. It runs on each tab change, purchase and refresh, so
// changes to the stock only need to be made in that data.
void MapEventShopUICtr::UpdateAllItem() {
    listTempInfo.clear();
    if (!eventData) return;
    // The temporary list shares its entries with the node's list, so what is written to them below
    // also changes the node's goods.
    for (const auto& g : eventData->ListCurSelectData)
        if (g && (g->EffectType == curType || (curType == E::ConCard && g->EffectType == E::ruchangquan)))
            listTempInfo.push_back(g);
    // The id lists tell what is still for sale. The goods take their ids from there and the list
    // is cut to that length: with ids 11 and 12 and a ticket left, three goods become card 11,
    // card 12 and the ticket. A kind without an id list keeps its goods untouched.
    if (eventData->dicIds) {
        const auto* ids = eventData->dicIds->Find(curType);
        const auto* tickets = curType == E::ConCard ? eventData->dicIds->Find(E::ruchangquan) : nullptr;
        if (ids) {
            const size_t n = std::min(ids->size(), listTempInfo.size());
            for (size_t i = 0; i < n; ++i) {
                listTempInfo[i]->EffectType = curType;
                listTempInfo[i]->EffectIdOrPower = (*ids)[i];
            }
            // The ticket keeps its own slot after the cards, while one is left for sale.
            size_t keep = n;
            if (tickets && !tickets->empty() && keep < listTempInfo.size()) {
                listTempInfo[keep]->EffectType = E::ruchangquan;
                listTempInfo[keep]->EffectIdOrPower = tickets->front();
                ++keep;
            }
            listTempInfo.resize(keep);
        }
    }
    // Stays at -1 when the tab has no refresh entry, which hides both the counter and the rows'
    // refresh buttons.
    int left = -1;
    if (eventData->dicLeftCount)
        if (const auto* help = eventData->dicLeftCount->Find(curType); help && *help) left = (*help)->leftCount;
    if (texReCount) {
        texReCount->gameObject()->SetActive(left > 0);
        texReCount->SetText(left > 0 ? T("刷新次数: ") + std::to_string(left) : std::string());
    }
    // May turn the last good into a ticket, so it must run before the rows are filled.
    CheckShopSpecial(curType);
    UpdateSelectItem(listTempInfo, curType, left > 0);
}

// The shop's own filling of the rows, with shop prices, discount tags and refresh buttons.
void MapEventShopUICtr::UpdateSelectItem(const std::vector<MapEventSelectPtr>& goods, E kind, bool showRefresh) {
    int n = static_cast<int>(goods.size());
    // A ticket left at the end of the list is dropped when no ticket can be sold any more.
    if (n > 0 && goods.back() && goods.back()->EffectType == E::ruchangquan && HaveRuChangJuan()) --n;
    n = std::min(n, maxLength);
    SetSelectItemCount(n);
    Engine::Ref<MapEventShopUICtr> self(this);
    auto price = [self](const MapEventSelectData& g) { return self ? self->GetShopPrice(g) : 0; };
    for (size_t i = 0; i < arrayUICtr.size(); ++i) {
        MapSelectItemUICtr* row = arrayUICtr[i].get();
        if (!row) continue;
        if (static_cast<int>(i) >= n) {
            row->HideInfo();
            continue;
        }
        // ShowInfo hides the discount tag, so ShowPriceInfo has to follow it. A factor of 0.8 is
        // passed on as 8, and 10 means full price.
        row->ShowInfo(seed, kind, goods[i], price);
        row->ShowPriceInfo(goods[i] ? static_cast<int>(std::ceil(GetScaleInfo(*goods[i]) * 10.0f)) : 10);
        row->showOrHideRefresh(showRefresh);
        row->initUpdateDel(static_cast<int>(i), [self](int index) {
            if (self) self->UpdateMapSelectItem(index);
        });
    }
    UpdateItemPos(n);
}

// Binds the rows to the shop's SelectClick, which also receives the tab, in place of the RowTaken
// path of the other panels.
void MapEventShopUICtr::SetSelectItemCount(int n) {
    InitSelectItemCount(n);
    Engine::Ref<MapEventShopUICtr> self(this);
    for (int i = 0; i < n && i < static_cast<int>(arrayUICtr.size()); ++i)
        if (arrayUICtr[static_cast<size_t>(i)])
            arrayUICtr[static_cast<size_t>(i)]->SetBottomClickInfoShop([self](E kind, MapEventSelectPtr g) {
                if (self) self->SelectClick(kind, std::move(g));
            });
}

// The price factor of a good. Food has its own, and one without a valid factor takes the middle of
// the two bounds. The altar's shop effect multiplies any of them, and the result is rounded up to
// a tenth, so 0.72 becomes 0.8.
float MapEventShopUICtr::GetScaleInfo(const MapEventSelectData& good) const {
    float a = 1.0f;
    if (good.EffectType == E::AddFood) {
        a = good.scaleInfo;
        if (a <= 0.0f) a = (scaleInfo[0] + scaleInfo[1]) * 0.5f;
    }
    if (EventRun().HaveAltarEffect(E::ShopPrice8)) a = a * priceInfo;
    return std::ceil(a * 10.0f) / 10.0f;
}

// Looks up the base price by kind, applies the factor and then the map's affix, rounding up both
// times. A base of 50 with factor 0.8 gives 40, and an affix of 0.25 makes that 50. An unknown
// kind or a missing food costs 0. Both display and payment use this, so they agree.
int MapEventShopUICtr::GetShopPrice(const MapEventSelectData& good) const {
    int base = 0;
    switch (good.EffectType) {
        case E::AddEquip: base = EventChoosers().GetEquipShopPrice(good.EffectIdOrPower, seed); break;
        case E::ConCard: base = EventChoosers().GetCardShopPrice(good.EffectIdOrPower); break;
        case E::AddFood:
            if (auto food = MapFoodGenMng::Instance().GetFood(good.EffectIdOrPower)) base = food->GetPrice();
            break;
        case E::ruchangquan: base = ruchangjuanPrice; break;
        default: break;
    }
    const int p = static_cast<int>(std::ceil(GetScaleInfo(good) * static_cast<float>(base)));
    const float v = EventRun().GetMapAffixValue(7);
    return v != 0.0f ? static_cast<int>(std::ceil((v + 1.0f) * static_cast<float>(p))) : p;
}

// Makes one good of a kind from a seed. The same kind and seed draw the same id again, which is
// what lets UpdateInfo rebuild refreshed slots from stored seeds. An empty draw gives id 0.
MapEventSelectPtr MapEventShopUICtr::rangeItem(E kind, std::int64_t s) {
    SeededRandom g = QTool::GetRandom(s);
    switch (kind) {
        case E::ConCard: {
            auto ids = CardLoadMng::Instance().SpawnShopCards(1, &g);
            return Good(kind, ids.empty() ? 0 : ids.front());
        }
        case E::AddEquip: {
            auto ids = MapEquipGenMng::Instance().RangeEquip(1, s, eEquipmentType::Dreamland);
            return Good(kind, ids.empty() ? 0 : ids.front());
        }
        case E::AddFood: {
            auto food = Good(kind, MapFoodGenMng::Instance().RangeFood(&g));
            food->scaleInfo = QTool::RandomNext(random ? &*random : nullptr, scaleInfo[0], scaleInfo[1]);
            return food;
        }
        // Other kinds give a good without an effect, so the caller never receives null.
        default: {
            auto empty = std::make_shared<MapEventSelectData>();
            empty->SetUseInfo(static_cast<int>(eMapEventUseType::Gold), 0, 0);
            return empty;
        }
    }
}

// Replaces one slot of the open tab. Slots run from 0 to 2, and without refreshes left nothing
// changes.
void MapEventShopUICtr::UpdateMapSelectItem(int index) {
    if (!eventData || !eventData->dicLeftCount || index < 0 || index > 2) return;
    auto* help = eventData->dicLeftCount->Find(curType);
    if (!help || !*help || (*help)->leftCount <= 0) return;
    // The current time serves as seed, so each refresh draws something new. It is stored per slot
    // together with the lowered count, so the node remembers the result.
    const std::int64_t s = QApp::GetNowTimeLong();
    auto fresh = rangeItem(curType, s);
    // Fills up to three seeds so that the index fits; 0 marks a slot that was never refreshed.
    if ((*help)->seeds.size() < 3) (*help)->seeds.resize(3, 0);
    (*help)->seeds[static_cast<size_t>(index)] = s;
    (*help)->leftCount -= 1;
    auto& cur = eventData->ListCurSelectData;
    // Finds the good's place in the node's list, which runs equipment, cards with the ticket, then
    // food. With three equipment goods and three cards, slot 1 of the cards is entry 4 and slot 1
    // of the food is entry 7.
    int equips = 0, cards = 0;
    for (const auto& g : cur) {
        if (!g) continue;
        if (g->EffectType == E::AddEquip) ++equips;
        if (g->EffectType == E::ConCard || g->EffectType == E::ruchangquan) ++cards;
    }
    const int at = curType == E::AddEquip ? index : curType == E::ConCard ? equips + index : equips + cards + index;
    if (at >= 0 && at < static_cast<int>(cur.size())) cur[static_cast<size_t>(at)] = fresh;
    // The id list has to change as well, because UpdateAllItem writes its ids over the goods and
    // would bring the old one back.
    if (eventData->dicIds)
        if (auto* ids = eventData->dicIds->Find(curType); ids && index < static_cast<int>(ids->size()))
            (*ids)[static_cast<size_t>(index)] = fresh->EffectIdOrPower;
    UpdateAllItem();
}

// Takes the gold first and gives the good afterwards. The price is worked out from the good at
// this moment, not read back from the row.
void MapEventShopUICtr::SelectClick(E kind, MapEventSelectPtr good) {
    if (!good || !eventData) return;
    const int price = GetShopPrice(*good);
    if (!EventRun().ChangePropertyWithAnim(ePlayerProperty::Gold, -price, ePropertyAnimType::None)) {
        Toast(QLangeage::GetStr(QLangeage::Common_Gold) + QLangeage::GetStr(QLangeage::Common_NoEnough));
        return;
    }
    (void)kind;
    Engine::Ref<MapEventShopUICtr> self(this);
    // The callback holds the good itself, as redrawing the tab may drop it from the lists. The
    // sale is recorded before ShowInfo redraws the tab from the event data.
    MapEventDealMng::DealEventEffect(*good, ePropertyAnimType::MapCommon, [self, good](const std::string& text) {
        if (!self || !self->eventData) return;
        self->eventData->ShopBuyInfo(good->EffectType, good);
        self->ShowInfo(good->EffectType);
        if (!text.empty()) Toast(text);
        // What the purchase added shows at once, flying to the panel's own buttons.
        auto at = [](const Engine::Ref<Engine::Button>& b) { return b ? b->gameObject()->transform() : nullptr; };
        EventRun().CheckAddItemAnim(at(self->btnExtraEquip), false);
        EventRun().CheckAddCardAnim(at(self->btnExtraCard), false);
    }, seed);
}

// Offers the tickets one at a time, in this order, and skips those the player owns. 0 means that
// none is left. Without the ownership hook nothing counts as owned and the first is offered.
int MapEventShopUICtr::OfferedTicket() const {
    for (int id : {TplItem::shenmiShop, TplItem::cardShop, TplItem::HeroShop})
        if (!(MapHooks().HaveGood && MapHooks().HaveGood(id))) return id;
    return 0;
}

// True means there is no ticket to sell, either because one was bought in this run or because all
// are owned already.
bool MapEventShopUICtr::HaveRuChangJuan() const { return EventRun().BuyRuChangJuan() || OfferedTicket() == 0; }

// Turns the last good of the card tab into the ticket on offer. The entry is shared with the
// node's list, so the card it replaces is gone there too. Calling it again on a ticket just sets
// the same fields anew.
void MapEventShopUICtr::CheckShopSpecial(E kind) {
    if (kind != E::ConCard || HaveRuChangJuan() || listTempInfo.empty() || !listTempInfo.back()) return;
    auto& last = listTempInfo.back();
    const int ticket = OfferedTicket();
    last->EffectType = E::ruchangquan;
    last->EffectIdOrPower = ticket;
    auto item = TplItem::GetTpl(ticket);
    last->TexDesc = item ? item->GetName() : std::string();
    last->SetUseInfo(static_cast<int>(eMapEventUseType::Gold), 0, 0);
}

// Exactly one tab layout is active: without food in a challenge, the full one at tutorial progress
// 4, and without equipment in the remaining cases.
void MapEventShopUICtr::CheckShow() {
    const bool challenge = EventRun().IsChallengeEvent(0);
    const bool tutorialDone = EventChoosers().GetCurProgress() == 4;
    if (goNormal) goNormal->SetActive(!challenge && tutorialDone);
    if (goNoEquip) goNoEquip->SetActive(!challenge && !tutorialDone);
    if (goNoFood) goNoFood->SetActive(challenge);
}

// ---- mystery man -------------------------------------------------------------------------------------

void MapMysteryManUICtr::Init() {
    // Needed before the base Init, which asks GetGoInfo for the group to fade and gets goInfo
    // while no event data is set.
    goInfo = GetGo("goInfo");
    MapEventUICtr::Init();
    InitSevenInfo();
}

void MapMysteryManUICtr::InitSevenInfo() {
    goSevenDay = GetGo("goSevenDay");
    if (goSevenDay) {
        goSevenDay->SetActive(false);
        // The two reward rows are made once here, outside the option pool, so UpdateSelectItem
        // neither fills nor hides them. They stand half a spacing to the left and right of the
        // centre.
        for (int i = 0; i < 2; ++i) {
            Engine::ObjectTemplate tpl = AppHooks().load ? AppHooks().load->LoadGo(eABType::DreamPrefab, "MapSelectItemUICtr")
                                                         : Engine::ObjectTemplate{};
            Engine::GameObject* go = Engine::Instantiate(tpl, goSevenDay->transform());
            auto* row = go ? go->GetComponent<MapSelectItemUICtr>() : nullptr;
            if (!row) break;
            go->SetName("seven" + std::to_string(i + 1));
            go->transform()->SetLocalPosition({static_cast<float>(i) * kRowSpacing - kRowSpacing / 2.0f, 0.0f, 0.0f});
            row->Init();
            row->ShowOrHideBottom(false);
            sevenInfo.emplace_back(row);
        }
        UpdateMysDescInfo();
    }
    Engine::Ref<MapMysteryManUICtr> self(this);
    // The reply is subscribed under this panel as owner, and End removes it by the same name and
    // owner.
    if (AppHooks().OpOwnedEvent)
        AppHooks().OpOwnedEvent("DreamlandSignInRes", this, [self](const NetBody& reply) {
            if (self) self->DreamlandSignInRes(reply);
        });
}

void MapMysteryManUICtr::End() {
    MapEventUICtr::End();
    if (AppHooks().RemoveOwnedEvent) AppHooks().RemoveOwnedEvent("DreamlandSignInRes", this);
}

// The day after the last one fetched, kept within 1 to 7: after day 2 comes 3, and after day 7 it
// stays at 7. Without player data it is day 1.
int MapMysteryManUICtr::GetSevenIndex() {
    const auto& m = GamePlayerMng::Instance().model();
    return std::clamp((m ? m->SevenDayLastFetch : 0) + 1, 1, 7);
}

// Tells whether a sign-in reward can be fetched now; without player data it cannot.
bool MapMysteryManUICtr::GetHaveSeven() {
    const auto& m = GamePlayerMng::Instance().model();
    return m && m->CanSignIn != 0;
}

// Once the event has been finished twice and a sign-in is open, showing and fading act on the
// sign-in group instead of the options.
Engine::GameObject* MapMysteryManUICtr::GetGoInfo() {
    if (GetHaveSeven() && eventData && eventData->FinshCount > 1) return goSevenDay.get();
    return goInfo.get();
}

// Builds the three options once, shows them and then hands over to the sign-in if the event has
// already been finished twice.
void MapMysteryManUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    IMapEventRun& run = EventRun();
    if (allInfo.empty()) {
        auto tpl = GetEventTpl();
        auto one = Choice(tpl, 1), two = Choice(tpl, 2);
        // In a challenge outside conquest a rune word raises both gains. With a bonus of 2 an
        // attack gain of 1 becomes 3, and "+1" in the text is rewritten to "+3" so that it
        // matches. Because allInfo is kept, the bonus is not added a second time.
        if (run.IsChallengeEvent(0) && !(MapHooks().IsConquest && MapHooks().IsConquest())) {
            const int b = static_cast<int>(run.getRuneWordValue1(30));
            one->EffectIdOrPower += b;
            two->EffectIdOrPower += b;
            one->TexDesc = StrUtil::ReplaceAll(one->TexDesc, T("攻击+1"), T("攻击+") + std::to_string(one->EffectIdOrPower));
            two->TexDesc = StrUtil::ReplaceAll(two->TexDesc, T("防御+1"), T("防御+") + std::to_string(two->EffectIdOrPower));
        }
        allInfo = {one, two, Choice(tpl, 3, E::Raoguoqu)};
    }
    if (goSevenDay) goSevenDay->SetActive(false);
    UpdateSelectItem(allInfo);
    if (eventData && eventData->FinshCount > 1) ShowSevenDayInfo();
}

// Replaces the options with the two sign-in rewards. Without an open sign-in there is nothing more
// to offer and the event finishes.
void MapMysteryManUICtr::ShowSevenDayInfo() {
    if (!GetHaveSeven()) {
        FinishEvent();
        return;
    }
    if (goSevenDay) goSevenDay->SetActive(true);
    if (goInfo) goInfo->SetActive(false);
    UpdateMysDescInfo();
}

// Shows the sign-in text and the rewards of the current day, the first list in the first row and
// the second in the other. A day without a template gives rows without an item.
void MapMysteryManUICtr::UpdateMysDescInfo() {
    if (texDesc)
        if (auto tpl = TplMapEvent::GetTpl(mapEventId)) texDesc->SetText(tpl->GetDesc1());
    auto days = TplSevenDay::GetTpl(GetSevenIndex());
    Engine::Ref<MapMysteryManUICtr> self(this);
    for (size_t i = 0; i < sevenInfo.size() && i < 2; ++i) {
        if (!sevenInfo[i]) continue;
        static const std::vector<std::vector<int>> none;
        const auto& rewards = days ? (i == 0 ? days->reward1 : days->reward2) : none;
        sevenInfo[i]->ShowSevenInfo(static_cast<int>(i), rewards, [self](int index) {
            if (self) self->SevenClick(index);
        });
    }
}

// One request at a time: further clicks are ignored until a reply arrives. The award number sent
// starts at 1, so the first row sends 1 and the second 2.
void MapMysteryManUICtr::SevenClick(int index) {
    if (signInPending) return;
    signInPending = true;
    NetBody body;
    body["AwardType"] = index + 1;
    if (AppHooks().RequireInfo) AppHooks().RequireInfo("DreamlandSignInReq", &body, true);
}

// Any reply frees the rows for another try, but only Result 1 counts as success. The local player
// data is then moved on by hand, so GetHaveSeven turns false and the day advances.
void MapMysteryManUICtr::DreamlandSignInRes(const NetBody& reply) {
    const bool pending = signInPending;
    signInPending = false;
    auto it = reply.find("Result");
    if (it == reply.end() || !it->is_number_integer() || it->get<int>() != 1) return;
    if (const auto& m = GamePlayerMng::Instance().model()) {
        m->CanSignIn = 0;
        m->SevenDayLastFetch += 1;
    }
    // Only a confirmed sign-in ends the event.
    if (pending && data) FinishEvent();
}

// Outside a challenge the panel closes and the node stays clickable until the event has been
// finished twice; after that, leaving closes it for good.
void MapMysteryManUICtr::SkipEvent() {
    IMapEventRun& run = EventRun();
    eMapEventState state = eMapEventState::FinishSusNoClick;
    if (!run.IsChallengeEvent(0)) {
        CloseSelf();
        state = eventData && eventData->FinshCount < 2 ? eMapEventState::FinishSusCanClick : eMapEventState::FinishSusNoClick;
    }
    if (data) run.ChangeMapEventStatus(data->Pos, state, true);
}

// Walking past is free and handled first. The other options are paid and applied; in a challenge
// the event then simply finishes, without sign-in or refilled rows.
void MapMysteryManUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    IMapEventRun& run = EventRun();
    if (option->EffectType == E::Raoguoqu) {
        if (!run.IsChallengeEvent(0))
            SkipEvent();
        else if (data)
            run.ChangeMapEventStatus(data->Pos, eMapEventState::FinishSusNoClick, true);
        return;
    }
    if (!DealSus(*option)) return;
    Engine::Ref<MapMysteryManUICtr> self(this);
    if (run.IsChallengeEvent(0)) {
        MapEventDealMng::DealEventEffect(*option, ePropertyAnimType::Fly, [self](const std::string&) {
            if (self) self->FinishEvent();
        }, seed);
        return;
    }
    // The count from before this choice is kept, because FinishEvent raises it. After the first
    // choice it is 0 and the options remain; from the second on it is above 0 and the sign-in
    // follows.
    const int c = eventData ? eventData->FinshCount : 0;
    MapEventDealMng::DealEventEffect(
        *option, GetHaveSeven() ? ePropertyAnimType::MapCommon : ePropertyAnimType::Fly,
        [self, c](const std::string& text) {
            if (!self) return;
            // Finish comes first so that the refilled rows carry the new price; the sign-in then
            // covers them if it is due.
            self->FinishEvent();
            self->UpdateSelectItem(self->allInfo);
            if (!text.empty()) Toast(text);
            if (c > 0) self->ShowSevenDayInfo();
        },
        seed);
}

// ---- contract ----------------------------------------------------------------------------------------

void MapHeTongUICtr::WordAnimEnd() {
    MapEventUICtr::WordAnimEnd();
    if (!(MapHooks().HaveGood && MapHooks().HaveGood(TplItem::hetongShop))) {
        EventChoosers().GetGuideReward(5);
        EventRun().AddItemWithAnim(TplItem::hetongShop, 1);
    }
}

// Sets up the wanted card or piece as the first row and accepting the contract as the second. One
// of the two ids is set and the other stays -1, which the rest of the panel reads as not wanted.
void MapHeTongUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    cardId = -1;
    equipId = -1;
    // A copy: the accept row below must not join the node's saved list.
    std::vector<MapEventSelectPtr> options;
    if (eventData && !eventData->ListCurSelectData.empty()) {
        options = eventData->ListCurSelectData;
    } else {
        // Without a saved wish one is drawn from the node's generator: an odd number asks for
        // equipment, an even one for a card.
        SeededRandom* r = &*random;
        auto wanted = std::make_shared<MapEventSelectData>();
        if (r->Next(0, 100) % 2 == 1)
            wanted->SetEffectType(static_cast<int>(E::AddEquip),
                                  MapEquipGenMng::Instance().RangeEquip(r, eEquipmentType::All).value_or(0));
        else
            wanted->SetEffectType(static_cast<int>(E::ConCard),
                                  CardLoadMng::Instance().SpawnCardRangeByType(true, r, 0, 0, eVariType::CardType));
        options.push_back(wanted);
    }
    MapEventSelectPtr first = options.front();
    std::string desc;
    if (first && first->EffectType == E::AddEquip) {
        // An id below 1 cannot be looked up, so a fixed one takes its place; the card branch does
        // the same.
        if (first->EffectIdOrPower < 1) first->EffectIdOrPower = 2001;
        equipId = first->EffectIdOrPower;
        if (auto item = TplItem::GetTpl(equipId)) desc = QTool::ChangeStrColor(item->GetName(), NameColor);
    } else if (first && first->EffectType == E::ConCard) {
        if (first->EffectIdOrPower <= 0) first->EffectIdOrPower = 1;
        cardId = first->EffectIdOrPower;
    }
    if (first) {
        // Button and description texts are set on the option, where they override the default
        // wording. For a card the description stays empty, since the row shows the card itself.
        first->SetBtnDescInfo(GetSelectDescInfo(1));
        first->SetTexDescInfo(desc);
    }
    auto accept = std::make_shared<MapEventSelectData>();
    // Despite its type this row does not walk past: SelectClick takes any type other than
    // equipment and card as accepting the contract.
    accept->SetEffectType(E::Raoguoqu);
    accept->SetTexDescInfo(GetSelectDescInfo(2));
    options.push_back(accept);
    UpdateSelectItem(options);
    // Greys the hand-over button while the run lacks the wanted thing. It needs the rows, so it
    // follows UpdateSelectItem.
    if (!arrayUICtr.empty() && arrayUICtr[0]) arrayUICtr[0]->SetHeTongNoClick(IsFinshHeTong());
}

// The tests for above 0 keep the unset id of -1 out of the look-ups.
bool MapHeTongUICtr::IsFinshHeTong() const {
    IMapEventRun& run = EventRun();
    return (cardId > 0 && !run.GetCards(cardId).empty()) || (equipId > 0 && run.GetEquip(equipId));
}

// Chooses which of several matching cards is given away: those with GetHaveLevel true come first,
// then the lower star. Equal cards keep their deck order because the sort is stable. Null entries
// are removed first, as the comparison reads both cards.
std::shared_ptr<CardModel> MapHeTongUICtr::SelectSuitCard(std::vector<std::shared_ptr<CardModel>> cards) {
    std::erase(cards, nullptr);
    if (cards.empty()) return nullptr;
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        if (a->GetHaveLevel() != b->GetHaveLevel()) return a->GetHaveLevel();
        return a->GetStar() < b->GetStar();
    });
    return cards.front();
}

// Marks the contract as done in the run and reports it, with -1 for the id that was not asked for.
void MapHeTongUICtr::FinshHeTong() {
    EventRun().FinishHeTong();
    NetBody body;
    body["CardId"] = cardId;
    body["EuqipId"] = equipId;
    if (AppHooks().RequireInfo) AppHooks().RequireInfo("FinishHeTongReq", &body, true);
}

// Handing over removes exactly one card or piece, then completes the contract and finishes the
// event. When the run lacks it, a message names what is missing and the panel stays open.
void MapHeTongUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    IMapEventRun& run = EventRun();
    const std::string noHave = QLangeage::GetStr(QLangeage::Common_NoHave);
    if (option->EffectType == E::AddEquip) {
        auto piece = run.GetEquip(equipId);
        if (!piece) {
            auto made = MapEquipGenMng::Instance().SpawnEquip(equipId, seed);
            auto item = TplItem::GetTpl(made ? made->ItemId() : equipId);
            Toast(noHave + (item ? item->GetName() : std::string()));
            return;
        }
        run.RemoveEquip(piece);
        FinshHeTong();
        FinishEvent();
        return;
    }
    if (option->EffectType == E::ConCard) {
        auto card = SelectSuitCard(run.GetCards(cardId));
        if (!card) {
            auto model = CardLoadMng::Instance().GetCard(cardId);
            Toast(noHave + (model ? model->GetName() : std::string()));
            return;
        }
        run.RemoveCard(card);
        FinshHeTong();
        FinishEvent();
        return;
    }
    // Accepting stores both ids as the run's single task, replacing an earlier one.
    run.AddTask(cardId, equipId);
    FinishEvent();
}

// ---- altar -------------------------------------------------------------------------------------------

void MapEventAltarUICtr::Init() {
    go = GetGo("goInfo");
    MapEventUICtr::Init();
    // Gives the panel a normal list from the start; UpdateInfo builds it again once it knows
    // whether a weapon raised this altar.
    checkEventAltarList();
    Engine::Ref<MapEventAltarUICtr> self(this);
    if (GetGo("goInfo/btnLoodAds"))
        btnAds = InitBtnHaveSound("goInfo/btnLoodAds", [self] {
            if (self) self->BtnLoodAds();
        });
    if (GetGo("goInfo/btnRefresh"))
        btnRefresh = InitBtnHaveSound("goInfo/btnRefresh", [self] {
            if (self) self->btnWeaponRefreshClick();
        });
    if (Engine::Text* t = GetTex("changeText")) t->SetText(T("换一批"));
}

// Builds the pool the altar draws from. It has to be run again before a new set is dealt from the
// full pool, because NormalDeal removes entries from it.
void MapEventAltarUICtr::checkEventAltarList() {
    auto opt = [](E type, int value = 0, ePowerArea area = ePowerArea::All) {
        auto o = std::make_shared<MapEventSelectData>();
        o->SetEffectType(static_cast<int>(type), value);
        o->SetUseInfo(0, 0, 0);
        o->SetEffectArea(area);
        return o;
    };
    const auto cur = ePowerArea::Cur;
    allInfo.clear();
    // An altar raised by a weapon has a small pool of its own, and the first extra value decides
    // which of two.
    if (isWeaponGen()) {
        if ((*weaponExtraInfo)[0] == 26)
            allInfo = {opt(E::MaxHp, 10), opt(E::AddAtk, 1), opt(E::AddDef, 1), opt(E::SwapCard, 1), opt(E::FindEquip, 1),
                       opt(E::UpgradeEquip, 1)};
        else
            allInfo = {opt(E::CopyOneCard), opt(E::DisCardInfo, 1), opt(E::UpgradeCardInfo, 1), opt(E::MoreHandCard, 0, cur),
                       opt(E::SuckBlood, 10, cur), opt(E::PtrHurt, 0, cur)};
        return;
    }
    allInfo = {opt(E::SwapCard, 1), opt(E::Lan, 1), opt(E::DisCardInfo, 1), opt(E::MaxHp, 10), opt(E::AddAtk, 1),
               opt(E::AddDef, 1), opt(E::AddGold, 60)};
    std::vector<MapEventSelectPtr> more;
    // A challenge leaves out the options for food, skill cooldown, escaping and shop prices and
    // has two card effects in their place.
    if (EventRun().IsChallengeEvent(0))
        more = {opt(E::CopyOneCard), opt(E::OneLife, 1), opt(E::FindFactionEquip), opt(E::MoreHandCard, 0, cur),
                opt(E::SuckBlood, 10, cur), opt(E::PtrHurt, 0, cur), opt(E::CardNeturalHalf, 0, cur),
                opt(E::CardHighIncrease, 0, cur)};
    else
        more = {opt(E::OpFoodPower, 6), opt(E::CopyOneCard), opt(E::OneLife, 1), opt(E::FindFactionEquip),
                opt(E::SkillCdCut, 0, cur), opt(E::CanEscape, 0, cur), opt(E::MoreHandCard, 0, cur),
                opt(E::SuckBlood, 10, cur), opt(E::FinshEventGetFood, 0, cur), opt(E::ShopPrice8, 0, cur),
                opt(E::PtrHurt, 0, cur)};
    allInfo.insert(allInfo.end(), more.begin(), more.end());
}

void MapEventAltarUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    // Must be settled before the base UpdateInfo, which calls UpdateDescInfo, and that already
    // asks whether a weapon raised the altar. The node is also moved away by that call.
    weaponExtraInfo.reset();
    if (node && node->useWeaponGen) weaponExtraInfo = node->weaponExtraInfo;
    MapEventUICtr::UpdateInfo(std::move(node));
    if (traAllItem) traAllItem->gameObject()->SetActive(true);
    checkEventAltarList();
    // Early in the tutorial a single fixed option is shown and adverts are off; otherwise the
    // usual draw takes place.
    if (EventChoosers().GetCurProgress() < 2) {
        if (btnAds) btnAds->gameObject()->SetActive(false);
        GuideDeal();
    } else {
        NormalDeal();
    }
    if (btnAds && (!EventChoosers().ShowAds() || isWeaponGen())) btnAds->gameObject()->SetActive(false);
}

// The advert re-roll is offered once per run, or a second time to holders of the month card.
// Weapon altars never offer it, as they have a refresh button of their own.
void MapEventAltarUICtr::UpdateAdsButton() {
    if (!btnAds) return;
    IMapEventRun& run = EventRun();
    const bool offer = !run.IsLookAds() || (EventChoosers().Have68MonthCard() && run.LookAdsCount() <= 1);
    btnAds->gameObject()->SetActive(!isWeaponGen() && offer && EventChoosers().ShowAds());
}

void MapEventAltarUICtr::BtnLoodAds() {
    Engine::Ref<MapEventAltarUICtr> self(this);
    EventChoosers().StartLookAds(6, [self] {
        if (self) self->LookAdsBack();
    });
}

void MapEventAltarUICtr::LookAdsBack() {
    // Marked as used before dealing again, because NormalDeal ends by updating the advert button
    // from this mark. The generator carries on from its last draw, so the new set is not a repeat
    // of the first.
    EventRun().OpIsLookAds(true);
    NormalDeal();
}

// A weapon altar takes its text from the event whose id is the first extra value.
void MapEventAltarUICtr::UpdateDescInfo() {
    if (isWeaponGen()) {
        if (auto tpl = TplMapEvent::GetTpl((*weaponExtraInfo)[0]); tpl && texDesc) texDesc->SetText(tpl->GetDesc1());
        return;
    }
    MapEventUICtr::UpdateDescInfo();
}

void MapEventAltarUICtr::GuideDeal() {
    auto food = std::make_shared<MapEventSelectData>();
    food->SetEffectType(static_cast<int>(E::OpFoodPower), 6);
    UpdateSelectItem({food});
}

// Adds up what talents and weapon rune words give on top of an altar option's value. Effects
// without a case get the talent part only.
int MapEventAltarUICtr::GetAltarEffectNum(E type) {
    IMapEventRun& run = EventRun();
    int bonus = EventChoosers().GetTalentAltarEffectNum(type);
    switch (type) {
        case E::MaxHp: {
            // The rune's flat HP is turned into a percentage of the starting HP, in whole numbers:
            // 20 on a start of 80 adds 25. A start of 0 is skipped, as it would divide by zero.
            const int start = run.GetStartHp();
            if (start != 0) bonus += static_cast<int>(run.getRuneWordValue1(4)) * 100 / start;
            break;
        }
        case E::AddAtk: bonus += static_cast<int>(run.getRuneWordValue1(5)); break;
        case E::AddDef: bonus += static_cast<int>(run.getRuneWordValue1(6)); break;
        // The rune holds a fraction while the option counts in percent, so 0.25 adds 25.
        case E::SuckBlood: bonus += static_cast<int>(run.getRuneWordValue1(8) * 100.0f); break;
        case E::OneLife: {
            // This rune works by chance: with 0.25 a roll from 0 to 24 adds its second value and a
            // higher one adds nothing. The roll comes from the panel's generator.
            const int r = QTool::RandomNext(random ? &*random : nullptr, 0, 100);
            if (r < static_cast<int>(run.getRuneWordValue1(7) * 100.0f)) bonus += run.getRuneWordValue2(7);
            break;
        }
        default: break;
    }
    return bonus;
}

// Draws the options to show from the pool. Their number is 2 on a weapon altar, else the map affix
// when set, else 4 with the player's bonus, else 3.
void MapEventAltarUICtr::NormalDeal() {
    IMapEventRun& run = EventRun();
    int count = 3;
    if (isWeaponGen()) {
        count = 2;
    } else if (const float v = run.GetMapAffixValue(22); v > 0.0f) {
        count = static_cast<int>(v);
    } else if (EventChoosers().GetEventAddOneRange(eMapEventType::Altar) > 0) {
        count = 4;
    }
    const auto active = run.GetAltarEffectTypes();
    // Effects already active in the run are taken out of the pool. The loop runs backwards so that
    // erasing an entry does not shift those still to be checked.
    for (size_t i = allInfo.size(); i-- > 0;)
        if (allInfo[i] && std::find(active.begin(), active.end(), allInfo[i]->EffectType) != active.end())
            allInfo.erase(allInfo.begin() + static_cast<std::ptrdiff_t>(i));
    // A weapon altar draws by the current time, so each refresh gives a new set rather than the
    // one fixed by the node.
    if (isWeaponGen()) random.emplace(QTool::GetRandom(QApp::GetNowTimeLong()));
    std::vector<MapEventSelectPtr> shown;
    for (int i : QTool::RangeIntMore(static_cast<int>(allInfo.size()), count, &*random)) {
        // Bonuses go onto a copy. Added to the pool entry itself, they would pile up whenever the
        // altar deals again.
        auto copy = std::make_shared<MapEventSelectData>(*allInfo[static_cast<size_t>(i)]);
        // Lan is the one effect that takes no bonus.
        if (copy->EffectType != E::Lan)
            if (const int bonus = GetAltarEffectNum(copy->EffectType); bonus != 0) copy->EffectIdOrPower += bonus;
        shown.push_back(copy);
    }
    // Only the weapon altar adds a way to leave; it comes as an extra row after the drawn ones.
    if (isWeaponGen()) {
        auto around = std::make_shared<MapEventSelectData>();
        around->SetEffectType(E::Raoguoqu);
        around->SetEffectArea(ePowerArea::All);
        shown.push_back(around);
    }
    UpdateSelectItem(shown);
    UpdateAdsButton();
    if (btnRefresh) btnRefresh->gameObject()->SetActive(isWeaponGen() && (*weaponExtraInfo)[1] > 0);
}

// Uses up one refresh. The new number is also written to the node, so that closing and reopening
// the altar does not give it back.
void MapEventAltarUICtr::btnWeaponRefreshClick() {
    if (!isWeaponGen() || (*weaponExtraInfo)[1] <= 0) return;
    (*weaponExtraInfo)[1] -= 1;
    if (data && data->weaponExtraInfo.size() == 2) data->weaponExtraInfo[1] = (*weaponExtraInfo)[1];
    // The pool has lost entries in the last deal, so it is rebuilt before the next one.
    checkEventAltarList();
    NormalDeal();
}

// Applies the option and finishes the altar when the effect is done. The area is copied up front
// and set on the run only then.
void MapEventAltarUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    Engine::Ref<MapEventAltarUICtr> self(this);
    const ePowerArea area = option->EffectArea;
    MapEventDealMng::DealEventEffect(*option, ePropertyAnimType::Rise, [self, area](const std::string& text) {
        if (!self) return;
        EventRun().SetAltarEffectArea(area);
        self->FinishEvent();
        if (!text.empty()) Toast(text);
    }, seed);
}

// ---- forget water and oblivion ----------------------------------------------------------------------

void MapForgetWaterUICtr::Init() {
    go = GetGo("goInfo");
    MapEventUICtr::Init();
}

void MapForgetWaterUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    auto tpl = GetEventTpl();
    // Kept in the panel, because the rows are filled from it again after each removed card.
    datas = {Choice(tpl, 1), Choice(tpl, 2, E::Youguoqu)};
    UpdateSelectItem(datas);
}

// Has a card removed from the deck. DisCardInfo costs food outside a challenge, and DisCardInfo1
// is free. Having enough food is checked before the deck page opens, but it is taken only once a
// card is gone.
void MapForgetWaterUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    IMapEventRun& run = EventRun();
    int price = 0;
    switch (option->EffectType) {
        case E::DisCardInfo:
            if (!run.IsChallengeEvent(0)) {
                // The price of this moment: finishing raises the count before the food is taken.
                price = GetPrice(*option);
                if (!run.EnoughFood(price)) {
                    Toast(QLangeage::GetStr(QLangeage::Common_Food) + QLangeage::GetStr(QLangeage::Common_NoEnough));
                    return;
                }
            }
            break;
        case E::DisCardInfo1: break;
        case E::Youguoqu:
        case E::Raoguoqu: SkipEvent(); return;
        default: return;
    }
    Engine::Ref<MapForgetWaterUICtr> self(this);
    // An empty text means that no card was removed: nothing is charged and the event stays unused.
    EventChoosers().OpenCardsPage(
        eMapCardPageType::RemoveCard,
        [self, price](std::shared_ptr<CardModel>, const std::string& text) {
            if (!self || text.empty()) return;
            self->FinishEvent();
            if (price != 0) EventRun().ChangePropertyWithAnim(ePlayerProperty::Food, -price, ePropertyAnimType::Fly);
            self->UpdateSelectItem(self->datas);
            Toast(text);
        },
        0);
}

void MapEventOblivionUICtr::Init() {
    go = GetGo("goInfo");
    MapEventUICtr::Init();
}

void MapEventOblivionUICtr::UpdateInfo(std::shared_ptr<MapItemData> node) {
    MapEventUICtr::UpdateInfo(std::move(node));
    ShowOrHideAnimInfo(true);
    auto tpl = GetEventTpl();
    UpdateSelectItem({Choice(tpl, 1), Choice(tpl, 2), Choice(tpl, 3, E::Raoguoqu)});
}

// Counted when the text has been read, and only while the event is in its opened state, so later
// visits in another state do not count.
void MapEventOblivionUICtr::WordAnimEnd() {
    MapEventUICtr::WordAnimEnd();
    if (eventData && eventData->State == eMapEventState::Opened) EventChoosers().SeeOblivion();
}

void MapEventOblivionUICtr::SelectClick(MapEventSelectPtr option) {
    if (!option) return;
    Engine::Ref<MapEventOblivionUICtr> self(this);
    // Shared by the two equipment effects: finish the event, then show the result if there is one.
    auto done = [self](const std::string& text) {
        if (!self) return;
        self->FinishEvent();
        if (!text.empty()) Toast(text);
    };
    switch (option->EffectType) {
        case E::UpgradeEquip: MapEventDealMng::DealSpecialEventEffect(option->EffectType, done, seed); break;
        // This effect hides the options while its popup is open, while the upgrade above leaves
        // them visible.
        case E::FindFactionEquip:
            ShowOrHideAnimInfo(false);
            MapEventDealMng::DealSpecialEventEffect(option->EffectType, done, seed);
            break;
        case E::Raoguoqu: SkipEvent(); break;
        default: break;
    }
}

// ---- dice -------------------------------------------------------------------------------------------

void IMapEventChoosers::ShowGamble(std::int64_t seed, std::shared_ptr<const TplMapEvent> tpl, int choiceId,
                                   std::function<void(bool)> done) {
    // When the popup cannot be opened the check counts as lost, so the caller still gets its
    // answer and the event does not hang.
    if (!GambleUICtr::Show(seed, std::move(tpl), choiceId, done) && done) done(false);
}

// Gives null when the popup does not open, and `done` is then never called from here. The template
// is only read during the setup, so the panel does not need to hold it.
GambleUICtr* GambleUICtr::Show(std::int64_t seed, std::shared_ptr<const TplMapEvent> tpl, int choiceId,
                               std::function<void(bool)> done) {
    auto* panel = dynamic_cast<GambleUICtr*>(
        QUISingleton::Instance().OpenPopupNormal(eABType::DreamPrefab, std::string(kPanelName)));
    if (panel) panel->InitWithMapEvent(tpl.get(), choiceId, seed, std::move(done));
    return panel;
}

void GambleUICtr::Init() {
    titleText = GetTex("titleText");
    targetNumText = GetTex("targetNum");
    currentNumText = GetTex("currentNum");
    countNumText = GetTex("countNum");
    backText = GetTex("backText");
    successText = GetTex("successText");
    for (const char* n : {"dice1", "dice2", "dice3"}) diceImages.emplace_back(GetImg(n));
    Engine::Ref<GambleUICtr> self(this);
    // Both buttons share one handler, which goes by the state of the check and not by which of
    // them was pressed.
    btnBack = InitBtnHaveSound("btnBack", [self] {
        if (self) self->BtnBackClick();
    });
    btnSuccess = InitBtnHaveSound("btnSuccess", [self] {
        if (self) self->BtnBackClick();
    });
    spineCtr = GetGo("bg/shou");
    if (spineCtr) spineCtr->SetActive(false);
    diceNums = {0, 0, 0};
}

// Leaves the old face when the image or the sprite is missing.
void GambleUICtr::SetDiceSprite(size_t i, int value) {
    if (i >= diceImages.size() || !diceImages[i]) return;
    auto sprite = AppHooks().load ? AppHooks().load->LoadSprite(eABType::DreamSprite, "Dice" + std::to_string(value)) : nullptr;
    if (sprite) diceImages[i]->SetSprite(sprite);
}

// Prepares a new check. Timers of an earlier throw are stopped first, or they would finish inside
// this one and show an old result.
void GambleUICtr::InitWithMapEvent(const TplMapEvent* tpl, int choiceId, std::int64_t s, std::function<void(bool)> done) {
    throwEvent.Kill(false);
    throwEnd.Kill(false);
    throwing = false;
    seed = s;
    random.emplace(QTool::GetRandom(seed));
    callback = std::move(done);
    diceNums = {0, 0, 0};
    const std::string choice = tpl ? MapEventDealMng::GetEventNormalSelectDesc(*tpl, choiceId) : std::string();
    // Without its template the check has no title.
    if (titleText) titleText->SetText(tpl ? choice + "(" + MapEventDealMng::GetGambleDesc(tpl, choiceId) + ")" : std::string());
    targetNum = MapEventDealMng::GetGambleTargetNum(tpl, choiceId);
    if (targetNumText) targetNumText->SetText(std::to_string(targetNum));
    // Two throws as a rule. The run's weapon of type XingHu adds its value with the fraction cut
    // off, so 1.0 makes it three.
    maxCount = 2;
    if (auto v = EventRun().GetWeaponValue(XingHu)) maxCount = 2 + static_cast<int>(*v);
    playCount = maxCount;
    if (countNumText) countNumText->SetText(std::to_string(playCount));
    for (size_t i = 0; i < diceImages.size(); ++i) {
        SetDiceSprite(i, 1);
        if (diceImages[i]) diceImages[i]->gameObject()->SetActive(true);
    }
    if (currentNumText) currentNumText->SetText("0");
    if (backText) backText->SetText(T("摇骰子"));
    // False so far only because nothing has been thrown. BtnBackClick tells the first click by the
    // untouched number of throws and not by this flag.
    needAgain = false;
    if (btnBack) btnBack->gameObject()->SetActive(true);
    if (btnSuccess) btnSuccess->gameObject()->SetActive(false);
}

// One click handler for all stages. With two throws and both too low, the first click throws, the
// second throws again, and the third finds no throw left and reports a loss. After a success the
// next click reports the win. Clicks during a throw are ignored.
void GambleUICtr::BtnBackClick() {
    if (throwing) return;
    if (playCount == maxCount) {
        RandomDices(seed);
        return;
    }
    if (!needAgain || playCount < 1) {
        const bool won = !needAgain;
        // Callback and result are copied before the popup closes, as closing may end this object.
        auto done = callback;
        QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, std::string(kPanelName), false);
        if (done) done(won);
        return;
    }
    RandomDices(seed);
}

// Uses up one throw and draws the three faces at once; the timers only delay showing them.
void GambleUICtr::RandomDices(std::int64_t s) {
    playCount -= 1;
    if (countNumText) countNumText->SetText(std::to_string(playCount));
    if (spineCtr) spineCtr->SetActive(true);
    if (btnBack) btnBack->gameObject()->SetActive(false);
    if (btnSuccess) btnSuccess->gameObject()->SetActive(false);
    // With the same seed the generator carries on, so a second throw differs from the first, yet
    // the whole series repeats for the same node.
    if (s != seed || !random) {
        seed = s;
        random.emplace(QTool::GetRandom(seed));
    }
    // Each die shows 1 to 6.
    for (int& d : diceNums) d = random->Next(1, 7);
    // The throwing hand: its event "1" shows the faces, its end the result.
    throwing = true;
    Engine::Ref<GambleUICtr> self(this);
    throwEvent = QTool::WaitTime(kThrowSeconds * 0.5f, [self] {
        if (self) self->CustomEvent("1");
    });
    throwEnd = QTool::WaitTime(kThrowSeconds, [self] {
        if (self) self->CompleteEvent();
    });
}

// Event "1" hides the dice and gives them their drawn faces, so the change of sprite is not seen.
// Any other event shows them again.
void GambleUICtr::CustomEvent(const std::string& name) {
    for (size_t i = 0; i < diceImages.size(); ++i) {
        if (!diceImages[i]) continue;
        if (name == "1") {
            diceImages[i]->gameObject()->SetActive(false);
            SetDiceSprite(i, diceNums[i]);
        } else {
            diceImages[i]->gameObject()->SetActive(true);
        }
    }
}

// Ends the throw: shows the dice and their sum and decides. Reaching the target exactly is enough:
// 3, 4 and 5 make 12 and pass a target of 12, but not one of 13.
void GambleUICtr::CompleteEvent() {
    throwing = false;
    if (spineCtr) spineCtr->SetActive(false);
    for (auto& d : diceImages)
        if (d) d->gameObject()->SetActive(true);
    const int total = diceNums[0] + diceNums[1] + diceNums[2];
    if (currentNumText) currentNumText->SetText(std::to_string(total));
    needAgain = total < targetNum;
    // Only one of the two buttons is visible: the success button after a win, the other one
    // otherwise, to throw again or, with no throw left, to leave.
    if (btnBack) btnBack->gameObject()->SetActive(needAgain);
    if (btnSuccess) btnSuccess->gameObject()->SetActive(!needAgain);
    if (needAgain) {
        if (backText) backText->SetText(T(playCount < 1 ? "离开" : "再摇一次"));
    } else if (successText) {
        successText->SetText(T("成功"));
    }
}

// Makes the panels and the option row known to the engine by the names their prefabs use. Names
// already registered are left alone, so a second call changes nothing. The tag argument only
// carries the type into the lambda.
void RegisterMapEventComponents() {
    auto reg = [](const char* name, auto tag) {
        using Tp = typename decltype(tag)::type;
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg("MapSelectItemUICtr", std::type_identity<MapSelectItemUICtr>{});
    reg("MapEventCommonUICtr", std::type_identity<MapEventCommonUICtr>{});
    reg("MapEventTentUICtr", std::type_identity<MapEventTentUICtr>{});
    reg("MapEventSteleUICtr", std::type_identity<MapEventSteleUICtr>{});
    reg("MapCaveUICtr", std::type_identity<MapCaveUICtr>{});
    reg("MapEventCorpseUICtr", std::type_identity<MapEventCorpseUICtr>{});
    reg("MapEventChestUICtr", std::type_identity<MapEventChestUICtr>{});
    reg("MapHospitalUICtr", std::type_identity<MapHospitalUICtr>{});
    reg("MapEventShopUICtr", std::type_identity<MapEventShopUICtr>{});
    reg("MapMysteryManUICtr", std::type_identity<MapMysteryManUICtr>{});
    reg("MapHeTongUICtr", std::type_identity<MapHeTongUICtr>{});
    reg("GambleUICtr", std::type_identity<GambleUICtr>{});
    reg("MapEventAltarUICtr", std::type_identity<MapEventAltarUICtr>{});
    reg("MapForgetWaterUICtr", std::type_identity<MapForgetWaterUICtr>{});
    reg("MapEventOblivionUICtr", std::type_identity<MapEventOblivionUICtr>{});
    reg("BattleFindCardUICtr", std::type_identity<BattleFindCardUICtr>{});
    reg("SelectEquipUICtr", std::type_identity<SelectEquipUICtr>{});
    reg("UpgradeUICtr", std::type_identity<UpgradeUICtr>{});
    reg("MapGuideHuoBanUICtr", std::type_identity<MapGuideHuoBanUICtr>{});
    reg("MapEventTreasureBoxUICtr", std::type_identity<MapEventTreasureBoxUICtr>{});
    reg("DreamSpecialUICtr", std::type_identity<DreamSpecialUICtr>{});
}

}  // namespace Velmora
