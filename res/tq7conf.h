// Numbers shared by the resource script and the code that loads its resources.
#pragma once

#define TQ7_ICON_ID 101

#define TQ7_VERSION_NUMBERS 0, 1, 0, 1
#define TQ7_VERSION_TEXT "0.1.0.1"
