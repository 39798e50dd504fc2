#include "app/globalLook.h"

#include "app/locale.h"
#include "app/scaleFactor.h"
#include "app/toolkitOptions.h"
#include "look/fl_flat.H"
#include "look/fl_message_dialog.H"
#include "look/fl_scale.H"
#include "platform/desktopDpi.h"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>

#include <cstdlib>

const char* const instanceName = "TQ7conf";

void applyGlobalLook()
{
#if FL_API_VERSION < 10400
    // FLTK 1.3 draws in screen pixels; 1.4 scales by the screen itself (Fl::screen_scale).
    fl_scale_ = (float)scaleFactor(platform::desktopDpi().c_str(), std::getenv("GDK_SCALE"));
#endif
    Fl::set_font(theme::interfaceFont, interfaceFace);  // the toolkit keeps the pointer; the faces are constants
    Fl_Window::default_xclass(instanceName);   // what a second start looks for
    tq7::fl_message_font_ = theme::interfaceFont;
    Fl_Tooltip::color(theme::tooltipColor);
    Fl_Tooltip::textcolor(theme::tooltipTextColor);
    Fl_Tooltip::size(fl_scaled(theme::labelSize));
    Fl_Tooltip::font(theme::interfaceFont);
    presetToolkitOptions();  // before enable(): FLTK 1.3 would read and rewrite its preference files
    Fl_Tooltip::enable(1);
    fl_select_scheme("flat");
}
