#pragma once
// The client's automation channel for whole-client tests and scripted sessions: with
// `--automation FILE` the client listens on a loopback TCP port, writes the port number into FILE and
// takes one command per line, answering each with one JSON line. Commands run on the main thread
// between frames through UI automation, so they reach the screen as a player's pointer and keyboard do:
//   find PATH                 {"ok":bool,"active":bool}
//   text PATH                 {"ok":bool,"text":"..."}
//   image PATH                {"ok":bool,"sprite":"..."} the picture the object's Image shows ("" none)
//   children PATH             {"ok":bool,"names":[...],"active":[...]}
//   center PATH               {"ok":bool,"x":X,"y":Y} the middle of its rectangle in screen pixels, y up
//   click PATH | press PATH | release PATH
//   clickat X Y               screen pixels, y up
//   top X Y                   {"ok":true,"path":"..."} what a tap there reaches: the path of the topmost
//                             object taking pointer events at the point ("" none)
//   drag FROM TO [STEPS]      paths; pressed, moved one step a frame, released (answers at the end)
//   dragxy X1 Y1 X2 Y2 [STEPS]
//   type PATH TEXT            clicks the field, then types the rest of the line
//   key escape|return|backspace
//   frames N                  answers after N more frames
//   waitactive PATH [N]       answers once PATH is active in the hierarchy, or after N frames (ok false)
//   waittext PATH TEXT [N]    the same for a shown text containing TEXT (TEXT without spaces)
//   scene                     {"ok":true,"scene":N} the logical scene type (0 before the root exists)
//   snapshot FILE             draws the current frame into FILE (offscreen or window)
//   log                       {"ok":true,"errors":N,"warnings":N} lines logged so far
//   buttons PATH [N]          {"ok":bool,"paths":[...],"texts":[...]} the shown, pressable buttons under
//                             PATH (depth first, at most N), each with the text it shows ("" without)
//   stats                     {"ok":true,"frames":N,"longestFrameMs":X,"longestFrame":I} the frame loop's
//                             steps so far and the longest one (wall clock), with its index
//   drawn PATH                {"ok":bool,"drawn":bool} whether a person sees the object's picture or text:
//                             shown, its graphic enabled and not fully transparent
//   texts PATH [N]            {"ok":bool,"names":[...],"texts":[...]} the shown texts under PATH (depth
//                             first in child order, at most N), each with its object's name
//   clock N                   {"ok":bool,"clock":N} fast-forward, 1..32: every frame steps exactly one
//                             frame of game time (1/frame rate) and frames come N times as often as
//                             the frame rate asks, as far as the machine keeps up; the window is drawn
//                             now and then (at most at the frame rate's wall pace and a fifth of the
//                             wall time; the frames between are stepped, not drawn); 1 is the wall clock
//   quit
// Off unless the flag is given; it binds to 127.0.0.1 only.
#include <chrono>
#include <string>

namespace Velmora {

class AutomationChannel {
public:
    // Starts listening when argv holds --automation FILE; false (logged) when it cannot.
    static bool StartFromArgs(int argc, char** argv);
    // Main thread, once per frame: runs due commands and sends their answers.
    static void Poll();
    // Main thread, in the time left of a frame: answers commands that only read (find, text, image,
    // children, center, buttons, stats, log, scene, drawn, texts) as they come, then sleeps until `until`.
    static void ServeUntil(std::chrono::steady_clock::time_point until);
    static void Stop();
    // The frame loop reports each step's wall time (seconds), for `stats`.
    static void RecordFrame(double seconds);
    // The fast-forward set by `clock` (1: the game's time follows the wall clock).
    static int ClockFactor();
    // Runs one command line now (the channel's and the tests' single road); the answer, or empty while
    // a waiting command is still pending (call again next frame with the same line).
    static std::string Execute(const std::string& line, int& waitedFrames);
};

}  // namespace Velmora
