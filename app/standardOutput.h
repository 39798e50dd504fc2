// Standard output checked to the end, as GNU tools do it.
#pragma once

// Flushes and closes standard output; when that, or any write before, failed
// (a full disk, a closed descriptor), says so on standard error and returns 1,
// otherwise exitCode.
int closeStandardOutput(int exitCode);
