/*
 * Fills the team screens: the hero cells and stat strip, the pane with the deck preview, the team
 * tabs and the team picker. Saved teams are read through GamePlayerMng, summed by SumTeam and
 * turned into cards by TeamDeckPreview, then written into the widgets. Clicks travel up through
 * callbacks, or go straight to TeamRules for weapons; the strip and the teams panel then redraw
 * when a SetTeamRes message arrives. Each component needs Init before its update methods, because
 * Init looks up the widgets and numbers the cells. End takes the message handlers off again.
 */
#include "heroes/ArmyUICtr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/QExtend.h"
#include "core/QGameSetupSingleton.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "heroes/HeroServices.h"
#include "heroes/HeroSkills.h"
#include "heroes/TeamRules.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerServices.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunServices.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

GamePlayerMng& Gp() { return GamePlayerMng::Instance(); }

// Gives null when no loader hook is set, so callers have to accept a missing sprite.
std::shared_ptr<Engine::Sprite> LoadSprite(eABType group, const std::string& name) {
    auto& load = AppHooks().load;
    return load ? load->LoadSprite(group, name) : nullptr;
}
std::shared_ptr<Engine::Sprite> LoadSprite(const SpriteRef& ref) { return LoadSprite(static_cast<eABType>(ref.group), ref.name); }

void Show(Engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}
// Switches the whole game object that carries the component, not just the component, and ignores
// an empty reference.
template <class C>
void Show(const Engine::Ref<C>& c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}
void SetText(Engine::Text* t, const std::string& text) {
    if (t) t->SetText(text);
}

// A value outside 0 to 5, such as -1, gets the "None" sprite rather than no sprite.
std::shared_ptr<Engine::Sprite> FactionSprite(int faction) {
    // Literal names so that the art tool draws each one.
    switch (faction) {
        case 0: return LoadSprite(eABType::DreamAndGameSpriteCommon, "ZhongLi");
        case 1: return LoadSprite(eABType::DreamAndGameSpriteCommon, "HaoXia");
        case 2: return LoadSprite(eABType::DreamAndGameSpriteCommon, "CiKe");
        case 3: return LoadSprite(eABType::DreamAndGameSpriteCommon, "YouXia");
        case 4: return LoadSprite(eABType::DreamAndGameSpriteCommon, "QiZong");
        case 5: return LoadSprite(eABType::DreamAndGameSpriteCommon, "All");
        default: return LoadSprite(eABType::DreamAndGameSpriteCommon, "None");
    }
}

// Handlers are known by their owner and the reply's name, so the same owner can remove its own.
NetHandler Handler(const void* owner, std::function<void(const nlohmann::ordered_json&)> fn) {
    // The reply name is fixed here, so this helper fits only that one event. An empty function is
    // allowed, because removal builds a handler just to match the owner and name.
    return NetHandler(owner, "SetTeamRes", [fn = std::move(fn)](const NetBody& b) {
        if (fn) fn(b);
    });
}

std::string Stars(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += "★";
    return s;
}

}  // namespace

// ---- team sums ----------------------------------------------------------------------------------

TeamStats SumTeam(JsonTeamModel& team, int dreamlandType, bool withSect) {
    // Property numbers run from 1 to 7 and are stored one lower, so property 3 lands in index 2.
    // The role, weapon and talent parts stay separate because Breakdown prints each under its own
    // heading.
    TeamStats s;
    bool anyHero = false;
    for (int id : team.HeroIds) {
        if (!Gp().HaveHero(id)) continue;
        auto hero = Gp().GetHero(id);
        // The faction comes from the first hero the player owns, which need not be the one in slot
        // 0. With ids {0, 12, 30}, and 0 not owned, hero 12 decides it.
        if (!anyHero) s.faction = static_cast<int>(hero->GetFaction());
        anyHero = true;
        for (int k = 1; k <= 7; ++k) s.role[k - 1] += hero->GetPlayerProperty(static_cast<ePlayerProperty>(k), false);
    }
    for (int slot = 0; slot < team.GetWeaponCount(); ++slot) {
        const int id = team.GetWeapon(slot);
        // Zero marks an empty weapon slot. An id with no weapon record is skipped as well.
        auto w = id > 0 ? Gp().GetWeapon(id) : nullptr;
        if (!w) continue;
        for (int k = 1; k <= 7; ++k) s.weapon[k - 1] += RunHooks().WeaponProperty(*w, static_cast<ePlayerProperty>(k));
    }
    // The talent bonus is looked up by faction, so this has to follow the hero loop and is left
    // out when no hero was found.
    if (anyHero)
        for (int k = 1; k <= 7; ++k)
            s.talent[k - 1] = Gp().GetPlayerExtraInfo(static_cast<eHeroFaction>(s.faction), static_cast<ePlayerProperty>(k),
                                                     static_cast<eDreamlandType>(dreamlandType));
    for (int k = 0; k < 7; ++k) s.total[k] = s.role[k] + s.weapon[k] + s.talent[k];
    // The sect bonus goes into the total only. A team with role 50, weapon 10, talent 5 and sect 8
    // shows 73 on the strip, while Breakdown lists just the first three parts.
    if (withSect)
        for (const auto& [prop, value] : RunHooks().SectBonus(team.HeroIds))
            if (prop >= 1 && prop <= 7) s.total[prop - 1] += value;
    s.isMp = TeamRules::IsMpTeam(team.HeroIds);
    return s;
}

