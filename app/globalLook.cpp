#include "app/globalLook.h"

#include "app/locale.h"
#include "app/scaleFactor.h"
#include "app/singleInstance.h"
#include "app/toolkitOptions.h"
#include "app/toolkitTexts.h"
#include "look/fl_flat.H"
#include "look/fl_message_dialog.H"
#include "look/fl_scale.H"
#include "platform/desktopDpi.h"
#include "platform/dialogWindow.h"
#include "platform/texts.h"
#include "ui/coveringFont.h"
#include "ui/theme.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <string>

void applyGlobalLook()
{
#if FL_API_VERSION < 10400
    // FLTK 1.3 draws in screen pixels; 1.4 scales by the screen itself (Fl::screen_scale).
    fl_scale_ = (float)scaleFactor(platform::desktopDpi().c_str(), std::getenv("GDK_SCALE"));
#endif
    Fl::set_font(theme::interfaceFont, interfaceFace);  // the toolkit keeps the pointer; the faces are constants
    // Texts in a script that the system language's face lacks (Japanese texts on a
    // system installed in English) take a face that has it, in the window's font and
    // in the toolkit's default one (the choice's label).
    const std::string texts = std::string(tr("Year:")) + tr("Resolution:") + tr("Write(&Save) to file");
    coverWithFace(theme::interfaceFont, texts);
    coverWithFace(FL_HELVETICA, texts);
    Fl_Window::default_xclass(instanceName);   // what a second start looks for
    tq7::fl_message_font_ = theme::interfaceFont;
    tq7::fl_message_owned_ = platform::makeDialogOf;
    translateToolkitTexts();
    Fl_Tooltip::color(theme::tooltipColor);
    Fl_Tooltip::textcolor(theme::tooltipTextColor);
    Fl_Tooltip::size(fl_scaled(theme::labelSize));
    Fl_Tooltip::font(theme::interfaceFont);
    presetToolkitOptions();  // before enable(): FLTK 1.3 would read and rewrite its preference files
    Fl_Tooltip::enable(1);
    fl_select_scheme("flat");
}
