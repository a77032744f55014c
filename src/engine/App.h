#pragma once
// Application state the platform feeds in: pause/focus/quit events, screen size, platform name, keys.
// Events are queued and delivered to behaviours at the start of the next frame.
#include <string>
#include <string_view>

namespace Engine {

class Application {
public:
    // "Android", "iOS", "Windows", ... The desktop build reports "Windows" unless set.
    static const std::string& platform();
    static void SetPlatform(std::string name);
    static bool isMobilePlatform();  // Android or iOS

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0 means the default of 30

    static void RaisePause(bool paused);
    static void RaiseFocus(bool focused);
    static bool isPaused();
    static bool isFocused();

    // Requests the end of the process: OnApplicationQuit reaches every behaviour at the next frame,
    // then quitRequested() is true and the client's loop ends.
    static void Quit();
    static bool isQuitting();
    static bool quitRequested();

    static std::string_view version();
    static void SetVersion(std::string v);

    static void DeliverEvents();  // loop use
    static void Reset();
};

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
    static void Reset();
};

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the phone's back key arrives as Escape
    Space = 32,
};

class Input {
public:
    // True during the frame after PressKey (the key "went down this frame").
    static bool GetKeyDown(KeyCode key);
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    static void PressKey(KeyCode key);  // delivered at the start of the next frame
    static void PressBack() { PressKey(KeyCode::Escape); }

    static void BeginFrame();  // loop use
    static void Reset();
};

}  // namespace Engine
