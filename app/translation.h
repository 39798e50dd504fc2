// The short names the texts are marked with, and by which xgettext finds them:
//   tr("Write")                          the text in the chosen language
//   trn("%d second", "%d seconds", n)    the form for the number n
//   trNoop("Alt+N")                      a text kept in a table, translated where shown
// A comment "TRANSLATORS:" just above a marked text goes into the catalogs.
#pragma once

#include "platform/textCatalog.h"

inline const char* tr(const char* text) { return platform::translated(text); }

inline const char* trn(const char* one, const char* many, unsigned long count)
{
    return platform::translatedPlural(one, many, count);
}

