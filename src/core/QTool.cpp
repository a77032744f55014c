/*
 * A set of static helpers for time text, random draws, enumeration shifts, rich text, number
 * parsing and wording, name checks, file digests, delays and looping image tweens. Most work only
 * on their arguments. Text assets, star sprites and image alpha access come from objects installed
 * through setters and held in function-local statics; a helper that finds its object unset logs an
 * error instead of using it. The hook slots at the end report which of them are unset and can
 * clear them. The banned-word lists are loaded by the first name checks and stay until the
 * singleton reset drops them.
 */
#include "core/QTool.h"

#include <openssl/evp.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/CoreText.h"
#include "core/Numerics.h"
#include "core/Singleton.h"
#include "core/StrUtil.h"
#include "core/Utf8.h"
#include "core/WaitTimeHelp.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {

// Two is the least width, not a limit: 7 gives 07, while 123 stays 123.
std::string Two(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

// The result is a view into the caller's text, so it must not outlive it. The casts are needed
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Whole text as a 32-bit integer: optional surrounding white space and one sign.
bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    // from_chars takes a minus but no plus, so the plus is removed by hand. The second test
    // refuses "+-5", which would otherwise pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: the error code catches overflow such as 3000000000, and the end
    // pointer catches trailing characters as in "12a".
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (text.empty()) return false;
    // from_chars would also accept words such as "inf" and "nan"; this check of the characters
    // keeps them out.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return false;
    if (text.front() == '+') text.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The flags record that a load was attempted, which an empty list could not tell apart from one
// not yet loaded.
struct BannedLists {
    bool firstLoaded = false;
    bool secondLoaded = false;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

BannedLists& Banned() {
    static BannedLists lists;
    return lists;
}

// A static inside a function is built on first use, so this can be called during start-up whatever
// order the files are initialised in.
std::shared_ptr<IQToolAssets>& Assets() {
    static std::shared_ptr<IQToolAssets> assets;
    return assets;
}

std::shared_ptr<IQToolStarSprites>& StarSprites() {
    static std::shared_ptr<IQToolStarSprites> sprites;
    return sprites;
}

QToolImageAlpha& ImageAlpha() {
    static QToolImageAlpha access;
    return access;
}

// Copies the parts between separators and skips empty ones: "a,,b" gives "a" and "b". The
// separator must not be empty, because the scan moves forward by its length.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto pos = text.find(sep, start);
        std::string_view part = text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        if (!part.empty()) out.emplace_back(part);
        if (pos == std::string_view::npos) break;
        start = pos + sep.size();
    }
    return out;
}

std::optional<std::string> LoadList(const char* name) {
    auto& assets = Assets();
    std::optional<std::string> text;
    if (assets) text = assets->LoadCommonFontText(name);
    if (!text) Engine::Log::Error(std::string("QTool.NameIsSuitable: text asset missing: ") + name);
    return text;
}

// Registers the clearing of the lists once. The handler also clears the flag, so the first name
// check after a reset registers again.
void EnsureBannedReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Detail::RegisterSingletonReset([] {
        Banned() = BannedLists{};
        registered = false;
    });
}

bool ContainsAny(std::string_view text, const std::vector<std::string>& words) {
    // A plain byte search, so case matters. It suits UTF-8, where the bytes of one character
    // cannot match from the middle of another.
    for (const auto& w : words)
        if (text.find(w) != std::string_view::npos) return true;
    return false;
}

std::string HexOf(const unsigned char* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High half of the byte first, so 0x3F becomes "3f".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

}  // namespace

// ---- time ----

LocalDateTime QTool::TranTime(std::int64_t _Timer) { return ClockToLocal(_Timer); }

std::int64_t QTool::TranTime(const LocalDateTime& _Timer) { return LocalToClock(_Timer); }

// Every part but the year is padded, as in 2024.03.07 09:05.
std::string QTool::TranTimeToStr(std::int64_t _Timer) {
    const LocalDateTime t = ClockToLocal(_Timer);
    return std::to_string(t.year) + "." + Two(t.month) + "." + Two(t.day) + " " + Two(t.hour) + ":" + Two(t.minute);
}

