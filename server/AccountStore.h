#pragma once
// One JSON file per account under the state folder, each written whole and atomically (a temporary file,
// flushed to disk, renamed over the old one), so a kill at any moment leaves either the old or the new
// state. The file name is a hash of the account name, so no name a client types reaches a path.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::Server {

class AccountStore {
public:
    enum class Status { Missing, Ok, Corrupt };
    struct Loaded {
        Status status = Status::Missing;
        nlohmann::ordered_json state;
    };

    AccountStore(std::string folder, size_t maxBytes);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Creates the folder, takes its lock (one server per folder) and removes temporary files that a
    // killed writer left. False (logged) when the folder cannot be used.
    bool Open();
    // A file that is too large, not JSON or not an account of that name reads as Corrupt and is left as it is.
    Loaded Load(const std::string& account) const;
    // The state's compact text, written atomically. False (logged) when it could not be written.
    bool Save(const std::string& account, const std::string& text);

    std::string PathOf(const std::string& account) const;
    static std::string FileName(const std::string& account);
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    size_t maxBytes_;
    int lockFd_ = -1;
};

}  // namespace Velmora::Server
