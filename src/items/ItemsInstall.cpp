/*
 * Fills the function hooks through which other subsystems ask about equipment, weapons and item
 * cells, so they need not include the item classes. The install function registers the component
 * classes first, then assigns the hooks and the reward popup's cell adapter. Each hook reads its
 * record or manager when it is called, so answers follow the current state of the run rather than
 * the state at start-up. The weapon and mech hooks wrap a record in a short-lived model or look it
 * up by id, and an upgrade is copied back into the saved record.
 */
#include "items/ItemsInstall.h"

#include <memory>
#include <type_traits>
#include <variant>

#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "items/EquipItemUICtr.h"
#include "items/EquipModel.h"
#include "items/GoodUICtr.h"
#include "items/WeaponItemUICtr.h"
#include "heroes/HeroServices.h"
#include "map/MapEquipGenMng.h"
#include "map/MapServices.h"
#include "map/events/MapEventRun.h"
#include "player/GamePlayerMng.h"
#include "player/GoodServices.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"
#include "templates/TplRunServices.h"

namespace Velmora {

namespace {

// Gathers the run values that weapon stats depend on. Outside a run it returns early with just
// onDreaming set, so the other fields keep their defaults and the run's deck and map values are
// not read.
WeaponRunState CurrentWeaponRun() {
    WeaponRunState s;
    DreamMapMng& map = DreamMapMng::Instance();
    DreamPlayerMng& run = DreamPlayerMng::Instance();
    s.onDreaming = map.OnDreaming();
    if (!s.onDreaming) return s;
    s.allCardHaveLevel = run.AllCardHaveLevel();
    // Asked on every weapon stat: the count of the deck without building it (the same size).
    s.cardCount = run.GetCardCount();
    // With player data present the cheap count is reused; without it the deck list is built and
    // measured.
    s.allCards = run.playerData ? s.cardCount : static_cast<int>(run.GetAllCards().size());
    s.affixCd = map.GetMapAffixValue(19);
    s.peakBlessCd = map.getPeakBlessValue(1019);
    return s;
}

// A saved piece's raw stat: the run multiplies ap for the mp faction itself.
int PieceStat(const CacheMapEquip& saved, ePlayerProperty type) {
    // The stats come from a temporary model built on the record, so the record itself is not
    // changed. Any type without a case yields 0.
    const EquipModel piece(saved);
    switch (type) {
        case ePlayerProperty::Hp: return piece.hp;
        case ePlayerProperty::Ap:
        case ePlayerProperty::Mp: return piece.ap;
        case ePlayerProperty::Atk: return piece.atk;
        case ePlayerProperty::Def: return piece.def;
        default: return 0;
    }
}

// The reward popup's cells are icon cells; in a run they fly back into the run's bag.
class GoodRewardCells : public IRewardCellUI {
public:
    void Bind(Engine::GameObject* cell) override {
        // Binding again passes the same tap handler to Init on the component the cell already has.
        if (GoodUICtr* ui = Cell(cell)) ui->Init(&GoodUICtr::NormalShowInfo);
    }
    void Show(Engine::GameObject* cell, const RewardGood& good) override {
        GoodUICtr* ui = Cell(cell);
        if (!ui) return;
        // The reward is a variant, so the branch is picked at compile time for each alternative:
        // mech pieces are converted to an item first, the others go to the cell as they are.
        std::visit([ui](const auto& g) {
            using G = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<G, std::shared_ptr<JsonEquipModel>>) {
                // A mech piece shows as its item until the mech records draw themselves.
                if (g) ui->ShowInfo(std::make_shared<JsonItemModel>(g->EquipId + 31000, 1), -1, false);
            } else {
                ui->ShowInfo(g, -1, false);
            }
        }, good);
        ui->ShowGoodName(true);
    }
    void Clear(Engine::GameObject* cell) override {
        if (GoodUICtr* ui = Cell(cell)) ui->RemoveGood(true);
    }
    void HideName(Engine::GameObject* cell) override {
        if (GoodUICtr* ui = Cell(cell)) ui->ShowGoodName(false);
    }
    // No guide step waits on a reward cell here.
    bool GuideTest(Engine::GameObject*) override { return false; }
    void FlyToBag(Engine::GameObject* cell, Engine::Transform* parent) override {
        if (cell) DreamMapMng::Instance().GoodUIAnim(cell->transform(), parent);
    }

private:
    // Finds the cell's icon component and adds one when the template has none, so callers get null
    // just for a null cell. Adding does not call Init; Bind does that.
    static GoodUICtr* Cell(Engine::GameObject* cell) {
        if (!cell) return nullptr;
        GoodUICtr* ui = cell->GetComponent<GoodUICtr>();
        return ui ? ui : cell->AddComponent<GoodUICtr>();
    }
};

// The equipment choice's confirm view: the piece with its next level in the item-info popup.
void ShowEquipUpgradeView(std::shared_ptr<IMapEquipPiece> piece, std::function<void()> confirm) {
    if (!piece) return;
    auto model = EquipModel::OfPiece(*piece);
    // The callback ignores the model it receives and just passes the confirmation on; the caller
    // that supplied the piece does the rest. An empty confirm is allowed.
    EquipItemUIMng::Instance().ShowEquipUpgrade(model, [confirm](EquipModel&) {
        if (confirm) confirm();
    });
}

}  // namespace

