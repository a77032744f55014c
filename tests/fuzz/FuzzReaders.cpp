// Fuzz targets of the readers added since the first set: the saved run halves, the Game scene's pushes,
// the replies the home screens read, the hot-update lists and the bundle manifest, object templates, skeleton data, the server list, and
// the local server's request decoder and account files.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzTargets.h"
#include "assets/QDownHelp.h"
#include "assets/QFileSystem.h"
#include "core/JsonRecord.h"
#include "engine/Assets.h"
#include "engine/Figure.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "heroes/TeamRules.h"
#include "login/LoginRecords.h"
#include "net/GZipHelper.h"
#include "net/MsgHepler.h"
#include "net/QMD5Help.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "run/GameMng.h"
#include "run/RunRecords.h"
#include "server/AccountStore.h"
#include "server/GameService.h"

namespace Velmora::Fuzz {

namespace {

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::abort();
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Splits at the first NUL: the text before and the text after (empty when there is none).
std::pair<std::string, std::string> SplitAtNul(const std::string& text) {
    const auto nul = text.find('\0');
    if (nul == std::string::npos) return {text, ""};
    return {text.substr(0, nul), text.substr(nul + 1)};
}

std::vector<std::string> Lines(const std::string& text, size_t maxLines) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size() && out.size() < maxLines) {
        const auto nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// A parse of the text that never throws; discarded when it is not JSON or nests too deep.
Json::Value ParseChecked(const std::string& text) {
    if (!Engine::JsonDepthWithin(text)) return Json::Value(Json::Value::value_t::discarded);
    return Json::Value::parse(text, nullptr, false);
}

// Both readers of one half: the text reader and the reader of a parsed value must agree on whether the
// half reads and on what it reads as; what is written must read back the same.
template <class Half>
void CheckHalf(const std::string& text, const char* what) {
    auto fromText = Half::FromJsonText(text);
    const Json::Value parsed = ParseChecked(text);
    if (!parsed.is_discarded()) {
        auto fromValue = Half::FromJson(parsed);
        if (!fromText != !fromValue)
            Finding(std::string(what) + ": the text reader " + (fromText ? "reads" : "refuses") +
                    " a half that the value reader " + (fromValue ? "reads" : "refuses"));
        if (fromText && fromValue && fromText->ToJsonText() != fromValue->ToJsonText())
            Finding(std::string(what) + ": the two readers read different halves");
    } else if (fromText && !text.empty()) {
        // The text reader may be more lenient only about depth, never about what JSON is.
        if (Engine::JsonDepthWithin(text)) Finding(std::string(what) + ": a half that is not JSON was read");
    }
    if (!fromText) return;
    const std::string written = fromText->ToJsonText();
    auto again = Half::FromJsonText(written);
    if (!again) Finding(std::string(what) + ": a written half does not read back");
    if (again->ToJsonText() != written) Finding(std::string(what) + ": a written half reads back differently");
}

std::string LowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void RunHalves(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const int type = 1 + data[0] % 7;
    const auto [map, player] = SplitAtNul(Text(data + 1, size - 1));
    CheckHalf<CacheDreamlandMapData>(map, "map half");
    CheckHalf<CacheDreamlandPlayerData>(player, "player half");
    // Stored as the player record keeps them, then read back as a resumed run reads them.
    auto& gp = GamePlayerMng::Instance();
    if (!gp.model()) gp.Init(std::make_shared<JsonPlayerModel>());
    gp.SetDreamlandMap(map, type);
    gp.SetDreamlandPlayer(player, type);
    (void)gp.GetDreamlandMap(type);
    (void)gp.GetDreamlandPlayer(type);
    gp.SetDreamlandMap("", type);
    gp.SetDreamlandPlayer("", type);
}

namespace {

// The sample player of the shipped login, fresh for each input.
GamePlayerMng& FreshSamplePlayer() {
    static const std::string sample = [] {
        auto text = Engine::Files::ReadText(std::string(VELMORA_SOURCE_DIR) + "/content/player/sample_login.json");
        if (!text) Finding("no sample login");
        return *text;
    }();
    auto jo = nlohmann::ordered_json::parse(sample);
    auto model = std::make_shared<JsonPlayerModel>();
    Json::ReadRecord(jo["LoginRes"]["Player"], *model);
    GamePlayerMng::Instance().Init(model);
    return GamePlayerMng::Instance();
}

// The record stays one the layer can write and read back.
void CheckRecordReadsBack(const char* what) {
    const std::string written = Json::WriteRecord(*GamePlayerMng::Instance().model()).dump();
    JsonPlayerModel again;
    Json::ReadRecordText(written, again);
    if (Json::WriteRecord(again).dump() != written) Finding(std::string(what) + " reads back differently");
}

}  // namespace

void GamePush(const uint8_t* data, size_t size) {
    FreshSamplePlayer();
    const auto& table = GameMng::PushTable();
    if (table.empty()) return;
    // Each line: a byte choosing the push, then its message text as the message layer hands it on.
    for (const std::string& line : Lines(Text(data, size), 64)) {
        if (line.empty()) continue;
        const auto& [name, handler] = table[static_cast<unsigned char>(line[0]) % table.size()];
        const Json::Value body = ParseChecked(line.substr(1));
        if (body.is_discarded()) continue;
        handler(body);
    }
    CheckRecordReadsBack("the record after the pushes");
}

// The replies the home screens read, read the way those screens read them: the achievements, the VIP
// state, the task list, the events and the teams, each handed on to the player's record.
void ScreenReplies(const uint8_t* data, size_t size) {
    auto& gp = FreshSamplePlayer();
    const auto model = gp.model();
    // Each line: a byte choosing the reply, then its body as the message layer hands it on.
    for (const std::string& line : Lines(Text(data, size), 64)) {
        if (line.empty()) continue;
        const Json::Value body = ParseChecked(line.substr(1));
        if (body.is_discarded()) continue;
        auto part = [&body](const char* key) -> const Json::Value* {
            if (!body.is_object()) return nullptr;
            auto it = body.find(key);
            return it == body.end() ? nullptr : &*it;
        };
        switch (static_cast<unsigned char>(line[0]) % 5) {
            case 0: {  // GetAchieveRes
                AchieveInfo info;
                if (Json::ReadRecord(body, info)) gp.UpdtaeAchieveInfo(info);
                (void)gp.HaveAchieveGet();
                break;
            }
            case 1: {  // GetVipInfoRes
                auto vip = std::make_shared<JsonVipModel>();
                if (const auto* v = part("Vip"); v && Json::ReadRecord(*v, *vip)) model->Vip = vip;
                (void)gp.GetVipState();
                break;
            }
            case 2: {  // GetTaskRes
                auto task = std::make_shared<JsonTaskModel>();
                if (const auto* v = part("TaskModel"); v && Json::ReadRecord(*v, *task)) gp.UpdateTaskInfo(task);
                (void)gp.GetTaskStates();
                break;
            }
            case 3: {  // GetEventsRes
                Ptr<EventsModel> events;
                const auto* v = part("Events");
                if (!v || Json::Codec<Ptr<EventsModel>>::Read(*v, events) == Json::ReadStatus::Bad) events = nullptr;
                if (!model->ServerConfig) model->ServerConfig = std::make_shared<ConfigModel>();
                model->ServerConfig->Events = events;
                (void)gp.GetEvents();
                for (int type = 1; type <= 8; ++type) (void)gp.DoesEventExist(type);
                break;
            }
            default:  // SetTeamRes
                TeamRules::TakeTeams(body);
                (void)gp.GetArmyHeroIds();
                break;
        }
    }
    CheckRecordReadsBack("the record after the replies");
}

void HotUpdate(const uint8_t* data, size_t size) {
    // Four texts: the version record, the online list, the local list, the bundle manifest.
    std::string rest = Text(data, size);
    std::string parts[4];
    for (auto& part : parts) std::tie(part, rest) = SplitAtNul(rest);
    if (auto version = QVersionInfo::Parse(parts[0])) {
        auto again = QVersionInfo::Parse(version->ToJson());
        if (!again || again->ToJson() != version->ToJson()) Finding("a version record reads back differently");
    }
    auto online = QFileInfos::Parse(parts[1]);
    auto local = QFileInfos::Parse(parts[2]);
    if (online) {
        auto& help = QDownHelp::Instance();
        help.onLineUrl.clear();
        help.localUrl.clear();
        help.allDonwLength = 0;
        help.ChooseFetches(*online, local.get());
        std::string rootText = QFileSystem::LocalPlatformPath();
        while (rootText.size() > 1 && rootText.back() == '/') rootText.pop_back();
        const std::filesystem::path root = std::filesystem::path(rootText).lexically_normal();
        for (size_t i = 0; i < help.localUrl.size(); ++i) {
            const std::filesystem::path target = std::filesystem::path(help.localUrl[i]).lexically_normal();
            // Outside means a first step of "..", not a file name that merely starts with two dots.
            const std::filesystem::path relative = target.lexically_relative(root);
            if (relative.empty() || *relative.begin() == "..") Finding("a fetch outside the platform folder: " + target.string());
            const std::string last = LowerAscii(target.filename().string());
            if (last == "config.json" || last == ".ds_store") Finding("a fetch of " + target.string());
            if (help.onLineUrl[i].FileName != target.lexically_relative(root).generic_string())
                Finding("a listed name differs from the file it becomes: " + help.onLineUrl[i].FileName);
        }
        if (help.allDonwLength < 0) Finding("a negative download total");
        help.onLineUrl.clear();
        help.localUrl.clear();
    }
    if (auto manifest = Engine::AssetBundleManifest::Parse(parts[3], "fuzz")) {
        const auto bundles = manifest->GetAllAssetBundles();
        for (size_t i = 0; i < bundles.size() && i < 16; ++i) {
            const auto all = manifest->GetAllDependencies(bundles[i]);
            std::vector<std::string> sorted = all;
            std::sort(sorted.begin(), sorted.end());
            if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) Finding("a dependency listed twice");
        }
    }
}

void ObjectTemplateReader(const uint8_t* data, size_t size) {
    const Engine::ObjectTemplate t = Engine::ObjectTemplate::Parse(Text(data, size), "fuzz");
    if (!t.empty()) {
        Engine::GameObject* g = Engine::Instantiate(t);
        if (g) {
            Engine::Loop::Step(1.0f / 30.0f);
            Engine::Loop::Step(1.0f / 30.0f);
            const Engine::ObjectTemplate copy = Engine::ObjectTemplate::FromObject(g);
            if (Engine::GameObject* second = Engine::Instantiate(copy)) Engine::DestroyImmediate(second);
            Engine::DestroyImmediate(g);
        }
    }
}

void SkeletonReader(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const uint8_t mode = data[0];
    auto d = Engine::SkeletonData::Parse(Text(data + 1, size - 1), "fuzz_SkeletonData");
    if (!d) return;
    Engine::GameObject* g = Engine::GameObject::CreateUI("figure");
    auto* f = g->AddComponent<Engine::SkeletonGraphic>();
    f->Initialize(d);
    int track = 0;
    for (const auto& a : d->animations) {
        if (track >= 4) break;
        f->animationState().SetAnimation(track, a.name, (mode >> track) & 1);
        f->animationState().AddAnimation(track, a.name, true, 0.0f);
        ++track;
    }
    for (int i = 0; i < 8; ++i) Engine::Loop::Step(1.0f / 30.0f);
    Engine::DestroyImmediate(g);
}

void ServerList(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const ServerListReply reply = ReadServerList(Text(data + 1, size - 1), data[0] & 1, data[0] & 2);
    (void)reply;
}

namespace {

Server::GameService& Service() {
    static Server::GameService* service = [] {
        Server::ServerOptions o;
        o.contentDir = std::string(VELMORA_SOURCE_DIR) + "/content";
        o.stateDir = Engine::Files::PersistentFolder() + "/server-accounts";
        o.signSalt = "fuzz-salt";
        o.passwordIterations = 1;
        o.maxAccountBytes = 256u * 1024u;
        o.clock = [] { return int64_t{1767607200}; };
        auto* s = new Server::GameService(o);
        if (!s->Open()) Finding("the local server does not open");
        return s;
    }();
    return *service;
}

// A request as the client frames it: signed with the salt, gzip, base64.
std::string Payload(const std::string& json) {
    return GZipHelper::EncodeGZipString(QMD5Help::getMd5Hash(json + "fuzz-salt") + json);
}

void CheckReplies(const std::vector<Server::Reply>& replies) {
    for (const auto& r : replies) (void)Server::GameService::EncodeReply(r);
}

}  // namespace

void ServerRequest(const uint8_t* data, size_t size) {
    if (size == 0) return;
    Server::GameService& service = Service();
    Server::Session session;
    session.id = 1;
    session.peer = "fuzz";
    const uint8_t mode = data[0];
    const std::string rest = Text(data + 1, size - 1);
    if (mode & 1) {
        // Raw frame payloads, one per line.
        for (const std::string& line : Lines(rest, 16)) CheckReplies(service.HandlePayload(session, line));
        return;
    }
    if (mode & 2) {
        // A logged-in player first: the decoder's requests then reach the player's handlers.
        const std::string account = "fuzz" + std::to_string(mode >> 2);
        CheckReplies(service.HandlePayload(
            session, Payload(R"({"LoginReq":{"Account":")" + account + R"(","Pwd":"pw","Version":[2,1,0]}})")));
        CheckReplies(service.HandlePayload(session, Payload(R"({"CreatePlayerReq":{"Name":"f","HeadId":1}})")));
    }
    // Each line one request text, signed as the client signs it.
    for (const std::string& line : Lines(rest, 16)) CheckReplies(service.HandlePayload(session, Payload(line)));
}

void AccountState(const uint8_t* data, size_t size) {
    static Server::AccountStore* store = [] {
        auto* s = new Server::AccountStore(Engine::Files::PersistentFolder() + "/account-files", 256u * 1024u);
        if (!s->Open()) Finding("the account folder does not open");
        return s;
    }();
    const std::string account = "state";
    const std::string path = store->PathOf(account);
    if (!Engine::Files::WriteText(path, Text(data, size))) Finding("cannot write " + path);
    const auto loaded = store->Load(account);
    if (loaded.status == Server::AccountStore::Status::Ok) {
        // A state that reads writes back whole and reads back the same.
        const std::string text = Server::GameService::Dump(loaded.state);
        if (text.size() <= 256u * 1024u) {
            if (!store->Save(account, text)) Finding("a read state cannot be saved");
            const auto again = store->Load(account);
            if (again.status != Server::AccountStore::Status::Ok) Finding("a saved state does not read back");
            if (Server::GameService::Dump(again.state) != text) Finding("a saved state reads back differently");
        }
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace Velmora::Fuzz
