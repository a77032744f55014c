#pragma once
// Local date-times under the process time zone (TZ).
//
// Two kinds of conversion:
// - Unix: seconds since 1970 UTC <-> the local wall-clock time at that instant
//   (the zone's offset at that instant, DST included).
// - Clock: the game's clock value t is the local date-time E + t seconds, where
//   E is 1970-01-01 00:00:00 UTC in local time, added as plain calendar
//   arithmetic. In a zone whose offset never changed this equals Unix time.
#include <cstdint>
#include <string>

namespace Velmora {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // 0 = Sunday .. 6 = Saturday, from the calendar date.
    int DayOfWeek() const;
    // 1 .. 366
    int DayOfYear() const;
    // Seconds since 0001-01-01 00:00:00 as plain calendar arithmetic.
    std::int64_t SerialSeconds() const;
    static LocalDateTime FromSerialSeconds(std::int64_t serial);
    LocalDateTime AddSeconds(std::int64_t seconds) const;
    LocalDateTime Date() const;  // midnight of the same day

    bool operator==(const LocalDateTime&) const = default;
};

// Re-reads TZ; call after changing it with setenv.
void ReloadTimeZone();

LocalDateTime UnixToLocal(std::int64_t unixSeconds);
// The instant of a local wall-clock time (ambiguous times take the zone's first reading).
std::int64_t LocalToUnix(const LocalDateTime& local);
// Unix time of the local midnight that starts the day holding `unixSeconds`.
std::int64_t LocalMidnightUnix(std::int64_t unixSeconds);

// The clock value's epoch: 1970-01-01 00:00:00 UTC as a local date-time.
LocalDateTime ClockEpoch();
LocalDateTime ClockToLocal(std::int64_t clock);
std::int64_t LocalToClock(const LocalDateTime& local);
// The clock value of midnight of the day of `clock`.
std::int64_t ClockMidnight(std::int64_t clock);

// "yyyy-MM-dd HH:mm:ss", for logs.
std::string FormatLocal(const LocalDateTime& local);

}  // namespace Velmora
