/*
 * Declares how the guide, task, achievement and hero comment tables map to columns, and answers
 * lookups on their rows. Each Fields() builds its column table once, on the first call, and hands
 * out the same reference afterwards. Lookups go either by id through TplTool::GetTpl or by walking
 * TplTool::FileRows in order, where a missing row gives nullptr, 0 or an empty list. Achievements
 * also carry counting state: SetCount stores the count and the reached level on the row, and
 * GetDesc then turns a level and that stored count into the line to show, asking TplSideHooks for
 * names and ownership.
 */
#include "templates/TplGuide.h"

#include <algorithm>

#include "core/JsonRecord.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplFormat.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

// ---- guide steps --------------------------------------------------------------------------------

const Json::FieldTable<TplTutorial>& TplTutorial::Fields() {
    using T = TplTutorial;
    static const auto t = Json::MakeFields<T>(
        "TplTutorial", Col("id", &T::id), Col("type", &T::type), Col("path", &T::path), Col("keyId", &T::keyId),
        Col("eventEventType", &T::eventEventType), Col("winEventType", &T::winEventType),
        Col("fightingEvent", &T::fightingEvent), Col("mainisLeft", &T::mainisLeft), Col("CurProgress", &T::CurProgress),
        Col("bgNoShow", &T::bgNoShow), Col("content", &T::content), Col("dialogId", &T::dialogId),
        Col("lastShow", &T::lastShow), Col("closeCardInfo", &T::closeCardInfo), Col("spinePos", &T::spinePos),
        Col("imagePos", &T::imagePos), Col("noDrag", &T::noDrag), Col("showTex", &T::showTex),
        Col("maskCanClick", &T::maskCanClick), Col("localpos", &T::localpos), Col("waitTime", &T::waitTime));
    return t;
}

std::shared_ptr<const TplTutorial> TplTutorial::GetTpl(int id) {
    return TplTool::GetTpl<TplTutorial>(eTplType::Tutorial, id);
}

// Steps are unique only within a guide kind, so the kind picks the table and the id picks the row.
// If an id occurs twice, the earlier row wins; an unknown step gives nullptr.
std::shared_ptr<const TplTutorial> TplTutorial::GetStep(eTplType kind, int step) {
    for (auto& row : TplTool::FileRows<TplTutorial>(kind))
        if (row->id == step) return row;
    return nullptr;
}

// Last means by position, not by highest id: rows with ids 1, 5, 3 give 3.
int TplTutorial::GetLastStepId(eTplType kind) {
    auto rows = TplTool::FileRows<TplTutorial>(kind);
    return rows.empty() ? 0 : rows.back()->id;
}

// An empty column becomes nullopt, so a caller can tell "no position given" from a position. The
// number of coordinates is not checked here, so a caller must check the size before indexing.
std::optional<std::vector<int>> TplTutorial::GetImgPos() const {
    if (imagePos.empty()) return std::nullopt;
    return imagePos;
}

std::optional<std::vector<int>> TplTutorial::GetLocalPos() const {
    if (localpos.empty()) return std::nullopt;
    return localpos;
}

const Json::FieldTable<TplDialog>& TplDialog::Fields() {
    using T = TplDialog;
    static const auto t = Json::MakeFields<T>("TplDialog", Col("id", &T::id), Col("content", &T::content),
                                              Col("choice1", &T::choice1), Col("choice2", &T::choice2),
                                              Col("choice3", &T::choice3), Col("result1", &T::result1),
                                              Col("result2", &T::result2), Col("result3", &T::result3));
    return t;
}

// ---- teaching battles ---------------------------------------------------------------------------

const Json::FieldTable<TplTutorialEvent>& TplTutorialEvent::Fields() {
    using T = TplTutorialEvent;
    static const auto t = Json::MakeFields<T>(
        "TplTutorialEvent", Col("id", &T::id), Col("dreamland", &T::dreamland), Col("heroId", &T::heroId),
        Col("skill", &T::skill), Col("cardType", &T::cardType), Col("card", &T::card), Col("desc", &T::desc),
        Col("hp", &T::hp), Col("maxHp", &T::maxHp), Col("ap", &T::ap), Col("mp", &T::mp), Col("atk", &T::atk),
        Col("def", &T::def), Col("deck", &T::deck), Col("npcId", &T::npcId), Col("npcHp", &T::npcHp),
        Col("npcAp", &T::npcAp), Col("npcAtk", &T::npcAtk), Col("npcDef", &T::npcDef), Col("npcCard", &T::npcCard),
        Col("npcDeck", &T::npcDeck), Col("rewards", &T::rewards), Col("tips", &T::tips), Col("progress", &T::progress));
    return t;
}

std::shared_ptr<const TplTutorialEvent> TplTutorialEvent::GetTpl(int id) {
    return TplTool::GetTpl<TplTutorialEvent>(eTplType::Tutorial_Event, id);
}

