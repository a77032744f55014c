/*
 * Turns the buttons of a cheat popup into direct calls on the run, map and battle singletons. Init
 * binds each button to a lambda that reads its input fields at click time, parses the text and
 * passes plain numbers to a static command. The parsers report bad text as nothing or as 0, and
 * the commands ignore numbers they can't use, so a blank or mistyped field mostly ends in no
 * action. The commands keep no state of their own; they need the run, map or battle they change to
 * exist already.
 */
#include "login/GMUI.h"

#include <any>
#include <charconv>

#include "battle/BattleScreen.h"
#include "battle/DreamBattleMng.h"
#include "battle/buffs/BuffTool.h"
#include "cards/CardLoadMng.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "map/MapEquipGenMng.h"
#include "map/MapEventData.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplEnums.h"

namespace Velmora {

namespace {

// Works on a view, so nothing is copied and the result points into the caller's text.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Keeps empty parts: "3,,5" gives "3", "" and "5", and an empty text gives one empty part, so the
// result has at least one entry. The parts are views and must not outlive the text.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> out;
    size_t at = 0;
    // Bounded by the field's length.
    while (true) {
        const size_t comma = text.find(',', at);
        out.push_back(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return out;
}

DreamPlayerMng& Run() { return DreamPlayerMng::Instance(); }

}  // namespace

// A text must be an integer from end to end: " +12 " gives 12, while "12a", a lone "+" and a
// number too large for int give nothing.
std::optional<int> GMUI::TryParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus sign, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer shows whether digits were followed by something else; "12a" stops at the "a"
    // and is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<int> GMUI::ParsePositiveList(std::string_view text) {
    std::vector<int> out;
    for (std::string_view part : Split(text)) {
        // Bad parts read as 0 and so fall out through the same test as zero and negative numbers.
        const int v = ParseInt(part);
        if (v > 0) out.push_back(v);
    }
    return out;
}

// Parts after the second are ignored: "1,2,x" gives (1, 2), while "1" and "1,x" give nothing.
std::optional<std::pair<int, int>> GMUI::ParsePair(std::string_view text) {
    const auto parts = Split(text);
    if (parts.size() < 2) return std::nullopt;
    const auto a = TryParseInt(parts[0]);
    const auto b = TryParseInt(parts[1]);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

// Kinds 1 to 4 are battles, for which PlayEvent demands an enemy id and a level; 5 to 9 need
// neither.
std::optional<GMUI::EventKind> GMUI::KindOf(int kind) {
    using T = eMapEventType;
    switch (kind) {
        case 1: return EventKind{T::RangeHero, true};
        case 2: return EventKind{T::MainHero, true};
        case 3: return EventKind{T::Fighting, true};
        case 4: return EventKind{T::Boss, true};
        case 5: return EventKind{T::ForgetWater, false};
        case 6: return EventKind{T::Cave, false};
        case 7: return EventKind{T::Oblivion, false};
        case 8: return EventKind{T::Tent, false};
        case 9: return EventKind{T::TreasureBox, false};
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- commands

void GMUI::WinBattle() { DreamBattleMng::Instance().ChangeGameState(eBattleState::BattleResult, std::any(false)); }
void GMUI::LoseBattle() { DreamBattleMng::Instance().ChangeGameState(eBattleState::BattleResult, std::any(true)); }
void GMUI::AddCross() { Run().AddDreamItem(TplItem::shiziJia, 1); }
void GMUI::ClearCanEscape() { Run().SetAltarEffect(eMapEventEffectType::CanEscape, 0); }

// Each entry of the row table is the number of nodes in that row: rows {1, 3} visit (0,0), (1,0),
// (1,1) and (1,2).
void GMUI::OpenWholeFloor() {
    auto& map = DreamMapMng::Instance();
    const auto& rows = MapGenTool::MaxMap();
    for (int x = 0; x < static_cast<int>(rows.size()); ++x)
        for (int y = 0; y < rows[static_cast<size_t>(x)]; ++y) {
            auto node = map.GetMapItemData({x, y});
            // Positions without a node or without an event are passed over.
            if (!node || !node->EventData) continue;
            const eMapEventState s = node->EventData->State;
            // Only closed and half-open events change; a node in any other state keeps it.
            if (s == eMapEventState::NoOpen || s == eMapEventState::OpenHalf) node->EventData->SetState(eMapEventState::Opened);
        }
    // Redrawn once, after all nodes have their new state.
    map.View().RefreshMapPanel();
}

void GMUI::AddEquip(int id) {
    if (id < 1) return;
    // The map events' own road into the run: the piece is equipped on arrival.
    if (auto piece = MapEquipGenMng::Instance().SpawnEquip(id, 0)) EventRun().AddEquipWithAnim(std::move(piece));
    else Engine::Log::Warning("GMUI: no equipment piece " + std::to_string(id));
}

// An id that yields no card is dropped without a message, unlike AddEquip, which logs it.
void GMUI::AddCard(int id) {
    if (id < 1) return;
    if (auto card = CardLoadMng::Instance().SpawnCard(id)) Run().AddCard(std::move(card), false);
}

// The amount is a change, not a total, and can only add: 0, which is also what a bad field reads
// as, and negative amounts are ignored.
void GMUI::AddGold(int amount) {
    if (amount >= 1) Run().ChangeProperty(ePlayerProperty::Gold, amount);
}
void GMUI::AddFood(int amount) {
    if (amount >= 1) Run().ChangeProperty(ePlayerProperty::Food, amount);
}

void GMUI::SetAffixes(const std::vector<int>& ids) {
    auto& info = DreamMapMng::Instance().Info;
    // Both the run info and its map record can be absent, so both are tested before the affixes
    // are written.
    if (!info || !info->Map) {
        Engine::Log::Warning("GMUI: the run has no map record for affixes");
        return;
    }
    info->Map->SetMapAffix(ids);
}

void GMUI::SetAlignment(int a, int b) {
    Run().ChangeCharacter(1, a, true);
    Run().ChangeCharacter(2, b, true);
}

// Sets the value itself rather than adding to it, so 0 is a real request here; the button
// therefore skips a field that holds no integer.
void GMUI::SetHp(int hp) { Run().SetCurHp(hp); }
void GMUI::SetFood(int food) { Run().SetCurFood(food); }

// Builds a map node that is not part of the floor and clicks it as if the player had. Kind 3 with
// id 12 and level 0 does nothing, while kind 8 runs whatever the other two numbers are.
void GMUI::PlayEvent(int kind, int id, int level) {
    const auto k = KindOf(kind);
    if (!k) return;
    if (k->battle && (id == 0 || level <= 0)) return;
    auto node = std::make_shared<MapItemData>();
    // Marked before the click, so the node already carries the flag when its event starts.
    node->SetNoSendServer();
    auto event = MapEventGenMng::Instance().GetEvent(k->type);
    if (!event) {
        Engine::Log::Warning("GMUI: no event of type " + std::to_string(static_cast<int>(k->type)));
        return;
    }
    // The battle info has to go in before the event is moved into the node, as the local pointer
    // is empty afterwards.
    if (k->battle) event->SetBattleInfo(MapGenTool::getBattleInfo(id, level, k->type, nullptr));
    node->SetEventData(std::move(event));
    DreamMapMng::Instance().MapEventClick(std::move(node), 0);
}

void GMUI::AddBuff(int buffId) {
    if (buffId < 1) return;
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    // Without a left actor there is nobody to carry the buff, so the command ends here.
    if (!left) return;
    TriggerInfoList triggers{TriggerInfo(27, 2700)};
    BuffTool::AddBuff(buffId, left, &triggers);
}

// ---------------------------------------------------------------- the popup

std::string GMUI::Field(const char* name) const {
    auto* input = GetInput(name);
    // A missing input field reads as empty text, which ParseInt turns into 0 and TryParseInt into
    // nothing.
    return input ? input->text() : std::string();
}

void GMUI::Init() {
    QUIPanel::Init();
    InitBtnHaveSound("btn", [] { WinBattle(); });
    InitBtnHaveSound("btn (1)", [] { LoseBattle(); });
    InitBtnHaveSound("btn (2)", [] { AddCross(); });
    InitBtnHaveSound("btn (3)", [] { ClearCanEscape(); });
    InitBtnHaveSound("btn (4)", [] { OpenWholeFloor(); });
    // Button and field numbers do not run together: btn (5) reads InputUserName (7) and btn (6)
    // the field without a number. Both names must match the prefab's objects.
    InitBtnHaveSound("btn (5)", [this] { AddEquip(ParseInt(Field("InputUserName (7)"))); });
    InitBtnHaveSound("btn (6)", [this] { AddCard(ParseInt(Field("InputUserName"))); });
    InitBtnHaveSound("btn (7)", [this] { AddGold(ParseInt(Field("InputUserName (1)"))); });
    InitBtnHaveSound("btn (8)", [this] { AddFood(ParseInt(Field("InputUserName (2)"))); });
    InitBtnHaveSound("btn (9)", [this] { SetAffixes(ParsePositiveList(Field("InputUserName (3)"))); });
    InitBtnHaveSound("btn (10)", [this] {
        // Both numbers must parse, or neither alignment value is touched.
        if (auto pair = ParsePair(Field("InputUserName (4)"))) SetAlignment(pair->first, pair->second);
    });
    InitBtnHaveSound("btn (11)", [this] {
        // Uses TryParseInt instead of ParseInt so that a blank field leaves the health alone,
        // while a typed 0 still sets 0.
        if (auto hp = TryParseInt(Field("InputUserName (5)"))) SetHp(*hp);
    });
    InitBtnHaveSound("btn (12)", [this] {
        if (auto food = TryParseInt(Field("InputUserName (6)"))) SetFood(*food);
    });
    InitBtnHaveSound("btn (15)", [this] {
        PlayEvent(ParseInt(Field("InputUserName (8)")), ParseInt(Field("InputUserName (9)")),
                  ParseInt(Field("InputUserName (10)")));
    });
    InitBtnHaveSound("btn (16)", [this] { AddBuff(ParseInt(Field("InputUserName (11)"))); });
    InitBtnHaveSound("btnClose", [this] { CloseSelf(); });
}

GMUI* GMUI::Open() {
    // Guards the popup only; the static commands themselves do not test the edition.
    if (!QApp::IsGameType(eGameType::Dev)) {
        Engine::Log::Warning("GMUI: only the Dev edition has the GM panel");
        return nullptr;
    }
    // The cast gives null when the opened popup is not a GMUI, so callers must expect null in the
    // Dev edition too.
    return dynamic_cast<GMUI*>(QUISingleton::Instance().OpenPopup(eABType::DreamPrefab, "GMUI", ePopupType::None));
}

}  // namespace Velmora
