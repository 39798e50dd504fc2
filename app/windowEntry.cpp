/*
 * Exports the version text and an entry that dereferences start, which must not be null.
 */
#include "app/windowEntry.h"

#include "app/window.h"
#include "tq7version.h"

const char tq7WindowLibraryVersion[] = TQ7_VERSION_TEXT;

int tq7ShowWindow(const StartFolder* start) { return showWindow(*start); }
