// Text on the command line's standard streams from a program that has no console.
#pragma once

namespace platform {

// Call before printing text meant for the user who started the program from a
// console. A Windows program of the GUI subsystem gets no standard handles when
// started from cmd.exe or PowerShell, so its text would go nowhere: it then
// attaches to the console of the process that started it and sets its screen as each
// standard stream that has no valid handle. A redirect or a pipe is kept.
// The text itself goes through writeStandard (platform/standardText.h).
// Elsewhere the streams are always there; a write to a pipe whose reader has
// gone then fails (EPIPE) rather than ending the program.
void attachParentConsole();

}  // namespace platform
