// The program icon for X11 windows: RGBA images built once from the pixels compiled
// into the program, handed to the toolkit, which sets _NET_WM_ICON from them.
#include "platform/windowIcon.h"

#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>

#include "res/programIcon.h"

namespace platform {

namespace {

// An image the toolkit can use as an icon, or null.
const Fl_RGB_Image* usable(const Fl_RGB_Image* image)
{
    if (!image || image->w() <= 0 || image->h() <= 0 || image->d() != 4)
        return nullptr;
    return image;
}

}  // namespace

IconHandle loadProgramIcon(int size)
{
    // Built on first use and kept for the life of the process; the pixels stay in place.
    if (size == programIconBigSize) {
        static const Fl_RGB_Image bigImage(programIconBig, programIconBigSize, programIconBigSize, 4);
        return usable(&bigImage);
    }
    if (size == programIconSmallSize) {
        static const Fl_RGB_Image smallImage(programIconSmall, programIconSmallSize, programIconSmallSize, 4);
        return usable(&smallImage);
    }
    return nullptr;
}

void setWindowIcons(Fl_Window* window, IconHandle bigIcon, IconHandle smallIcon)
{
    if (!window)
        return;
    const Fl_RGB_Image* images[2];
    int count = 0;
    const IconHandle handles[2] = {bigIcon, smallIcon};
    for (IconHandle handle : handles) {
        if (const Fl_RGB_Image* image = usable(static_cast<const Fl_RGB_Image*>(handle))) {
            images[count++] = image;
        }
    }
    if (count == 0)
        return;  // the window keeps the toolkit's default icon
    // The toolkit copies the images; on a shown window it updates the property at once.
    window->icons(images, count);
}

}  // namespace platform
