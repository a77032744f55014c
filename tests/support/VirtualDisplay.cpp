/*
 * Looks for an Xvfb binary, starts it on a display number derived from the process id, and waits
 * for its socket to appear. The process id and display name are stored only once that socket
 * exists, so a failed start leaves the object empty.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace Velmora::Test {

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    const char* xvfb = nullptr;
    for (const char* c : candidates) {
        // There is no break, so the later path wins when both are executable.
        if (::access(c, X_OK) == 0) xvfb = c;
    }
    if (!xvfb) return;
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) {
        // Numbers lie between 100 and 899. Process id 1234 gives 534 first and 541 on the next
        // attempt, which keeps parallel test processes mostly apart.
        const int n = 100 + static_cast<int>((::getpid() + attempt * 7) % 800);
        const std::string name = ":" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        // A lock file means the number is in use; skipping it still costs one of the five
        // attempts.
        if (::access(lock.c_str(), F_OK) == 0) continue;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        std::string screenArg = screen;
        char* argv[] = {const_cast<char*>(xvfb), const_cast<char*>(name.c_str()), const_cast<char*>("-screen"),
                        const_cast<char*>("0"), screenArg.data(), const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"), nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, xvfb, &fa, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) return;
        // Up to 100 polls, 50 ms apart, give the server about five seconds.
        for (int i = 0; i < 100; ++i) {
            struct stat st{};
            if (::stat(socket.c_str(), &st) == 0) {
                pid_ = pid;
                display_ = name;
                break;
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up (display taken)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (display_.empty()) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
}

VirtualDisplay::~VirtualDisplay() {
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

}  // namespace Velmora::Test
