#pragma once
// The developers' cheat popup of the Dev edition: each button changes the running run or battle on
// the client (nothing is sent to the server), reading its numbers from the input fields by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QUIPanel.h"

namespace Velmora {

enum class eMapEventType : int;

class GMUI : public QUIPanel {
public:
    void Init() override;

    // An integer as typed (blanks around it and a sign allowed); nothing for any other text.
    static std::optional<int> TryParseInt(std::string_view text);
    // The tolerant read of the fields: a text that is not an integer counts as 0.
    static int ParseInt(std::string_view text) { return TryParseInt(text).value_or(0); }
    // The positive integers of a comma-separated list, in order ("3,x,-1,5" -> 3, 5).
    static std::vector<int> ParsePositiveList(std::string_view text);
    // The first two comma-separated parts, when both are integers.
    static std::optional<std::pair<int, int>> ParsePair(std::string_view text);
    // The event type of a kind of the map-event command, and whether it is a battle; nothing for
    // another kind.
    struct EventKind {
        eMapEventType type;
        bool battle;
    };
    static std::optional<EventKind> KindOf(int kind);

    // The commands, by the button they stand behind.
    static void WinBattle();
    static void LoseBattle();
    static void AddCross();
    static void ClearCanEscape();
    static void OpenWholeFloor();
    static void AddEquip(int id);
    static void AddCard(int id);
    static void AddGold(int amount);
    static void AddFood(int amount);
    static void SetAffixes(const std::vector<int>& ids);
    static void SetAlignment(int a, int b);
    static void SetHp(int hp);
    static void SetFood(int food);
    static void PlayEvent(int kind, int id, int level);
    static void AddBuff(int buffId);

    // Opens the popup (only in the Dev edition).
    static GMUI* Open();

private:
    std::string Field(const char* name) const;
};

}  // namespace Velmora