// Builds the rich text for the detail popup from the stored parts. The hero section is always
// written; the talent and weapon sections appear only when their seven values add up to at least
// 1.
std::string TeamStats::Breakdown(const std::string& powerName) const {
    static const char* names[] = {"气血", "怒气", "攻击", "防御", "食物", "铜钱", "真气"};
    auto line = [&](const std::array<int, 7>& a) {
        std::string out;
        for (int i = 0; i <= 5; ++i) {
            // A team shows one kind of power, in second place: index 6 for an MP team, index 1
            // otherwise. With a[1] = 3 and a[6] = 2, an MP team prints powerName+2 and the 3 is
            // left out. The loop stops at 5 so that index 6 never gets an entry of its own.
            const int v = i == 1 ? a[isMp ? 6 : 1] : a[i];
            if (v == 0) continue;
            out += (i == 1 ? powerName : I18n::GetText(names[i])) + "+" + std::to_string(v) + " ";
        }
        return out;
    };
    auto sum = [](const std::array<int, 7>& a) {
        int n = 0;
        for (int v : a) n += v;
        return n;
    };
    const std::string head = "#C14A00FF";
    std::string text = QExtend::ChangeStrColor(I18n::GetText("武侠"), head) + ":\r\n" + QExtend::ChangeSize(line(role) + "\r\n", 20);
    if (sum(talent) >= 1)
        text += QExtend::ChangeStrColor(I18n::GetText("天赋"), head) + ":\r\n" + QExtend::ChangeSize(line(talent) + "\r\n", 20);
    if (sum(weapon) >= 1)
        text += QExtend::ChangeStrColor(I18n::GetText("神兵"), head) + ":\r\n" + QExtend::ChangeSize(line(weapon) + "\r\n", 20);
    return text;
}

// Lists the heroes' own cards first, then the starting deck of the team's faction. An unknown team
// gives an empty list, and a faction with no deck row gives the hero cards alone.
std::vector<std::shared_ptr<CardModel>> TeamDeckPreview(int teamPos) {
    std::vector<std::shared_ptr<CardModel>> cards;
    auto team = Gp().GetTeam(teamPos);
    if (!team) return cards;
    const auto& ids = team->HeroIds;
    const bool mp = TeamRules::IsMpTeam(ids);
    int faction = -1;
    for (int id : ids) {
        auto hero = Gp().GetHero(id);
        auto tpl = hero ? hero->GetTplHero() : nullptr;
        if (!tpl) continue;
        // Only the first hero with a template sets the faction; later heroes of another faction do
        // not change which deck is used.
        if (faction == -1) faction = static_cast<int>(tpl->faction);
        auto card = CardLoadMng::Instance().SpawnCard(tpl->GetCard(mp));
        if (!card || card->Tid < 1) continue;
        // Star and awaken level belong to the player's hero, so they are copied onto the newly
        // spawned card before it is shown.
        card->SetStarAndAwakenLv(hero->GetCardStar(), hero->GetCardAwakenLevel());
        cards.push_back(card);
    }
    std::shared_ptr<const TplOriginDeck> origin;
    // The loop does not stop at a match, so if two rows shared an id the later one would be used.
    for (const auto& row : TplTool::GetTpls<TplOriginDeck>(eTplType::OriginDeck))
        if (row && row->id == faction) origin = row;
    if (!origin) return cards;
    auto has = [&](int heroId) { return std::find(ids.begin(), ids.end(), heroId) != ids.end(); };
    std::vector<int> deck;
    // Decides which set of card swaps applies. With hero 1 in the team and that skin not in use,
    // only card 3 changes, to 2. Otherwise hero 55 turns 501 into 601, and an enhanced hero 72
    // turns 1 into 331. So a deck {3, 501} with heroes 1 and 55 becomes {2, 501} in the first case
    // and {3, 601} in the second.
    const bool heroOne = has(1) && !Gp().HeroCurIsJueXingSkin(1);
    for (int id : origin->deck) {
        if (!heroOne) {
            if (has(55) && id == 501) id = 601;
            else if (has(72) && id == 1) {
                auto h72 = Gp().GetHero(72);
                if (h72 && h72->IsSkillEnhanced()) id = 331;
            }
        } else if (id == 3) {
            id = 2;
        }
        deck.push_back(id);
    }
    // Avatar links work on the id list after the swaps above, hero by hero in team order, so a
    // link meets the swapped ids. They must run before the cards are spawned, or the preview would
    // miss their changes.
    for (int id : ids)
        if (auto hero = Gp().GetHero(id))
            for (const auto& link : hero->GetAvatarLinksTpl()) link->ChangeCard(deck, id);
    // An id that yields no card is dropped, so the preview can be shorter than the id list.
    for (int id : deck)
        if (auto card = CardLoadMng::Instance().SpawnCard(id)) cards.push_back(card);
    return cards;
}

// ---- hero cell ----------------------------------------------------------------------------------

void ArmyHeroHeadUICtr::Init(int slot, bool canChange) {
    index = slot;
    canChangeWeapon = canChange;
    // The click callbacks capture a Ref and test it before use, since they can be called long
    // after Init has returned.
    Engine::Ref<ArmyHeroHeadUICtr> self(this);
    InitBtnHaveSound("btnHead", [self] {
        if (self) self->BtnChangeClick();
    });
    btnWeapon = InitBtnHaveSound("btnWeapon", [self] {
        if (self) self->BtnWeaponClick();
    });
    goHead = GetGo("goHead");
    goChange = GetGo("goChange");
    imgIcon = GetImg("imgIcon");
    imgAdd = GetGo("imgAdd");
    imgWeapon = GetImg("imgWeapon");
    // Everything starts hidden. The change mark appears only through SetChangeHead, so Init must
    // come before that call or it would hide the mark again.
    Show(goChange.get(), false);
    Show(goHead.get(), false);
    Show(btnWeapon, false);
}

