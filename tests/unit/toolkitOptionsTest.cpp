#include "app/toolkitOptions.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

// Without the preference files the toolkit behaves as it does out of the box: focus is
// shown and moves with Tab (not the arrows), text can be dragged, tooltips show.
TEST(ToolkitOptions, PresetGivesTheToolkitsDefaultsWhateverWasSetBefore)
{
    const struct {
        Fl::Fl_Option option;
        bool value;
    } defaults[] = {
        {Fl::OPTION_ARROW_FOCUS, false},
        {Fl::OPTION_VISIBLE_FOCUS, true},
        {Fl::OPTION_DND_TEXT, true},
        {Fl::OPTION_SHOW_TOOLTIPS, true},
        {Fl::OPTION_FNFC_USES_GTK, true},
    };
    for (const auto& d : defaults)
        Fl::option(d.option, !d.value);
    presetToolkitOptions();
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.option);
        EXPECT_EQ(Fl::option(d.option), d.value);
    }
}
