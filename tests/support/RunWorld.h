#pragma once
// A world for whole headless runs over the shipped content: its templates, its sample player, a game
// server answering the run's requests in process (or the same answers for the loopback server), and
// the scene switch the app's root would make. Tests and benchmarks use it with the start-up's providers.
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/GameMng.h"
#include "templates/TplData.h"
#include "templates/TplTool.h"

namespace Velmora::Test {

inline std::string ContentDir() { return VELMORA_CONTENT_DIR; }

// The shipped templates, each table passed through `edit` (by table name) when one is given.
class EditedContentSource : public ITplTextSource {
public:
    using Edit = std::function<void(const std::string& name, nlohmann::json& rows)>;
    explicit EditedContentSource(Edit edit) : folder_(ContentDir() + "/bundles/unlesslogin/tpl"), edit_(std::move(edit)) {}
    std::optional<std::string> LoadText(const std::string& name) override {
        auto text = folder_.LoadText(name);
        if (!text || !edit_) return text;
        auto rows = nlohmann::json::parse(*text, nullptr, false);
        if (rows.is_discarded()) return text;
        edit_(name, rows);
        return rows.dump();
    }

private:
    TplFolderTextSource folder_;
    Edit edit_;
};

// The shipped templates (edited, when `edit` is given) in a fresh registry; false when their loading did
// not finish.
inline bool LoadContentTemplates(EditedContentSource::Edit edit = nullptr) {
    TplTool::ResetInstance();
    TplTool& tool = TplTool::Instance();
    tool.SetTextSource(std::make_shared<EditedContentSource>(std::move(edit)));
    bool done = false;
    tool.StartLoading(nullptr, [&done] { done = true; });
    for (int i = 0; i < 1000 && !done; ++i) tool.Update();
    // The map's event tables are the run controller's to read (DreamMapMng::Init), as in the client.
    return done;
}

// A strong party: every hero of the templates with ten times its HP and three times its attack.
inline void StrongHeroes(const std::string& name, nlohmann::json& rows) {
    if (name != TplTool::GetTplPath(eTplType::HeroInfo) || !rows.is_array()) return;
    for (auto& row : rows) {
        if (!row.is_object() || !row.contains("hp") || row.value("id", 0) >= 9000) continue;
        row["hp"] = row.value("hp", 0) * 10;
        row["atk"] = row.value("atk", 0) * 3;
    }
}

// The shipped sample player's record (its login reply); null when unreadable.
inline std::shared_ptr<JsonPlayerModel> SamplePlayer() {
    std::ifstream in(ContentDir() + "/player/sample_login.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto reply = Json::Value::parse(ss.str(), nullptr, false);
    if (!reply.is_object() || !reply.contains("LoginRes")) return nullptr;
    return ReadPlayerFromLogin(reply["LoginRes"]);
}

// What the game server answers to a request of the run: the map half it was sent comes back as the floor,
// node changes are accepted, an ended run gets an empty drop. None for requests without an answer.
// Bodies are built key by key, in the order a braced list gives: a run sends one request per node, and the
// braced form's checks and copies cost more than the reply itself.
inline std::optional<std::pair<std::string, NetBody>> RunServerReply(const std::string& name, const NetBody& b,
                                                                     int lastGold) {
    // Room for every key up front: an object regrows by copying its pairs.
    auto body = [](std::size_t keys) {
        NetBody r = NetBody::object();
        r.get_ref<NetBody::object_t&>().reserve(keys);
        return r;
    };
    // Each key is new to its body: it is placed at the end, as indexing would place it, without the
    // search for it that indexing makes first.
    auto add = [](NetBody& r, const char* key, NetBody value) {
        r.get_ref<NetBody::object_t&>().emplace_back(key, std::move(value));
    };
    const std::string_view n = name;
    if (n == "EnterDreamlandReq" || n == "EnterNextFloorReq") {
        NetBody r = body(1);
        add(r, "DreamInfo", b.value("DreamInfo", ""));
        return std::make_pair(std::string("InitDreamlandFloorRes"), std::move(r));
    }
    if (n == "SetDreamlandOpInfoReq") {
        NetBody r = body(2);
        add(r, "Result", 1);
        add(r, "DreamlandType", b.value("DreamlandType", 1));
        return std::make_pair(std::string("SetDreamlandOpInfoRes"), std::move(r));
    }
    if (n == "EndDreamlandReq") {
        NetBody r = body(4);
        add(r, "DreamlandType", b.value("DreamlandType", 1));
        NetBody drop = body(1);
        add(drop, "Items", NetBody::array());
        add(r, "Drop", std::move(drop));
        add(r, "DreamlandAchieve", NetBody::array());
        add(r, "LastDreamlandGold", lastGold);
        return std::make_pair(std::string("EndDreamlandRes"), std::move(r));
    }
    return std::nullopt;
}

// The game server in process: requests are recorded and answered in order, one reply per pump.
class InProcessRunServer {
public:
    int lastGold = 3;
    // Whether requests are kept (a benchmark keeps none).
    bool record = true;
    std::vector<std::pair<std::string, NetBody>> requests;

    // The app's send and reply registration go here.
    void Install() {
        auto& app = AppHooks();
        app.RequireInfo = [this](const std::string& name, const NetBody* body, bool) {
            static const NetBody none = NetBody::object();
            const NetBody& b = body ? *body : none;
            if (record) requests.emplace_back(name, b);
            if (auto reply = RunServerReply(name, b, lastGold)) replies_.push_back(std::move(*reply));
        };
        app.OpEvent = [this](const std::string& name, std::function<void(const NetBody&)> h, bool replace) {
            if (replace) std::erase_if(handlers_, [&name](const auto& e) { return e.first == name; });
            handlers_.emplace_back(name, std::move(h));
        };
        app.OpOwnedEvent = [this](const std::string& name, const void* owner, std::function<void(const NetBody&)> h) {
            owned_.push_back({name, owner, std::move(h)});
        };
        app.RemoveOwnedEvent = [this](const std::string& name, const void* owner) {
            std::erase_if(owned_, [&](const Owned& o) { return o.name == name && o.owner == owner; });
        };
    }
    // Delivers the oldest reply; false when none is waiting. A run pumps on every step and mostly finds
    // none: the delivery is out of line, so that answer takes no register saves.
    bool Pump() { return !replies_.empty() && Deliver(); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& [k, v] : requests) n += k == name;
        return n;
    }
    // Request names in order, repeats of the same name folded.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [k, v] : requests)
            if (out.empty() || out.back() != k) out.push_back(k);
        return out;
    }

private:
    [[gnu::noinline]] bool Deliver() {
        auto [name, body] = std::move(replies_.front());
        replies_.pop_front();
        // The handlers are called from copies, so a handler that changes the lists changes no call of
        // this reply. The copies' room is kept for the next reply; a reply delivered from inside a
        // handler finds none kept and takes its own.
        std::vector<std::function<void(const NetBody&)>> targets = std::move(spareTargets_);
        targets.clear();
        for (const auto& [n, h] : handlers_)
            if (n == name) targets.push_back(h);
        for (const auto& o : owned_)
            if (o.name == name) targets.push_back(o.handler);
        for (auto& h : targets) h(body);
        targets.clear();
        spareTargets_ = std::move(targets);
        return true;
    }
    std::vector<std::function<void(const NetBody&)>> spareTargets_;
    std::deque<std::pair<std::string, NetBody>> replies_;
    std::vector<std::pair<std::string, std::function<void(const NetBody&)>>> handlers_;
    struct Owned {
        std::string name;
        const void* owner;
        std::function<void(const NetBody&)> handler;
    };
    std::vector<Owned> owned_;
};

// The scene switch the app's root makes: the Game scene enters a run, leaving the run scene exits it.
inline void InstallRunSceneSwitch(std::vector<eSceneType>* scenes = nullptr) {
    GameMngHooks().EnterScene = [scenes](eSceneType t, SceneDataPtr d) {
        if (scenes) scenes->push_back(t);
        if (t == eSceneType::Dream) DreamMapMng::Instance().Enter(std::move(d));
    };
    DreamMapHooks().EnterScene = [scenes](eSceneType t, SceneDataPtr) {
        if (scenes) scenes->push_back(t);
        if (t != eSceneType::Dream) DreamMapMng::Instance().Exit();
    };
}

}  // namespace Velmora::Test