// Clearing heroId matters beyond the look: GetHeros reports it, and a click on a cell with id 0
// opens the hero picker directly.
void ArmyHeroHeadUICtr::HideInfo() {
    heroId = 0;
    Show(goHead.get(), false);
    Show(btnWeapon, false);
}

// Shared by both UpdateInfo overloads. It also keeps the team's ids and isMp for later clicks.
// Returns false, with the cell already hidden, when the slot is empty, past the end of the list or
// holds a hero that cannot be found; slot 2 of a two-hero team is such a case.
bool ArmyHeroHeadUICtr::ShowHero(JsonTeamModel& team) {
    heroIds = team.HeroIds;
    firstId = heroIds.empty() ? 0 : heroIds[0];
    isMp = TeamRules::IsMpTeam(heroIds);
    heroId = static_cast<size_t>(index) < heroIds.size() ? heroIds[static_cast<size_t>(index)] : 0;
    auto hero = heroId > 0 ? Gp().GetHero(heroId) : nullptr;
    if (!hero) {
        HideInfo();
        return false;
    }
    if (imgIcon) {
        imgIcon->SetSprite(LoadSprite(hero->GetHeroIcon(eHeroIconType::Yuan)));
    }
    Show(goHead.get(), true);
    return true;
}

void ArmyHeroHeadUICtr::UpdateInfo(int team) {
    // A team of -1 means there is nothing to show.
    if (team == -1) {
        HideInfo();
        return;
    }
    teamIndex = team;
    auto record = Gp().GetTeam(team);
    if (!record || !ShowHero(*record)) {
        // ShowHero has already hidden the cell when it fails, so only a missing record still needs
        // hiding here.
        if (!record) HideInfo();
        return;
    }
    const int w = record->GetWeapon(index);
    if (canChangeWeapon) {
        // In an editable cell an empty slot still shows the button, but only if the player has
        // some weapon to equip. A read-only cell shows it only for a weapon already in place.
        Show(btnWeapon, w > 0 || !Gp().GetAllCanEquipWeapon(nullptr).empty());
        Show(imgAdd.get(), w <= 0);
    } else {
        Show(btnWeapon, w > 0);
    }
    auto tpl = w > 0 ? TplWeapon::GetTpl(w) : nullptr;
    if (imgWeapon) {
        imgWeapon->gameObject()->SetActive(w > 0);
        if (tpl) imgWeapon->SetSprite(LoadSprite(tpl->GetNormalIcon()));
    }
}

// For a team built on the fly rather than a saved one. Only the hero is drawn; teamIndex stays as
// it was and the weapon button is hidden, because its click handler reads the saved team.
void ArmyHeroHeadUICtr::UpdateInfo(JsonTeamModel& team) {
    if (ShowHero(team)) Show(btnWeapon, false);
}

// Makes the cell editable. The callback receives the slot and the new hero id, where id 0 takes
// the hero out.
void ArmyHeroHeadUICtr::SetChangeHead(std::function<void(int, int)> callback) {
    Show(goChange.get(), true);
    del = std::move(callback);
}

void ArmyHeroHeadUICtr::BtnChangeClick() {
    // Without a callback the cell is for display only and clicks do nothing.
    if (!del) return;
    if (heroId == 0) {
        SelectHero();
        return;
    }
    std::vector<InfoButton> buttons;
    Engine::Ref<ArmyHeroHeadUICtr> self(this);
    auto replace = InfoButton{I18n::GetText("替换"), [self] {
                                  if (self) self->SelectHero();
                              }};
    // Taking a hero out is offered for slot 0 only, and not during a run or that challenge event.
    // Other slots can only be replaced.
    if (index == 0 && !DreamMapMng::Instance().OnDreaming() && !DreamMapMng::Instance().IsChallengeEvent(0)) {
        buttons.push_back({I18n::GetText("下阵"), [self] {
                               if (self && self->del) self->del(0, 0);
                           }});
    }
    buttons.push_back(std::move(replace));
    HeroHooks().ShowHeroInfo(Gp().GetHero(heroId), isMp, std::move(buttons));
}

// TeamRules decides from the slot and the current ids which heroes may be picked, and can refuse
// the pick altogether.
void ArmyHeroHeadUICtr::SelectHero() {
    auto candidates = TeamRules::CandidatesForSlot(index, heroIds);
    if (!candidates.allowed) return;
    Engine::Ref<ArmyHeroHeadUICtr> self(this);
    // The slot is copied into the callback, so the answer goes to the slot for which the picker
    // was opened.
    const int slot = index;
    candidates.request.picked = [self, slot](int picked) {
        if (self && self->del) self->del(slot, picked);
    };
    HeroHooks().OpenHeroPicker(candidates.request);
}

void ArmyHeroHeadUICtr::BtnWeaponClick() {
    auto team = Gp().GetTeam(teamIndex);
    if (!team) return;
    const int w = team->GetWeapon(index);
    // An empty slot has no weapon to describe, so the picker opens at once instead of the info
    // popup.
    if (w <= 0) {
        SelectWeapon();
        return;
    }
    Engine::Ref<ArmyHeroHeadUICtr> self(this);
    HeroHooks().ShowWeaponInfo(Gp().GetWeapon(w), isMp,
                               {{I18n::GetText("卸下"), [self] { if (self) self->RequreUnquipWeapon(); }},
                                {I18n::GetText("替换"), [self] { if (self) self->SelectWeapon(); }}});
}

