/*
 * Picks the deck an NPC plays with, expands its compact deck string into card ids, and serves the
 * NPC's model, sound and description rows. The deck is chosen from the current run's difficulty on
 * first use and remembered in the shared row until the row is fetched again through
 * TplNpc::GetTpl. Expansion is recursive and random, so two requests for the same deck can differ;
 * limits on cards, steps and nesting bound it. Model and description lookups go through indexes
 * built on first use, which keep their rows until ResetIndex is called.
 */
#include "templates/TplNpc.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "core/JsonRecord.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "templates/TplItem.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplTextUtil.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

// A deck string from the data can ask for any number of cards; past this many the expansion stops.
constexpr size_t kMaxDeckCards = 100000;
// Passes that add no cards cost time all the same ("[2000000000,[0]]"): every pass, element and character
// read counts against one budget per expansion, and groups nest at most as deep as JSON may.
constexpr size_t kMaxDeckWork = size_t{1} << 20;

// Uniform in [lo, hi] without computing hi + 1 when hi is the largest int.
int DrawInclusive(int lo, int hi) {
    // Range excludes its upper bound, hence hi + 1.
    if (hi < INT32_MAX) return Engine::Random::Range(lo, hi + 1);
    // Draws from a window moved down by one and shifts the result back: for lo = 5, Range(4, hi)
    // gives 4 to hi - 1, and adding 1 gives 5 to hi without an overflow.
    if (lo > INT32_MIN) return Engine::Random::Range(lo - 1, hi) + 1;
    return Engine::Random::Range(lo, hi);  // the whole int range: INT32_MAX itself is never drawn
}

// Unreadable text has a different effect by place: as a count, 0 drops the whole group; as a card,
// 0 is added as an id.
int ReadIntOrZero(std::string_view s) {
    int v = 0;
    return TplTryParseInt(s, v) ? v : 0;
}

// Group strips the brackets and Expand works through the content, calling Group again for nested
// ones. out belongs to the caller and is only appended to; whole is kept for the error lines.
struct DeckExpander {
    std::vector<int>& out;
    std::string_view whole;
    // Once set it stays set: Spend then returns false, which ends the loops on every level of the
    // recursion. Cards added before that remain in out.
    bool overflow = false;
    size_t work = 0;
    int depth = 0;

    void Stop(const std::string& why) {
        // Only the first reason is logged, so unwinding from a deep nesting does not repeat the
        // line.
        if (!overflow) Engine::Log::Error("deck string " + why + ", cut: " + Engine::QuoteInput(whole));
        overflow = true;
    }

    // False (and the expansion stopped) once the budget is spent.
    bool Spend(size_t units) {
        work += units;
        if (work > kMaxDeckWork) Stop("takes too many steps to expand");
        return !overflow;
    }

    void Push(int id) {
        // The limit is on the size of out, so cards the caller already had in the list count as
        // well.
        if (out.size() >= kMaxDeckCards) {
            Stop("yields more than " + std::to_string(kMaxDeckCards) + " cards");
            return;
        }
        out.push_back(id);
    }

    // Expects the text with its brackets: the first and last characters are cut off whatever they
    // are, so fewer than two cannot form a group.
    void Group(std::string_view group) {
        if (overflow) return;
        if (group.size() < 2) {
            Engine::Log::Error("malformed deck string group \"" + Engine::QuoteInput(group) + "\" in " +
                               Engine::QuoteInput(whole));
            return;
        }
        if (depth >= Engine::kMaxJsonDepth) {
            Stop("nests deeper than " + std::to_string(Engine::kMaxJsonDepth) + " groups");
            return;
        }
        // Charged on every entry, since Expand scans the text again each time. For
        // "[2000000000,[0]]" a pass costs 1 for itself, 1 for the element and 3 for "[0]", so the
        // budget ends it after about 209,700 passes.
        if (!Spend(group.size())) return;
        ++depth;
        Expand(group.substr(1, group.size() - 2));
        --depth;
    }

