/*
 * Keeps one HeroServices table in a function-local static, built and filled on the first call that
 * reaches it. The defaults write a log line and drop their arguments, so a request's `picked`
 * callback does not run until a real screen replaces the hook.
 */
#include "heroes/HeroServices.h"

#include "engine/Log.h"

namespace Velmora {

namespace {

void Fill(HeroServices& s) {
    s.OpenHeroPicker = [](const HeroPickRequest&) { Engine::Log::Info("heroes: the hero picker is not built yet"); };
    s.ShowHeroInfo = [](const std::shared_ptr<GameHeroModel>&, bool, std::vector<InfoButton>) {
        Engine::Log::Info("heroes: the item-info popup is not built yet");
    };
    s.ShowWeaponInfo = [](const std::shared_ptr<JsonWeaponModel>&, bool, std::vector<InfoButton>) {
        Engine::Log::Info("heroes: the item-info popup is not built yet");
    };
    s.OpenWeaponPicker = [](const std::map<int, std::shared_ptr<JsonWeaponModel>>&,
                            std::function<void(const std::shared_ptr<JsonWeaponModel>&)>) {
        Engine::Log::Info("heroes: the weapon picker is not built yet");
    };
}

HeroServices& Storage() {
    static HeroServices s = [] {
        HeroServices h;
        Fill(h);
        return h;
    }();
    return s;
}

const Hooks::Owner<HeroServices> kHeroHooks{&HeroHooks, &Fill, &ResetHeroServices};

}  // namespace

HeroServices& HeroHooks() { return Storage(); }
void ResetHeroServices() {
    // The object is assigned in place, so references taken earlier from HeroHooks() stay valid and
    // see the defaults again.
    Storage() = HeroServices{};
    Fill(Storage());
}

}  // namespace Velmora
