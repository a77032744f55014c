#pragma once
// The cards the player played in one battle, round by round; sent with every battle result of a run.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora {
namespace Json {
template <class R>
class FieldTable;
}

class BattleHistoryModel;

// The written rounds: used as a std::optional of the rounds, and it also knows whether they may differ
// from what the history last wrote. Any assignment marks them changed; any mutable access (which may be
// kept and used later) marks them open for good. While neither happened since the history wrote them,
// they are what it wrote, and the history need not compare them with its own list.
class RecordedRounds {
public:
    using value_type = std::vector<std::vector<int>>;

    RecordedRounds() = default;
    RecordedRounds(const RecordedRounds& o) : value_(o.value_), open_(o.open_) {}
    // The moved lists keep their heap blocks: what was reachable from the source now is from here, and
    // the source is left changed.
    RecordedRounds(RecordedRounds&& o) noexcept : value_(std::move(o.value_)), open_(o.open_) { o.written_ = false; }
    RecordedRounds& operator=(const RecordedRounds& o) {
        value_ = o.value_;
        written_ = false;
        return *this;
    }
    RecordedRounds& operator=(RecordedRounds&& o) noexcept {
        value_ = std::move(o.value_);
        written_ = false;
        o.written_ = false;
        open_ = open_ || o.open_;
        return *this;
    }
    RecordedRounds& operator=(const std::optional<value_type>& v) {
        value_ = v;
        written_ = false;
        return *this;
    }
    // Moved in from elsewhere: parts of it may still be reached from outside.
    RecordedRounds& operator=(std::optional<value_type>&& v) {
        value_ = std::move(v);
        written_ = false;
        open_ = true;
        return *this;
    }
    RecordedRounds& operator=(const value_type& v) { return *this = std::optional<value_type>(v); }
    RecordedRounds& operator=(std::nullopt_t) {
        value_.reset();
        written_ = false;
        return *this;
    }
    void reset() { *this = std::nullopt; }

    bool has_value() const { return value_.has_value(); }
    explicit operator bool() const { return value_.has_value(); }
    const value_type& operator*() const { return *value_; }
    const value_type* operator->() const { return &*value_; }
    const value_type& value() const { return value_.value(); }
    value_type& operator*() { return **Open(); }
    value_type* operator->() { return &**Open(); }
    value_type& value() { return Open()->value(); }
    const std::optional<value_type>& get() const { return value_; }

private:
    friend class BattleHistoryModel;
    std::optional<value_type>* Open() {
        open_ = true;
        return &value_;
    }

    std::optional<value_type> value_;
    bool written_ = false;  // holds what the history last wrote, unchanged since
    bool open_ = false;     // a mutable reference was handed out: changes can no longer be seen
};

class BattleHistoryModel {
public:
    BattleHistoryModel() = default;
    explicit BattleHistoryModel(int id) : BattleEventId(id) {}

    int BattleEventId = 0;
    // Null until the first card is recorded.
    RecordedRounds Rounds;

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
