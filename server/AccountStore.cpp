/*
 * Maps account names to JSON files in a folder that one server at a time holds through a file
 * lock. The constructor only stores its settings; Open has to succeed before Load and Save can
 * count on having the folder to themselves. Load tells an absent file from a damaged one, and Save
 * takes text that the caller has already serialised.
 */
#include "server/AccountStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "server/Digest.h"
#include "server/SampleContent.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace Velmora::Server {

AccountStore::AccountStore(std::string folder, size_t maxBytes) : folder_(std::move(folder)), maxBytes_(maxBytes) {}

AccountStore::~AccountStore() {
    // Closing the descriptor releases the lock; the .lock file itself stays in the folder for the
    // next server.
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string AccountStore::FileName(const std::string& account) { return Sha256Hex(account) + ".json"; }

std::string AccountStore::PathOf(const std::string& account) const { return folder_ + "/" + FileName(account); }

bool AccountStore::Open() {
    if (!Engine::Files::MakeDirs(folder_)) {
        Engine::Log::Error("local server: cannot create the state folder " + folder_);
        return false;
    }
    const std::string lock = folder_ + "/.lock";
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // LOCK_NB makes a second server fail at once instead of waiting. The lock must come before the
    // sweep below, which would otherwise delete temporary files a running server is still writing.
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        Engine::Log::Error("local server: the state folder " + folder_ + " is in use by another server");
        if (lockFd_ >= 0) ::close(lockFd_);
        // Back to -1, so the destructor does not close the descriptor a second time.
        lockFd_ = -1;
        return false;
    }
    // What a writer killed between its write and its rename left behind; the account files are whole.
    for (const std::string& name : Engine::Files::List(folder_))
        if (name.rfind(".tmp-", 0) == 0) Engine::Files::Delete(folder_ + "/" + name);
    return true;
}

AccountStore::Loaded AccountStore::Load(const std::string& account) const {
    Loaded out;
    const std::string path = PathOf(account);
    if (!Engine::Files::IsFile(path)) return out;
    // The file exists from here on, so a failed check returns Corrupt and never Missing, which
    // would make a damaged account look like an unused name.
    out.status = Status::Corrupt;
    Json state = SampleContent::ReadJsonFile(path, maxBytes_);
    // The name inside the file must match too, so a file copied to another account's path is not
    // loaded as that account.
    if (!state.is_object() || !state.contains("Account") || state["Account"] != account ||
        !state.contains("Player") || !state["Player"].is_object()) {
        Engine::Log::Error("local server: the state file " + path + " of account " + Engine::QuoteInput(account) +
                           " is unreadable; it is kept as it is and the account cannot log in");
        return out;
    }
    out.status = Status::Ok;
    out.state = std::move(state);
    return out;
}

bool AccountStore::Save(const std::string& account, const std::string& text) {
    if (Engine::Files::WriteText(PathOf(account), text)) return true;
    Engine::Log::Error("local server: the state of account " + Engine::QuoteInput(account) + " could not be saved");
    return false;
}

}  // namespace Velmora::Server
