#pragma once
// A virtual X display of our own (Xvfb, started here and stopped with this object); display() is empty
// when Xvfb is not installed or does not come up, and the caller falls back to offscreen drawing.
#include <sys/types.h>

#include <string>

namespace Velmora::Test {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "640x480x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace Velmora::Test
