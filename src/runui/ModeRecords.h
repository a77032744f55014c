#pragma once
// The mode records as the selection panels read them: today's daily run, the peak season, the conquest
// season with its view state of boss parts and summoned groups, and the countdown text of the panels.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

class DailyDreamlandModel;
class PeakDreamlandModel;
class ConquestDreamlandModel;

// Today's daily run (fields read from the kept record; defaults when absent).
struct DailyView {
    int DreamlandId = 0;
    std::int64_t Seed = 0;
    int Status = 0;
};
DailyView ReadDaily(const DailyDreamlandModel& daily);

// The peak season record.
struct PeakView {
    std::int64_t RefreshTime = 0;
    int MaxStar = 0;
    bool IsTeamChallenge = false;
    std::vector<int> TeamHeroes;
    std::optional<std::vector<int>> MaxNormalScores;
};
PeakView ReadPeak(const PeakDreamlandModel& peak);

// "{0}天{1}小时{2}分{3}秒" and its shorter forms, chosen by the largest non-zero unit of the span.
std::string CountdownText(std::int64_t spanSeconds);
// The same split into days, hours, minutes and seconds (a negative span gives negative parts).
struct SpanParts {
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
};
SpanParts SplitSpan(std::int64_t spanSeconds);
// Local date-time of `end` minus the server clock as a local date-time, in seconds.
std::int64_t LocalSpan(std::int64_t end, std::int64_t now);

// What the player has seen of one conquest level.
struct ConquestBossInfo {
    int Level = 0;
    int BossViewPart = 0;
    int NpcGroupViewIndex = 0;
    std::optional<std::vector<int>> BossRedViewParts;
    std::optional<std::map<int, std::vector<int>>> NpcGroupRedViewDesc;
};
using ConquestBossInfos = std::map<int, ConquestBossInfo>;
// Each property's value keyed by its Level (not by the property name); bad text gives no entries.
ConquestBossInfos ParseConquestBoss(const std::string& text);
std::string WriteConquestBoss(const ConquestBossInfos& infos);

// The conquest season record: its numbers and the rules of its timing, view state and red dots.
class ConquestSeason {
public:
    int MaxLevel = 0;
    std::int64_t EndTime = 0;
    int TypeId = 0;
    std::string ConquestBoss;
    bool present = false;
    // Refresh and stage periods in seconds (from the system settings unless a test sets them).
    std::int64_t refreshAllSecond = -1;
    std::int64_t openAllSecond = -1;

    static ConquestSeason Read(const ConquestDreamlandModel* record);
    // The player's season record (an empty one when there is none).
    static ConquestSeason Current();

    std::int64_t RefreshPeriod();
    std::int64_t StagePeriod();
    int LevelCount() const;
    int GetCurLv() const;
    int GetOpenMaxLevel(std::int64_t now);
    std::int64_t GetNextOpenTime(std::int64_t now);
    bool IsExpire(const ConquestSeason& current) const { return EndTime < current.EndTime; }

    ConquestBossInfos ConquestBossInfos_() const { return ParseConquestBoss(ConquestBoss); }
    bool IsBossCanViewInfo(int level, int part) const;
    bool IsNpcCanView(int level, int group) const;
    bool IsBossPartHaveRed(int level, int part) const;
    bool IsNpcHaveRed(int level, int group, int enemy) const;
    bool IsBossHaveRed(int level) const;
    bool IsConquestLvHaveRed(int level) const;
    bool IsConquestHaveRed(std::int64_t now);

    // Updates; each returns true (and has sent "ConquestBossReq") when it changed the view state.
    bool ViewBossPart(int level, int part);
    bool ViewNpc(int level, int group, int enemy);
    bool PassBossPart(int part);
    bool PassNpcGroupIndex(int group);

private:
    bool Save(const ConquestBossInfos& infos);
};

// Writes a changed season record's view state back into the player's record.
void StoreConquestBoss(const std::string& text);

}  // namespace Velmora
