// What a later start and the running instance say on the socket: the folder
// and an end byte; one answer byte; after "accepted", the later start's
// acknowledgement, without which the running instance stays in its folder.
// So the folder is taken only when the later start learnt that it was.
#pragma once

namespace platform {

const char handOverEnd = '\0';          // ends the folder; a folder never holds it
const char handOverAccepted = '1';
const char handOverRefused = '0';
const char handOverAcknowledged = '1';  // the later start got "accepted" and reports it

}  // namespace platform
