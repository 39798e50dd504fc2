/* The floor of a second start: connect to the display and leave at once. */
#include <X11/Xlib.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    XCloseDisplay(display);
    return 0;
}
