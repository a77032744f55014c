#pragma once
// The local settings "customInfo.txt" in the persistent data folder: the last account and server, the
// audio switches, display switches and one small record per player. Loaded once at start-up, written
// whole after every change (atomically). The remembered password is kept protected: AES-256-GCM with a
// random key in a separate key file (mode 0600) beside the settings.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace Velmora {

class JsonPlayerModel;

class CustomInfo {
public:
    int preArmyIndex = 0;
    std::int64_t adRedPointTime = 0;
};

class CustomInfos {
public:
    std::map<std::string, CustomInfo> allUserInfo;
    std::optional<std::string> preUserName;
    std::optional<std::string> prePwd;  // protected form
    int preServerId = -1;
    bool music = true;
    bool effect = true;
    float audioPower = 0.5f;
    std::vector<int> connectedServerId;
    int preRobotSpeed = 1;
    bool genre = true;
    bool battleSpeedUp = false;

    void LoginServer(int _Id);
    // Adds the record under a new id (an id already there keeps its record).
    void AddInfo(const std::string& _Id, const CustomInfo& info);
    std::string ToJsonText() const;
    // Nothing when the text is not a JSON object.
    static std::optional<CustomInfos> FromJsonText(const std::string& text);
};

class QGameSetupSingleton : public Singleton<QGameSetupSingleton> {
    friend class Singleton<QGameSetupSingleton>;

public:
    static constexpr const char* keyName = "customInfo.txt";
    static constexpr const char* keyFileName = "customInfo.key";

    std::optional<CustomInfos> infos;
    CustomInfo* info = nullptr;

    void Init();
    void SaveInfo();
    void SetPlayer(const std::string& playerId);
    void SetPlayer(const JsonPlayerModel& _Play);
    void ChangeAudioSetting(bool _Open, bool _Music);
    bool GetAudioSetting(bool _Music) const;
    void ChangeAudioPower(float) {}
    float GetAudioPower() const { return infos ? infos->audioPower : 0.5f; }
    void SetPreUserName(const std::string& _PreName, const std::string& Pwd, int _ServerId);
    int GetPreServerId() const { return infos ? infos->preServerId : -1; }
    const std::vector<int>& GetConnectedIds() const;
    std::optional<std::string> GetPreUserInfo() const { return infos ? infos->preUserName : std::nullopt; }
    std::optional<std::string> GetPrePwdInfo() const;
    void SetArmyIndex(int _Index);
    int GetPreArmyIndex() const { return info ? info->preArmyIndex : 0; }
    void SetRobotSpeed(int _Index);
    int GetRobotSpeed() const;
    void setGenre(bool isGenre);
    bool isGenre() const { return infos ? infos->genre : true; }
    void setBattleSpeedUp(bool isSpeedUp);
    bool isBattleSpeedUp() const { return infos ? infos->battleSpeedUp : false; }

    // The protection of the remembered password (the key file is made on first use).
    static std::optional<std::string> Protect(const std::string& clear);
    static std::optional<std::string> Unprotect(const std::string& sealed);

private:
    QGameSetupSingleton() = default;
};

}  // namespace Velmora
