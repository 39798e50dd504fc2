// What the window's library offers the program that loads it, by names without
// C++'s decoration: its version, and the window.
#pragma once

#include "app/startFolder.h"

extern "C" {

// The version of the program the library was built with; only that program takes it.
extern const char tq7WindowLibraryVersion[];
// showWindow(*start).
typedef int (*WindowEntry)(const StartFolder* start);
int tq7ShowWindow(const StartFolder* start);
}

// The names the program asks the library for.
inline const char* const windowVersionName = "tq7WindowLibraryVersion";
inline const char* const windowEntryName = "tq7ShowWindow";
