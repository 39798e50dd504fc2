// What a later start and the running instance say on the socket: the folder
// and an end byte, led by the activation token the later start was started
// with where it has one (the lead byte, the token and an end byte); one answer
// byte; after "accepted", the later start's acknowledgement, without which the
// running instance stays in its folder. So the folder is taken only when the
// later start learnt that it was.
#pragma once

#include <cstddef>

namespace platform {

const char handOverEnd = '\0';          // ends the token and the folder; neither ever holds it
const char handOverToken = '\x01';      // leads a token; a folder, being absolute, starts with '/'
const char handOverAccepted = '1';
const char handOverRefused = '0';
const char handOverAcknowledged = '1';  // the later start got "accepted" and reports it
const std::size_t handOverTokenLimit = 4096;

}  // namespace platform