std::string QTool::TranTimeSpawnToStr(std::int64_t _Second) {
    // Only the low 32 bits count, read as signed. Hours are not folded into days: 90061 seconds
    // gives 25:01:01.
    const auto s = static_cast<std::int32_t>(static_cast<std::uint32_t>(_Second));
    const long long hours = s / 3600;
    const long long minutes = s % 3600 / 60;
    const long long seconds = s % 60;
    return Two(hours) + ":" + Two(minutes) + ":" + Two(seconds);
}

// ---- random ----

SeededRandom QTool::GetRandom(std::int64_t _Seed) {
    // The seed is cut to its low 32 bits, so two seeds that differ only above them give the same
    // sequence.
    return SeededRandom(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(_Seed))));
}

float QTool::RandomNext(SeededRandom* _Random, float _Min, float _Max) {
    // Without a generator the engine's shared random source is used; a caller that needs a
    // repeatable result must pass its own.
    if (!_Random) return Engine::Random::Range(_Min, _Max);
    const float sample = static_cast<float>(_Random->NextDouble());
    // Scales the sample to the range: 0.25 between 2 and 10 gives 8 * 0.25 + 2 = 4.
    return (_Max - _Min) * sample + _Min;
}

int QTool::RandomNext(SeededRandom* _Random, int _Min, int _Max) {
    if (!_Random) return Engine::Random::Range(_Min, _Max);
    return _Random->Next(_Min, _Max);
}

int QTool::RangeInt(int _Max, SeededRandom* _Random) { return RandomNext(_Random, 0, _Max); }

std::vector<int> QTool::RangeIntMore(int _MaxList, int _NeedCount, SeededRandom* _Random) {
    std::vector<int> result;
    // The values must differ, so no more can be asked for than the range holds: 5 out of 3 becomes
    // 3.
    int n = std::min(_MaxList, _NeedCount);
    if (n < 1 || _MaxList < 1) return result;
    result.reserve(static_cast<size_t>(n));
    // Repeats are thrown away but still use up a draw. The cap of 100 ends the loop in any case,
    // so the result can be shorter than asked for when the range is large and nearly all of it is
    // wanted.
    for (int draws = 0; draws < 100 && n > 0; ++draws) {
        const int d = RandomNext(_Random, 0, _MaxList);
        if (std::find(result.begin(), result.end(), d) == result.end()) {
            result.push_back(d);
            --n;
        }
    }
    return result;
}

int QTool::SortIndex(int bound) {
    const int index = isFixRandom ? MyRandom::Range(0, bound) : Engine::Random::Range(0, bound);
    // Keeps the index within 0 and bound - 1. The bound must be at least 1, since clamp needs its
    // low limit not to exceed its high one.
    return std::clamp(index, 0, bound - 1);
}

