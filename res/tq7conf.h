// Numbers shared by the resource script and the code that loads its resources.
#pragma once

#define TQ7_ICON_ID 101

#include "tq7version.h"