void ArmyHeroHeadUICtr::SelectWeapon() {
    auto team = Gp().GetTeam(teamIndex);
    if (!team) return;
    // Collects the weapons this team already carries and hands them to the lookup of equippable
    // weapons. Empty slots hold 0 and are left out.
    std::vector<int> taken;
    for (int id : team->WeaponIds)
        if (id > 0) taken.push_back(id);
    Engine::Ref<ArmyHeroHeadUICtr> self(this);
    HeroHooks().OpenWeaponPicker(Gp().GetAllCanEquipWeapon(&taken), [self](const std::shared_ptr<JsonWeaponModel>& w) {
        if (self) self->RequreEquipWeapon(w);
    });
}

// A null weapon is ignored. The cell does not redraw itself here; that happens when SetTeamRes
// reaches the strip or the panel.
void ArmyHeroHeadUICtr::RequreEquipWeapon(const std::shared_ptr<JsonWeaponModel>& weapon) {
    if (!weapon) return;
    TeamRules::RequreEquipWeapon(teamIndex, index, *weapon);
}

void ArmyHeroHeadUICtr::RequreUnquipWeapon() { TeamRules::RequreUnquipWeapon(teamIndex, index); }

// ---- team strip ---------------------------------------------------------------------------------

void ArmyCommon::Init(bool canChangeWeapon) {
    static const char* names[] = {"气血", "怒气", "攻击", "防御", "食物", "铜钱", "真气"};
    for (int i = 0; i < 7; ++i) arr_statName[static_cast<size_t>(i)] = I18n::GetText(names[i]);
    // Cleared first so that a second Init does not list the cells twice. The registered_ flag
    // below does the same for the message handler.
    headInfo.clear();
    if (Engine::GameObject* heros = GetGo("Heros")) {
        int slot = 0;
        for (auto* cell : heros->GetComponentsInChildren<ArmyHeroHeadUICtr>(true)) {
            // The order in which the children are returned becomes the slot number, so moving
            // cells under Heros changes which hero each one shows.
            cell->Init(slot++, canChangeWeapon);
            headInfo.emplace_back(cell);
        }
    }
    imgFaction = GetImg("imgFaction");
    texHp = GetTex("texHp");
    texDef = GetTex("texDef");
    texAtk = GetTex("texAtk");
    texFood = GetTex("texFood");
    texGold = GetTex("texGold");
    imgPower = GetImg("imgPower");
    texPowerName = GetTex("texPowerName");
    texPower = GetTex("texPower");
    Engine::Ref<ArmyCommon> self(this);
    btnHelpDetail = InitBtnHaveSound("btnHelpDetail", [self] {
        if (self) self->BtnHelpDetailClick();
    });
    // A null pointer writes 0 into the stat texts, so the strip shows zeros until a team is set.
    UpdateTexInfo(nullptr);
    if (!registered_) {
        QNetMng::Instance().OpEvent("SetTeamRes", Handler(this, [self](const nlohmann::ordered_json& b) {
                                        if (self) self->SetTeamRes(b);
                                    }),
                                    false);
        registered_ = true;
    }
}

// Removal works with an empty function because the handler is matched by owner and name. Clearing
// the flag lets a later Init register again.
void ArmyCommon::End() {
    if (registered_) QNetMng::Instance().RemoveEvent("SetTeamRes", Handler(this, nullptr));
    registered_ = false;
}

void ArmyCommon::SetTeamRes(const nlohmann::ordered_json& reply) {
    // The new teams must be stored first, since UpdateInfo reads the record back from
    // GamePlayerMng.
    TeamRules::TakeTeams(reply);
    UpdateInfo(teamIndex, 0);
}

void ArmyCommon::ShowFaction(int faction) {
    if (!imgFaction) return;
    imgFaction->gameObject()->SetActive(true);
    auto spr = FactionSprite(faction);
    imgFaction->SetSprite(spr);
    // The image is switched off when no sprite was loaded, so it does not draw without one.
    imgFaction->SetEnabled(spr != nullptr);
}

void ArmyCommon::ShowPower() {
    if (imgPower) {
        imgPower->SetSprite(isMp ? LoadSprite(eABType::DreamAndGameSpriteCommon, "HeroMp")
                                 : LoadSprite(eABType::DreamAndGameSpriteCommon, "HeroAp"));
    }
    SetText(texPowerName.get(), I18n::GetText(isMp ? "真气" : "怒气"));
}

void ArmyCommon::UpdateInfo(int team, int dreamlandType) {
    // Stored before the record is checked, so a later SetTeamRes tries the same team again even if
    // it is missing now.
    teamIndex = team;
    auto record = Gp().GetTeam(team);
    if (!record) {
        HideInfo();
        return;
    }
    stats = SumTeam(*record, dreamlandType, true);
    for (size_t i = 0; i < headInfo.size() && i < static_cast<size_t>(MaxCount); ++i)
        if (headInfo[i]) headInfo[i]->UpdateInfo(team);
    ShowFaction(stats.faction);
    // isMp must be set before the next two calls: UpdateTexInfo uses it to choose index 6 or 1,
    // and ShowPower to choose the icon and label. With total[1] = 30 and total[6] = 4, an MP team
    // shows 4.
    isMp = stats.isMp;
    UpdateTexInfo(&stats.total);
    ShowPower();
}

