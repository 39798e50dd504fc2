// A Wayland window made known to other programs (xdg-foreign-unstable-v2), so
// that a dialog they show can be attached to it.
#pragma once

#include <string>

class Fl_Window;

namespace platform {

// The handle of the shown window while this lives; "" where the compositor
// exports no windows.
class WaylandExport {
public:
    explicit WaylandExport(Fl_Window* window);
    ~WaylandExport();
    WaylandExport(const WaylandExport&) = delete;
    WaylandExport& operator=(const WaylandExport&) = delete;
    const std::string& handle() const { return handle_; }

private:
    void* exported_ = nullptr;
    std::string handle_;
};

}  // namespace platform
