/*
 * Drops mouse button, drag, wheel and key events by swapping the toolkit's event dispatch, and
 * restores the previous one at destruction.
 */
#include "platform/linux/inputPause.h"

namespace platform {

namespace {

int withoutInput(int event, Fl_Window* window)
{
    switch (event) {
    case FL_PUSH: case FL_RELEASE: case FL_DRAG: case FL_MOUSEWHEEL:
    case FL_KEYDOWN: case FL_KEYUP: case FL_SHORTCUT:
        return 0;
    default:
        // Fl::handle would call this dispatch again without end; handle_ goes past it.
        return Fl::handle_(event, window);
    }
}

}  // namespace

InputPause::InputPause() : before_(Fl::event_dispatch()) { Fl::event_dispatch(withoutInput); }

// Nested pauses must end in reverse order, or a stale dispatch stays set.
InputPause::~InputPause() { Fl::event_dispatch(before_); }

}  // namespace platform