std::vector<int> QTool::SelectInt(const std::vector<int>& _Infos, int _NeedCount) {
    // When the whole list is wanted it comes back in its own order, without a shuffle. The sign is
    // tested first because a negative count would turn into a huge one in the cast.
    if (_NeedCount >= 0 && static_cast<std::size_t>(_NeedCount) >= _Infos.size()) return _Infos;
    if (_NeedCount <= 0) return {};
    // Every element gets a fresh random key (the platform uses a new unique identifier); ordering by it
    // is a uniform shuffle.
    struct Keyed {
        std::uint64_t key;
        int value;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(_Infos.size());
    for (int v : _Infos) {
        const auto hi = static_cast<std::uint64_t>(Engine::Random::Range(0, 0x7FFFFFFF));
        const auto lo = static_cast<std::uint64_t>(Engine::Random::Range(0, 0x7FFFFFFF));
        // Joins two draws of 31 bits each into one key of 62 bits, which makes equal keys very
        // unlikely; if two do match, the stable sort keeps their input order.
        keyed.push_back({(hi << 31) | lo, v});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<int> out;
    for (int i = 0; i < _NeedCount; ++i) out.push_back(keyed[static_cast<std::size_t>(i)].value);
    return out;
}

// ---- enumerations ----

eCardFaction QTool::TranFaction(eHeroFaction faction) { return static_cast<eCardFaction>(static_cast<int>(faction) + 100); }

eHeroFaction QTool::TranFaction(eCardFaction faction) {
    const int v = static_cast<int>(faction);
    // Has to be caught before the subtraction, which would turn 99 into -1. The other values just
    // drop by 100, so 103 becomes 3.
    if (v == 99) return static_cast<eHeroFaction>(5);  // All
    return static_cast<eHeroFaction>(v - 100);
}

eCardSubType QTool::TranFaction(int _SubType) {
    // Two blocks of four with different shifts: 1 to 4 become 11 to 14, and 5 to 8 become 21 to
    // 24. Any other number gives 0.
    if (_SubType >= 1 && _SubType <= 4) return static_cast<eCardSubType>(_SubType + 10);
    if (_SubType >= 5 && _SubType <= 8) return static_cast<eCardSubType>(_SubType + 16);
    return static_cast<eCardSubType>(0);
}

// ---- rich text ----

std::string QTool::AddHref(std::string_view _Info, std::string_view id) {
    return "<a href=" + std::string(id) + ">" + std::string(_Info) + "</a>";
}

std::string QTool::ChangeStrColor(std::string_view _Info, std::string_view _Color) {
    return "<color=" + std::string(_Color) + ">" + std::string(_Info) + "</color>";
}

std::string QTool::ChangeStrColor(int _Info, std::string_view _Color) { return ChangeStrColor(std::to_string(_Info), _Color); }

std::string QTool::ChangeSize(std::string_view _Str, int _Size) {
    return "<size=" + std::to_string(_Size) + ">" + std::string(_Str) + "</size>";
}

std::string QTool::ChangeStrColor(std::string_view _Info, std::string_view _Color, int _Size) {
    // The colour tag is put on first, so it ends up inside the size tag.
    return ChangeSize(ChangeStrColor(_Info, _Color), _Size);
}

// ---- numbers and texts ----

std::int64_t QTool::TransByteToM(std::int64_t bytes) { return bytes / 1048576; }

bool QTool::CompareFloat(float num1, float num2) {
    // The difference is taken in double so that it is not rounded. The tolerance is absolute: from
    // 1 upwards neighbouring floats lie further apart than 1e-7, so there only identical values
    // count as equal.
    return std::fabs(static_cast<double>(num1) - static_cast<double>(num2)) < 1e-7;
}

std::string QTool::ValueText(const std::any& value) {
    if (!value.has_value()) return "";
    const std::type_info& t = value.type();
    // The type in an any must match exactly, with no conversion, so each integer type needs its
    // own line. A type not listed gives an empty text, which TranToInt and TranToFloat then fail
    // to parse.
    if (t == typeid(std::string)) return std::any_cast<const std::string&>(value);
    if (t == typeid(const char*)) {
        const char* s = std::any_cast<const char*>(value);
        return s ? s : "";
    }
    if (t == typeid(std::string_view)) return std::string(std::any_cast<std::string_view>(value));
    if (t == typeid(int)) return std::to_string(std::any_cast<int>(value));
    if (t == typeid(long)) return std::to_string(std::any_cast<long>(value));
    if (t == typeid(long long)) return std::to_string(std::any_cast<long long>(value));
    if (t == typeid(unsigned)) return std::to_string(std::any_cast<unsigned>(value));
    if (t == typeid(unsigned long)) return std::to_string(std::any_cast<unsigned long>(value));
    if (t == typeid(unsigned long long)) return std::to_string(std::any_cast<unsigned long long>(value));
    if (t == typeid(short)) return std::to_string(std::any_cast<short>(value));
    if (t == typeid(float)) return FloatText(std::any_cast<float>(value));
    if (t == typeid(double)) return DoubleText(std::any_cast<double>(value));
    if (t == typeid(bool)) return std::any_cast<bool>(value) ? "True" : "False";
    return "";
}

std::vector<QTool::IntReader>& QTool::IntReaders() {
    static std::vector<IntReader> readers;
    return readers;
}

int QTool::TranToInt(const std::any& value) {
    if (!value.has_value()) return 0;
    int parsed = 0;
    // A parsed 0 is not final: it falls through to the readers, as does a text that is no whole
    // number, such as 2.5. If no reader is registered for the type, the result is 0.
    if (ParseInt(ValueText(value), parsed) && parsed != 0) return parsed;
    for (const auto& reader : IntReaders())
        if (reader.type == std::type_index(value.type())) return reader.read(value);
    return 0;
}

float QTool::TranToFloat(const std::any& value) {
    if (!value.has_value()) {
        Engine::Log::Error("QTool.TranToFloat: no value");
        return 0.0f;
    }
    float parsed = 0.0f;
    // Numbers take the way through text as well, so an int 7 becomes "7" and then 7.0. Only a
    // missing value is logged; a text that does not parse gives 0 quietly.
    return ParseFloat(ValueText(value), parsed) ? parsed : 0.0f;
}

std::string QTool::TranNumToWord(int _Floor) {
    static const char* words[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // The words cover 1 to 10 and go through CoreText; any other number, 0 and negatives included,
    // stays in digits.
    if (_Floor >= 1 && _Floor <= 10) return CoreText::GetText(words[_Floor - 1]);
    return std::to_string(_Floor);
}

std::string QTool::NumberToChinese(std::string_view whole) {
    const auto point = whole.find('.');
    // The fraction is cut off, not rounded: "12.9" is read as "12".
    if (point != std::string_view::npos) whole = whole.substr(0, point);
    if (whole.empty()) return "";
    // A sign is refused too, so "-5" is logged and gives an empty text.
    for (char c : whole) {
        if (c < '0' || c > '9') {
            Engine::Log::Error("QTool.NumberToChinese: not a number: " + Engine::QuoteInput(whole));
            return "";
        }
    }
    static const char* digitWords[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* posUnits[] = {"十", "百", "千"};
    static const char* groupUnits[] = {"", "万", "亿"};
    const std::u32string wan = Utf8::ToCodePoints(CoreText::GetText("万"));
    const std::u32string yi = Utf8::ToCodePoints(CoreText::GetText("亿"));

    std::u32string text;
    int position = 0;
    int group = 0;
    auto prepend = [&text](const char* word) { text.insert(0, Utf8::ToCodePoints(CoreText::GetText(word))); };
    auto startsWith = [&text](const std::u32string& p) { return !p.empty() && text.compare(0, p.size(), p) == 0; };

    // Builds the text from the last digit to the first, putting each digit in front and then the
    // unit of the next place. For "20" the 0 adds no word, 十 goes in front, and the 2 makes it 二十.
    for (std::size_t i = whole.size(); i-- > 0;) {
        const int digit = whole[i] - '0';
        // A zero has no word, so the unit put in front for its place has to go again. One code
        // point is removed, so the unit words must be one character long. The first place of a
        // group is spared, because what stands in front there is the group unit, which must stay.
        if (position != 0 && digit == 0 && !text.empty()) text.erase(0, 1);
        prepend(digitWords[digit]);
        // No unit goes in front of the leading digit, as no further place follows.
        if (i == 0) break;
        if (position == 3) {
            // A group of four zeros leaves the lower group's unit bare at the front. It is dropped
            // before the next one is added, so 100000000 reads 一亿 and not 一亿万.
            if (startsWith(wan) || startsWith(yi)) text.erase(0, 1);
            // More than twelve digits have no unit word.
            prepend(group < 3 ? groupUnits[group] : "");
            position = 0;
        } else {
            prepend(posUnits[position]);
            // Raised one place early, so that the right unit is ready when the group closes: 1 for
            // 万, 2 for 亿.
            if (position == 2) ++group;
            ++position;
        }
    }
    const std::u32string yiShi = Utf8::ToCodePoints(CoreText::GetText("一") + CoreText::GetText("十"));
    // A leading 一十 is shortened to 十, so 12 reads 十二. A number such as 120 starts with 一百 and is
    // left alone.
    if (text.size() > 1 && text.compare(0, yiShi.size(), yiShi) == 0) text.erase(0, 1);
    return Utf8::FromCodePoints(text);
}

std::string QTool::CharAt(std::string_view s, int index) {
    if (index < 0) return "";
    const std::string c = Utf8::Substring(s, index, 1);
    return c;
}

void QTool::SetAssets(std::shared_ptr<IQToolAssets> assets) { Assets() = std::move(assets); }
IQToolAssets* QTool::GetAssets() { return Assets().get(); }

bool QTool::NameIsSuitable(std::string_view _Info) {
    EnsureBannedReset();
    BannedLists& lists = Banned();
    if (!lists.firstLoaded) {
        // Set before the load, so a missing asset is logged once and not looked for again on each
        // name until the reset.
        lists.firstLoaded = true;
        if (auto text = LoadList("noWord")) lists.first = SplitNonEmpty(StrUtil::ReplaceAll(*text, "\r\n", ""), "、");
    }
    // A name caught by the first list returns here, so the second list is loaded only once a name
    // gets past the first.
    if (ContainsAny(_Info, lists.first)) return false;
    if (!lists.secondLoaded) {
        lists.secondLoaded = true;
        if (auto text = LoadList("zq58noWord")) {
            const std::string cleaned = StrUtil::ReplaceAll(StrUtil::ReplaceAll(*text, "\r\n", ""), " ", "");
            const auto open = cleaned.find('[');
            if (open == std::string::npos || cleaned.size() < open + 1 + 3) {
                Engine::Log::Error("QTool.NameIsSuitable: zq58noWord has no list");
            } else {
                const std::string_view body = std::string_view(cleaned).substr(open + 1, cleaned.size() - open - 1 - 3);
                // An empty entry would match every name, so empty entries are dropped.
                lists.second = SplitNonEmpty(body, ",");
            }
        }
    }
    return !ContainsAny(_Info, lists.second);
}

// ---- files ----

std::vector<unsigned char> QTool::GetFileBytesMd5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("QTool.GetFileMd5: cannot read " + path);
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return {};
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually comes up short and ends the loop, so the bytes actually received
        // are added before the stream is tested again.
        const auto got = in.gcount();
        if (got > 0) EVP_DigestUpdate(ctx.get(), buf, static_cast<std::size_t>(got));
    }
    if (in.bad()) {
        Engine::Log::Error("QTool.GetFileMd5: read failed " + path);
        return {};
    }
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), digest.data(), &len);
    // The buffer was sized for the longest digest; MD5 fills 16 bytes of it. An empty file still
    // gives 16 bytes, so an empty result means failure.
    digest.resize(len);
    return digest;
}

