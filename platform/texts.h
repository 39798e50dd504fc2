// The short names the texts are marked with, and by which xgettext finds them:
//   tr("Write")                          the text in the chosen language
//   trn("%d second", "%d seconds", n)    the form for the number n
//   trNoop("Alt+N")                      a text kept in a table, translated where shown
// A comment "TRANSLATORS:" just above a marked text goes into the catalogs.
// They live beside the catalogs, below every layer that shows a text: the
// platform's own texts (the eject's reasons) are filled in the same way.
#pragma once

#include "platform/textCatalog.h"

#include <cstddef>
#include <initializer_list>
#include <string>

inline const char* tr(const char* text) { return platform::translated(text); }

inline const char* trn(const char* one, const char* many, unsigned long count)
{
    return platform::translatedPlural(one, many, count);
}

// format (a translated text) with each "%s" replaced by the next of values, in order.
inline std::string filled(const char* format, std::initializer_list<std::string> values)
{
    std::string text = format;
    std::size_t at = 0;
    for (const std::string& value : values) {
        at = text.find("%s", at);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}
