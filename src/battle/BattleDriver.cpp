#include "battle/BattleDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "battle/BattleActorCtr.h"
#include "battle/BattleRules.h"
#include "battle/BattleInitData.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/HeadlessBattleScreen.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/BlockPool.h"
#include "core/EnumNames.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "templates/TplCard.h"
#include "templates/TplRegister.h"
#include "templates/TplRowMemo.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

// Card rows: the player's cards (three heroes' worth) and the enemies' cards. Powers: 16 damage to the
// opponent, 7 armour for oneself, 1 draw.
constexpr const char* kCardRows = R"([
  {"id":101,"name":"slash","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":102,"name":"guard","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":103,"name":"heavy","type":1,"subType":12,"faction":102,"quality":1,"ap":2},
  {"id":104,"name":"breath","type":2,"subType":21,"faction":104,"quality":1,"ap":0},
  {"id":105,"name":"snare","type":6,"subType":21,"faction":104,"quality":1,"ap":0},
  {"id":5101,"name":"claw","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":5102,"name":"hide","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":5103,"name":"bite","type":1,"subType":12,"faction":101,"quality":1,"ap":1}])";
constexpr const char* kPowerRows = R"([
  {"id":101,"timing":0,"effect1":16,"target1":2,"num1":6},
  {"id":102,"timing":0,"effect1":7,"target1":1,"num1":5},
  {"id":103,"timing":0,"effect1":16,"target1":2,"num1":11},
  {"id":104,"timing":0,"effect1":1,"target1":1,"num1":1},
  {"id":5101,"timing":0,"effect1":16,"target1":2,"num1":5},
  {"id":5102,"timing":0,"effect1":7,"target1":1,"num1":4},
  {"id":5103,"timing":0,"effect1":16,"target1":2,"num1":8}])";

const std::vector<std::vector<int>> kHeroDecks = {{101, 101, 102, 104}, {101, 103, 102, 101}, {103, 101, 104, 102}};
const std::vector<std::vector<int>> kEnemyDecks = {{5101, 5102, 5101, 5103}, {5103, 5101, 5102}, {5101, 5101, 5102}};

constexpr long kMaxFrames = 2000000;

// The card cache makes a card's first copy with a draw of the engine's generator: made once here, so
// every battle draws the same numbers from its seed.
// The generator is seeded only when a card is missing: a warm cache draws nothing and is left as it is,
// since every use of a cached card asks GetCard, which brings it up to date with the owned cards first.
void WarmCardCache() {
    static constexpr int kIds[] = {101, 102, 103, 104, 105, 5101, 5102, 5103};
    auto& cards = CardLoadMng::Instance();
    bool cold = false;
    for (int id : kIds) cold = cold || !cards.dicAllCard.contains(id);
    if (!cold) return;
    Engine::ScopedRandomSource fixed(std::make_shared<Engine::SeededRandom>(1u));
    for (int id : kIds) (void)cards.GetCard(id);
}

// The run cards of the player's deck, made once per deck; each battle copies them into its own side.
// A fresh run card draws its seed, so a kept one draws it again: every seeded battle draws the same
// numbers in the same order. Its rows are looked up again once the registry has changed: until then a
// lookup answers as the last one did.
const std::vector<std::shared_ptr<CardModel>>& RunDeck(const std::vector<std::vector<int>>& heroDecks) {
    thread_local std::vector<std::vector<int>> ids;
    thread_local std::vector<std::shared_ptr<CardModel>> deck;
    thread_local bool made = false;
    thread_local uint64_t registry = 0;
    if (made && ids == heroDecks) {
        const bool reload = registry != TplRegistryGeneration();
        registry = TplRegistryGeneration();
        for (const auto& card : deck) {
            card->SetSeed(CardModel::DrawSeed());
            if (reload) card->ResetTpl();
        }
        return deck;
    }
    ids = heroDecks;
    made = true;
    registry = TplRegistryGeneration();
    deck.clear();
    size_t n = 0;
    for (const auto& hero : heroDecks) n += hero.size();
    deck.reserve(n);
    for (const auto& hero : heroDecks)
        for (int id : hero) deck.push_back(std::make_shared<CardModel>(id));
    return deck;
}