// Passing 0 collects the extra teaching levels, the rows for which IsExtraTeachLevel() is true.
// Rows keep their file order, and no match gives an empty vector.
std::vector<std::shared_ptr<const TplTutorialEvent>> TplTutorialEvent::GetTpls(int dreamland) {
    std::vector<std::shared_ptr<const TplTutorialEvent>> out;
    for (auto& row : TplTool::FileRows<TplTutorialEvent>(eTplType::Tutorial_Event))
        if (row->dreamland == dreamland) out.push_back(row);
    return out;
}

std::string TplTutorialEvent::GetTips() const {
    return tips.empty() ? tips : TplColorBrackets(tips, "#59E800FF");
}

// Together with GetCardStar this splits cardType into two independent choices: 2 gives level 0 and
// star 3, 3 gives level 1 and star 1, 4 gives level 1 and star 3. Any other value, 1 and 0
// included, gives level 0 and star 1.
int TplTutorialEvent::GetCardLevel() const {
    return cardType == 3 || cardType == 4 ? 1 : 0;
}

int TplTutorialEvent::GetCardStar() const {
    return cardType == 2 || cardType == 4 ? 3 : 1;
}

// ---- tasks --------------------------------------------------------------------------------------

const Json::FieldTable<TplTask>& TplTask::Fields() {
    using T = TplTask;
    static const auto t = Json::MakeFields<T>("TplTask", Col("id", &T::id), Col("type", &T::type), Col("name", &T::name),
                                              Col("desc", &T::desc), Col("number", &T::number),
                                              Col("awards", &T::awards));
    return t;
}

const Json::FieldTable<TplNewbee_task>& TplNewbee_task::Fields() {
    using T = TplNewbee_task;
    static const auto t = Json::MakeFields<T>("TplNewbee_task", Col("id", &T::id), Col("desc", &T::desc),
                                              Col("chapter", &T::chapter), Col("section", &T::section));
    return t;
}

std::shared_ptr<const TplNewbee_task> TplNewbee_task::GetTplById(int id) {
    return TplTool::GetTpl<TplNewbee_task>(eTplType::newbee_task, id);
}

const Json::FieldTable<TplNewbee_task_reward>& TplNewbee_task_reward::Fields() {
    using T = TplNewbee_task_reward;
    static const auto t = Json::MakeFields<T>("TplNewbee_task_reward", Col("id", &T::id), Col("chapter", &T::chapter),
                                              Col("section", &T::section), Col("awards", &T::awards),
                                              Col("seniorAwards", &T::seniorAwards));
    return t;
}

// Despite the name, the row's own id plays no part: the key is the chapter and section pair, and
// the first row matching both is returned.
std::shared_ptr<const TplNewbee_task_reward> TplNewbee_task_reward::GetTplById(int chapter, int section) {
    for (auto& row : TplTool::FileRows<TplNewbee_task_reward>(eTplType::newbee_task_reward))
        if (row->chapter == chapter && row->section == section) return row;
    return nullptr;
}

// ---- achievements -------------------------------------------------------------------------------

const std::vector<int>& TplAchievement::MeridianNums() {
    static const std::vector<int> nums{5, 10, 15, 20, 21};
    return nums;
}

// Only an absent `counts` brings in the default levels. A vector that is given but empty is kept
// empty, and GetDesc then logs an error and returns an empty string.
TplAchievement::TplAchievement(eAchieveType t, int rowId, std::string text, std::optional<std::vector<int>> counts)
    : desc(std::move(text)), number(counts ? std::move(*counts) : std::vector<int>{1, 2, 3, 4, 5}), type(t) {
    // id belongs to the base class, so it cannot stand in the initializer list and is assigned
    // here.
    id = rowId;
}

const Json::FieldTable<TplAchievement>& TplAchievement::Fields() {
    using T = TplAchievement;
    // type and curCount have no column, so a row read from the table starts with None and 0 until
    // SetType and SetCount are called. index does have one, but SetCount overwrites it.
    static const auto t = Json::MakeFields<T>("TplAchievement", Col("id", &T::id), Col("name", &T::name),
                                              Col("desc", &T::desc), Col("number", &T::number), Col("index", &T::index));
    return t;
}

// Must run before GetDesc, which prints curCount. With number {1, 2, 3, 4, 5}, a count of 3 gives
// index 3, and GetDesc(3) then aims at number[3] = 4 and ends in "(3/4)". The fields are mutable,
// so the change is seen by every holder of this row.
void TplAchievement::SetCount(int count) const {
    index = 0;
    curCount = count;
    for (int n : number)
        if (curCount >= n) ++index;
}

namespace {
constexpr const char* kGreen = "#06742BFF";

// An owned item shows the star to reach; one not yet owned shows only that it must be obtained,
// and target is left out of the text.
std::string ReachText(const std::string& name, bool owned, int target) {
    const std::string coloured = TplFmt::Color(name, kGreen);
    if (owned) return coloured + TplText("到达") + std::to_string(target) + TplText("星");
    return TplText("拥有") + coloured;
}
}  // namespace