// Shows the team of the current run. A temporary record is filled from the run's heroes and
// weapons, so that SumTeam and the cells can be used as they are for saved teams.
void ArmyCommon::UpdateInfo(bool /*isChanlleng*/) {
    auto& run = DreamPlayerMng::Instance();
    JsonTeamModel record(10);
    record.HeroIds.clear();
    for (const auto& h : run.listHero)
        if (h) record.HeroIds.push_back(h->GetOldId());
    const auto& weapons = run.GetWeapons();
    // Slots without a weapon are set to 0, so all three hold a defined value.
    for (int slot = 0; slot < 3; ++slot) record.ChangeWeapon(slot, slot < static_cast<int>(weapons.size()) ? weapons[static_cast<size_t>(slot)] : 0);
    stats = SumTeam(record, 0, false);
    for (size_t i = 0; i < headInfo.size() && i < static_cast<size_t>(MaxCount); ++i)
        if (headInfo[i]) headInfo[i]->UpdateInfo(record);
    ShowFaction(stats.faction);
    isMp = stats.isMp;
    // The strip shows the run's live values, in the same order as the summed stats; food and gold
    // are set to 0. The sums in stats still supply the faction, the power type and the detail
    // popup.
    std::array<int, 7> live{run.GetMaxHp(), run.GetAp(), run.GetAtk(), run.GetDef(), 0, 0, run.GetMp()};
    UpdateTexInfo(&live);
    ShowPower();
}

void ArmyCommon::HideInfo() {
    for (auto& cell : headInfo)
        if (cell) cell->HideInfo();
    UpdateTexInfo(nullptr);
    if (imgFaction) imgFaction->gameObject()->SetActive(false);
}

// Gives one entry per cell, with 0 for an empty slot, so a position in the list is also the slot
// number.
std::vector<int> ArmyCommon::GetHeros() const {
    std::vector<int> out;
    for (const auto& cell : headInfo) out.push_back(cell ? cell->GetHeroId() : 0);
    return out;
}

void ArmyCommon::SetChangeHead(std::function<void(int, int)> callback) {
    for (auto& cell : headInfo)
        if (cell) cell->SetChangeHead(callback);
}

// Null means all zeros. The power text depends on isMp, which callers with real stats set
// beforehand.
void ArmyCommon::UpdateTexInfo(const std::array<int, 7>* s) {
    auto at = [&](int i) { return s ? (*s)[static_cast<size_t>(i)] : 0; };
    SetText(texHp.get(), std::to_string(at(0)));
    SetText(texAtk.get(), std::to_string(at(2)));
    SetText(texDef.get(), std::to_string(at(3)));
    SetText(texFood.get(), std::to_string(at(4)));
    SetText(texGold.get(), std::to_string(at(5)));
    SetText(texPower.get(), std::to_string(at(isMp ? 6 : 1)));
}

void ArmyCommon::BtnHelpDetailClick() {
    // Uses the power name now on the strip, so the popup agrees with it; the translated name at
    // index 1 is used only if that text widget is missing.
    const std::string text = stats.Breakdown(texPowerName ? texPowerName->text() : arr_statName[1]);
    Engine::Vector3 at{};
    if (btnHelpDetail) at = btnHelpDetail->transform()->position();
    SkillInfoDescUICtr::OpenInfo(text, at, {0.0f, 100.0f});
}

// ---- right pane ---------------------------------------------------------------------------------

void GameArmyRightUICtr::Init(bool /*haveCard*/) {
    if (Engine::GameObject* parent = GetGo("Parent")) grid_ = parent->rectTransform();
    // The template stays hidden and is copied by ShowCards whenever more cells are needed.
    cardTemplate_ = GetGo("MapCard");
    Show(cardTemplate_.get(), false);
    scrollRect = getScroll("scroll");
    common = GetGo<ArmyCommon>("ArmyCommon");
    if (common) common->Init(true);
    Engine::Ref<GameArmyRightUICtr> self(this);
    btnHelp = InitBtnHaveSound("btnHelp", [self] {
        if (self) self->BtnHelpClick();
    });
    btnSet = InitBtnHaveSound("btnSet", [self] {
        if (self) self->BtnSetClick();
    });
    texDefaultDesc = GetTex("texDefaultDesc");
    SetText(GetTex("dText"), I18n::GetText("防御"));
    SetText(GetTex("gText"), I18n::GetText("铜钱"));
    SetText(GetTex("aText"), I18n::GetText("攻击"));
    SetText(GetTex("hText"), I18n::GetText("气血"));
    SetText(GetTex("fText"), I18n::GetText("食物"));
}

// Stops the scroll animation as well as the strip, so that no tween goes on running after the pane
// has ended.
void GameArmyRightUICtr::End() {
    if (common) common->End();
    anim_.Kill();
}

