#pragma once
// Where the frame goes. Headless (the default, and every unit test) draws nothing. Offscreen draws the
// scene into a frame in memory (snapshots, tests, CI: no display needed). Window opens a desktop window,
// shows the frame, and feeds mouse, touch, keys, resizes, focus, minimise and close into the engine.
// With a backend that draws, text metrics come from the real font faces.
#include <string>

#include "engine/App.h"
#include "engine/Math.h"
#include "engine/render/Raster.h"

namespace Engine {

enum class DisplayMode { Headless = 0, Offscreen = 1, Window = 2 };

class Display {
public:
    // Size 0: the engine's screen size. False (logged) when the backend cannot start; the engine then
    // stays headless.
    static bool Start(DisplayMode mode, int width = 0, int height = 0, const std::string& title = "Velmora");
    static void Stop();
    static DisplayMode mode();
    // Whether a window can be opened here (a display server answers).
    static bool WindowAvailable();

    // The client's flags: --headless, --window, --snapshot FILE.png (offscreen; the picture is written by
    // Finish; without --frames or --screen the client quits after its first frame), --offscreen (draws in
    // memory with no picture written: automation takes its own snapshots). Without a flag: a window when
    // one can be opened, else headless. False (logged) on a bad flag or when a forced window cannot open.
    static bool StartFromArgs(int argc, char** argv);
    // Window: delivers what happened since the last call (before a frame). Otherwise nothing.
    static void PumpEvents();
    // After a frame: a window draws and shows it; offscreen waits for Finish or Draw.
    static void Present();
    // Writes the snapshot asked for (drawing the current scene) and stops; false when writing failed.
    static bool Finish();

    // Draws the loaded scenes into the frame now (Offscreen or Window); null while headless.
    static const Render::Frame* Draw();
    static const Render::Frame* frame();
    static bool SaveSnapshot(const std::string& file);
    static void SetBackground(Color c);

    // Window: a left-button press and release at a window point (pixels from its top-left) put into the
    // window's own event queue, as the system delivers them; the next PumpEvents handles them.
    static bool QueueClick(int x, int y);
    // Window: a key press (Escape: the back key) and the window's close button, the same way.
    static bool QueueKey(KeyCode key);
    static bool QueueClose();
    // Window: asks the window system for a new size; the resize comes back through the event queue.
    static bool RequestWindowSize(int width, int height);
};

}  // namespace Engine
