/*
 * Drives a weapon button in a run, from drawing its state to carrying out the weapon's effect, and
 * also draws an owned/needed counter. A tap opens a popup, and the popup's callback starts the
 * use. UseWeapon then picks the effect by weapon id. Effects that complete at once call FinishUse
 * directly, while those waiting for a choice or a result pass it on as a callback. FinishUse
 * counts the use, starts the cooldown, saves and redraws the button. Popup callbacks hold a
 * reference to the widget and test it first, since it may be gone by then.
 */
#include "items/WeaponItemUICtr.h"

#include <cmath>

#include "assets/QLoad.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "engine/Random.h"
#include "engine/ui/UI.h"
#include "items/GoodUICtr.h"
#include "map/MapEventGenMng.h"
#include "map/MapItemData.h"
#include "map/events/MapEventDealMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "templates/TplBuff.h"
#include "templates/TplMap.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
// The defaults are callable but do nothing, so callers need not test for an empty function. With
// the default card page its callback never runs, so weapons 1 and 2 neither finish nor go on
// cooldown.
void FillUseDefaults(WeaponUseServices& s) {
    s.OpenCardPage = [](int, std::function<void(std::shared_ptr<CardModel>, const std::string&)>) {};
    s.UpdateUIInfo = [] {};
}
WeaponUseServices& UseSlot() {
    // Created on first access, so the hooks can be used during static initialisation whatever the
    // order of the source files.
    static WeaponUseServices s = [] {
        WeaponUseServices d;
        FillUseDefaults(d);
        return d;
    }();
    return s;
}
const Hooks::Owner<WeaponUseServices> kUseHooks{&WeaponUseHooks, &FillUseDefaults, &ResetWeaponUseServices};

DreamPlayerMng& Run() { return DreamPlayerMng::Instance(); }
DreamMapMng& Map() { return DreamMapMng::Instance(); }

// A temporary event opened as if its node were clicked; never sent to the server.
void OpenTemporaryEvent(eMapEventType type, std::vector<int> extra) {
    auto node = std::make_shared<MapItemData>();
    // The extra values and the no-send flag are set before the click, because the click is what
    // hands the node to the map.
    node->weaponExtraInfo = std::move(extra);
    node->IsSendServer = false;
    node->SetEventData(MapEventGenMng::Instance().GetEvent(type));
    Map().MapEventClick(node, 0);
}

// Seed for the find effects: the floor seed plus the weapon's use count, so floor seed 1000 after
// 3 uses gives 1003. Repeated uses on a floor thus get different seeds, while the same state gives
// the same one. Missing map data or a null weapon counts as 0, and the unsigned addition wraps on
// overflow instead of being undefined.
std::int64_t FindSeed(const JsonWeaponModel* w) {
    auto info = Map().GetData();
    const std::int64_t floor = info ? info->GetFloorSeed() : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(floor) + static_cast<std::uint64_t>(w ? w->useTimes : 0));
}
}  // namespace

WeaponUseServices& WeaponUseHooks() { return UseSlot(); }
void ResetWeaponUseServices() { FillUseDefaults(UseSlot()); }

// ---- the button ----------------------------------------------------------------------------------

void WeaponItemUICtr::Init() {
    btnClick = Engine::Ref<Engine::Button>(gameObject()->GetComponent<Engine::Button>());
    if (Engine::GameObject* g = FindDeep(transform(), "ImgInfo")) imgInfo = Engine::Ref<Engine::Image>(g->GetComponent<Engine::Image>());
    if (Engine::GameObject* g = FindDeep(transform(), "TexCdCool")) texCdCool = Engine::Ref<Engine::Text>(g->GetComponent<Engine::Text>());
    imgLock = Engine::Ref<Engine::GameObject>(FindDeep(transform(), "lock"));
    if (btnClick) {
        // The handler captures a reference instead of a bare this, so a click arriving after the
        // widget is gone does nothing.
        Engine::Ref<WeaponItemUICtr> self(this);
        QExtend::AddEventOnBtnHaveSound(btnClick.get(), [self] {
            if (self) self->BtnClick();
        });
    }
}

