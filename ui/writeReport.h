// The dialog that reports how a Write ended.
#pragma once

#include <string>

// "Success", or "Failure" with the system's reason for the step that failed.
void reportWrite(bool written, const std::string& reason);
