#pragma once
// The cards the player played in one battle, round by round; sent with every battle result of a run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {
namespace Json {
template <class R>
class FieldTable;
}

class BattleHistoryModel {
public:
    BattleHistoryModel() = default;
    explicit BattleHistoryModel(int id) : BattleEventId(id) {}

    int BattleEventId = 0;
    // Null until the first card is recorded.
    std::optional<std::vector<std::vector<int>>> Rounds;

    // Records a card under a round index (the battle's round counter when the card was played).
    void AddCard(int turn, int id);
    void listToArray();

    // {"BattleEventId":7,"Rounds":[[],[1,2]]}, or "Rounds": null before the first card.
    std::string ToJsonText() const;
    // False (and the record left as it was) for text that is not such an object.
    bool FromJsonText(std::string_view text);

    static const Json::FieldTable<BattleHistoryModel>& Fields();

private:
    std::vector<std::vector<int>> rounds_card;
};

}  // namespace Velmora