    // The first element is the repeat count, the rest are what one pass adds. "2,5,[1,7]" splits
    // into "2", "5" and "[1,7]" and yields 5, 7, 5, 7.
    void Expand(std::string_view content) {
        std::vector<std::string_view> elements;
        bool inBracket = false;
        size_t start = 0;
        for (size_t i = 0; i < content.size(); ++i) {
            char c = content[i];
            if (c == '[') inBracket = true;
            else if (c == ']') inBracket = false;
            else if ((c == ',' || c == ':') && !inBracket) {
                elements.push_back(content.substr(start, i - start));
                start = i + 1;
            }
        }
        // Runs even for empty content, so elements[0] below exists; an empty head reads as a count
        // and the pieces stay views into the deck string, without copies.
        elements.push_back(content.substr(start));

        int count = 0;
        std::string_view head = elements[0];
        size_t dash = head.find('-');
        // A head such as "2-4" is a range, and the count is drawn from 2, 3 and 4. It is drawn
        // once per entry into the group, so a nested group draws its count anew on each outer
        // pass.
        if (dash != std::string_view::npos) {
            std::string_view rest = head.substr(dash + 1);
            int lo = ReadIntOrZero(head.substr(0, dash));
            int hi = ReadIntOrZero(rest.substr(0, rest.find('-')));
            if (hi < lo) {
                Engine::Log::Error("deck string count " + Engine::QuoteInput(head) +
                                   " has its maximum below its minimum in " + Engine::QuoteInput(whole));
                // With the bounds reversed the minimum is used: "5-3" repeats five times.
                count = lo;
            } else {
                count = DrawInclusive(lo, hi);
            }
        } else {
            count = ReadIntOrZero(head);
        }
        if (count < 1) return;

        // Spending inside the loop conditions makes passes that add nothing count too, and stops
        // both loops as soon as a limit is hit.
        for (int pass = 0; pass < count && Spend(1); ++pass) {
            for (size_t e = 1; e < elements.size() && Spend(1); ++e) {
                std::string_view el = elements[e];
                // Tested before '|' because a nested group may itself contain choices, as in
                // "[1,(3|4)]".
                if (el.find('[') != std::string_view::npos) {
                    Group(el);
                } else if (el.find('|') != std::string_view::npos) {
                    if (el.size() < 2) {
                        Engine::Log::Error("malformed deck string choice \"" + Engine::QuoteInput(el) + "\" in " +
                                           Engine::QuoteInput(whole));
                        continue;
                    }
                    // The enclosing characters are dropped before the split, so "(3|4)" offers 3
                    // and 4. One is drawn on each pass, and repeated passes can therefore add
                    // different cards.
                    auto pieces = TplSplit(el.substr(1, el.size() - 2), '|');
                    int pick = Engine::Random::Range(0, static_cast<int>(pieces.size()));
                    if (pick < 0 || static_cast<size_t>(pick) >= pieces.size()) pick = 0;
                    Push(ReadIntOrZero(pieces[static_cast<size_t>(pick)]));
                } else {
                    Push(ReadIntOrZero(el));
                }
            }
        }
    }
};

}  // namespace

// ---- TplNpc --------------------------------------------------------------------------------------

std::shared_ptr<const TplNpc> TplNpc::GetTpl(int id) {
    // Rows are shared, so the reset makes the next deck request follow the current run, also for
    // others holding this row.
    auto row = TplTool::GetTpl<TplNpc>(eTplType::Npc, id);
    if (row) row->_deckCurrent.reset();
    return row;
}

// The table stores the hidden card as card id + 10000: card 1203 is looked for as 11203. The first
// match in list order wins.
std::shared_ptr<const TplNpc> TplNpc::GetNpcByHiddenCard(int cardId) {
    auto holder = TplTool::Instance().GetHolder<TplNpc>(eTplType::Npc);
    if (!holder) return nullptr;
    for (const auto& row : holder->List())
        if (row->hiddenCard == cardId + 10000) return row;
    return nullptr;
}

