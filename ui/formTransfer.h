// Between the form's widgets and the settings they show.
#pragma once

#include "settings/cameraSettings.h"
#include "ui/formWidgets.h"

// Every widget from settings: the date and time as plain decimals ("3", not
// "03"), the options as their check buttons and choice.
void settingsToWidgets(const FormWidgets& form, const CameraSettings& settings);

// The date and time inputs alone, as above.
void dateTimeToWidgets(const FormWidgets& form, const CameraSettings& settings);

// The form read back and corrected by the range rules; an input whose value
// was corrected shows the new one, text in range stays as typed ("07").
// held's seconds are kept.
CameraSettings widgetsToSettings(const FormWidgets& form, const CameraSettings& held);
