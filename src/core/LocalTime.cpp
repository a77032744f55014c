#include "core/LocalTime.h"

#include <cstdio>
#include <ctime>

namespace Velmora {

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr std::int64_t kDaysTo1970 = 719162;  // 0001-01-01 .. 1970-01-01
constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::int64_t LocalDateTime::SerialSeconds() const {
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return days * kDay + hour * 3600LL + minute * 60LL + second;
}

LocalDateTime LocalDateTime::FromSerialSeconds(std::int64_t serial) {
    const std::int64_t days = FloorDiv(serial, kDay);
    const std::int64_t rest = serial - days * kDay;
    LocalDateTime out;
    CivilFromDays(days - kDaysTo1970, out.year, out.month, out.day);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

LocalDateTime LocalDateTime::AddSeconds(std::int64_t seconds) const {
    return FromSerialSeconds(SerialSeconds() + seconds);
}

LocalDateTime LocalDateTime::Date() const {
    LocalDateTime out = *this;
    out.hour = out.minute = out.second = 0;
    return out;
}

int LocalDateTime::DayOfWeek() const {
    const std::int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int LocalDateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

void ReloadTimeZone() { tzset(); }

LocalDateTime UnixToLocal(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return LocalDateTime{}.AddSeconds(unixSeconds);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t LocalToUnix(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t LocalMidnightUnix(std::int64_t unixSeconds) {
    return LocalToUnix(UnixToLocal(unixSeconds).Date());
}

LocalDateTime ClockEpoch() { return UnixToLocal(0); }

LocalDateTime ClockToLocal(std::int64_t clock) { return ClockEpoch().AddSeconds(clock); }

std::int64_t LocalToClock(const LocalDateTime& local) {
    return local.SerialSeconds() - ClockEpoch().SerialSeconds();
}

std::int64_t ClockMidnight(std::int64_t clock) { return LocalToClock(ClockToLocal(clock).Date()); }

std::string FormatLocal(const LocalDateTime& local) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month, local.day, local.hour,
                  local.minute, local.second);
    return buf;
}

}  // namespace Velmora
