// Standard output checked to the end, as GNU tools do it.
#pragma once

// The exit code when all went well but what was printed could not be written:
// with --now the file was written all the same.
const int standardOutputFailed = 3;

// Flushes and closes standard output; when that, or any write before, failed
// (a full disk, a closed descriptor or pipe), says so on standard error, naming
// standard output, and returns standardOutputFailed in place of 0 (another
// exitCode stands), otherwise exitCode.
int closeStandardOutput(int exitCode);
