/*
 * Runs the page where equipment moves between the heroes and the run bag. Selecting a hero sets
 * preModel and heroIndex, from which the weapon, the five slots and the suit effects are drawn;
 * the bag is drawn separately into two lists, things that leave with the player and things that
 * stay in the dream. A click on a slot or a dream item opens an info popup, and its button
 * callback moves the piece through the static helpers and then redraws what changed. OnItem,
 * onPieces and onCells share one index, which the click handlers rely on.
 */
#include "runui/MapEquipPageUICtr.h"

#include "battle/SkillModel.h"
#include "core/AppServices.h"
#include "templates/TplServices.h"
#include "core/CommonPopups.h"
#include "core/QExtend.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "items/EquipItemUICtr.h"
#include "items/EquipModel.h"
#include "items/GoodUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamPlayerMng.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "run/RunRecords.h"
#include "runui/RunPageCells.h"
#include "templates/TplEnums.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
DreamPlayerMng& Run() { return DreamPlayerMng::Instance(); }
// Slot k of the page holds equipment position k + 1, so slots 0 to 4 stand for positions 1 to 5,
// and the widget names count from 1 as well.
constexpr int kSlots = 5;
}  // namespace

// Puts the piece on the hero and takes it out of the run bag. The piece worn before is only
// returned, not stored, so the caller has to put it into the bag or it is lost to the run. A null
// piece changes nothing.
std::shared_ptr<CacheMapEquip> MapEquipPageUICtr::DressEquip(DreamHeroModel& hero, std::shared_ptr<CacheMapEquip> piece) {
    if (!piece) return nullptr;
    auto replaced = hero.DressEquip(piece);
    Run().RemoveEquip(piece);
    return replaced;
}

// DressEquip for callers that don't need the old piece: whatever came off goes straight back into
// the bag.
void MapEquipPageUICtr::ReplaceEquip(DreamHeroModel& hero, std::shared_ptr<CacheMapEquip> piece) {
    if (auto replaced = DressEquip(hero, std::move(piece))) Run().AddEquip(replaced, false, false);
}

std::shared_ptr<CacheMapEquip> MapEquipPageUICtr::DisDressEquip(DreamHeroModel& hero, eEquipPos pos) {
    auto piece = hero.DisDressEquip(pos);
    // Runs even when the position was empty, and before the piece taken off is back in the bag.
    Run().CheckDeadEquipChange();
    if (piece) Run().AddEquip(piece, false, false);
    return piece;
}

MapEquipPageUICtr* MapEquipPageUICtr::Open() {
    return dynamic_cast<MapEquipPageUICtr*>(QUISingleton::Instance().OpenPopupNormal(
        eABType::DreamPrefab, std::string(EnumName(QUIName_Dream::MapEquipPageUICtr))));
}

