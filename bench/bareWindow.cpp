// A bare toolkit window of the configuration window's size: the baseline that the
// start-up figures of tq7conf are compared with.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

int main()
{
    Fl_Double_Window window(500, 120, "bare window");
    window.end();
    window.show();
    return Fl::run();
}
