#pragma once
// The one TCP connection to the game server: connect, sign and send requests, receive and decode
// replies and pushes on a worker thread, and hand at most one message per frame to the handlers
// registered under its name. "ConnectResoult" and "BreakConnect" are made by the layer itself.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Singleton.h"
#include "net/NetHandler.h"

namespace Velmora {

using NetHandler = BasicNetHandler<const nlohmann::ordered_json&>;
using NetLuaHandler = BasicNetHandler<const std::string&>;

enum class AddressFamily { InterNetwork = 2, InterNetworkV6 = 23 };

// An engine-object singleton: it lives on a persistent object and the loop runs its Update once per frame.
class QNetMng : public MonoSingleton<QNetMng> {
public:
    QNetMng();
    ~QNetMng() override;
    QNetMng(const QNetMng&) = delete;
    QNetMng& operator=(const QNetMng&) = delete;

    // --- connection (main thread)
    void ConnectInfo(const std::string& ip, int port, std::function<void(bool)> callback);
    void ConnectInfo(AddressFamily family, std::vector<std::string> address, int port,
                     std::function<void(bool)> callback);
    void ConnectInfo(AddressFamily family, std::vector<std::string> address, int port);
    void ConnectAgain(std::function<void(bool)> callback);
    void SetConnectBack(std::function<void(bool)> callback);
    void SetBreakConnect();
    bool IsConnected() const;
    bool IsConnecting() const;
    void ClearInfo();

    // --- requests (main thread); each returns the frame bytes that were built (empty when refused)
    std::vector<uint8_t> RequireInfo(const std::string& name, const nlohmann::ordered_json& body, bool showWait);
    std::vector<uint8_t> RequireInfo(const std::string& name, bool showWait);
    std::vector<uint8_t> RequireInfoByDic(const std::string& name,
                                          const std::vector<std::pair<std::string, nlohmann::ordered_json>>& dic,
                                          bool showWait);
    std::vector<uint8_t> RequreInfoLua(std::string text, bool showWait);
    // The frame of a finished request JSON signed with the salt; empty (and logged) when its payload
    // does not fit one frame.
    static std::vector<uint8_t> BuildRequestFrame(std::string_view requestJson, std::string_view salt);

    // --- handlers (main thread)
    void OpEvent(const std::string& name, NetHandler handler, bool replace);
    void RemoveEvent(const std::string& name, const NetHandler& handler);
    void OpEventLua(const std::string& name, NetLuaHandler handler);
    void RemoveEventLua(const std::string& name, const NetLuaHandler& handler);

    // The per-frame step: delivers at most one queued message.
    void Update() override;
    // The end of the process closes the connection.
    void OnDestroy() override;

    // Messages decoded and waiting for the main thread (tests wait on this before stepping a frame).
    size_t QueuedCount() const;
    // Bytes received on the current connection so far (tests wait on this).
    size_t ReceivedBytes() const;
    // Number of handlers under a name (0 for an unknown name).
    size_t HandlerCount(const std::string& name) const;

    static constexpr const char* strConnectBack = "ConnectResoult";
    static constexpr const char* strBreakConnect = "BreakConnect";
    // The largest payload a frame's 16-bit length can carry.
    static constexpr size_t kMaxPayload = 65535;
    // Server messages decoded and not yet delivered, by count and by decoded bytes: far above any real
    // burst. A peer that floods past either bound has its connection closed as broken.
    static constexpr size_t kMaxQueuedMessages = 4096;
    static constexpr size_t kMaxQueuedBytes = 32u * 1024u * 1024u;

private:
    struct Impl;
    struct Connection;

    void Init();
    void StartConnectClient();
    void ConnectCallback(const std::shared_ptr<Connection>& conn, int errorValue, const std::string& errorText);
    void StartReceiveInfo(const std::shared_ptr<Connection>& conn);
    void CallBackReceiveInfo(const std::shared_ptr<Connection>& conn, int errorValue, bool eof,
                             const std::string& errorText, size_t bytes);
    // False once the connection was closed as broken (receiving ends).
    bool DealOneMsg(Connection& conn);
    bool ReceiveInfo(Connection& conn, const uint8_t* payload, size_t size);
    void ReportDroppedFrame(Connection& conn, const std::string& line);
    // Closes the connection as broken from either thread; "BreakConnect" is queued once per connection.
    void BreakConnection(Connection& conn);
    // False when the message would take the queue past its bounds (nothing queued).
    bool EnqueMsg(const std::string& text, bool fromServer);
    bool EnqueMsg(std::string name, nlohmann::ordered_json value, bool fromServer, size_t bytes = 0);
    void RunEvent(const std::string& name, const nlohmann::ordered_json& value);
    void FailConnectStart(const std::string& errorText);

    AddressFamily family = AddressFamily::InterNetwork;
    std::vector<std::string> address;
    std::string ip;
    int port = 0;
    std::atomic<bool> isConncting{false};
    bool inited_ = false;
    std::map<std::string, std::vector<NetLuaHandler>> dicLuaInfo;
    std::map<std::string, std::vector<NetHandler>> dicJObjEvent;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Velmora
