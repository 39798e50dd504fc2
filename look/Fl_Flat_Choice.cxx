#include "look/Fl_Flat_Choice.H"

#include "look/fl_flat.H"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

void Fl_Flat_Choice::draw() {
    if (!fl_is_flat_scheme()) {
        Fl_Choice::draw();
        return;
    }
    const int dx = Fl::box_dx(FL_DOWN_BOX);
    const int dy = Fl::box_dy(FL_DOWN_BOX);
    const int H = h() - 2 * dy;
    const int W = H > 20 ? 20 : H;  // room kept free for the arrow, as Fl_Choice keeps it

    // The control's own box type is not used: the field is always the sunken box.
    draw_box(FL_DOWN_BOX, color());

    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    const int ax = x() + w() - 13 - dx;
    const int ay = y() + h() / 2;
    fl_polygon(ax, ay, ax + 3, ay + 3, ax + 6, ay);

    if (mvalue()) {
        Fl_Menu_Item item = *mvalue();  // a copy, so the menu keeps its own state
        if (active_r())
            item.activate();
        else
            item.deactivate();

        const int xx = x() + dx;
        const int yy = y() + dy + 1;
        const int ww = w() - W - 2 * dx;
        const int hh = H - 2;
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
        label.draw(xx + 3, yy, ww > 6 ? ww - 6 : 0, hh, FL_ALIGN_LEFT);
        fl_draw_shortcut = shortcutMode;

        if (Fl::focus() == this) draw_focus(box(), xx, yy, ww, hh);
        fl_pop_clip();
    }
    draw_label();
}