// Shared holds on a list's models. Up to four sit in the holder itself; they are let go first to last,
// as a list lets go of its elements.
class KeptModels {
public:
    explicit KeptModels(const std::vector<BattleActorModelPtr>& list) {
        if (list.size() <= few_.size()) std::copy(list.begin(), list.end(), few_.begin());
        else many_ = list;
        inFew_ = list.size() <= few_.size();
    }
    KeptModels(const KeptModels&) = delete;
    KeptModels& operator=(const KeptModels&) = delete;
    ~KeptModels() {
        for (BattleActorModelPtr& m : few_) m.reset();
    }
    BattleActorModel& operator[](size_t i) const { return inFew_ ? *few_[i] : *many_[i]; }

private:
    std::array<BattleActorModelPtr, 4> few_;
    std::vector<BattleActorModelPtr> many_;
    bool inFew_ = true;
};

}  // namespace

std::string BattleDriver::StateName(eBattleState state) {
    static const char* names[] = {"None",         "InitBattle",     "LeftBattleStart", "RightBattleStart", "LeftStartRound",
                                  "LeftCtr",      "LeftEndRound",   "RightStartRound", "RightCtr",         "RightEndRound",
                                  "BattleResult", "ExitBattle",     "StartRevive",     "LeftReviving",     "Escaping"};
    const int i = static_cast<int>(state);
    return i >= 0 && i < 15 ? names[i] : std::to_string(i);
}

std::string BattleDriver::StateLine(eBattleState state, const BattleInitData& input) {
    auto& mng = DreamBattleMng::Instance();
    std::string line = StateName(state) + " round " + std::to_string(mng.GetCurRound()) + " player ";
    if (BattleActorCtr* left = mng.Left()) line += std::to_string(left->GetCurHp()) + "+" + std::to_string(left->GetExtraHp());
    else if (input.LeftActor) line += std::to_string(input.LeftActor->CurHp) + "+0";
    line += " enemies";
    if (input.RightActor)
        for (const auto& e : *input.RightActor) line += " " + (e ? std::to_string(e->CurHp) : std::string("-"));
    return line;
}

void BattleRecorder::operator()(eBattleState state, const std::any& value) {
    BattleLogEntry e;
    e.state = state;
    // A state without a value (every side's turn) is told so before the casts, each of which would compare
    // type names to find no value of its type.
    if (value.has_value()) {
        if (const bool* b = std::any_cast<bool>(&value)) e.value = *b ? 1 : 0;
        else if (const int* i = std::any_cast<int>(&value)) e.value = *i;
    }
    e.time = Engine::Time::timeAsDouble() - t0;
    if (out) out->log.push_back(e);
    if (state == eBattleState::BattleResult) {
        result = true;
        resultAt = Engine::Time::timeAsDouble();
        if (out) out->playerWon = e.value != 1;
    }
    if (onState) onState(state);
}

std::string BattleOutcome::LogText() const {
    std::string out;
    for (const BattleLogEntry& e : log) {
        if (!out.empty()) out += ", ";
        out += BattleDriver::StateName(e.state);
        if (e.value >= 0) {
            const bool boolState = e.state != eBattleState::StartRevive;
            out += "(" + (boolState ? std::string(e.value ? "true" : "false") : std::to_string(e.value)) + ")";
        }
    }
    return out;
}

void BattleDriver::LoadFixtures() {
    if (TplTool::Instance().HasKind(eTplType::CardInfo) && TplCard::GetTpl(101)) {
        WarmCardCache();
        return;
    }
    LoadTables({{eTplType::CardInfo, kCardRows}, {eTplType::GeneralCard, kPowerRows}});
    WarmCardCache();
}