void InstallItemsProviders() {
    RegisterItemsComponents();
    GoodHooks().WeaponRun = &CurrentWeaponRun;

    RunServices& run = RunHooks();
    run.EquipProperty = &PieceStat;
    run.EquipUpgrade = [](CacheMapEquip& saved) {
        // The upgrade works on a model made from the record, so the new level must be written back
        // or it would be lost with the model. The result tells the caller whether the level went
        // up.
        EquipModel piece(saved);
        const bool up = piece.UpgradeLevel();
        saved.level = piece.level;
        return up;
    };
    run.WeaponProperty = [](const JsonWeaponModel& w, ePlayerProperty type) {
        return w.GetProperty(static_cast<int>(type));
    };
    run.WeaponScale = [](const JsonWeaponModel& w, ePlayerProperty type) {
        // Three stats have a scale; every other type returns 0.
        switch (type) {
            case ePlayerProperty::Hp: return w.getMaxHpAddScale();
            case ePlayerProperty::Atk: return w.getAtkAddScale();
            case ePlayerProperty::Def: return w.getDefAddScale();
            default: return 0.0f;
        }
    };
    run.WeaponRuneValue1 = [](const JsonWeaponModel& w, int word) { return w.getRuneWordValue1(word); };
    run.WeaponRuneValue2 = [](const JsonWeaponModel& w, int word) { return w.getRuneWordValue2(word); };
    run.WeaponMaxCd = [](const JsonWeaponModel& w) { return w.GetMacCd(); };

    AppHooks().GetWeaponTip = [](int weaponId, AppServices::WeaponTip& out) {
        auto w = GamePlayerMng::Instance().GetWeapon(weaponId);
        // For a weapon the player does not have, this returns false and leaves the output
        // untouched.
        if (!w) return false;
        out.desc = w->GetBattingDesc();
        out.curCdCool = w->curCdCool;
        out.canUse = w->CanUse();
        return true;
    };
    MapHooks().IsWeaponMaxStar = [](int weaponId) {
        auto w = GamePlayerMng::Instance().GetWeapon(weaponId);
        // A missing weapon counts as not being at full stars.
        return w && w->IsFull();
    };
    TplRunHooks().ItemBgIndex = [](int itemId) { return JsonItemModel(itemId, 1).GetBgIndex(); };

    // A team's weapon in the popup's weapon view, with the team screen's buttons (each closes the popup).
    HeroHooks().ShowWeaponInfo = [](const std::shared_ptr<JsonWeaponModel>& weapon, bool isMp,
                                    std::vector<InfoButton> buttons) {
        if (!weapon) return;
        EquipItemUIMng& mng = EquipItemUIMng::Instance().ShowInfo(weapon, isMp, false);
        if (buttons.empty()) return;
        // The view takes two buttons. With one supplied, the second is a default-constructed pair;
        // entries after the second are ignored.
        InfoButton second = buttons.size() > 1 ? buttons[1] : InfoButton{};
        mng.SetClickInfo(buttons[0].first, buttons[0].second, true, second.first, second.second, true);
    };
    GetNormalRewardUICtr::cellUI = std::make_shared<GoodRewardCells>();
    MapEventHooks().ShowEquipUpgrade = &ShowEquipUpgradeView;
}

// Can be called more than once: a name that is already registered keeps its class and is skipped.
void RegisterItemsComponents() {
    // The tag carries the class as a type without creating an instance, which lets one generic
    // lambda register every component.
    auto reg = [](const char* name, auto tag) {
        using Tp = typename decltype(tag)::type;
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<Tp>(name);
    };
    reg("GoodUICtr", std::type_identity<GoodUICtr>{});
    reg("GoodShowUICtr", std::type_identity<GoodShowUICtr>{});
    reg("StatItem", std::type_identity<StatItem>{});
    reg("EquipItemUICtr", std::type_identity<EquipItemUICtr>{});
    reg("GameBagLeftUICtr", std::type_identity<GameBagLeftUICtr>{});
    reg("EquipOneUICtr", std::type_identity<EquipOneUICtr>{});
    reg("EquipThreeUICtr", std::type_identity<EquipThreeUICtr>{});
    reg("EquipSixUICtr", std::type_identity<EquipSixUICtr>{});
    reg("EquipWeaponInfo", std::type_identity<EquipWeaponInfo>{});
    reg("WeaponItemUICtr", std::type_identity<WeaponItemUICtr>{});
    reg("NumItem", std::type_identity<NumItem>{});
}

}  // namespace Velmora