void GameArmyRightUICtr::ShowCards() {
    if (!grid_ || !cardTemplate_) return;
    Engine::Transform* parent = grid_->transform();
    // Cells beyond the preview are hidden; missing ones are made from the template.
    std::vector<Engine::GameObject*> cells;
    // The template may be a child of the same parent, so it is left out; otherwise it would be
    // filled and shown as a card.
    for (Engine::Transform* c : parent->children())
        if (c->gameObject() != cardTemplate_.get()) cells.push_back(c->gameObject());
    // Cells are kept and used again. If 5 exist and 11 cards are needed, 6 are made; a following
    // team with 9 cards hides the last 2.
    for (size_t i = cells.size(); i < cards.size(); ++i) {
        Engine::GameObject* cell = Engine::Instantiate(cardTemplate_.get(), parent);
        cell->SetName("card");
        cells.push_back(cell);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool used = i < cards.size();
        cells[i]->SetActive(used);
        if (!used) continue;
        const auto tpl = TplCard::GetTpl(cards[i]->GetTid());
        if (auto* t = cells[i]->transform()->Find("texName")) SetText(t->gameObject()->GetComponent<Engine::Text>(), tpl ? tpl->GetName() : "");
        if (auto* t = cells[i]->transform()->Find("texStar"))
            SetText(t->gameObject()->GetComponent<Engine::Text>(), Stars(cards[i]->Star));
    }
    // Rounds up to whole rows. If oneRowCount were 5, 11 cards would give (11 + 4) / 5 = 3 rows
    // and a height of 3 * 190 + 10 = 580. No cards give 0 rows and a height of 10.
    const int rows = (static_cast<int>(cards.size()) + oneRowCount - 1) / oneRowCount;
    auto size = grid_->sizeDelta();
    size.y = static_cast<float>(rows) * 190.0f + 10.0f;
    grid_->SetSizeDelta(size);
    // The layout is rebuilt at once because UpdateInfo sets the scroll position straight after
    // ShowCards, and that position depends on the new height.
    QExtend::ForceRebuildLayoutImmediate(grid_.get());
}

void GameArmyRightUICtr::UpdateInfo(GameArmyUICtr* root, int teamIndex) {
    curTeamIndex = teamIndex;
    rootUICtr = Engine::Ref<GameArmyUICtr>(root);
    cards = TeamDeckPreview(teamIndex);
    if (common) common->UpdateInfo(teamIndex, 0);
    ShowCards();
    // The previous tween is stopped first, or switching tabs quickly would leave two of them
    // writing the same scroll position.
    anim_.Kill();
    if (auto* scroll = scrollRect.get()) {
        scroll->SetVerticalNormalizedPosition(0.0f);
        // The tween reads and writes through a Ref, and falls back to the end value 1 if the
        // scroll rect no longer exists.
        Engine::Ref<Engine::ScrollRect> ref(scroll);
        anim_ = Engine::Tweens::To([ref] { return ref ? ref->verticalNormalizedPosition() : 1.0f; },
                                   [ref](float v) { if (ref) ref->SetVerticalNormalizedPosition(v); }, 1.0f, 0.5f, scroll)
                    .SetEase(Engine::Ease::OutCubic);
    }
    Show(btnHelp, !cards.empty());
    curIsDeault = teamIndex == QGameSetupSingleton::Instance().GetPreArmyIndex();
    updateDefaultDesc(curIsDeault);
}

// Shows the run's actual cards instead of a preview. The default-team button and label are hidden,
// since they concern saved teams.
void GameArmyRightUICtr::UpdateInfo(bool isChallenge) {
    if (common) common->UpdateInfo(isChallenge);
    Show(btnSet, false);
    Show(texDefaultDesc, false);
    cards = DreamPlayerMng::Instance().GetAllCardsHeroFirst();
    ShowCards();
}

void GameArmyRightUICtr::updateDefaultDesc(bool isDefault) {
    Show(btnSet, !isDefault);
    Show(texDefaultDesc, isDefault);
}

std::vector<int> GameArmyRightUICtr::GetHeroIds() const { return common ? common->GetHeros() : std::vector<int>{}; }

void GameArmyRightUICtr::SetHeroChange(std::function<void(int, int)> callback) {
    if (common) common->SetChangeHead(std::move(callback));
}

void GameArmyRightUICtr::BtnHelpClick() {
    const std::string text = I18n::GetText("少年的初始卡组由8张基础卡牌和3名武侠的独有武学卡牌组成。") +
                             QExtend::ChangeSize("\r\n", 10) + I18n::GetText("少年的初始属性为3名武侠的属性之和。");
    Engine::Vector3 at{};
    if (btnHelp) at = btnHelp->transform()->position();
    SkillInfoDescUICtr::OpenInfo(text, at, {0.0f, -10.0f});
}

// Saves the shown team as the default, swaps the button for the label, then has the panel move the
// mark on the tabs. It does nothing if the team is already the default.
void GameArmyRightUICtr::BtnSetClick() {
    if (curIsDeault) return;
    QGameSetupSingleton::Instance().SetArmyIndex(curTeamIndex);
    curIsDeault = true;
    updateDefaultDesc(true);
    if (rootUICtr) rootUICtr->UpdateDefaultArmy();
}

// ---- team tab -----------------------------------------------------------------------------------

void ArmyBtnUICtr::Init(int i, std::function<void(int)> callback) {
    index = i;
    del = std::move(callback);
    goDefaultArmy = GetGo("imgDeault");
    imgIcon = GetImg("imgIcon");
    Engine::Ref<ArmyBtnUICtr> self(this);
    InitBtnHaveSound("btnInfo", [self] {
        // The tab passes on its own index, which is also the team index the panel opens.
        if (self && self->del) self->del(self->index);
    });
    HideInfo();
    UpdateDefaultArmy(false);
}

void ArmyBtnUICtr::UpdateInfo(std::shared_ptr<Engine::Sprite> sprite) {
    if (!imgIcon) return;
    imgIcon->gameObject()->SetActive(true);
    imgIcon->SetSprite(std::move(sprite));
}

void ArmyBtnUICtr::HideInfo() { Show(imgIcon, false); }

void ArmyBtnUICtr::UpdateDefaultArmy(bool isDefault) { Show(goDefaultArmy.get(), isDefault); }

// ---- teams panel --------------------------------------------------------------------------------

