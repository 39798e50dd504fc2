/*
 * Copies settings into the form's widgets and back, pairing each date and time input with the
 * entry of dateTimeFields at the same index, so both lists must keep one order.
 */
#include "ui/formTransfer.h"

#include "settings/rangeRules.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>

#include <string>

void dateTimeToWidgets(const FormWidgets& form, const CameraSettings& settings)
{
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i)
        inputs[i]->value(std::to_string(settings.*dateTimeFields[i].member).c_str());
}

void settingsToWidgets(const FormWidgets& form, const CameraSettings& settings)
{
    dateTimeToWidgets(form, settings);
    form.checkShowDateTime->value(settings.showDateTime != 0);
    form.checkMotion->value(settings.motion != 0);
    form.checkLoopRecord->value(settings.loopRecord != 0);
    // The choice has two entries, so every resolution other than 0 shows as the second.
    form.choiceResolution->value(settings.resolution == 0 ? 0 : 1);
}

CameraSettings widgetsToSettings(const FormWidgets& form, const CameraSettings& held)
{
    // Starting from held carries over the fields that have no widget, such as the seconds.
    CameraSettings typed = held;
    const auto inputs = form.dateTimeInputs();
    for (size_t i = 0; i < inputs.size(); ++i)
        typed.*dateTimeFields[i].member = readNumber(inputs[i]->value());
    typed.motion = form.checkMotion->value() ? 1 : 0;
    typed.showDateTime = form.checkShowDateTime->value() ? 1 : 0;
    typed.resolution = form.choiceResolution->value();
    typed.loopRecord = form.checkLoopRecord->value() ? 1 : 0;
    const CameraSettings settings = corrected(typed);
    for (size_t i = 0; i < inputs.size(); ++i) {
        const int32_t value = settings.*dateTimeFields[i].member;
        // Compares numbers, not text: "07" reads as 7, and if the rules leave 7 alone the input is
        // not rewritten. Only the date and time inputs are updated here; a corrected option would
        // be in the result but not in its widget.
        if (value != typed.*dateTimeFields[i].member)
            inputs[i]->value(std::to_string(value).c_str());
    }
    return settings;
}
