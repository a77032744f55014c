// The other subsystems' run hooks answered by the run player.
#include "run/RunHookAdapters.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "battle/BattleServices.h"
#include "engine/Log.h"
#include "net/QNetMng.h"
#include "map/MapEquipGenMng.h"
#include "map/MapServices.h"
#include "player/CardServices.h"
#include "player/PlayerServices.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplItem.h"
#include "templates/TplRunServices.h"

namespace Velmora {

namespace {

DreamPlayerMng& Run() { return DreamPlayerMng::Instance(); }

// A held run piece as the map's generators see it; changes write through to the run's record.
class RunEquipPiece : public IMapEquipPiece {
public:
    explicit RunEquipPiece(std::shared_ptr<CacheMapEquip> p) : p_(std::move(p)) {}
    int ItemId() const override { return p_->id; }
    int GetLevel() const override { return p_->level; }
    bool IsMaxLevel() const override {
        CacheMapEquip probe = *p_;
        return !RunHooks().EquipUpgrade(probe);
    }
    std::shared_ptr<IMapEquipPiece> Copy() const override {
        return std::make_shared<RunEquipPiece>(std::make_shared<CacheMapEquip>(*p_));
    }
    IMapEquipPiece& SetSuitTpl(int suit) override {
        p_->suit = suit;
        return *this;
    }
    IMapEquipPiece& SetPropsTpl(eEquipPos slot) override {
        p_->pos = slot;
        return *this;
    }
    IMapEquipPiece& SetStarLevel(int level) override {
        p_->level = level;
        return *this;
    }
    void SetLevel(int level) override { p_->level = level; }
    int hp() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Hp); }
    int atk() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Atk); }
    int ap() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Ap); }
    int def() const override { return RunHooks().EquipProperty(*p_, ePlayerProperty::Def); }
    void SetInfo(int, int, int, int) override {}  // stats follow from the seed and level
    bool UpgradeLevel() override { return RunHooks().EquipUpgrade(*p_); }
    std::string GetName() const override {
        auto item = TplItem::GetTpl(p_->id);
        return item ? item->GetName() : std::string();
    }

private:
    std::shared_ptr<CacheMapEquip> p_;
};

}  // namespace

void InstallRunPlayerHooks() {
    // The run's suits for the battle's number hooks.
    BattleHooks().HaveEquipSuit = [](int suitId) { return Run().HaveEquipSuit(suitId); };
    auto& map = MapHooks();
    map.IsChallengeEvent = [](int kind) { return Run().MapRun().IsChallengeEvent(kind); };
    map.IsConquest = [] { return Run().MapRun().IsConquest(); };
    map.isPeak = [] { return Run().MapRun().isPeak(); };
    map.GetMapAffixValue = [](int t) { return Run().MapRun().GetMapAffixValue(t); };
    map.HaveMapAffixValue = [](int t) { return Run().MapRun().HaveMapAffixValue(t); };
    map.HaveRunWeapon = [](int type) { return Run().HaveWeapon(type); };
    map.ShowedHeTong = [] { return Run().ShowedHeTong(); };
    map.SetShowHeTong = [] { Run().SetShowHeTong(); };
    map.GetPeakBattleId = []() -> std::optional<std::vector<int>> {
        if (!Run().playerData) return std::nullopt;
        return Run().playerData->peakBattleId;
    };
    map.SetPeakBattleId = [](std::vector<int> ids) {
        if (Run().playerData) Run().playerData->peakBattleId = std::move(ids);
    };
    map.GetAllEquipIds = [] { return Run().GetAllEquipIds(); };
    map.GetEquip = [](int itemId) -> std::shared_ptr<IMapEquipPiece> {
        auto p = Run().GetEquip(itemId);
        return p ? std::make_shared<RunEquipPiece>(p) : nullptr;
    };
    map.NewEquip = [](int itemId, std::int64_t seed) -> std::shared_ptr<IMapEquipPiece> {
        return std::make_shared<RunEquipPiece>(std::make_shared<CacheMapEquip>(CacheMapEquip{itemId, 0, eEquipPos::None, 0, seed}));
    };
    map.GetHeroFac = [] { return static_cast<int>(Run().GetHeroFac()); };
    map.GetDreamId = [] { return Run().MapRun().DreamId(); };

    auto& tpl = TplRunHooks();
    tpl.IsConquest = map.IsConquest;
    tpl.isPeak = map.isPeak;
    tpl.IsChallengeEvent = map.IsChallengeEvent;
    tpl.GetAllBag = [] {
        std::vector<int> ids;
        for (const auto& p : Run().GetAllEquip(false)) ids.push_back(p->id);
        if (const auto& half = Run().playerData) {
            for (const auto& [id, item] : half->dicItem)
                if (item) ids.push_back(item->Tid);
            for (const auto& m : half->maps)
                if (m) ids.push_back(m->Tid);
        }
        return ids;
    };

    auto& player = PlayerHooks();
    player.HasOpenRun = [] { return Run().MapRun().HasRun(); };
    player.OpenRunType = [] { return Run().MapRun().RunType(); };
    player.IsChallengeEvent = map.IsChallengeEvent;
    player.RunHeroIds = [] { return Run().GetHeroIds(); };

    // The battle reads the run's affixes, its area and the weapons' rune words at the moment of use.
    auto& battle = BattleHooks();
    battle.GetMapAffixValue = map.GetMapAffixValue;
    battle.HaveMapAffixValue = map.HaveMapAffixValue;
    battle.GetDreamId = map.GetDreamId;
    battle.getRuneWordValue1 = [](int rune) { return Run().getRuneWordValue1(rune); };

    auto& cards = CardHooks();
    cards.GetHeroFac = [] { return Run().GetHeroFac(); };
    cards.HaveAltarEffect = [](int effect) { return Run().HaveAltarEffect(static_cast<eMapEventEffectType>(effect)); };
    cards.getRuneWordValue1 = [](int rune) { return Run().getRuneWordValue1(rune); };
}

void InstallRunBattleHooks() {
    auto& b = BattleHooks();
    b.OnDreaming = [] { return Run().MapRun().HasRun(); };
    b.isPeak = [] { return Run().MapRun().isPeak(); };
    b.EndDreamGame = [](bool win, bool changeView, int type) { Run().MapRun().EndDreamGame(win, changeView, type); };
    b.BattleWinner = [] { Run().BattleWinner(); };
    b.HaveDreamItem = [](int id) { return Run().HaveDreamItem(id); };
    b.RemoveDreamItem = [](int id) { Run().RemoveDreamItem(id); };
    b.SetCurHp = [](int hp) { Run().SetCurHp(hp); };
    b.GetFightingCount = [] { return Run().GetFightingCount(); };
    b.RecordPlayCard = [](const JsonCardModel& card) { Run().RecordPlayCard(card); };
    b.ShowInfo = [](const std::string& text) { RunHooks().ShowInfo(text); };
    b.SendRequest = [](const std::string& name, const std::string& body) {
        auto j = nlohmann::ordered_json::parse(body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Engine::Log::Error("battle request " + name + " not sent: its body is not a JSON object");
            return;
        }
        QNetMng::Instance().RequireInfo(name, j, true);
    };
}

}  // namespace Velmora
