// The environment's locale variables, set for a test and put back after it.
#pragma once

#include "platform/linux/localeEnvironment.h"
#include "platform/linux/systemLocale.h"

#include <stdlib.h>
#include <string>

class LocaleVariables {
public:
    LocaleVariables()
    {
        for (int i = 0; i < count; ++i)
            if (const char* value = getenv(names[i]))
                saved[i] = value, wasSet[i] = true;
    }
    ~LocaleVariables()
    {
        for (int i = 0; i < count; ++i)
            wasSet[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

    // Null leaves a variable unset.
    void set(const char* lcAll, const char* lcCtype, const char* lcMessages, const char* lang)
    {
        const char* values[count] = {lcAll, lcCtype, lcMessages, lang};
        for (int i = 0; i < count; ++i)
            values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    }

private:
    static constexpr int count = 4;
    static constexpr const char* names[count] = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};
    std::string saved[count];
    bool wasSet[count] = {};
};

// The language that the variables ask for: the system's own where its locale
// files set none (the machine's files are not the test's).
inline platform::SystemLanguage environmentLanguage() { return platform::languageOf(platform::askedLocale("LC_CTYPE")); }
