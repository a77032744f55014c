// The battle's own providers as the client installs them at start-up: the battle flow the sides, the
// enemies and the card effects ask, the battle state for the app core and the battle music.
#include "app/ClientWiring.h"

#include "assets/QAudioSingleton.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/DreamBuff.h"
#include "core/AppServices.h"
#include "templates/TplServices.h"

namespace Velmora {

void InstallClientBattleProviders() {
    InstallBattleFlow();
    AppHooks().IsBattling = [] { return DreamBattleMng::Instance().IsBattling; };
    TplHooks().IsTutorialBattle = [] { return DreamBattleMng::Instance().isTutorialBattle; };
    TplHooks().IsMpSide = [](const BattleActorCtr* side) { return side && side->GetIsMpFaction(); };
    // The run-wide entries of the player's buff strip.
    BattleHooks().MakeDreamBuff = [](int type) -> std::shared_ptr<Buff> {
        return std::make_shared<DreamBuff>(static_cast<eDreamBuffType>(type));
    };
    BattleHooks().PlayMusic = [](int index, float volume) { QAudioSingleton::Instance().PlayMusicAudio(index, volume); };
}

}  // namespace Velmora