std::string TplAchievement::GetDesc(int level) const {
    if (number.empty()) {
        Engine::Log::Error("TplAchievement " + std::to_string(id) + ": number is empty");
        return {};
    }
    // A finished achievement has index equal to number.size(), so it is held at the last entry:
    // five levels and level 5 read number[4]. The cast matters: compared unsigned, a level of -1
    // would count as huge and land here instead of in the error branch below.
    if (level >= static_cast<int>(number.size())) level = static_cast<int>(number.size()) - 1;
    if (level < 0) {
        Engine::Log::Error("TplAchievement " + std::to_string(id) + ": level " + std::to_string(level));
        level = 0;
    }
    int target = number[static_cast<size_t>(level)];
    auto& hooks = TplSideHooks();
    std::string text;
    switch (type) {
        case eAchieveType::Hero:
            text = ReachText(hooks.HeroConfigAlias(id), hooks.HaveHero(id), target);
            break;
        case eAchieveType::Card: {
            auto star = hooks.OwnedCardStar(id);
            // An owned card aims at its next star rather than at number[level]: star 3 with a
            // maximum of 5 gives 4, and star 5 stays at 5. The changed target also appears in the
            // closing count.
            if (star) target = std::min(*star + 1, hooks.CardMaxStar(id));
            text = ReachText(hooks.CardName(id), star.has_value(), target);
            break;
        }
        case eAchieveType::Weapon:
            text = ReachText(hooks.WeaponName(id), hooks.IsHaveWeapon(id), target);
            break;
        case eAchieveType::HeroMeridians: {
            const auto& nums = MeridianNums();
            std::string count;
            // level was clamped to the size of number, which may be longer than this list, so it
            // needs its own bound. Past the end the count stays blank and the line is still built.
            if (level < static_cast<int>(nums.size())) {
                count = std::to_string(nums[static_cast<size_t>(level)]);
            } else {
                Engine::Log::Error("TplAchievement " + std::to_string(id) + ": no meridian count for level " +
                                   std::to_string(level));
            }
            text = TplFmt::Color(hooks.HeroConfigAlias(id), kGreen) + TplText("打通经脉穴位") + count + TplText("个");
            break;
        }
        case eAchieveType::Dreamland:
        case eAchieveType::TongJi:
            // "[1]" is tested first, so a text holding both marks has only "[1]" replaced and
            // keeps its N.
            if (desc.find("[1]") != std::string::npos) {
                auto names = hooks.MapHart();
                std::string name;
                if (target <= 0 || names.empty()) {
                    Engine::Log::Error("TplAchievement " + std::to_string(id) + ": no difficulty name for target " +
                                       std::to_string(target));
                } else {
                    // Targets count from 1: with three names, target 2 takes names[1], while
                    // target 4 lies past the end and takes the first name.
                    name = target > static_cast<int>(names.size()) ? names.front()
                                                                   : names[static_cast<size_t>(target - 1)];
                }
                text = StrUtil::ReplaceAll(desc, "[1]", TplFmt::Color(name, "#BC0303FF"));
            } else if (desc.find('N') != std::string::npos) {
                text = StrUtil::ReplaceAll(desc, "N", std::to_string(target));
            } else {
                text = desc;
            }
            break;
        default:
            text = desc;
            break;
    }
    return text + "(" + std::to_string(curCount) + "/" + std::to_string(target) + ")";
}

SpriteRef TplAchievement::GetIcon() const {
    int n = id;
    // Ids 17 to 19 share the picture of 16, and 21 that of 20; any other id uses its own number,
    // so 5 gives "achieve5".
    if (id == 17 || id == 18 || id == 19) n = 16;
    else if (id == 21) n = 20;
    return SpriteRef{AB::GameSprite, "achieve" + std::to_string(n)};
}

const Json::FieldTable<TplAchievementAwards>& TplAchievementAwards::Fields() {
    using T = TplAchievementAwards;
    static const auto t = Json::MakeFields<T>("TplAchievementAwards", Col("id", &T::id), Col("point", &T::point),
                                              Col("awards", &T::awards));
    return t;
}

// ---- comments -----------------------------------------------------------------------------------

const Json::FieldTable<TplBulletScreen>& TplBulletScreen::Fields() {
    using T = TplBulletScreen;
    static const auto t = Json::MakeFields<T>("TplBulletScreen", Col("id", &T::id), Col("heroId", &T::heroId),
                                              Col("heroName", &T::heroName), Col("comment", &T::comment));
    return t;
}

// The walk goes over rows, not over heroIds, so a hero listed twice does not double its comments.
// An empty list returns before the table is asked for.
std::vector<std::shared_ptr<const TplBulletScreen>> TplBulletScreen::GetTplData(const std::vector<int>& heroIds) {
    std::vector<std::shared_ptr<const TplBulletScreen>> out;
    if (heroIds.empty()) return out;
    for (auto& row : TplTool::FileRows<TplBulletScreen>(eTplType::BulletScreen))
        if (std::find(heroIds.begin(), heroIds.end(), row->heroId) != heroIds.end()) out.push_back(row);
    return out;
}

}  // namespace Velmora
