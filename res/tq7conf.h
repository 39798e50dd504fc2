// Numbers shared by the resource script and the code that loads its resources.
#pragma once

#define TQ7_ICON_ID 101

#include "tq7version.h"

// Who makes this program, in --version and the version block. The recorder's
// maker is named only where the recorder is meant.
#define TQ7_MAKERS "the tq7conf maintainers"
#define TQ7_COPYRIGHT "Copyright (C) 2026 " TQ7_MAKERS