GameArmyUICtr* GameArmyUICtr::ShowGameArmyUI() {
    // The cast gives null if the opened panel is of another type, or if none was opened.
    return dynamic_cast<GameArmyUICtr*>(QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, kPanelName));
}

void GameArmyUICtr::Init() {
    QUIPanel::Init();
    Engine::Ref<GameArmyUICtr> self(this);
    InitBtnHaveSound("BtnClose", [self] {
        if (self) self->CloseSelf();
    });
    btnInfo.clear();
    if (Engine::GameObject* left = GetGo("Left")) {
        int i = 0;
        for (auto* tab : left->GetComponentsInChildren<ArmyBtnUICtr>(true)) {
            // Tabs are numbered in the order the children are returned, so that order has to match
            // the order of the teams.
            tab->Init(i++, [self](int index) {
                if (self) self->BtnHeadClick(index);
            });
            btnInfo.emplace_back(tab);
        }
    }
    rightUICtr = GetGo<GameArmyRightUICtr>("Right");
    if (rightUICtr) {
        // Init must come before SetHeroChange: it creates the list of cells that the callback is
        // handed to, and it hides their change marks.
        rightUICtr->Init(true);
        rightUICtr->SetHeroChange([self](int slot, int heroId) {
            if (self) self->DelHeroChange(slot, heroId);
        });
    }
    QNetMng::Instance().OpEvent("SetTeamRes", Handler(this, [self](const nlohmann::ordered_json& b) {
                                    if (self) self->SetTeamRes(b);
                                }),
                                false);
}

void GameArmyUICtr::End() {
    QNetMng::Instance().RemoveEvent("SetTeamRes", Handler(this, nullptr));
    if (rightUICtr) rightUICtr->End();
}

void GameArmyUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    UpdatePanel();
}

void GameArmyUICtr::UpdatePanel() { BtnHeadClick(curIndex); }

// Stores the teams first, then redraws the tabs and the open team from the new data.
void GameArmyUICtr::SetTeamRes(const nlohmann::ordered_json& reply) {
    TeamRules::TakeTeams(reply);
    UpdatePanel();
}

void GameArmyUICtr::BtnHeadClick(int i) {
    UpdateHeadInfo();
    curIndex = i;
    auto emptyMain = [](int index) {
        const auto heroes = Gp().GetArmyHeros(index);
        return !heroes.empty() && heroes[0] == 0;
    };
    // Moves back to the first of a run of teams whose slot 0 is empty, so new teams are filled
    // without gaps. With teams 0 and 1 filled and 2 to 4 empty, a click on tab 4 ends at team 2.
    // An empty id list does not count as an empty team here.
    if (emptyMain(curIndex))
        while (curIndex > 0 && emptyMain(curIndex - 1)) --curIndex;
    if (rightUICtr) rightUICtr->UpdateInfo(this, curIndex);
}

// Passes on the heroes as the strip now shows them, one id per slot, along with the change and the
// open team.
void GameArmyUICtr::DelHeroChange(int slot, int heroId) {
    TeamRules::DelHeroChange(rightUICtr ? rightUICtr->GetHeroIds() : std::vector<int>{}, slot, heroId, curIndex);
}

void GameArmyUICtr::UpdateDefaultArmy() {
    const int def = QGameSetupSingleton::Instance().GetPreArmyIndex();
    for (auto& tab : btnInfo)
        if (tab) tab->UpdateDefaultArmy(tab->index == def);
}

void GameArmyUICtr::UpdateHeadInfo() {
    UpdateDefaultArmy();
    // Only the first empty tab gets the new-team label; later empty ones stay blank. This matches
    // BtnHeadClick, which leads a click on a later empty tab back to the start of its empty run.
    bool firstEmpty = true;
    for (size_t i = 0; i < btnInfo.size() && static_cast<int>(i) < JsonTeamModel::MaxTeamLength; ++i) {
        auto& tab = btnInfo[i];
        if (!tab) continue;
        Engine::Text* label = tab->GetTex("texName1");
        const auto heroes = Gp().GetArmyHeros(static_cast<int>(i));
        auto main = !heroes.empty() && heroes[0] > 0 ? Gp().GetHero(heroes[0]) : nullptr;
        if (main) {
            tab->UpdateInfo(LoadSprite(main->GetHeroIcon(eHeroIconType::Fang)));
            SetText(label, QLangeage::TranHeroFactionToStr(main->GetFaction()) + I18n::GetText("队伍"));
        } else {
            tab->HideInfo();
            SetText(label, firstEmpty ? I18n::GetText("新队伍") : "");
            firstEmpty = false;
        }
    }
}

// ---- team picker --------------------------------------------------------------------------------

void ArmyItemUICtr::Init(int i, std::function<void(int, const std::vector<int>&)> callback) {
    index = i;
    del = std::move(callback);
    Engine::Ref<ArmyItemUICtr> self(this);
    InitBtnHaveSound("btnNew", [self] {
        if (self) self->BtnNewArmyClick();
    });
    btnSure = InitBtnHaveSound("btnSure", [self] {
        if (self) self->BtnSureClick();
    });
    goHave = GetGo("goHave");
    goNew = GetGo("goNew");
    imgFaction = GetImg("imgFaction");
    okText = GetTex("okText");
    array.clear();
    if (goHave)
        for (auto* cell : goHave->GetComponentsInChildren<ArmyHeroHeadUICtr>(true)) {
            // The list size before adding is the slot number, so Init has to run before
            // emplace_back. Passing false makes the weapons visible but not editable.
            cell->Init(static_cast<int>(array.size()), false);
            array.emplace_back(cell);
        }
    SetText(okText.get(), I18n::GetText("选择"));
    SetText(GetTex("newText"), I18n::GetText("新建阵容"));
}