std::shared_ptr<const TplNpcCards> TplNpc::getDeckCurrent() const {
    size_t index = 0;
    auto& run = TplRunHooks();
    // Without a run, or in conquest mode, index 0 stays in force.
    if (auto info = run.Info(); info && !run.IsConquest()) {
        float d = info->diff;
        // The fraction is cut off, so a difficulty of 3.5 counts as 3. The peak case below
        // compares the float itself and needs exactly 7.
        int k = static_cast<int>(d);
        if (k == 3 || k == 4) index = 1;
        else if (k == 5 || k == 6) index = 2;
        if (d == 7.0f && run.isPeak()) index = 2;
    }
    if (decks.empty()) {
        Engine::Log::Error("TplNpc " + std::to_string(id) + " has no deck");
        return nullptr;
    }
    // An NPC with fewer decks than difficulty tiers falls back to its last one: index 2 with two
    // decks becomes 1. The empty list was ruled out above, so size() - 1 cannot wrap.
    if (index >= decks.size()) {
        Engine::Log::Error("TplNpc " + std::to_string(id) + " has no deck at index " + std::to_string(index) +
                           ", using index " + std::to_string(decks.size() - 1));
        index = decks.size() - 1;
    }
    return TplNpcCards::GetTpl(decks[index]);
}

std::shared_ptr<const TplNpcCards> TplNpc::deckCurrent() const {
    // A null result is not remembered, so a failed choice is tried, and logged, again on the next
    // call. A found deck stays even if the difficulty changes meanwhile.
    if (!_deckCurrent) _deckCurrent = getDeckCurrent();
    return _deckCurrent;
}

int TplNpc::GetMaxPartCount() const {
    auto deck = deckCurrent();
    if (!deck) return 1;
    // Part 3 is tested first, so a deck with only part 3 timing still counts as three parts.
    // Without a deck the answer is one part.
    if (!deck->part3Timing.empty()) return 3;
    if (!deck->part2Timing.empty()) return 2;
    return 1;
}

std::vector<int> TplNpc::GetDeckCards(int part) const {
    std::vector<int> out;
    auto deck = deckCurrent();
    if (!deck) return out;
    if (part < 1 || part > TplNpcCards::MaxPartCount) {
        Engine::Log::Error("TplNpc " + std::to_string(id) + ": no deck part " + std::to_string(part));
        return out;
    }
    const auto& list = deck->deckList();
    // Walks back to the nearest part that has a deck: for part 3 with an empty deck3 the string of
    // deck2 is used. If none is filled, the result is empty.
    for (int i = part - 1; i >= 0; --i) {
        if (!list[static_cast<size_t>(i)].empty()) {
            TranNpcAction(list[static_cast<size_t>(i)], out);
            break;
        }
    }
    return out;
}

// Lists each id once in the order of first appearance: 7, 3, 7 becomes 7, 3. It makes its own
// draw, so a deck with random parts may show other cards than an earlier GetDeckCards call
// returned.
std::vector<int> TplNpc::GetDeckCardsShow(int part) const {
    std::vector<int> out;
    std::unordered_set<int> seen;
    for (int id_ : GetDeckCards(part))
        if (seen.insert(id_).second) out.push_back(id_);
    return out;
}

// Appends to cards without clearing it; deck must include its outer brackets.
void TplNpc::TranNpcAction(std::string_view deck, std::vector<int>& cards) {
    DeckExpander ex{cards, deck};
    ex.Group(deck);
}

