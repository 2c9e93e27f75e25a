#pragma once
// Drives the engine for the terminal program: the virtual clock follows the wall clock (or runs
// as fast as it can with --fast), the screen is redrawn when it changes, and commands come from
// the keyboard or a script file.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "PictureView.h"
#include "TerminalView.h"

class AppRunner {
public:
    struct Options {
        bool fast = false;
        std::string scriptFile;
        double maxSeconds = 0;  // virtual seconds before giving up (0: no limit)
        std::string picturesDir;  // a picture of the screen after every command goes here
    };

    AppRunner(Options options, std::ostream& out);

    // Something the program waits for before the virtual clock may move on (a reply on the
    // loopback network). While it holds, the fast clock waits for the main-thread queue.
    void SetBusyProbe(std::function<bool()> busy) { busy_ = std::move(busy); }
    // Called after every step (prints the end of a training, for example).
    void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

    // Runs until the app quits, the script ends with "quit", or the input closes. Returns the
    // exit status.
    int Run();

    // Script and keyboard commands besides the control numbers:
    //   wait S          let S seconds of the virtual clock pass
    //   waitfor TEXT    wait until TEXT shows on the screen (up to 600 virtual seconds)
    //   press LABEL     press the first control with that label
    //   tap X Y         touch the screen at pixels (x right, y up)
    //   drag X1 Y1 X2 Y2  drag from one point to another
    //   key NAME        press a game key (space, escape, return, tab, up, down, left, right,
    //                   or a number key 0 to 9)
    //   axis NAME V     hold a control axis (Horizontal, Vertical, Mouse X, Mouse Y) at V
    //   hold NAME S     hold the on-screen button NAME down for S seconds, then let go
    //   stick NAME X Y  hold the on-screen stick NAME at (X, Y), each -1..1 (0 0 lets go)
    //   show            print the screen now
    //   picture FILE    write a picture of the screen to FILE (PNG)
    //   quit            quit the app
    std::string Command(const std::string& line);

private:
    void Redraw(bool force);
    void Step(double seconds);
    bool WaitFor(const std::string& text, double limit);
    // The picture of the screen after a command, numbered, into the pictures folder.
    void PictureAfterCommand();

    Options options_;
    std::ostream& out_;
    TerminalView view_;
    PictureView picture_;
    int pictureCount_ = 0;
    std::string lastScreen_;
    std::function<bool()> busy_;
    std::function<void()> observer_;
    bool quit_ = false;
    double lastLook_ = -1;
};
