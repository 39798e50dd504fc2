// Placeholder until the language table lands.
#include "app/locale.h"

#include <clocale>

const char* localeName = "C.utf8";
const char* interfaceFace = "Segoe UI";

void selectLocale() { std::setlocale(LC_ALL, localeName); }