void MapEquipPageUICtr::Init() {
    QUIPanel::Init();
    // The click handlers hold this Ref and test it, since a click or popup callback may run after
    // the page is gone.
    Engine::Ref<MapEquipPageUICtr> self(this);
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* b = GetGo("heroBtn" + std::to_string(i));
        // Added even when the button is missing, so that the index in heroButtons stays the hero
        // index.
        heroButtons.emplace_back(b);
        if (!b) continue;
        if (auto* btn = b->GetComponent<Engine::Button>()) btn->onClick.AddListener([self, i] {
            if (self) self->SelectHeroInfo(i);
        });
    }
    for (int k = 0; k < kSlots; ++k) {
        GoodUICtr* cell = GoodCellUnder(GetTra("slot" + std::to_string(k + 1)), "GoodUICtr");
        if (cell) cell->Init([self, k](GoodUICtr*) {
            if (self) self->BtnLeftGoodUICtr(k);
        });
        // Missing cells are kept as empty entries too: UpdateHeroUIInfo indexes slots and imgPoss
        // by k without a size check, so both need exactly kSlots entries.
        slots.emplace_back(cell);
        imgPoss.emplace_back(GetGo("default" + std::to_string(k + 1)));
    }
    tex1 = Engine::Ref<Engine::GameObject>(GetGo("tz1"));
    tex2 = Engine::Ref<Engine::GameObject>(GetGo("tz2"));
    tex3 = Engine::Ref<Engine::GameObject>(GetGo("tz3"));
    // The suit effects are looping figures over the helmet, cloth and glove cells; the template's marks
    // stay where a figure cannot be built.
    struct Effect {
        const char* asset;
        // Index into slots, counted from 0: slot 2 is the cell under "slot3".
        size_t slot;
        float turn;
        // The member that UpdateSuitEffect switches on and off; it is pointed at the figure once
        // one has been built.
        Engine::Ref<Engine::GameObject>* shown;
    };
    Engine::Transform* info = GetTra("Info");
    // Needs the slots filled by the loop above, because each figure takes its position from a
    // cell. The first effect belongs to suit one, the other two together to suit two.
    for (const Effect& e : {Effect{"tz_blue_SkeletonData", 0, -105.0f, &tex1}, Effect{"tz_orange_SkeletonData", 2, -15.0f, &tex2},
                            Effect{"tz_orange_SkeletonData", 3, 30.0f, &tex3}}) {
        QSpineNormalCtr* figure = info ? QSpineMng::Instance().GetNormalAnimObj(eABType::DreamSpine, e.asset, info) : nullptr;
        // A figure that lacks the looping animation is ended again, which leaves the template's
        // mark in use.
        if (!figure || !figure->IsHaveAnim("tz")) {
            if (figure) figure->End();
            continue;
        }
        if (e.slot < slots.size() && slots[e.slot]) figure->SetPos(slots[e.slot]->transform()->position(), true);
        figure->transform()->SetLocalEulerAngles({0.0f, 0.0f, e.turn});
        figure->ShowOrHide(true);
        // Hide the template's mark before the Ref is overwritten; afterwards UpdateSuitEffect no
        // longer reaches it and it would stay visible beside the figure.
        if (*e.shown) (*e.shown)->SetActive(false);
        *e.shown = Engine::Ref<Engine::GameObject>(figure->gameObject());
        suitFigures.emplace_back(figure);
    }
    imgWeapon = Engine::Ref<Engine::GameObject>(GetGo("imgWeapon"));
    InitBtnHaveSound("BtnWeapon", [self] {
        if (self) self->BtnWeaponClick();
    });
    texSkill = Engine::Ref<Engine::Text>(GetTex("texSkill"));
    texHeroName = Engine::Ref<Engine::Text>(GetTex("texHeroName"));
    outParent = Engine::Ref<Engine::Transform>(GetTra("dreamOut"));
    onParent = Engine::Ref<Engine::Transform>(GetTra("dreamOn"));
    togAuto = Engine::Ref<Engine::Toggle>(initTog("togAuto", [](bool on) { Run().OpAutoEquip(on); }));
    auto help = [this](const char* button, const char* text, Engine::Vector2 offset) {
        Engine::Ref<MapEquipPageUICtr> me(this);
        const std::string name = button;
        // The name is copied into a string, but text is kept as a bare pointer, so pass only
        // literals or strings that outlive the button.
        InitBtnHaveSound(button, [me, name, text, offset] {
            Engine::Transform* t = me ? me->GetTra(name) : nullptr;
            if (t) SkillInfoDescUICtr::OpenInfo(I18n::GetText(text), t->position(), offset);
        });
    };
    help("btnHelpOut", "战利品会随少年一同离开幻境，是真实存在的物品。", {-80.0f, -10.0f});
    help("btnHelpOn", "幻境道具（包括装备）会随着少年离开幻境而消失。少年最终会发现不是因为这些道具变强了，真正变强的是——少年自己。",
         {0.0f, -10.0f});
    InitBtnHaveSound("BtnOther", [self] {
        if (self) self->CloseSelf();
    });
    if (auto* t = GetTex("texAuto")) t->SetText(I18n::GetText("自动换装"));
    if (auto* t = GetTex("texSkillTitle")) t->SetText(I18n::GetText("技能"));
}

void MapEquipPageUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    const auto& heroes = Run().GetHeroes();
    for (size_t i = 0; i < heroButtons.size(); ++i) {
        if (!heroButtons[i]) continue;
        Engine::Transform* icon = heroButtons[i]->transform()->Find("ImgIcon");
        if (!icon) continue;
        // A run may have fewer heroes than the page has buttons; the icons left over are hidden.
        const bool has = i < heroes.size() && heroes[i];
        icon->gameObject()->SetActive(has);
        if (has)
            if (auto* img = icon->gameObject()->GetComponent<Engine::Image>()) {
                const SpriteRef ref = heroes[i]->GetHeroIcon(eHeroIconType::Fang);
                img->SetSprite(AppHooks().load->LoadSprite(static_cast<eABType>(ref.group), ref.name));
            }
    }
    SelectHeroInfo(0);
    UpdateRightBag();
    // Set without notifying, as the toggle's listener would otherwise call OpAutoEquip just
    // because the page opened.
    if (togAuto) togAuto->SetIsOnWithoutNotify(Run().IsAutoEquip());
    Run().CancelEquipTanHao();
}

