/*
 * Holds one process-wide set of service hooks, one side view and one battle screen, whose defaults
 * do nothing or give a neutral answer. The hooks are made on first use and then found through an
 * atomic pointer. The view and the screen live in owning slots, and the view also has a raw
 * pointer for quick reads, which must be refreshed whenever its slot changes. ResetBattleServices
 * puts the defaults back in all three and clears the enemy flow; the objects at the end hand such
 * resets to the Hooks code.
 */
#include "battle/BattleServices.h"

#include <nlohmann/json.hpp>

#include "battle/BattleScreen.h"
#include "battle/EnemyBattleFlow.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
// The guide's progress once it is over.
constexpr int kGuideDone = 1000000;

BattleServices MakeDefaults() {
    BattleServices s;
    s.HaveMapAffixValue = [](int) { return false; };
    s.GetMapAffixValue = [](int) { return 0.0f; };
    s.havePeakBless = [](int) { return false; };
    s.getPeakBlessValue = [](int) { return 0.0f; };
    s.getRuneWordValue1 = [](int) { return 0.0f; };
    s.GetDamageReductionScale = [] { return 0.0f; };
    s.HaveAltarEffect = [](int) { return false; };
    s.ConquestCurLv = [] { return 0; };
    s.HaveEquipSuit = [](int) { return false; };
    s.ChangeRunGold = [](int) {};
    s.GetRunCards = [] { return std::vector<std::shared_ptr<JsonCardModel>>{}; };
    s.GetDamageBonusScale = [] { return 0.0f; };
    s.IsConquest = [] { return false; };
    s.RunEvent = [](const std::string&, int) {};
    s.OnDreaming = [] { return false; };
    s.isPeak = [] { return false; };
    s.RunInfo = [] { return BattleRunInfo{}; };
    s.BattleWin = [](const std::shared_ptr<MapItemData>&, int) {};
    s.TutorialBattleWin = [] {};
    s.EndDreamGame = [](bool, bool, int) {};
    s.FinishMapEvent = [](const std::shared_ptr<MapItemData>&, std::optional<int>) {};
    s.NodeEventType = [](const std::shared_ptr<MapItemData>&) { return std::optional<int>(); };
    s.BattleWinner = [] {};
    s.HaveDreamItem = [](int) { return false; };
    s.RemoveDreamItem = [](int) {};
    s.SetCurHp = [](int) {};
    s.RecordPlayCard = [](const JsonCardModel&) {};
    s.ReplacePeakDreamland = [](const nlohmann::ordered_json&) {};
    s.ShowInfo = [](const std::string&) {};
    s.PlayMusic = [](int, float) {};
    s.getRuneWordValue2 = [](int) { return 0; };
    s.GetDreamId = [] { return 0; };
    s.IsChallengeEvent = [](int) { return false; };
    s.GetAutoCard = [] { return 0; };
    s.SetAutoCard = [](int) {};
    s.GetFightingCount = [] { return 0; };
    s.GetHeroFac = [] { return eHeroFaction::None; };
    s.RunIsMpFaction = [] { return false; };
    s.HeroEquipSuits = [] { return std::vector<std::pair<int, std::vector<int>>>{}; };
    // The other numeric hooks set here return zero, but a zero here would read as a guide that has
    // not got anywhere yet.
    s.GuideProgress = [] { return kGuideDone; };
    s.TutorialAutoCard = [](bool) { return 0; };
    s.HaveHero = [](int) { return false; };
    s.HeroTalentValue = [](int) { return 0.0f; };
    s.ConquestTypeId = [] { return 0; };
    s.ConquestMaxLv = [] { return 0; };
    s.PassBossPart = [](int) {};
    s.PassNpcGroupIndex = [](int) {};
    s.SpawnBossNpcModel = [](int) { return std::shared_ptr<BattleActorModel>(); };
    // The word null is valid JSON, so a reader that parses the text gets a JSON null, where an
    // empty string would be a parse error.
    s.BattleHistoryText = [] { return std::string("null"); };
    s.AddPeakHistory = [] {};
    s.AddHistoryCard = [](int, int) {};
    s.SendRequest = [](const std::string&, const std::string&) {};
    return s;
}

// The default screen and view hold no state, so one of each serves every reset: a battle that ends by
// putting the defaults back makes nothing.
const std::shared_ptr<IMapBattlingUI>& DefaultScreen() {
    static const std::shared_ptr<IMapBattlingUI> screen = std::make_shared<IMapBattlingUI>();
    return screen;
}

const std::shared_ptr<IBattleSideView>& DefaultView() {
    static const std::shared_ptr<IBattleSideView> view = std::make_shared<IBattleSideView>();
    return view;
}

std::shared_ptr<IMapBattlingUI>& ScreenSlot() {
    static std::shared_ptr<IMapBattlingUI> screen = DefaultScreen();
    return screen;
}

std::shared_ptr<IBattleSideView>& ViewSlot() {
    static std::shared_ptr<IBattleSideView> view = DefaultView();
    return view;
}
}  // namespace

BattleServices& Detail::MakeBattleServices() {
    static BattleServices services = MakeDefaults();
    // This release store pairs with the acquire load in BattleHooksInline, so a thread that sees
    // the pointer also sees the filled hooks. Threads racing here store the same address, because
    // the static is built once.
    battleServices.store(&services, std::memory_order_release);
    return services;
}

void ResetBattleServices() {
    // Assigns into the existing object, so the address kept in the atomic pointer stays right.
    BattleHooks() = MakeDefaults();
    ViewSlot() = DefaultView();
    // The slot may have dropped the last owner of the old view, so the raw pointer has to follow
    // before BattleView() is used again.
    Detail::battleView = ViewSlot().get();
    ScreenSlot() = DefaultScreen();
    SetEnemyBattleFlow(nullptr);
}

// Reached from BattleView() while the raw pointer is still null; it fills the pointer, so later
// reads skip this call.
IBattleSideView& Detail::FirstBattleView() {
    battleView = ViewSlot().get();
    return *battleView;
}

void SetBattleView(std::shared_ptr<IBattleSideView> view) {
    // A null view means the shared default, which keeps the slot from ever being empty and lets
    // BattleView() return a reference.
    ViewSlot() = view ? std::move(view) : DefaultView();
    Detail::battleView = ViewSlot().get();
}

IMapBattlingUI& BattleScreen() { return *ScreenSlot(); }

void SetBattleScreen(std::shared_ptr<IMapBattlingUI> screen) {
    ScreenSlot() = screen ? std::move(screen) : DefaultScreen();
}

namespace {
// The second argument resets only the hooks object it is given, while the third also resets the
// view, the screen and the enemy flow.
const Hooks::Owner<BattleServices> kBattleServicesHooks{&BattleHooks, [](BattleServices& s) { s = MakeDefaults(); }, &ResetBattleServices};
}  // namespace

namespace {
const Hooks::Slot kBattleViewHook{"BattleView", "display", "battle", [] { return Hooks::IsA<IBattleSideView>(BattleView()); },
                                  [] { SetBattleView(nullptr); }};
const Hooks::Slot kBattleScreenHook{"BattleScreen", "display", "battle",
                                    [] { return Hooks::IsA<IMapBattlingUI>(BattleScreen()); },
                                    [] { SetBattleScreen(nullptr); }};
}  // namespace

}  // namespace Velmora
