#pragma once
// Key-value preferences kept in one JSON file in the persistent folder ("prefs.json").
// Loaded on first use; Save writes the whole file atomically. A value read with the wrong type answers
// the default. A file that cannot be read as preferences is moved aside to "<file>.bad" and the
// preferences start empty.
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed since the last load or save. False when the write failed.
    static bool Save();

    static std::string FilePath();
    // Forgets the values in memory; the next use loads the file again (what a restart does). For tests.
    static void Reset();
};

}  // namespace Engine