// The number is 5 if the run holds the card, the bag holds the item, or at least 20 of the item
// are owned; otherwise it is 20. The card is checked under its own id, hence the subtraction; the
// bag and goods use hiddenCard as stored.
std::string TplNpc::GetHiddenDesc() const {
    auto& run = TplRunHooks();
    bool near = run.IsHaveCard(hiddenCard - 10000);
    if (!near) {
        auto bag = run.GetAllBag();
        near = std::find(bag.begin(), bag.end(), hiddenCard) != bag.end();
    }
    if (!near) near = TplHooks().GetGoodNum(hiddenCard) >= 20;
    std::string n = near ? "5" : "20";
    auto item = TplItem::GetTpl(hiddenCard);
    if (item) return "【" + item->GetName() + " x " + n + "】";
    return "【" + n + "】";
}

const Json::FieldTable<TplNpc>& TplNpc::Fields() {
    using Json::Col;
    static const auto t = Json::MakeFields<TplNpc>(
        "TplNpc", Col("id", &TplNpc::id), Col("heroId", &TplNpc::heroId), Col("name", &TplNpc::name),
        Col("type", &TplNpc::type), Col("events", &TplNpc::events), Col("hiddenEvent", &TplNpc::hiddenEvent),
        Col("hiddenCard", &TplNpc::hiddenCard), Col("hp", &TplNpc::hp), Col("hpAmend", &TplNpc::hpAmend),
        Col("atkAmend", &TplNpc::atkAmend), Col("defAmend", &TplNpc::defAmend), Col("decks", &TplNpc::decks));
    return t;
}

// ---- TplNpcCards ---------------------------------------------------------------------------------

std::shared_ptr<const TplNpcCards> TplNpcCards::GetTpl(int id) {
    auto row = TplTool::GetTpl<TplNpcCards>(eTplType::NpcCards, id);
    if (row) row->Fill();
    return row;
}

// Gathers the numbered columns into arrays so that part n can be read at index n - 1. The copy is
// made once; changing deck1 or featureCard1 afterwards would not show in the lists.
void TplNpcCards::Fill() const {
    if (filled_) return;
    filled_ = true;
    featureCardList_ = {featureCard1, featureCard2, featureCard3};
    deckList_ = {deck1, deck2, deck3};
}

const std::array<std::optional<std::vector<int>>, 3>& TplNpcCards::featureCardList() const {
    Fill();
    return featureCardList_;
}

const std::array<std::string, 3>& TplNpcCards::deckList() const {
    Fill();
    return deckList_;
}

// Asks with the part before the change: part 1 gives the timing of part 2, part 2 that of part 3.
// GetPartActionCard takes the new part itself, so the two numbers differ by one for the same
// change.
const std::vector<int>* TplNpcCards::GetPartTimingCard(int part) const {
    if (part == 1) return &part2Timing;
    if (part == 2) return &part3Timing;
    return nullptr;
}

const std::vector<int>* TplNpcCards::GetPartActionCard(int part) const {
    if (part == 2) return &part2Action;
    if (part == 3) return &part3Action;
    return nullptr;
}

const Json::FieldTable<TplNpcCards>& TplNpcCards::Fields() {
    using Json::Col;
    using C = TplNpcCards;
    static const auto t = Json::MakeFields<C>(
        "TplNpcCards", Col("id", &C::id), Col("name", &C::name), Col("heroId", &C::heroId), Col("diff", &C::diff),
        Col("hands", &C::hands), Col("featureCard1", &C::featureCard1), Col("deck1", &C::deck1),
        Col("featureCard2", &C::featureCard2), Col("deck2", &C::deck2), Col("featureCard3", &C::featureCard3),
        Col("deck3", &C::deck3), Col("part2Timing", &C::part2Timing), Col("part2Action", &C::part2Action),
        Col("part3Timing", &C::part3Timing), Col("part3Action", &C::part3Action));
    return t;
}

// ---- TplNpcProps and TplNpcDeck --------------------------------------------------------------------

std::shared_ptr<const TplNpcProps> TplNpcProps::GetTpl(int faction) {
    // The row id is the faction.
    return TplTool::GetTpl<TplNpcProps>(eTplType::NpcProps, faction);
}