std::string QTool::GetFileMd5(const std::string& path) {
    const auto digest = GetFileBytesMd5(path);
    // A file that could not be read gives an empty text here, since there are no bytes to write
    // out.
    return GetFileMd5(digest);
}

// Takes a finished digest and only writes it as hex; it does not hash the bytes it is given.
std::string QTool::GetFileMd5(const std::vector<unsigned char>& bytes) { return HexOf(bytes.data(), bytes.size()); }

std::int64_t QTool::GetFileLength(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Engine::Log::Error("QTool.GetFileLength: cannot read " + path);
        // Tells a failure apart from an empty file, whose length is 0.
        return -1;
    }
    return static_cast<std::int64_t>(size);
}

// ---- delays ----

Engine::Tween QTool::WaitTime(float _Time, std::function<void()> _Del, const std::string& _Id) {
    // With no callback there is nothing to wait for, so no timer is created and the caller gets an
    // empty tween.
    if (!_Del) return {};
    return WaitTimeHelp::Create(_Time, std::move(_Del), _Id)->tw;
}

Engine::Tween QTool::WaitTime(float _Time, std::any _Info, std::function<void(const std::any&)> _Del,
                              const std::string& _Id) {
    if (!_Del) return {};
    return WaitTimeHelp::Create(_Time, std::move(_Info), std::move(_Del), _Id)->tw;
}

}  // namespace Velmora

