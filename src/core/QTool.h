#pragma once
// Shared helpers used all over the client: clock texts, random picks, rich-text
// tags, faction conversions, Chinese numerals, name checks, file digests,
// members by name and delayed calls.
#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/EnumNames.h"
#include "core/EnumProbe.h"
#include "core/LocalTime.h"
#include "core/Numerics.h"
#include "core/QMember.h"
#include "core/SeededRandom.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace Engine {
class Component;
class Transform;
class GameObject;
class CanvasScaler;
class Camera;
}

namespace Velmora {

// Defined with the templates; only their numbers are needed here.
enum class eHeroFaction : int;
enum class eCardFaction : int;
enum class eCardSubType : int;
enum class eThreeQuationType : int;

// The star icons of the asset layer: shows on an image the star sprite of a quality.
class IQToolStarSprites {
public:
    virtual ~IQToolStarSprites() = default;
    virtual void ShowStar(Engine::Component* image, eThreeQuationType quality) = 0;
};

// How the helpers read and write an image's alpha (the UI toolkit plugs its image in).
struct QToolImageAlpha {
    std::function<float(Engine::Component*)> get;
    std::function<void(Engine::Component*, float)> set;
};

// What the helpers load: text assets of the common font group (the banned-word lists).
class IQToolAssets {
public:
    virtual ~IQToolAssets() = default;
    // The text of a text asset of the common font group, none when missing.
    virtual std::optional<std::string> LoadCommonFontText(std::string_view name) = 0;
};

// The sorting orders of the canvases.
struct CanvasSortOrder {
    static constexpr int MapBg = 40;
    static constexpr int MapParticle = 50;
    static constexpr int UI = 100;
    static constexpr int NormalParticle = 150;
    static constexpr int Guide = 200;
    static constexpr int MaxSort = 300;
};

class QTool {
public:
    // ---- the tagged roots of the scene "main" (each looked up once, again when destroyed) ----
    static Engine::Transform* GetUIParent();
    static Engine::CanvasScaler* GetRootScaler();
    static Engine::Camera* GetUICamera();
    static float GetScaleInfo();
    static int GetSceneHeigth();
    static int GetSceneWidth();
    static Engine::Transform* GetMaskUIRoot();
    static Engine::Transform* GetGuideUIRoot();
    static Engine::CanvasScaler* GetGuideScaler();
    static void ShowOrHideMask(bool _Value);
    static Engine::Camera* GetMaskCamera();
    static Engine::Camera* GetAvatarCamera();
    // This object if its name matches, else the child at that relative path, else each child in order,
    // depth first; _T null starts from the UI parent.
    static Engine::Transform* FindChildRecursive(std::string_view _Name, Engine::Transform* _T = nullptr);
    static Engine::GameObject* GetMono(Engine::GameObject* o, std::string_view _Name);
    template <class T>
    static T* GetMono(Engine::GameObject* o, std::string_view _Name) {
        Engine::GameObject* found = GetMono(o, _Name);
        return found ? found->template GetComponent<T>() : nullptr;
    }
    // A new "NoneUIGo" of the common group under the UI parent, named _Name.
    static Engine::GameObject* GetNoneUIGo(const std::string& _Name);

    static constexpr const char* spineNameAdd = "_SkeletonData";
    static inline bool isFixRandom = false;

    // ---- time (clock values: see LocalTime.h) ----
    static LocalDateTime TranTime(std::int64_t _Timer);
    static std::int64_t TranTime(const LocalDateTime& _Timer);
    // "2024.03.05 07:09"
    static std::string TranTimeToStr(std::int64_t _Timer);
    // "01:02:05"; hours unlimited; the value is read as a 32-bit integer.
    static std::string TranTimeSpawnToStr(std::int64_t _Second);