void BattleDriver::LoadFixtures(const BattleFixtureSet& set) {
    // The card table of the last set loaded; another registry or another set loads again.
    static std::weak_ptr<ITplList> loadedCards;
    static const BattleFixtureSet* loadedSet = nullptr;
    TplTool& tool = TplTool::Instance();
    if (loadedSet == &set && tool.HasKind(eTplType::CardInfo) && !loadedCards.expired() &&
        loadedCards.lock() == tool.GetTplList(eTplType::CardInfo))
        return;
    LoadTables(set.tables);
    loadedSet = &set;
    loadedCards = TplTool::Instance().HasKind(eTplType::CardInfo) ? TplTool::Instance().GetTplList(eTplType::CardInfo)
                                                                   : nullptr;
    // As for the built-in cards: every card's first copy made once, outside any battle's draws.
    Engine::ScopedRandomSource fixed(std::make_shared<Engine::SeededRandom>(1u));
    for (const auto& row : TplTool::GetTpls<TplCard>(eTplType::CardInfo)) (void)CardLoadMng::Instance().GetCard(row->id);
}

void BattleDriver::LoadTables(const std::vector<std::pair<eTplType, std::string>>& tables) {
    // The row classes must outlive the rows.
    static std::unique_ptr<TplRowFactory> factory;
    factory = std::make_unique<TplRowFactory>();
    auto source = std::make_shared<TplMemoryTextSource>();
    for (const auto& [kind, rows] : tables) {
        factory->Take(TplRowFactory::Default(), kind);
        source->Set(TplTool::GetTplPath(kind), rows);
    }
    TplTool::ResetInstance();
    TplTool& tool = TplTool::Instance();
    tool.SetTextSource(source);
    tool.SetFactory(factory.get());
    bool done = false;
    tool.StartLoading(nullptr, [&done] { done = true; });
    for (int i = 0; i < 1000 && !done; ++i) tool.Update();
    if (!done) Engine::Log::Error("battle fixtures: the card templates did not load");
}

std::shared_ptr<BattleInitData> BattleDriver::MakeInput(const BattleSetup& setup) {
    if (setup.fixtures) LoadFixtures(*setup.fixtures);
    else LoadFixtures();
    const auto& heroDecks = setup.fixtures ? setup.fixtures->heroDecks : kHeroDecks;
    const auto& enemyDecks = setup.fixtures ? setup.fixtures->enemyDecks : kEnemyDecks;
    // A battle's input and sides are made and dropped once a battle: their blocks come from the thread's list.
    auto data = std::allocate_shared<BattleInitData>(PoolAllocator<BattleInitData>{}, 9000 + setup.enemies);
    auto player = std::allocate_shared<BattleActorModel>(PoolAllocator<BattleActorModel>{}, "party", setup.playerFaction, 1);
    player->SetHpInfo(setup.playerHp).SetApInfo(3).SetMaxHandCount(5);
    player->InitCard(RunDeck(heroDecks));
    if (setup.fixtures)
        for (int id : setup.fixtures->playerSkills) player->addSkillInfo(id);
    data->SetLeftAcotr(player);
    static constexpr const char* kEnemyNames[] = {"enemy1", "enemy2", "enemy3"};
    const int n = std::clamp(setup.enemies, 1, 3);
    // The list the input keeps, made at its size (as SetRightActor would hold it).
    auto enemies = std::allocate_shared<std::vector<BattleActorModelPtr>>(PoolAllocator<std::vector<BattleActorModelPtr>>{});
    enemies->reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto e = std::allocate_shared<BattleActorModel>(PoolAllocator<BattleActorModel>{}, kEnemyNames[i], eHeroFaction::ZhongLi, 1);
        e->SetHpInfo(setup.enemyHp).SetApInfo(3).SetMaxHandCount(2);
        const auto slot = static_cast<size_t>(i);
        // Both arms name a list, so the deck is read where it lies instead of copied.
        static const std::vector<int> kNoCards;
        e->InitCard(slot < enemyDecks.size() ? enemyDecks[slot] : kNoCards, 1, 1.0f, 0);
        if (setup.fixtures && slot < setup.fixtures->enemySkills.size())
            e->SetNpcFeatureSkillInfo(&setup.fixtures->enemySkills[slot], e->npcType);
        enemies->push_back(std::move(e));
    }
    data->RightActor = std::move(enemies);
    if (setup.editInput) setup.editInput(*data);
    return data;
}

