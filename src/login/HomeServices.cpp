#include "login/HomeServices.h"

#include "core/QMoveInfoMng.h"
#include "engine/Log.h"

namespace Velmora {

void NotBuiltYet(std::string_view what) {
    Engine::Log::Info("MainMenuUICtr: " + std::string(what) + " " + kNotBuiltYet);
    QMoveInfoMng::Instance().ShowInfo(kNotBuiltYet);
}

namespace {

// The lambda keeps the bare pointer, so what must stay alive as long as the hook; the string
// literals passed below do.
std::function<void()> Stub(const char* what) {
    return [what] { NotBuiltYet(what); };
}

void FillDefaults(HomeServices& s) {
    s.OpenHeroRoster = Stub("AllHeroUICtr");
    s.OpenArmy = Stub("GameArmyUICtr");
    s.OpenBag = Stub("GamePageUICtr");
    s.OpenWeapon = Stub("GameWeaponUICtr");
    s.OpenEmail = Stub("EmailUICtr");
    s.OpenAchieve = Stub("AchieveUICtr");
    s.OpenNewPeopleTask = Stub("newPeopleTaskUICtr");
    s.OpenTask = Stub("TaskUICtr");
    s.OpenTWCommunity = Stub("TWCommunityUICtr");
    s.OpenVip = Stub("GameVipUICtr");
    // Stub makes functions without parameters, so hooks that take arguments need a lambda of their
    // own to drop them.
    s.OpenTopup = [](int) { NotBuiltYet("TopupUICtr"); };
    s.OpenFirstTopUp = [](int) { NotBuiltYet("FirstTopUpUICtr"); };
    s.OpenEvent = Stub("EventUICtr");
    s.OpenShop = Stub("ShopUICtr");
    s.OpenDollShop = Stub("DollShopUICtr");
    s.EnterDraw = Stub("DrawUICtr");
    s.OpenSect = Stub("SectUICtr");
    s.OpenSectCreate = Stub("SectCreatUICtr");
    s.OpenShiBei = Stub("GameShiBeiUICtr");
    s.OpenNormalModeSelect = [](int, bool) { NotBuiltYet("DreamModelSelectUICtr"); };
    s.OpenChallengeSelect = [](int, bool, int) { NotBuiltYet("DreamModelSelectChallengeEventUICtr"); };
    s.OpenConquestSelect = Stub("DreamModelSelectConquestUICtr");
    s.OpenPeakSelect = Stub("DreamSpecialModelSelectUICtr");

    s.HeroRosterHaveInfo = [] { return false; };
    s.WeaponCanUpgrade = [] { return false; };
    s.ShiBeiHaveInfo = [] { return false; };
    s.DreamlandEventHaveInfo = [](int) { return false; };
    s.DreamlandProgressHaveInfo = [](int) { return false; };

    s.GuideGetCurProgress = [] { return 4; };
    s.GuideGuiding = [](int, int) { return false; };
    s.GuideIsOpenedGameSys = [](int) { return false; };
    // True here means there is nothing left to teach, so a caller goes straight on.
    s.GuideTriggerTutorial = [](int) { return true; };
    s.GuideNextMainGuide = [] {};
    s.DialogShowInfo = [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) QMoveInfoMng::Instance().ShowInfo(line);
    };
    s.ShowScrollMsg = [] {};
}

// Built on first use, so a hook can be reached even while other static objects are still being
// constructed.
HomeServices& Slot() {
    static HomeServices s = [] {
        HomeServices d;
        FillDefaults(d);
        return d;
    }();
    return s;
}

}  // namespace

HomeServices& HomeHooks() { return Slot(); }
// Overwrites the entries in place: references from HomeHooks stay valid, but everything wired by
// subsystems is lost.
void ResetHomeServices() { FillDefaults(Slot()); }

namespace {
const Hooks::Owner<HomeServices> kHomeHooks{&HomeHooks, &FillDefaults, &ResetHomeServices};
}  // namespace

}  // namespace Velmora