void WeaponItemUICtr::UpdateInfo(int _Id, int _Index) {
    // The slot index is stored even for an empty slot; weaponId keeps its earlier value in that
    // case.
    index = _Index;
    if (_Id < 1) {
        HideInfo();
        return;
    }
    gameObject()->SetActive(true);
    weaponId = _Id;
    auto w = GamePlayerMng::Instance().GetWeapon(_Id);
    const int cd = w ? w->curCdCool : 0;
    if (texCdCool) {
        texCdCool->SetText(std::to_string(cd));
        texCdCool->gameObject()->SetActive(cd > 0);
    }
    if (imgInfo) {
        // Grey means the weapon cannot be used now: not owned, no durability left or still cooling
        // down. Passing a null material removes the grey again when the button is reused.
        const bool grey = !w || w->GetDurability() < 1 || w->HaveCd();
        imgInfo->SetMaterial(grey ? MaterialTool::GetMaterial(eCustomMaterial::Mat_NoColor) : nullptr);
        // The icon comes from the template, not the owned record, so a weapon that is not owned
        // still gets its icon. If the sprite fails to load, the previous one stays.
        if (auto tpl = TplWeapon::GetTpl(_Id)) {
            const SpriteRef icon = tpl->GetItemIcon();
            if (auto sprite = AppHooks().load->LoadSprite(static_cast<eABType>(icon.group), icon.name)) {
                imgInfo->SetSprite(sprite);
                imgInfo->SetNativeSize();
            }
        }
    }
    if (imgLock) imgLock->SetActive(IsLock());
}

void WeaponItemUICtr::HideInfo() { gameObject()->SetActive(false); }

// Seals are stored by slot index, not by weapon id, so the seal stays with the slot whichever
// weapon is shown there. Without run data nothing counts as sealed.
bool WeaponItemUICtr::IsLock() const {
    const auto& data = Run().playerData;
    if (!data) return false;
    const auto& sealed = data->disableWeaponList;
    return std::find(sealed.begin(), sealed.end(), index) != sealed.end();
}

void WeaponItemUICtr::BtnClick() {
    const Engine::Vector3 at = transform()->position();
    // A sealed slot gets a plain text popup with no use callback, so the weapon cannot be started
    // from it.
    if (IsLock()) {
        SkillInfoDescUICtr::OpenInfo(I18n::GetText("神兵已封印"), at, Engine::Vector2{0.0f, 0.0f});
        return;
    }
    Engine::Ref<WeaponItemUICtr> self(this);
    SkillInfoDescUICtr::OpenInfo(weaponId, at, [self] {
        if (self) self->UseWeapon();
    });
}

// Rolls a rune word whose value is a fraction: 0.25 becomes 25, so rolls 0 to 24 succeed. A value
// of 0 never succeeds, as no roll is below 0.
bool WeaponItemUICtr::RuneChance(int word) {
    return Engine::Random::Range(0, 100) < static_cast<int>(100.0f * Run().getRuneWordValue1(word));
}

// Runs the effect chosen by weapon id. An id without a case does nothing and is not counted as a
// use.
void WeaponItemUICtr::UseWeapon() {
    auto weapon = GamePlayerMng::Instance().GetWeapon(weaponId);
    Engine::Ref<WeaponItemUICtr> self(this);
    auto finish = [self] {
        if (self) self->FinishUse();
    };
    switch (weaponId) {
        case 1:
            // The card is changed before the message and the finish, so the save made in FinishUse
            // comes after the rune effects.
            WeaponUseHooks().OpenCardPage(3, [finish](std::shared_ptr<CardModel> card, const std::string& text) {
                YiTianJianExtraDeal(card);
                QMoveInfoMng::Instance().ShowInfo(text);
                finish();
            });
            break;
        case 2:
            WeaponUseHooks().OpenCardPage(4, [finish](std::shared_ptr<CardModel>, const std::string& text) {
                QMoveInfoMng::Instance().ShowInfo(text);
                finish();
            });
            break;
        case 3: {
            const float v = Run().getRuneWordValue1(51);
            if (v > 0.0f) {
                // The rune value is a share of maximum health, rounded up: 0.25 of 50 is 12.5,
                // which heals 13. The amount is passed negated, as for weapon 9.
                const int heal = static_cast<int>(std::ceil(v * static_cast<float>(Run().GetMaxHp())));
                const bool full = Run().ChangeCurHp(-heal);
                (void)full;  // the rising animation belongs to the map screen
            }
            Map().ChangePropertyWithAnim(ePlayerProperty::Food, 5, ePropertyAnimType::Fly);
            // The use is counted and saved before a bonus event can open.
            FinishUse();
            // Both runes are rolled independently. If both succeed, another draw picks one, so at
            // most one altar event opens per use.
            const bool a = RuneChance(52), b = RuneChance(53);
            int pick = -1;
            if (a && b)
                pick = Engine::Random::Range(0, 2);
            else if (a)
                pick = 0;
            else if (b)
                pick = 1;
            if (pick == 0) OpenTemporaryEvent(eMapEventType::Altar, {26, Run().getRuneWordValue2(52)});
            if (pick == 1) OpenTemporaryEvent(eMapEventType::Altar, {27, Run().getRuneWordValue2(53)});
            break;
        }
        case 4:
            OpenTemporaryEvent(eMapEventType::TreasureBox, {});
            FinishUse();
            break;
        case 5:
            Map().ChangePropertyWithAnim(ePlayerProperty::Gold, 30, ePropertyAnimType::Fly);
            FinishUse();
            break;
        case 7:
            Run().CutSkillCutCd(1);
            FinishUse();
            break;
        case 8:
        case 12: {
            const auto type = weaponId == 8 ? eMapEventEffectType::FindEquip : eMapEventEffectType::FindHightCard;
            // The seed argument is computed before the call starts, so it uses the count from
            // before this use; the callback then raises it for the next one.
            MapEventDealMng::DealSpecialEventEffect(type, [finish](const std::string& text) {
                finish();
                DreamMapMng::Instance().CheckAddItemAnim();
                QMoveInfoMng::Instance().ShowInfo(text);
            }, FindSeed(weapon.get()));
            break;
        }
        case 9: {
            const int heal = 2 * Run().GetFood();
            // With no food there is no healing and no message, but the use still counts. With 6
            // food the heal is 12.
            if (heal >= 1) {
                Run().ChangeCurHp(-heal);
                QMoveInfoMng::Instance().ShowInfoByColor(eMapEventEffectType::CurHp, heal, "#DF9C1BFF");
            }
            FinishUse();
            break;
        }
        case 10:
            Run().CutWeaponCd(-1);
            FinishUse();
            break;
        case 16:
            // If the card cannot be created nothing is added, yet the use is still spent.
            if (auto card = CardLoadMng::Instance().SpawnCard(4007)) Run().AddCard(card, true);
            FinishUse();
            break;
        default: break;
    }
}