std::shared_ptr<DreamHeroModel> MapEquipPageUICtr::CurHero() const { return preModel; }

void MapEquipPageUICtr::SelectHeroInfo(int index) {
    const auto& heroes = Run().GetHeroes();
    auto hero = index >= 0 && static_cast<size_t>(index) < heroes.size() ? heroes[static_cast<size_t>(index)] : nullptr;
    // An index without a hero, such as 2 in a run with two heroes, leaves the former hero
    // selected.
    if (hero && hero != preModel) preModel = hero;
    heroIndex = index;
    UpdateHeroUIInfo(index);
}

// The index only picks the weapon, which the run stores per hero position; skill, name and
// equipment come from preModel. Does nothing until a hero has been selected.
void MapEquipPageUICtr::UpdateHeroUIInfo(int index) {
    if (!preModel) return;
    if (texSkill) texSkill->SetText(preModel->GetSkill() ? preModel->GetSkill()->GetPageDesc(Run().GetIsMpFaction()) : std::string());
    if (texHeroName) texHeroName->SetText(preModel->GetName());
    const auto& weapons = Run().GetWeapons();
    // An index past the list counts as 0, and ids below 1 mean no weapon, so the image is hidden
    // and BtnWeaponClick does nothing.
    const int w = index >= 0 && static_cast<size_t>(index) < weapons.size() ? weapons[static_cast<size_t>(index)] : 0;
    weapon = w >= 1 ? GamePlayerMng::Instance().GetWeapon(w) : nullptr;
    if (imgWeapon) {
        imgWeapon->SetActive(weapon != nullptr);
        if (auto* img = weapon ? imgWeapon->GetComponent<Engine::Image>() : nullptr) {
            const SpriteRef ref = weapon->GetItemIcon();
            img->SetSprite(AppHooks().load->LoadSprite(static_cast<eABType>(ref.group), ref.name));
            img->SetNativeSize();
        }
    }
    for (int k = 0; k < kSlots; ++k) {
        auto piece = preModel->GetEquip(static_cast<eEquipPos>(k + 1));
        // The slot's default picture shows only while nothing is worn there.
        if (imgPoss[static_cast<size_t>(k)]) imgPoss[static_cast<size_t>(k)]->SetActive(!piece);
        auto& cell = slots[static_cast<size_t>(k)];
        if (!cell) continue;
        if (piece) cell->ShowInfo(std::make_shared<EquipModel>(*piece));
        else cell->RemoveGood(false);
    }
    UpdateSuitEffect();
}

void MapEquipPageUICtr::UpdateSuitEffect() {
    const bool one = preModel && preModel->HaveSuitOne();
    const bool two = preModel && preModel->HaveSuitTwo();
    for (auto& figure : suitFigures)
        if (figure) figure->PlayAnim("tz", true);
    if (tex1) tex1->SetActive(one);
    if (tex2) tex2->SetActive(two);
    if (tex3) tex3->SetActive(two);
}

// Rebuilds both lists from the run's data. Each push to OnItem needs one to onPieces, since
// BtnRightGoodUICtr uses a cell's index for both. With two pieces and one dream item, onPieces
// ends as piece, piece, null, and cell 2 opens plain info without an action.
void MapEquipPageUICtr::UpdateRightBag() {
    outItem.clear();
    OnItem.clear();
    onPieces.clear();
    for (const auto& [id, piece] : Run().dicEquipPage) {
        if (!piece) continue;
        OnItem.push_back(std::make_shared<EquipModel>(*piece));
        onPieces.push_back(piece);
    }
    if (const auto& half = Run().playerData) {
        for (const auto& [id, item] : half->dicItem) {
            if (!item) continue;
            if (item->IsOnDream()) {
                OnItem.push_back(item);
                onPieces.push_back(nullptr);
            } else {
                outItem.push_back(item);
            }
        }
        for (const auto& m : half->maps)
            if (m) outItem.push_back(m);
    }
    Engine::Ref<MapEquipPageUICtr> self(this);
    auto fill = [&](Engine::Transform* parent, std::vector<Engine::Ref<GoodUICtr>>& cells,
                    const std::vector<std::shared_ptr<JsonItemModel>>& items, bool on) {
        if (!parent) return;
        // Cells are created as needed and reused later. After five items, a list of three keeps
        // five cells and hides the last two.
        while (cells.size() < items.size()) {
            GoodUICtr* c = GoodCellUnder(parent, "cell" + std::to_string(cells.size()));
            // Without the break a cell that can't be made would loop forever, as the size would
            // never grow.
            if (!c) break;
            // The handler keeps the index rather than the item, so a reused cell acts on whatever
            // the lists hold at the time of the click.
            const int at = static_cast<int>(cells.size());
            if (on) c->Init([self, at](GoodUICtr*) {
                if (self) self->BtnRightGoodUICtr(at);
            });
            cells.emplace_back(c);
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i]) continue;
            cells[i]->gameObject()->SetActive(i < items.size());
            if (i < items.size()) cells[i]->ShowInfo(items[i]);
        }
        // Cells were just shown or hidden, so the layout is recomputed at once.
        QExtend::ForceRebuildLayoutImmediate(parent->gameObject()->rectTransform());
    };
    fill(outParent.get(), outCells, outItem, false);
    fill(onParent.get(), onCells, OnItem, true);
}

