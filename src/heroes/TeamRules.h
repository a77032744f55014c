#pragma once
// The rules every team edit passes: the validity check of a hero list, one slot change of a team, the
// heroes offered for a slot, the weapon rules, and the request that stores all teams on the server.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "heroes/HeroServices.h"

namespace Velmora {

enum class eArmyFailType : int;
class JsonWeaponModel;

namespace TeamRules {

// Neutral heroes go with every faction; a neutral first hero accepts any; two owned heroes of different
// non-neutral factions fail, as does the same hero twice (an awakened id counts as its hero). The last
// failing comparison decides.
eArmyFailType armySuit(const std::vector<int>& heroIds);

// What one slot change did.
struct ChangeResult {
    bool sent = false;
    std::vector<int> heroIds;  // the team as sent
    std::string toast;         // the refusal shown, empty when none
};
// Applies a change of `slot` to `heroId` (0 takes the hero out) to the hero ids the strip shows for the
// team whose Index is teamIndex, and stores all teams.
ChangeResult DelHeroChange(std::vector<int> shown, int slot, int heroId, int teamIndex);

// The heroes the picker offers for a slot of a team showing `heroIds`; nothing when a run forbids the
// change (the toast then says why).
struct Candidates {
    bool allowed = true;
    std::string toast;
    HeroPickRequest request;
};
Candidates CandidatesForSlot(int slot, const std::vector<int>& heroIds);

// Puts a weapon into a slot of the team at list position teamPos; refuses a weapon already in the team
// with the toast "无法携带重复神兵" and sends nothing.
bool RequreEquipWeapon(int teamPos, int slot, const JsonWeaponModel& weapon);
void RequreUnquipWeapon(int teamPos, int slot);

// SetTeamReq with the whole team list (eight fresh teams when the player has none).
void SendTeams();
// A SetTeamRes body: its team list replaces the player's (companions filled in).
void TakeTeams(const nlohmann::ordered_json& body);

// Whether the team at list position teamPos is an MP team (its main hero is of the faction QiZong).
bool IsMpTeam(const std::vector<int>& heroIds);

}  // namespace TeamRules
}  // namespace Velmora