    // ---- random: with a generator it is used, with none the engine's random source ----
    static SeededRandom GetRandom(std::int64_t _Seed);
    static float RandomNext(SeededRandom* _Random, float _Min, float _Max);
    static int RandomNext(SeededRandom* _Random, int _Min, int _Max);
    static int RangeInt(int _Max, SeededRandom* _Random = nullptr);
    static std::vector<int> RangeIntMore(int _MaxList, int _NeedCount, SeededRandom* _Random = nullptr);
    static std::vector<int> SelectInt(const std::vector<int>& _Infos, int _NeedCount);
    template <class T>
    static std::vector<T> RandomSortList(const std::vector<T>& _ListT) {
        std::vector<T> result;
        result.reserve(_ListT.size());
        for (const T& item : _ListT) {
            const int bound = static_cast<int>(result.size()) + 1;
            result.insert(result.begin() + SortIndex(bound), item);
        }
        return result;
    }
    // RandomSortList on the list itself, with no second list: the same draws, and the same order out. After
    // step i the front i + 1 items are the list the copy has after inserting item i, which the rotation
    // moves to its drawn index (the items from there on move one place back, as an insert moves them).
    template <class T>
    static void RandomSortInPlace(std::vector<T>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto at = static_cast<std::ptrdiff_t>(SortIndex(static_cast<int>(i) + 1));
            const auto from = static_cast<std::ptrdiff_t>(i);
            std::rotate(list.begin() + at, list.begin() + from, list.begin() + from + 1);
        }
    }

    // ---- enumerations ----
    static eCardFaction TranFaction(eHeroFaction faction);
    static eHeroFaction TranFaction(eCardFaction faction);
    static eCardSubType TranFaction(int _SubType);
    // Whether _Type is a member of E: by E's name list when it has one, else probed (core/EnumProbe.h).
    template <class E>
        requires std::is_enum_v<E>
    static bool CardTypeIs(int _Type) {
        if constexpr (NamedEnum<E>) return IsEnumDefined<E>(_Type);
        else return IsEnumMemberProbed<E>(_Type);
    }

    // ---- rich text ----
    static std::string AddHref(std::string_view _Info, std::string_view id);
    static std::string ChangeStrColor(std::string_view _Info, std::string_view _Color);
    static std::string ChangeStrColor(int _Info, std::string_view _Color);
    static std::string ChangeSize(std::string_view _Str, int _Size);
    static std::string ChangeStrColor(std::string_view _Info, std::string_view _Color, int _Size);

    // ---- numbers and texts ----
    // Inline: on the damage path. The float widens to double exactly as in the call it replaces.
    static int FloatCelling(float value) { return CeilToInt(value); }
    static int FloatFloor(float value) { return FloorToInt(value); }
    static std::int64_t TransByteToM(std::int64_t bytes);
    static bool CompareFloat(float num1, float num2);
    // The text of a value as the platform writes it (numbers, bools, texts); "" for other types.
    static std::string ValueText(const std::any& value);
    // none -> 0; else the integer parsed from the value's text; when that gives 0, a registered
    // reader of the value's type (the battle's attack record answers its damage); otherwise 0.
    static int TranToInt(const std::any& value);
    template <class T>
    static void RegisterIntReader(std::function<int(const T&)> reader) {
        IntReaders().push_back({std::type_index(typeid(T)), [reader](const std::any& v) {
                                    return reader(std::any_cast<const T&>(v));
                                }});
    }
    static float TranToFloat(const std::any& value);
    static std::string TranNumToWord(int _Floor);
    static std::string NumberToChinese(std::string_view whole);
    // The character (code point) at index, "" outside the text.
    static std::string CharAt(std::string_view s, int index);
    // Composite formatting: "{index[,alignment][:format]}" ("{{" and "}}" are braces). A positive
    // alignment pads on the left, a negative one on the right. Numbers take the formats D, X, F, N, E and
    // G with an optional precision ("{0:D2}" of 7 is "07") and custom patterns of '0', '#', '.' and ','
    // ("{0:0.0}"); texts and bools ignore the format.
    static std::string FormatTo(std::string_view str, const std::vector<std::string>& values);
    static std::string FormatTo(std::string_view str, const std::vector<std::any>& values);
    template <class... A>
    static std::string FormatTo(std::string_view str, const A&... values) {
        return FormatTo(str, std::vector<std::any>{std::any(values)...});
    }
    static bool NameIsSuitable(std::string_view _Info);
    static void SetAssets(std::shared_ptr<IQToolAssets> assets);
    static IQToolAssets* GetAssets();

