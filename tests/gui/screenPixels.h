// Pixels that the toolkit really drew: into an offscreen or read back from a shown window.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb rgbOf(Fl_Color c) {
    unsigned char r, g, b;
    Fl::get_color(c, r, g, b);
    return {r, g, b};
}

inline Rgb grey(int v) { return {v, v, v}; }

// Whether a pixel of text drawn in ink on paper is mostly ink: on the blend from
// paper to ink, at least three quarters of the way. Text is smoothed by Xft on
// FLTK 1.3 and by cairo on 1.4, which leaves fewer pixels of the ink itself.
inline bool mostlyInk(Rgb pixel, Rgb paper, Rgb ink) {
    const int p[3] = {pixel.r, pixel.g, pixel.b}, from[3] = {paper.r, paper.g, paper.b}, to[3] = {ink.r, ink.g, ink.b};
    int widest = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(to[i] - from[i]) > std::abs(to[widest] - from[widest])) widest = i;
    const int span = to[widest] - from[widest];
    if (span == 0) return pixel == ink;
    const double share = double(p[widest] - from[widest]) / span;
    if (share < 0.75 || share > 1.02) return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - (from[i] + share * (to[i] - from[i]))) > 12) return false;
    return true;
}

class Pixels {
public:
    Pixels(int w, int h, const unsigned char* rgb) : w_(w), h_(h), data_(rgb, rgb + w * h * 3) {}
    int w() const { return w_; }
    int h() const { return h_; }
    Rgb at(int x, int y) const {
        const unsigned char* p = &data_[(y * w_ + x) * 3];
        return {p[0], p[1], p[2]};
    }

private:
    int w_, h_;
    std::vector<unsigned char> data_;
};

// Runs draw into a w x h offscreen cleared to background and returns what it drew.
inline Pixels drawOffscreen(int w, int h, Fl_Color background, const std::function<void()>& draw) {
    fl_open_display();
    Fl_Offscreen offscreen = fl_create_offscreen(w, h);
    fl_begin_offscreen(offscreen);
    fl_color(background);
    fl_rectf(0, 0, w, h);
    draw();
    unsigned char* rgb = fl_read_image(nullptr, 0, 0, w, h);
    fl_end_offscreen();
    fl_delete_offscreen(offscreen);
    Pixels pixels(w, h, rgb);
    delete[] rgb;
    return pixels;
}

// Lets the toolkit map and draw what is shown: each shown window has had its
// first expose (however long a loaded machine takes), then pending work is done.
inline void settle(double seconds = 0.3) {
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
        window->wait_for_expose();
    for (double t = 0; t < seconds; t += 0.02) Fl::wait(0.02);
    Fl::flush();
}

// The window's pixels as they are on the screen.
inline Pixels readWindow(Fl_Window* window) {
    settle();
    window->make_current();
    unsigned char* rgb = fl_read_image(nullptr, 0, 0, window->w(), window->h());
    Pixels pixels(window->w(), window->h(), rgb);
    delete[] rgb;
    return pixels;
}
