/*
 * Keeps the locale name and the interface face in two globals, which selectLocale fills.
 */
#include "app/locale.h"

#include "platform/systemLanguage.h"

#include <clocale>

const char* localeName = "C.utf8";
const char* interfaceFace = "Segoe UI";

void selectLocale() { selectLocale(platform::systemLanguage()); }

void selectLocale(const platform::SystemLanguage& language)
{
    // Only pointers are kept, so the language's strings must outlive their use.
    localeName = language.localeName;
    interfaceFace = language.interfaceFace;
    std::setlocale(LC_ALL, localeName);
}