    // ---- files ----
    static std::vector<unsigned char> GetFileBytesMd5(const std::string& path);  // empty when unreadable
    static std::string GetFileMd5(const std::string& path);                       // "" when unreadable
    static std::string GetFileMd5(const std::vector<unsigned char>& bytes);       // the bytes as hex
    static std::int64_t GetFileLength(const std::string& path);                   // -1 when missing

    // ---- members by name (only those a record's MemberTable lists) ----
    template <class T>
    static bool ContainsProperty(const T* record, std::string_view name) {
        return record && MemberTable<T>::Get().FindProperty(name);
    }
    template <class T>
    static std::any GetProperty(const T* record, std::string_view name) {
        const auto* get = record ? MemberTable<T>::Get().FindProperty(name) : nullptr;
        return get ? (*get)(*record) : std::any(std::string());
    }
    template <class T>
    static bool ContainsField(const T* record, std::string_view name) {
        return record && MemberTable<T>::Get().FindField(name);
    }
    template <class T>
    static std::any GetField(const T* record, std::string_view name) {
        const auto* get = record ? MemberTable<T>::Get().FindField(name) : nullptr;
        return get ? (*get)(*record) : std::any();
    }
    template <class T>
    static bool ContainsMethod(const T* record, std::string_view name) {
        return record && MemberTable<T>::Get().FindMethod(name);
    }
    template <class T>
    static std::any RunMethod(T* record, std::string_view name, const std::vector<std::any>& args = {}) {
        const auto* fn = record ? MemberTable<T>::Get().FindMethod(name) : nullptr;
        return fn ? (*fn)(*record, args) : std::any();
    }

    // ---- delayed calls on game time ----
    // An invalid tween when _Del is empty; stopping the tween (or killing its id) cancels the call.
    static Engine::Tween WaitTime(float _Time, std::function<void()> _Del, const std::string& _Id = "");
    static Engine::Tween WaitTime(float _Time, std::any _Info, std::function<void(const std::any&)> _Del,
                                  const std::string& _Id = "");

    // ---- small looping image animations ----
    // The first _Level images show the star of _Qua, the others the star of quality None.
    static void ShowStarInfo(const std::vector<Engine::Component*>& _Info, int _Level, eThreeQuationType _Qua);
    static void SetStarSprites(std::shared_ptr<IQToolStarSprites> sprites);
    static IQToolStarSprites* GetStarSprites();
    static const QToolImageAlpha& GetImageAlpha();
    // Alpha to _Fade over _Timer seconds, linear, and back, forever.
    static void DoImgFade(Engine::Component* _Img, float _Fade, float _Timer);
    static void SetImageAlpha(QToolImageAlpha access);
    // 359 degrees about the axis facing the viewer in 3 s, linear, full turns, restarting forever.
    static void DoImgRotate(Engine::Component* _Img);
    // Scale to 0.8 of the scale and back over 1 s each, forever, under the id "<instance id>redPointAnim".
    static void DoImgRedPoint(Engine::Component* _Img, bool _One);
    static std::string RedPointAnimId(const Engine::Component* _Img);

private:
    // An insertion index in [0, bound) for RandomSortList and RandomSortInPlace.
    static int SortIndex(int bound);
    struct IntReader {
        std::type_index type;
        std::function<int(const std::any&)> read;
    };
    static std::vector<IntReader>& IntReaders();
};

}  // namespace Velmora
