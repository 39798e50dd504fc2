// The program icon as the X server sees it: _NET_WM_ICON on a shown window.
// gtest first: the X11 headers define None and other plain names that gtest uses.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Image.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/windowIcon.h"
#include "res/programIcon.h"

namespace {

// One image as the property carries it. Each argb item is one pixel with alpha in the top byte,
// then red, green and blue, and iconProperty() returns images with exactly width * height of them.
struct IconImage {
    unsigned long width = 0;
    unsigned long height = 0;
    std::vector<std::uint32_t> argb;  // rows top to bottom
};

// Every image in the window's _NET_WM_ICON; empty when the property is missing or empty.
std::vector<IconImage> iconProperty(Fl_Window* window)
{
    Fl::flush();
    // XSync returns once the server has processed all requests sent so far, so the property read
    // below already has the icons that were just set.
    XSync(fl_display, False);
    Atom property = XInternAtom(fl_display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<IconImage> images;
    // The length is counted in 32-bit items. The two program icons need 64 * 64 + 2 + 16 * 16 + 2
    // = 4356 of them, far below the limit. A missing property also returns Success, but with
    // format 0, so the check of the format below leaves the list empty.
    if (XGetWindowProperty(fl_display, fl_xid(window), property, 0, 1L << 20, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) != Success) {
        return images;
    }
    if (data && format == 32) {
        // Format 32 items arrive as longs on the client side, whatever the size of a long.
        const unsigned long* item = reinterpret_cast<const unsigned long*>(data);
        unsigned long at = 0;
        // The images follow one another, each as width, height and its pixels. With both icons
        // set, the 64 px one takes items 0 to 4097 and the 16 px one starts at 4098. A single
        // stray item at the end stops the loop unread.
        while (at + 2 <= count) {
            IconImage image;
            image.width = item[at];
            image.height = item[at + 1];
            at += 2;
            // The loop condition has ensured that at is not past count here, so the unsigned
            // subtraction cannot wrap.
            if (image.width * image.height > count - at) {
                ADD_FAILURE() << "icon of " << image.width << " x " << image.height << " runs past the property";
                break;
            }
            for (unsigned long i = 0; i < image.width * image.height; ++i) {
                image.argb.push_back(static_cast<std::uint32_t>(item[at + i]));
            }
            at += image.width * image.height;
            images.push_back(image);
        }
    }
    // Outside the format check, because Xlib may hand over a buffer even for a property with no
    // items.
    if (data)
        XFree(data);
    return images;
}

// The window as the program uses it: shown first, icons set afterwards.
std::unique_ptr<Fl_Double_Window> shownWindow()
{
    auto window = std::make_unique<Fl_Double_Window>(500, 120, "icon");
    window->end();
    // fl_xid() has an X window to name only after show(), so the icons and the property read both
    // depend on it.
    window->show();
    Fl::flush();
    return window;
}

// Turns the RGBA bytes of pixel index into the 0xAARRGGBB form of the property. The index counts
// pixels, so index 1 starts at byte 4; the bytes 33 33 33 ff give 0xff333333.
std::uint32_t argbAt(const unsigned char* rgba, int index)
{
    const unsigned char* p = rgba + index * 4;
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void expectImage(const IconImage& image, const unsigned char* rgba, int size)
{
    // Equal sizes are asserted first, since the loop below indexes argb by size * size.
    ASSERT_EQ(image.width, static_cast<unsigned long>(size));
    ASSERT_EQ(image.height, static_cast<unsigned long>(size));
    int different = 0;
    for (int i = 0; i < size * size; ++i) {
        // The counter moves only for a pixel that differs: the first five are reported one by one,
        // the rest are just counted for the total below.
        if (image.argb[i] != argbAt(rgba, i) && different++ < 5) {
            ADD_FAILURE() << size << " px icon, pixel (" << i % size << ", " << i / size << "): 0x" << std::hex
                          << image.argb[i] << " instead of 0x" << argbAt(rgba, i);
        }
    }
    EXPECT_EQ(different, 0) << "pixels of the " << size << " px icon that differ from the program's image";
}

TEST(WindowIcon, LoadsTheTwoCompiledInSizesOnly)
{
    const Fl_RGB_Image* big = static_cast<const Fl_RGB_Image*>(platform::loadProgramIcon(64));
    const Fl_RGB_Image* small = static_cast<const Fl_RGB_Image*>(platform::loadProgramIcon(16));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(big->w(), 64);
    EXPECT_EQ(big->h(), 64);
    EXPECT_EQ(big->d(), 4);
    EXPECT_EQ(small->w(), 16);
    EXPECT_EQ(small->d(), 4);
    // Compares the pointers, not the pixels: a second call must hand out the same object.
    EXPECT_EQ(platform::loadProgramIcon(64), big) << "built once, the same image every time";
    for (int size : {0, -16, 15, 24, 32, 48, 256}) {
        EXPECT_EQ(platform::loadProgramIcon(size), nullptr) << "size " << size;
    }
}

TEST(WindowIcon, ShownWindowGetsBothImagesWithTheProgramsPixels)
{
    auto window = shownWindow();
    platform::setWindowIcons(window.get(), platform::loadProgramIcon(64), platform::loadProgramIcon(16));
    std::vector<IconImage> images = iconProperty(window.get());
    ASSERT_EQ(images.size(), 2u);
    expectImage(images[0], programIconBig, 64);
    expectImage(images[1], programIconSmall, 16);
    // The drawing itself: transparent corner, opaque dark body, orange lens ring.
    EXPECT_EQ(images[0].argb[0] >> 24, 0u);
    // Row 40, column 4 of the big icon; the line below looks at row 10, column 2 of the small one.
    EXPECT_EQ(images[0].argb[40 * 64 + 4], 0xff333333u);
    EXPECT_EQ(images[1].argb[10 * 16 + 2] >> 24, 0xffu);
}

TEST(WindowIcon, MissingOrBrokenImagesAreLeftOut)
{
    // Shared by both broken images: noAlpha reads it at three bytes per pixel, and empty has no
    // pixels at all.
    const unsigned char pixels[4 * 4 * 3] = {};
    Fl_RGB_Image noAlpha(pixels, 4, 4, 3);
    Fl_RGB_Image empty(pixels, 0, 0, 4);
    platform::IconHandle big = platform::loadProgramIcon(64);
    platform::IconHandle small = platform::loadProgramIcon(16);
    struct Case {
        const char* name;
        platform::IconHandle bigIcon;
        platform::IconHandle smallIcon;
        std::vector<unsigned long> sizes;  // of the icons the window ends up with
    } cases[] = {
        {"both null", nullptr, nullptr, {}}, {"big null", nullptr, small, {16}},
        {"small null", big, nullptr, {64}},  {"no alpha channel", &noAlpha, small, {16}},
        {"empty image", big, &empty, {64}},  {"both broken", &empty, &noAlpha, {}},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so that no icon of the case before can be read back.
        auto window = shownWindow();
        platform::setWindowIcons(window.get(), c.bigIcon, c.smallIcon);
        std::vector<unsigned long> sizes;
        for (const IconImage& image : iconProperty(window.get()))
            sizes.push_back(image.width);
        EXPECT_EQ(sizes, c.sizes) << c.name;
    }
    platform::setWindowIcons(nullptr, big, small);  // no window: nothing happens
}

}  // namespace
