/*
 * Keeps preferences as one JSON object in memory, shared by the whole process and backed by a file
 * in the persistent folder. Getters, setters and deletes take the lock and load the file on first
 * use. Changes stay in memory, marked dirty, until Save writes them. A getter returns its default
 * for a missing key or a value of another type.
 */
#include "engine/Prefs.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "prefs.json";

struct State {
    // Recursive, so a call under the lock that leads back into Prefs on the same thread does not
    // deadlock.
    std::recursive_mutex mutex;
    bool loaded = false;
    bool dirty = false;
    Json values = Json::object();
};

State& S() {
    static State s;
    return s;
}

// Moves the file away so that the next Save does not overwrite its contents.
void SetAside(const std::string& path) {
    const std::string bad = path + ".bad";
    if (Files::Rename(path, bad)) Log::Error("Prefs: kept the unreadable file as " + bad);
}

// Caller holds the lock.
void EnsureLoaded(State& s) {
    if (s.loaded) return;
    // Set before reading, so a missing or broken file is tried once and not on every call.
    s.loaded = true;
    s.dirty = false;
    s.values = Json::object();
    const std::string path = Prefs::FilePath();
    auto text = Files::ReadText(path);
    if (!text) return;
    // Nesting is checked on the raw text, before the parser builds anything from it.
    if (!CheckJsonDepth(*text, "Prefs: " + path)) {
        SetAside(path);
        return;
    }
    Json parsed = Json::parse(*text, nullptr, false);
    // With exceptions off, a syntax error yields a discarded value. Valid JSON such as [1] is
    // refused too, since values are looked up by key.
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Prefs: " + path + " is not a preferences file; starting empty");
        SetAside(path);
        return;
    }
    s.values = std::move(parsed);
}

}  // namespace

std::string Prefs::FilePath() { return Files::PersistentFolder() + "/" + kFileName; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_number_integer()) return defaultValue;
    auto v = it->get<int64_t>();
    // Read as 64 bits first, so 3000000000 gives the default instead of a wrapped number.
    if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

void Prefs::SetInt(const std::string& key, int value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = value;
    s.dirty = true;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    // Integers do not count, even whole ones. A float 3 is written as 3.0 and so is still a float
    // after reloading.
    if (it == s.values.end() || !it->is_number_float()) return defaultValue;
    return static_cast<float>(it->get<double>());
}

void Prefs::SetFloat(const std::string& key, float value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (!std::isfinite(value)) {
        // JSON has no form for these; the file would not read back.
        Log::Error("Prefs: refused a non-finite float for \"" + key + "\"");
        return;
    }
    s.values[key] = static_cast<double>(value);
    s.dirty = true;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = value;
    s.dirty = true;
}

bool Prefs::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // True for a value of any type, so a typed getter may still return its default.
    return s.values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // Deleting an absent key leaves nothing to save.
    if (s.values.erase(key) > 0) s.dirty = true;
}

void Prefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // Has to be tested before the values are replaced.
    if (!s.values.empty()) s.dirty = true;
    s.values = Json::object();
}

bool Prefs::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (!s.dirty) return true;
    // Invalid UTF-8 in one value must not keep every other value from being saved.
    const std::string text = s.values.dump(1, '\t', false, Json::error_handler_t::replace);
    if (!Files::WriteText(FilePath(), text)) return false;
    // Cleared only after a successful write, so a failed Save can be tried again.
    s.dirty = false;
    return true;
}

// Drops unsaved changes without touching the file; the next access loads it again. DeleteAll, in
// contrast, empties the file at the next Save.
void Prefs::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values = Json::object();
}

}  // namespace Engine
