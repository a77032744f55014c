#pragma once
// The fuzz targets of the readers of outside input. Each target is one function over bytes, built two
// ways: into a libFuzzer binary (tests/fuzz/libfuzzer, scripts/fuzz) and into the replay test of this
// folder, which runs every kept input of tests/fuzz/corpus/<name>/ through it under the sanitizers.
// A target aborts on a finding the sanitizers cannot see (two readers disagreeing, a bound passed).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora::Fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

struct Entry {
    const char* name;  // the corpus folder and the libFuzzer binary fuzz_<name>
    Target run;
};

// Once per process before any target: the console log off, a guard on the length of log lines.
void Setup();
const std::vector<Entry>& Targets();

// First byte odd: the rest is a frame payload (base64 of gzip); even: the decoded message text.
void FrameDecode(const uint8_t* data, size_t size);
// A template file through the template reader; where the document reader accepts it too, both must
// give the same rows.
void TemplateReader(const uint8_t* data, size_t size);
// A login reply's text into the player record, copied and written back as the layer keeps it.
void LoginReply(const uint8_t* data, size_t size);
// First byte seeds the engine's random source; the rest is a deck string.
void DeckString(const uint8_t* data, size_t size);
// Rich-text colour removal, colour hex, bracket replacement and skill-level lists; the first two bytes
// are the level and the awakening level.
void TextParsers(const uint8_t* data, size_t size);
// The bytes as prefs.json, read at start-up and saved again.
void PrefsFile(const uint8_t* data, size_t size);
// The bytes as a stored local record, read and saved again.
void LocalRecords(const uint8_t* data, size_t size);

}  // namespace Velmora::Fuzz
