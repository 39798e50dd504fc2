// The system's own words for an error, as the program shows them: UTF-8, in
// the language of the messages.
#pragma once

#include <string>
#include <system_error>

namespace platform {

// For an errno value (Linux) or a C runtime error (Windows). On Linux the
// runtime's character set may be ASCII (the C locale, before the window sets
// one), in which the words of other scripts come out as "????": they are asked
// for in UTF-8 whatever it is.
std::string systemWords(int error);

// For an error a standard library call gave (std::filesystem's).
std::string systemWords(const std::error_code& error);

}  // namespace platform