void WeaponItemUICtr::FinishUse() {
    if (auto w = GamePlayerMng::Instance().GetWeapon(weaponId)) {
        // Count and cooldown are both changed before the save. Without an owned weapon just the
        // redraw below happens.
        w->useTimes += 1;
        w->ChangeWeaponCd(w->GetMacCd(), true);
        Run().SaveDreamlandPlayerJson(true);
    }
    WeaponUseHooks().UpdateUIInfo();
    // Redraws with the stored id and slot so that the new cooldown number and grey icon show at
    // once.
    UpdateInfo(weaponId, index);
}

// Applies rune bonuses to the card chosen with weapon 1. Runes 31 to 34 depend on the card's
// template; 35 to 38 are rolled separately for any card, so several can succeed together.
void WeaponItemUICtr::YiTianJianExtraDeal(std::shared_ptr<CardModel> card) {
    if (!card) return;
    DreamPlayerMng& run = Run();
    if (card->GetTid() == 10) {
        // Here the rune value is a flat amount rather than a chance, and the cast drops its
        // fraction: 2.9 adds 2.
        card->extraBaseValue += static_cast<int>(run.getRuneWordValue1(33));
        if (RuneChance(34)) card->OpEffectType(0, 1);
    } else if (card->GetTid() == 1) {
        card->extraBaseValue += static_cast<int>(run.getRuneWordValue1(31));
        if (RuneChance(32)) {
            const std::vector<eCardSpecialPower> p{eCardSpecialPower::DoubleDamage};
            card->OpSpecialPowers(&p);
        }
    }
    if (RuneChance(36)) {
        const std::vector<CardExtraBuff> b{CardExtraBuff(TplBuff::FengKuang, 1, eActorType::Self)};
        card->OpSpecialPowers(&b);
    }
    if (RuneChance(37)) {
        const std::vector<eCardSpecialPower> p{eCardSpecialPower::LianXie};
        card->OpSpecialPowers(&p);
    }
    if (RuneChance(38)) {
        const std::vector<eCardSpecialPower> p{static_cast<eCardSpecialPower>(27)};
        card->OpSpecialPowers(&p);
    }
    // Rolled last so that the copy is made from the card with the earlier bonuses already applied.
    if (RuneChance(35))
        if (auto copy = CardLoadMng::Instance().CopyOneCard(*card, false)) run.AddCard(copy, true);
}

// ---- NumItem -------------------------------------------------------------------------------------

void NumItem::Awake() { text = Engine::Ref<Engine::Text>(gameObject()->GetComponent<Engine::Text>()); }

void NumItem::UpdateInfo(int itemId, int needed) {
    // Fetches the text here as well, in case this is called before Awake has run.
    if (!text) text = Engine::Ref<Engine::Text>(gameObject()->GetComponent<Engine::Text>());
    if (!text) return;
    const int owned = GamePlayerMng::Instance().GetGoodNum(itemId);
    // Just the owned number is coloured, and just when it falls short: 3 of 5 shows a red 3 before
    // "/5", while 5 of 5 stays plain.
    const std::string have = owned < needed ? QExtend::ChangeStrColor(std::to_string(owned), "#BC0303FF")
                                            : std::to_string(owned);
    text->SetText(have + "/" + std::to_string(needed));
}

}  // namespace Velmora
