// Steps of the tests that drive the configuration window in the process.
#pragma once

#include "app/globalLook.h"
#include "platform/toolkitLock.h"
#include "ui/configApp.h"
#include "ui/formTransfer.h"
#include "ui/formWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <chrono>
#include <functional>
#include <string>

// The global look and the toolkit's lock, as the start sets them up before the window.
inline void setUpAsAtStart()
{
    applyGlobalLook();
    ASSERT_TRUE(platform::takeToolkitLock());  // the background work hands its endings over through the toolkit
}

// The window's widgets, reached through the one accessor tests have.
inline const FormWidgets& formOf(ConfigApp* app) { return app->inside().form; }

// Runs the event loop until done() holds, for seconds at most; whether it holds.
template <class Condition>
bool runLoopUntil(Condition done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end)
        Fl::wait(0.05);
    return done();
}

// Runs the event loop until the work under way (a read, a Write or an eject, with
// its report) has ended, for 10 s at most; false if it still runs then.
inline bool workEnds(ConfigApp* app)
{
    return runLoopUntil([app] { return !app->inside().controller.busy(); }, 10);
}

inline std::string footerOf(ConfigApp* app)
{
    return formOf(app).boxFooter->label() ? formOf(app).boxFooter->label() : "";
}

// What the Write report showed.
struct DialogSeen {
    bool shown = false;
    std::string title;
    std::string message;
    std::string glyph;  // "i" for information, "!" for an alert
    int messageSize = 0;
    Fl_Font messageFont = 0;
    Fl_Color messageColor = 0, windowColor = 0;
    int messageWidth = 0, messageHeight = 0;  // of the message's text as drawn
    int width = 0, height = 0;
    int closeX = 0, closeY = 0, closeW = 0, closeH = 0;  // the button of slot 1
    bool writeActive = true;
    std::string pathWhileShown;  // the window's settings path while the report was up
    std::string footerWhileShown;
    std::string otherButton;     // the label of slot 2, when shown
    std::string otherTip;        // and its tooltip
    std::function<void()> whileShown;  // run once the dialog is up, before it is closed
    bool pressOther = false;     // closes with slot 2 (Eject) instead of hiding the dialog
    // The dialog that follows this one (the eject's after Eject), closed in turn: its
    // closer is set before this dialog closes, as the work it starts may end and put
    // its dialog up before the event loop returns to the test.
    DialogSeen* next = nullptr;
    int centreX = 0, centreY = 0;  // of the dialog, on the screen
    bool typedDialog = false;      // _NET_WM_WINDOW_TYPE_DIALOG
    Window transientFor = 0;
    ConfigApp* app = nullptr;  // whose Write button is looked at while the report is up
};

// A timeout: closes the modal message box once it is up, noting in the
// DialogSeen at data what it showed.
inline void closeDialogWhenShown(void* data)
{
    DialogSeen* seen = static_cast<DialogSeen*>(data);
    Fl_Window* dialog = Fl::modal();
    if (!dialog || !dialog->shown()) {
        Fl::repeat_timeout(0.05, closeDialogWhenShown, data);
        return;
    }
    seen->shown = true;
    seen->title = dialog->label() ? dialog->label() : "";
    auto text = [](const Fl_Widget* w) { return std::string(w && w->label() ? w->label() : ""); };
    Fl_Widget* message = dialog->child(0);  // the dialog's children: message, icon, buttons
    seen->message = text(message);
    seen->glyph = text(dialog->child(1));
    seen->messageSize = message->labelsize();
    seen->messageFont = message->labelfont();
    seen->messageColor = message->labelcolor();
    fl_font(message->labelfont(), message->labelsize());
    fl_measure(message->label(), seen->messageWidth, seen->messageHeight);
    seen->windowColor = dialog->color();
    seen->width = dialog->w();
    seen->height = dialog->h();
    const Fl_Widget* close = dialog->child(3);
    seen->closeX = close->x();
    seen->closeY = close->y();
    seen->closeW = close->w();
    seen->closeH = close->h();
    if (seen->app) {
        seen->writeActive = formOf(seen->app).buttonWrite->active();
        seen->pathWhileShown = seen->app->inside().settingsPath;
        seen->footerWhileShown = footerOf(seen->app);
    }
    seen->centreX = dialog->x() + dialog->w() / 2;
    seen->centreY = dialog->y() + dialog->h() / 2;
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* types = nullptr;
    if (XGetWindowProperty(fl_display, fl_xid(dialog), XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE", False), 0, 4,
                           False, XA_ATOM, &type, &format, &count, &remaining, &types) == Success && types) {
        seen->typedDialog = count == 1 && reinterpret_cast<Atom*>(types)[0] ==
                                              XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XFree(types);
    }
    XGetTransientForHint(fl_display, fl_xid(dialog), &seen->transientFor);
    Fl_Widget* other = dialog->child(2);
    seen->otherButton = other->visible() && other->label() ? other->label() : "";
    seen->otherTip = other->visible() && other->tooltip() ? other->tooltip() : "";
    if (seen->whileShown)
        seen->whileShown();
    if (seen->next)
        Fl::add_timeout(0.05, closeDialogWhenShown, seen->next);
    if (seen->pressOther && other->visible())
        other->do_callback();
    else
        dialog->hide();
}