void MapEquipPageUICtr::BtnWeaponClick() {
    if (weapon) EquipItemUIMng::Instance().ShowInfo(weapon, Run().GetIsMpFaction(), true);
}

void MapEquipPageUICtr::BtnLeftGoodUICtr(int slotIndex) {
    if (!preModel) return;
    const auto pos = static_cast<eEquipPos>(slotIndex + 1);
    auto piece = preModel->GetEquip(pos);
    if (!piece) return;
    Engine::Ref<MapEquipPageUICtr> self(this);
    // The popup keeps the hero shown when it opened, so the piece comes off that hero even if the
    // selection has changed since.
    auto hero = preModel;
    EquipItemUIMng::Instance()
        .ShowInfo(std::make_shared<EquipModel>(*piece))
        .SetClickInfo(I18n::GetText("卸下"), [self, hero, pos] {
            if (!self || !hero) return;
            DisDressEquip(*hero, pos);
            self->UpdateHeroUIInfo(self->heroIndex);
            self->UpdateRightBag();
        }, true, "", nullptr, true);
}

void MapEquipPageUICtr::BtnRightGoodUICtr(int cellIndex) {
    if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= OnItem.size()) return;
    auto piece = static_cast<size_t>(cellIndex) < onPieces.size() ? onPieces[static_cast<size_t>(cellIndex)] : nullptr;
    // Items that are not equipment have a null piece and get an info popup without a dress button.
    if (!piece || !preModel) {
        EquipItemUIMng::Instance().ShowInfo(OnItem[static_cast<size_t>(cellIndex)]);
        return;
    }
    Engine::Ref<MapEquipPageUICtr> self(this);
    auto hero = preModel;
    // Read when the popup opens; it decides both the button's label and the branch its callback
    // takes.
    const bool worn = hero->IsExiseEquip(piece->pos);
    EquipItemUIMng::Instance()
        .ShowInfo(std::make_shared<EquipModel>(*piece))
        .SetClickInfo(I18n::GetText(worn ? "替换" : "装备"), [self, hero, piece, worn, cellIndex] {
            if (!self || !hero) return;
            const size_t at = static_cast<size_t>(cellIndex);
            // Nothing comes off an empty position, so the piece simply leaves the bag and the
            // whole list is rebuilt.
            if (!worn) {
                DressEquip(*hero, piece);
                self->UpdateHeroUIInfo(self->heroIndex);
                self->UpdateRightBag();
                return;
            }
            // The clicked cell shows the piece taken off until the bag is next rebuilt.
            auto replaced = DressEquip(*hero, piece);
            // ReplaceEquip would do the same two steps but keep the old piece to itself, and it is
            // needed for the cell below.
            if (replaced) Run().AddEquip(replaced, false, false);
            self->UpdateHeroUIInfo(self->heroIndex);
            if (at < self->onCells.size() && self->onCells[at]) {
                if (replaced) self->onCells[at]->ShowInfo(std::make_shared<EquipModel>(*replaced));
                else self->onCells[at]->RemoveGood(false);
            }
            // A merged piece levelled a spare one up and is gone; a kept one can be dressed from the cell.
            std::shared_ptr<CacheMapEquip> kept;
            // Finding the id is not enough: the entry must be this very object, as another piece
            // could be stored under that id.
            if (replaced)
                if (auto* p = Run().dicEquipPage.Find(replaced->id); p && *p == replaced) kept = replaced;
            // Keeps the clicked index in step with its cell; otherwise the next click would try to
            // dress the piece the hero is already wearing.
            if (at < self->onPieces.size()) self->onPieces[at] = kept;
        }, true, "", nullptr, true);
}

}  // namespace Velmora