const Json::FieldTable<TplNpcProps>& TplNpcProps::Fields() {
    using Json::Col;
    using C = TplNpcProps;
    static const auto t = Json::MakeFields<C>(
        "TplNpcProps", Col("id", &C::id), Col("type", &C::type), Col("hp", &C::hp), Col("atk", &C::atk),
        Col("def", &C::def), Col("hpLevel", &C::hpLevel), Col("atkLevel", &C::atkLevel),
        Col("defLevel", &C::defLevel), Col("hpStar", &C::hpStar), Col("atkStar", &C::atkStar),
        Col("defStar", &C::defStar), Col("apStar", &C::apStar), Col("mpStar", &C::mpStar));
    return t;
}

std::shared_ptr<const TplNpcDeck> TplNpcDeck::GetRealData(int level) {
    auto holder = TplTool::Instance().GetHolder<TplNpcDeck>(eTplType::NpcDeck);
    return holder ? holder->GetRealData(level) : nullptr;
}

int TplNpcDeck::GetHand(int faction) const {
    switch (faction) {
        case 2: return hand2;
        case 3: return hand3;
        case 4: return hand4;
        // Faction 1 and unknown values share hand1.
        default: return hand1;
    }
}

const Json::FieldTable<TplNpcDeck>& TplNpcDeck::Fields() {
    using Json::Col;
    using C = TplNpcDeck;
    static const auto t =
        Json::MakeFields<C>("TplNpcDeck", Col("id", &C::id), Col("level", &C::level), Col("hand1", &C::hand1),
                            Col("hand2", &C::hand2), Col("hand3", &C::hand3), Col("hand4", &C::hand4));
    return t;
}

// ---- TplNpcModel ---------------------------------------------------------------------------------

namespace {
using ModelsByName = std::vector<std::pair<std::string, std::shared_ptr<const TplNpcModel>>>;

// One slot behind a function, so that ModelIndex and ResetIndex work on the same pointer; null
// means not built yet.
std::unique_ptr<std::map<int, ModelsByName>>& ModelIndexSlot() {
    static std::unique_ptr<std::map<int, ModelsByName>> index;
    return index;
}

const std::map<int, ModelsByName>& ModelIndex() {
    auto& slot = ModelIndexSlot();
    // An index built while the table yields no rows is still non-null and stays empty until
    // ResetIndex. References obtained from here end with that call as well.
    if (!slot) {
        slot = std::make_unique<std::map<int, ModelsByName>>();
        for (const auto& row : TplTool::GetTpls<TplNpcModel>(eTplType::NpcModel)) {
            auto& byName = (*slot)[row->heroId];
            auto it = std::find_if(byName.begin(), byName.end(),
                                   [&](const auto& p) { return p.first == row->actionName; });
            // A repeated action name for one hero replaces the row but keeps the first one's
            // position. The vector preserves table order, which GetAllAudio passes on; a map would
            // sort by name.
            if (it != byName.end()) it->second = row;
            else byName.emplace_back(row->actionName, row);
        }
    }
    return *slot;
}
}  // namespace

void TplNpcModel::ResetIndex() {
    ModelIndexSlot().reset();
}

std::shared_ptr<const TplNpcModel> TplNpcModel::GetTpl(int heroId, const std::string& animName) {
    const auto& index = ModelIndex();
    auto h = index.find(heroId);
    if (h == index.end()) return nullptr;
    for (const auto& [n, row] : h->second)
        if (n == animName) return row;
    return nullptr;
}

// Nothing means the hero has no model rows; an empty list means it has rows but none with a sound.
std::optional<std::vector<std::string>> TplNpcModel::GetAllAudio(int heroId) {
    const auto& index = ModelIndex();
    auto h = index.find(heroId);
    if (h == index.end()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& [n, row] : h->second)
        if (!row->sound.empty()) out.push_back(row->sound);
    return out;
}