namespace Velmora {

// ---- image animations ----

void QTool::SetStarSprites(std::shared_ptr<IQToolStarSprites> sprites) { StarSprites() = std::move(sprites); }

void QTool::ShowStarInfo(const std::vector<Engine::Component*>& _Info, int _Level, eThreeQuationType _Qua) {
    auto& sprites = StarSprites();
    if (!sprites) {
        Engine::Log::Error("QTool.ShowStarInfo: no star sprites");
        return;
    }
    constexpr auto none = static_cast<eThreeQuationType>(4);
    for (std::size_t i = 0; i < _Info.size(); ++i) {
        if (!_Info[i]) continue;
        // The first _Level places get the quality and the rest the none type: with level 2 and
        // three places, the third is none. A null entry is skipped but still uses up its place.
        sprites->ShowStar(_Info[i], static_cast<int>(i) < _Level ? _Qua : none);
    }
}

void QTool::SetImageAlpha(QToolImageAlpha access) { ImageAlpha() = std::move(access); }
const QToolImageAlpha& QTool::GetImageAlpha() { return ImageAlpha(); }
IQToolStarSprites* QTool::GetStarSprites() { return StarSprites().get(); }

void QTool::DoImgFade(Engine::Component* _Img, float _Fade, float _Timer) {
    if (!_Img) return;
    const QToolImageAlpha& access = ImageAlpha();
    if (!access.get || !access.set) {
        Engine::Log::Error("QTool.DoImgFade: no image alpha access");
        return;
    }
    Engine::Ref<Engine::Component> img(_Img);
    // Copies of the two functions go into the tween, so replacing the access later does not
    // disturb a fade already running.
    auto get = access.get;
    auto set = access.set;
    Engine::Tweens::Fade([img, get] { return img ? get(img.get()) : 0.0f; },
                         [img, set](float a) { if (img) set(img.get(), a); }, _Fade, _Timer, _Img)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void QTool::DoImgRotate(Engine::Component* _Img) {
    if (!_Img) return;
    Engine::Transform* t = _Img->transform();
    Engine::Vector3 end = t->eulerAngles();
    // Together with FastBeyond360 this makes nearly a full turn, from 10 to 369 for example, where
    // the shortest way would be one degree back. The loop then restarts from the first angle.
    end.z += 359.0f;
    Engine::Tweens::Rotate(t, end, 3.0f, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Restart);
}

std::string QTool::RedPointAnimId(const Engine::Component* _Img) {
    // The instance number gives each component its own id, so stopping one pulse leaves the others
    // running.
    return std::to_string(_Img ? _Img->GetInstanceID() : 0) + "redPointAnim";
}

void QTool::DoImgRedPoint(Engine::Component* _Img, bool _One) {
    if (!_Img) return;
    const std::string id = RedPointAnimId(_Img);
    // Ends a pulse already running on this component; otherwise two endless tweens would set the
    // same scale.
    Engine::Tweens::Kill(id);
    Engine::Transform* t = _Img->transform();
    // A pulse stopped halfway leaves the scale somewhere below its start. With _One the new pulse
    // runs from 1 to 0.8; without it, it runs from the present scale, so 0.9 swings to 0.72.
    if (_One) t->SetLocalScale(1.0f);
    const Engine::Vector3 s = t->localScale();
    Engine::Tweens::Scale(t, Engine::Vector3{s.x * 0.8f, s.y * 0.8f, s.z * 0.8f}, 1.0f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetId(id);
}

namespace {
// In each slot the first function answers true while nothing is installed, and the second takes
// the installed object away again.
const Hooks::Slot kToolAssetsHook{"QTool.assets", "app", "core", [] { return !Assets(); }, [] { QTool::SetAssets(nullptr); }};
const Hooks::Slot kToolStarsHook{"QTool.starSprites", "app", "core", [] { return !StarSprites(); },
                                 [] { QTool::SetStarSprites(nullptr); }};
// Counts as unset when either function is missing, the same condition under which DoImgFade
// refuses to start.
const Hooks::Slot kToolAlphaHook{"QTool.imageAlpha", "app", "core", [] { return !ImageAlpha().get || !ImageAlpha().set; },
                                 [] { QTool::SetImageAlpha({}); }};
}  // namespace

}  // namespace Velmora