// The cells read the saved team through index, while the ids passed in are kept for the callback
// of the select button.
void ArmyItemUICtr::UpdateInfo(const std::vector<int>& heroIds, bool isCurrent) {
    Show(goHave.get(), true);
    Show(goNew.get(), false);
    listInfo = heroIds;
    for (auto& cell : array)
        if (cell) cell->UpdateInfo(index);
    SetText(okText.get(), I18n::GetText(isCurrent ? "当前阵容" : "选择"));
    // Marking the current team changes only the button's look and label. A click on it still
    // reports the team.
    if (btnSure)
        if (auto* img = btnSure->gameObject()->GetComponent<Engine::Image>()) {
            img->SetSprite(isCurrent ? LoadSprite(eABType::CommonSprite, "btnDisable") : LoadSprite(eABType::CommonSprite, "btnNormal"));
        }
    // The badge follows the hero in the first position. If no config is found for that id, for
    // example when the position is empty, the badge is hidden.
    auto tpl = heroIds.empty() ? nullptr : Gp().GetHeroConfig(heroIds[0]);
    if (imgFaction) {
        imgFaction->gameObject()->SetActive(tpl != nullptr);
        if (tpl) imgFaction->SetSprite(FactionSprite(static_cast<int>(tpl->faction)));
    }
}

void ArmyItemUICtr::HideInfo() {
    Show(goHave.get(), false);
    Show(goNew.get(), true);
    Show(imgFaction, false);
}

void ArmyItemUICtr::BtnSureClick() {
    if (del) del(index, listInfo);
}

void ArmyItemUICtr::BtnNewArmyClick() { GameArmyUICtr::ShowGameArmyUI(); }

// The order of the arguments matters: Enter reads the callback from position 0 and the current
// team from position 1.
ArmySelectUICtr* ArmySelectUICtr::Open(Pick pick, int current) {
    return dynamic_cast<ArmySelectUICtr*>(
        QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, kPanelName, {std::move(pick), current}));
}

void ArmySelectUICtr::Build() {
    // Set before anything can fail, so the rows are built at most once and a failed attempt is not
    // repeated on each Enter.
    built_ = true;
    parent = GetTra("Parent");
    if (!parent) return;
    auto& load = AppHooks().load;
    Engine::ObjectTemplate row = load ? load->LoadGo(eABType::GamePrefab, "AymyItem") : Engine::ObjectTemplate();
    Engine::Ref<ArmySelectUICtr> self(this);
    for (int i = 0; i < JsonTeamModel::MaxTeamLength; ++i) {
        Engine::GameObject* go = Engine::Instantiate(row, parent.get());
        auto* item = go ? go->GetComponent<ArmyItemUICtr>() : nullptr;
        // Every row comes from the same template, so the loop stops at the first failure instead
        // of logging the same error for each team.
        if (!item) {
            Engine::Log::Error("ArmySelectUICtr: the row template AymyItem is missing");
            return;
        }
        item->Init(i, [self](int team, const std::vector<int>& heroes) {
            if (!self) return;
            // The choice is reported before the panel closes, while its callback is still at hand.
            if (self->del) self->del(team, heroes);
            self->CloseSelf();
        });
        list.emplace_back(item);
    }
    uiLength = static_cast<int>(list.size());
}

void ArmySelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    if (!built_) Build();
    if (!args.empty()) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
        // argument of another type leaves the earlier value in place.
        if (const auto* pick = std::any_cast<Pick>(&args[0])) del = *pick;
        if (args.size() > 1)
            if (const auto* i = std::any_cast<int>(&args[1])) curTeamIndex = *i;
    }
    UpdatePanel();
}

void ArmySelectUICtr::UpdatePanel() {
    for (size_t i = 0; i < list.size(); ++i) {
        auto& row = list[i];
        if (!row) continue;
        const auto heroes = Gp().GetArmyHeros(static_cast<int>(i));
        // One hero in any slot is enough to list the team, whereas the teams panel goes by slot 0.
        // A team {0, 12, 0} is therefore shown here as filled.
        const bool filled = std::any_of(heroes.begin(), heroes.end(), [](int id) { return id > 0; });
        if (filled) row->UpdateInfo(heroes, static_cast<int>(i) == curTeamIndex);
        else row->HideInfo();
    }
    // Puts the list back at its origin, so that each redraw begins from the same position.
    if (parent) parent->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Makes the components known to the engine by name. The null pointers only carry the type into the
// lambda and are not dereferenced. Names already registered are skipped, so calling this again
// changes nothing.
void RegisterArmyComponents() {
    auto reg = [](const char* name, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<T>(name);
    };
    reg("ArmyHeroHeadUICtr", static_cast<ArmyHeroHeadUICtr*>(nullptr));
    reg("ArmyCommon", static_cast<ArmyCommon*>(nullptr));
    reg("GameArmyRightUICtr", static_cast<GameArmyRightUICtr*>(nullptr));
    reg("ArmyBtnUICtr", static_cast<ArmyBtnUICtr*>(nullptr));
    reg("GameArmyUICtr", static_cast<GameArmyUICtr*>(nullptr));
    reg("ArmyItemUICtr", static_cast<ArmyItemUICtr*>(nullptr));
    reg("ArmySelectUICtr", static_cast<ArmySelectUICtr*>(nullptr));
}

}  // namespace Velmora