namespace {
// The stepping loop, with the test called in place: a battle's own test is asked every frame.
template <class Done>
long StepFrames(const Done& done, double maxSeconds) {
    long frames = 0;
    const double start = Engine::Time::timeAsDouble();
    while (!done() && frames < kMaxFrames) {
        const double due = Engine::Loop::NextDueIn();
        if (!std::isfinite(due)) break;  // nothing will ever happen
        if (Engine::Time::timeAsDouble() - start + due > maxSeconds) break;
        Engine::Loop::Step(static_cast<float>(due));
        ++frames;
    }
    return frames;
}
}  // namespace

long BattleDriver::StepUntil(const std::function<bool()>& done, double maxSeconds) { return StepFrames(done, maxSeconds); }

BattleOutcome BattleDriver::Run(const BattleSetup& setup) {
    BattleOutcome out;
    // Room for a usual battle's states at once instead of growing to it.
    out.log.reserve(64);
    // What the client's start-up installs for battles.
    InstallBattleRules();
    // The battle's generators (a few kilobytes each) take the blocks of the last battle's.
    auto battleRandom = std::allocate_shared<Engine::SeededRandom>(PoolAllocator<Engine::SeededRandom>{}, setup.seed);
    Engine::ScopedRandomSource random(battleRandom);
    std::shared_ptr<IChoicePolicy> policy = setup.choice;
    if (!policy) {
        if (setup.policy == BattleSetup::Policy::First) {
            policy = std::make_shared<FirstChoicePolicy>();
        } else {
            auto picks = std::allocate_shared<RandomChoicePolicy>(PoolAllocator<RandomChoicePolicy>{}, setup.seed ^ 0x9E3779B9u);
            // Both are drawn from in every battle: their seeding runs side by side.
            Engine::SeededRandom::SeedFirstDrawTogether(*battleRandom, picks->Generator());
            policy = std::move(picks);
        }
    }
    auto screen = HeadlessBattleScreen::Install(policy);
    auto& mng = DreamBattleMng::Instance();
    mng.Init();
    const double t0 = Engine::Time::timeAsDouble();
    BattleRecorder recorder{&out, t0, false, 0.0, setup.onState};
    const bool& result = recorder.result;
    mng.stateObserver = std::ref(recorder);
    auto data = MakeInput(setup);
    const size_t enemyCount = data->RightActor->size();
    // The enemies as the battle starts, held to the end; a battle's few without a list of their own.
    KeptModels enemies(*data->RightActor);
    mng.ChangeGameState(eBattleState::InitBattle, data);
    // The result is told one second after the result state; an escape leaves the battle by itself.
    // The same loop as StepUntil's, with the test made in place instead of through a std::function.
    out.frames = StepFrames(
        [&mng, &recorder] {
            if (mng.IsGameState(eBattleState::None)) return true;
            return recorder.result && Engine::Time::timeAsDouble() >= recorder.resultAt + 1.0 - 1e-6;
        },
        setup.maxSeconds);
    out.rounds = mng.GetCurRound();
    if (BattleActorCtr* left = mng.Left()) out.playerHp = left->GetCurHp();
    else out.playerHp = data->LeftActor->CurHp;
    out.enemyHp.reserve(enemyCount);
    for (size_t i = 0; i < enemyCount; ++i) out.enemyHp.push_back(enemies[i].CurHp);
    out.finished = result || mng.IsGameState(eBattleState::None);
    if (!out.finished) Engine::Log::Error("battle driver: the battle did not reach a result (" + out.LogText().substr(0, 200) + ")");
    if (result) mng.ChangeGameState(eBattleState::ExitBattle, true);
    else mng.End(true);
    // The ended sides go at the end of a frame.
    Engine::Loop::Step(0.0f);
    out.seconds = Engine::Time::timeAsDouble() - t0;
    mng.stateObserver = nullptr;
    out.shows = std::move(screen->shows);
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
    return out;
}

}  // namespace Velmora