const Json::FieldTable<TplNpcModel>& TplNpcModel::Fields() {
    using Json::Col;
    using C = TplNpcModel;
    static const auto t = Json::MakeFields<C>(
        "TplNpcModel", Col("id", &C::id), Col("heroId", &C::heroId), Col("actionName", &C::actionName),
        Col("range", &C::range), Col("type", &C::type), Col("bullet", &C::bullet),
        Col("specialEffect", &C::specialEffect), Col("sound", &C::sound), Col("hitEffect", &C::hitEffect));
    return t;
}

// ---- description tables --------------------------------------------------------------------------

namespace {
std::unique_ptr<std::map<int, std::map<int, std::shared_ptr<const TplNpcSkillDesc>>>>& SkillDescSlot() {
    static std::unique_ptr<std::map<int, std::map<int, std::shared_ptr<const TplNpcSkillDesc>>>> index;
    return index;
}
std::unique_ptr<std::map<int, std::shared_ptr<const TplNpcCardsDesc>>>& CardsDescSlot() {
    static std::unique_ptr<std::map<int, std::shared_ptr<const TplNpcCardsDesc>>> index;
    return index;
}
}  // namespace

// Drops the index so that the next GetDesc rebuilds it from the rows loaded then; without this the
// old rows would stay in use, held by their shared pointers.
void TplNpcSkillDesc::ResetIndex() {
    SkillDescSlot().reset();
}

std::string TplNpcSkillDesc::GetDesc(const BattleActorCtr* side) const {
    return TplRunHooks().GetNpcBattleInfoDesc(desc, side);
}

std::string TplNpcSkillDesc::GetDesc(int npcId, int part, const BattleActorCtr* side) {
    auto& slot = SkillDescSlot();
    if (!slot) {
        slot = std::make_unique<std::map<int, std::map<int, std::shared_ptr<const TplNpcSkillDesc>>>>();
        // Keyed by NPC, then by part; if two rows share both, the later one wins.
        for (const auto& row : TplTool::GetTpls<TplNpcSkillDesc>(eTplType::NpcSkillDesc))
            (*slot)[row->npcid][row->part] = row;
    }
    // Uses find because operator[] would insert an empty entry for an unknown NPC. An unknown NPC
    // or part gives an empty text.
    auto n = slot->find(npcId);
    if (n == slot->end()) return {};
    auto p = n->second.find(part);
    return p == n->second.end() ? std::string() : p->second->GetDesc(side);
}

const Json::FieldTable<TplNpcSkillDesc>& TplNpcSkillDesc::Fields() {
    using Json::Col;
    using C = TplNpcSkillDesc;
    static const auto t = Json::MakeFields<C>("TplNpcSkillDesc", Col("id", &C::id), Col("npcid", &C::npcid),
                                              Col("part", &C::part), Col("desc", &C::desc));
    return t;
}

void TplNpcCardsDesc::ResetIndex() {
    CardsDescSlot().reset();
}

std::string TplNpcCardsDesc::GetDesc(const BattleActorCtr* side) const {
    return TplRunHooks().GetNpcBattleInfoDesc(desc, side);
}

// Works like the skill descriptions, but with a single key: the row id is the card id, and an
// unknown card gives an empty text.
std::string TplNpcCardsDesc::GetDesc(int cardId, const BattleActorCtr* side) {
    auto& slot = CardsDescSlot();
    if (!slot) {
        slot = std::make_unique<std::map<int, std::shared_ptr<const TplNpcCardsDesc>>>();
        for (const auto& row : TplTool::GetTpls<TplNpcCardsDesc>(eTplType::NpcCardsDesc)) (*slot)[row->id] = row;
    }
    auto it = slot->find(cardId);
    return it == slot->end() ? std::string() : it->second->GetDesc(side);
}

const Json::FieldTable<TplNpcCardsDesc>& TplNpcCardsDesc::Fields() {
    using Json::Col;
    using C = TplNpcCardsDesc;
    static const auto t = Json::MakeFields<C>("TplNpcCardsDesc", Col("id", &C::id), Col("desc", &C::desc));
    return t;
}

}  // namespace Velmora
