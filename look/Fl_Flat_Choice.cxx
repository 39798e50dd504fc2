#include "look/Fl_Flat_Choice.H"

#include "look/fl_flat.H"
#include "look/fl_focus_mark.H"
#include "look/fl_scale.H"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

namespace {

// The toolkit's list takes its frame, fill, item font and selection look from the
// Fl_Menu_ it is handed. FLTK 1.3 and 1.4 derive these from a choice differently
// (1.3 fills with the control's colour, 1.4 falls back to a flat box), so the list
// is handed this stand-in instead, which is never shown and carries the look the
// list must have. The control itself is left untouched while the list is open.
class ListStyle : public Fl_Menu_ {
public:
    explicit ListStyle(Fl_Flat_Choice& choice) : Fl_Menu_(choice.x(), choice.y(), choice.w(), choice.h()) {
        if (parent()) parent()->remove(this);  // not a child of whatever group is being built
        // Not a child, but placed in the control's window: the list is positioned
        // relative to the window of the Fl_Menu_ it is given.
        parent(choice.parent());
        const Fl_Boxtype frame = choice.box();
        box(frame == FL_NO_BOX || frame == FL_FLAT_BOX ? FL_UP_BOX : frame);
#if FL_API_VERSION >= 10400
        menu_box(box());  // consulted before box() where it exists
#endif
        color(FL_GRAY);
        textfont(choice.textfont());
        textsize(choice.textsize());
        textcolor(choice.textcolor());
        selection_color(choice.selection_color());
        down_box(choice.down_box());
    }
    ~ListStyle() { parent(nullptr); }

protected:
    void draw() override {}
};

}  // namespace

// As Fl_Choice opens its list and picks from it, with the list styled as above.
int Fl_Flat_Choice::openList() {
    ListStyle style(*this);
    Fl_Widget_Tracker alive(this);
    const Fl_Menu_Item* item = menu()->pulldown(x(), y(), w(), h(), mvalue(), &style);
    if (!alive.exists() || !item || item->submenu()) return 1;
    if (item != mvalue()) redraw();
    picked(item);  // value, changed flag and callback as when() asks
    return 1;
}

int Fl_Flat_Choice::handle(int event) {
    if (!fl_is_flat_scheme() || !menu() || !menu()->label()) return Fl_Choice::handle(event);
    switch (event) {
    case FL_KEYBOARD:
        if (Fl::event_key() != ' ' || (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)))
            return Fl_Choice::handle(event);
        [[fallthrough]];
    case FL_PUSH:
        if (Fl::visible_focus()) Fl::focus(this);
        return openList();
    case FL_SHORTCUT:
        if (test_shortcut()) return openList();  // the control's own shortcut opens the list
        return Fl_Choice::handle(event);  // an item's shortcut picks it
    default:
        return Fl_Choice::handle(event);
    }
}

void Fl_Flat_Choice::draw() {
    if (!fl_is_flat_scheme()) {
        Fl_Choice::draw();
        return;
    }
    const int dx = Fl::box_dx(FL_DOWN_BOX);
    const int dy = Fl::box_dy(FL_DOWN_BOX);
    const int H = h() - 2 * dy;
    // The lengths below are those of a 96 dpi screen, scaled for this one.
    const int arrowRoom = fl_scaled(20);
    const int W = H > arrowRoom ? arrowRoom : H;  // room kept free for the arrow, as Fl_Choice keeps it

    // The control's own box type is not used: the field is always the sunken box.
    draw_box(FL_DOWN_BOX, color());

    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    const int ax = x() + w() - fl_scaled(13) - dx;
    const int ay = y() + h() / 2;
    const int half = fl_scaled(3);
    // Row by row, not as a polygon: pixel-exact also where cairo (FLTK 1.4) smooths polygon edges.
    for (int k = 0; k <= half; ++k)
        fl_rectf(ax + k, ay + k, 2 * (half - k) + 1, 1);

    if (mvalue()) {
        Fl_Menu_Item item = *mvalue();  // a copy, so the menu keeps its own state
        if (active_r())
            item.activate();
        else
            item.deactivate();

        const int xx = x() + dx;
        const int yy = y() + dy + fl_scaled(1);
        const int ww = w() - W - 2 * dx;
        const int hh = H - 2 * fl_scaled(1);
        fl_push_clip(xx, yy, ww, hh);

        Fl_Label label{};
        label.value = item.label();
        label.image = nullptr;
        label.deimage = nullptr;
        label.type = item.labeltype();
        label.font = (item.labelsize() || item.labelfont()) ? item.labelfont() : textfont();
        label.size = item.labelsize() ? item.labelsize() : textsize();
        label.color = item.labelcolor() ? item.labelcolor() : textcolor();
        if (!item.active()) label.color = fl_inactive(label.color);

        // 2: "&" marks no shortcut here and is not drawn, "&&" draws one "&".
        const char shortcutMode = fl_draw_shortcut;
        fl_draw_shortcut = 2;
        const int pad = fl_scaled(3);
        label.draw(xx + pad, yy, ww > 2 * pad ? ww - 2 * pad : 0, hh, FL_ALIGN_LEFT);
        fl_draw_shortcut = shortcutMode;

        // Where the toolkit's focus rectangle for the control's own box type would lie.
        if (Fl::focus() == this)
            fl_draw_focus_mark(xx + Fl::box_dx(box()), yy + Fl::box_dy(box()), ww - Fl::box_dw(box()) - 1,
                               hh - Fl::box_dh(box()) - 1, labelcolor());
        fl_pop_clip();
    }
    draw_label();
}
