// While a chooser beside the window is open, the window draws and serves its
// descriptors (hand-overs, cards) but takes no input: it is the chooser's turn.
#pragma once

#include <FL/Fl.H>

namespace platform {

class InputPause {
public:
    InputPause();
    ~InputPause();
    InputPause(const InputPause&) = delete;
    InputPause& operator=(const InputPause&) = delete;

private:
    Fl_Event_Dispatch before_;
};

}  // namespace platform
