/*
 * Checks a team edit, applies it to the teams in the player's model and then sends the whole list
 * with SetTeamReq. The local model is thus already changed when the request goes out, and the list
 * in the reply replaces it through TakeTeams. Hero edits find their team by its Index, weapon
 * edits by its list position, so the two numbers must not be mixed up. A refused edit shows a
 * toast and sends nothing.
 */
#include "heroes/TeamRules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerServices.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "text/I18n.h"
#include "text/QLangeage.h"
#include "text/TextEnums.h"

namespace Velmora::TeamRules {

namespace {

GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }

void Toast(const std::string& text) { PlayerHooks().ShowToast(text); }

std::vector<int> Ids(const GamePlayerMng::HeroTable& table) {
    std::vector<int> out;
    for (const auto& [id, hero] : table)
        if (hero) out.push_back(id);
    return out;
}

}  // namespace

eArmyFailType armySuit(const std::vector<int>& heroIds) {
    eArmyFailType result = eArmyFailType::Sus;
    std::shared_ptr<GameHeroModel> reference;
    for (int id : heroIds) {
        auto h = Gp().GetHero(id);
        if (!h) continue;
        // The first owned hero becomes the reference, and later heroes are compared with it alone,
        // not with each other. Ids without an owned hero, such as an empty slot, are skipped.
        if (!reference) {
            reference = h;
            continue;
        }
        if (h->GetId() == reference->GetId()) {
            result = eArmyFailType::SameHero;
        } else if (!reference->SameFaction(*h) && h->GetFaction() != eHeroFaction::ZhongLi) {
            if (reference->GetFaction() != eHeroFaction::ZhongLi) result = eArmyFailType::NoSameFaction;
        }
    }
    return result;
}

bool IsMpTeam(const std::vector<int>& heroIds) { return DreamPlayerMng::IsMp(heroIds); }

ChangeResult DelHeroChange(std::vector<int> shown, int slot, int heroId, int teamIndex) {
    ChangeResult out;
    if (slot < 0 || slot >= JsonTeamModel::MaxHeroCount) return out;
    // Pads a short list with 0, so that the main slot and the edited slot can both be indexed
    // below.
    shown.resize(JsonTeamModel::MaxHeroCount, 0);
    // Slot 0 holds the main hero; the other slots cannot be edited before it is filled.
    if (slot != 0 && shown[0] == 0) {
        out.toast = QLangeage::GetStr(QLangeage::Army_NoMainHero);
        Toast(out.toast);
        return out;
    }
    // Taking a hero out (0) must work while another slot is empty, so only a real hero counts as a repeat.
    if (heroId > 0 && std::find(shown.begin(), shown.end(), heroId) != shown.end()) return out;
    shown[static_cast<size_t>(slot)] = heroId;
    // Taking out the main hero empties the team: {5, 7, 9} with slot 0 set to 0 becomes {0, 0, 0}.
    if (slot == 0 && heroId == 0) std::fill(shown.begin(), shown.end(), 0);
    const eArmyFailType result = armySuit(shown);
    if (result != eArmyFailType::Sus) {
        // A new main hero wins over companions that do not fit: {5, 7, 9} with a clashing hero 4
        // in slot 0 becomes {4, 0, 0}. In any other slot the clash refuses the change, before the
        // model is touched.
        if (slot == 0) {
            shown = {heroId, 0, 0};
        } else {
            out.toast = QLangeage::TranArmyFailResToStr(result);
            Toast(out.toast);
            return out;
        }
    }
    auto& model = Gp().model();
    bool found = false;
    if (model) {
        for (const auto& team : model->Teams)
            if (team && team->Index == teamIndex) {
                team->HeroIds = shown;
                found = true;
                break;
            }
    }
    if (!found) Engine::Log::Warning("teams: no team with index " + std::to_string(teamIndex) + "; the teams are sent unchanged");
    SendTeams();
    out.sent = true;
    out.heroIds = shown;
    return out;
}

