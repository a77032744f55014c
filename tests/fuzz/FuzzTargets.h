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
// First byte the run type; then the map half, NUL, the player half. Both readers of each half must
// agree, and what is written reads back the same.
void RunHalves(const uint8_t* data, size_t size);
// Lines of a push index byte and a message body, handled by the Game scene's push table on the sample
// player; the record must still write and read back.
void GamePush(const uint8_t* data, size_t size);
// Lines of a reply index byte and a body, read as the home screens read the achievements, VIP, task,
// events and team replies; the record must still write and read back.
void ScreenReplies(const uint8_t* data, size_t size);
// The version record, the online and the local file list and a bundle manifest, NUL-separated; no fetch
// may land outside the platform folder or be a file never fetched.
void HotUpdate(const uint8_t* data, size_t size);
// An object template parsed, built with every registered component, stepped, copied and destroyed.
void ObjectTemplateReader(const uint8_t* data, size_t size);
// First byte the loop flags of up to four tracks; the rest skeleton data, played for eight frames.
void SkeletonReader(const uint8_t* data, size_t size);
// First byte the edition's address flags; the rest a server list body.
void ServerList(const uint8_t* data, size_t size);
// The local server's decoder: first byte odd, lines of raw frame payloads; even, lines of request texts
// signed as the client signs them (bit 1: after a login).
void ServerRequest(const uint8_t* data, size_t size);
// The bytes as an account file of the local server, read and written back.
void AccountState(const uint8_t* data, size_t size);

}  // namespace Velmora::Fuzz