Candidates CandidatesForSlot(int slot, const std::vector<int>& heroIds) {
    Candidates out;
    out.request.heroIds = heroIds;
    const int main = heroIds.empty() ? 0 : heroIds[0];
    auto mainHero = main > 0 ? Gp().GetHero(main) : nullptr;
    // Reads mainHero without a check, so it may be called only when the main hero was found.
    auto sameFaction = [&] {
        out.request.candidates = Ids(Gp().GetHeros(mainHero->GetFaction(), eThreeQuationType::Blue, true));
        out.request.show = false;
        out.request.faction = static_cast<int>(mainHero->GetFaction());
    };
    auto every = [&] {
        out.request.candidates = Ids(Gp().GetHeros());
        out.request.show = true;
        out.request.faction = -1;
    };
    if (DreamMapMng::Instance().OnDreaming()) {
        auto& run = DreamPlayerMng::Instance();
        const bool food = run.EnoughFood(0);
        const bool count = run.playerData && run.playerData->changeHeroCount > 0;
        // Inside a run a change needs both food and a remaining change count. When both are short,
        // the toast names the food.
        if (!food || !count) {
            out.allowed = false;
            out.toast = (food ? I18n::GetText("剩余次数") : QLangeage::GetStr(QLangeage::Common_Food)) +
                        QLangeage::GetStr(QLangeage::Common_NoEnough);
            Toast(out.toast);
            return out;
        }
        // During a run the main hero can be swapped only within his faction, and the picker is
        // told to leave neutrals out.
        if (slot == 0 && mainHero) {
            sameFaction();
            out.request.isNeedNeutral = false;
            return out;
        }
    } else if (slot == 0) {
        out.request.candidates = Ids(Gp().GetHerosUnLess(eHeroFaction::ZhongLi));
        out.request.show = true;
        out.request.faction = -1;
        return out;
    }
    // Reached for the companion slots, and for an empty main slot during a run.
    if (mainHero) sameFaction();
    else every();
    return out;
}

bool RequreEquipWeapon(int teamPos, int slot, const JsonWeaponModel& weapon) {
    auto team = Gp().GetTeam(teamPos);
    if (!team) return false;
    if (!team->ChangeWeapon(slot, weapon.Tid)) {
        Toast(I18n::GetText(GamePlayerMng::strWarming()));
        return false;
    }
    SendTeams();
    return true;
}

void RequreUnquipWeapon(int teamPos, int slot) {
    auto team = Gp().GetTeam(teamPos);
    if (!team) return;
    team->RemoveWeapon(slot);
    SendTeams();
}

void SendTeams() {
    // `teams` may point at this list, so it has to live until the request body is built. The fresh
    // teams go into the request and are not stored in the player's model.
    PtrList<JsonTeamModel> fresh;
    const PtrList<JsonTeamModel>* teams = nullptr;
    if (Gp().model()) teams = &Gp().model()->Teams;
    if (!teams) {
        for (int i = 0; i < JsonTeamModel::MaxTeamLength; ++i) fresh.push_back(std::make_shared<JsonTeamModel>(i));
        teams = &fresh;
    }
    NetBody list = NetBody::array();
    for (const auto& t : *teams)
        if (t) list.push_back(Json::WriteRecord(*t));
    const NetBody body{{"Team", list}};
    AppHooks().RequireInfo("SetTeamReq", &body, true);
}

void TakeTeams(const nlohmann::ordered_json& body) {
    auto it = body.is_object() ? body.find("Team") : body.end();
    if (it == body.end() || !it->is_array()) {
        Engine::Log::Warning("teams: SetTeamRes without a team list; the teams are kept");
        return;
    }
    PtrList<JsonTeamModel> teams;
    for (const auto& v : *it) {
        auto t = std::make_shared<JsonTeamModel>();
        // One unreadable team rejects the whole reply, so the player's list is not left half
        // replaced.
        if (!Json::ReadRecord(v, *t)) {
            Engine::Log::Warning("teams: SetTeamRes holds an unreadable team; the teams are kept");
            return;
        }
        teams.push_back(t);
    }
    Gp().UpdateArmyHero(std::move(teams));
}

}  // namespace Velmora::TeamRules
