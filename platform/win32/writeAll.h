// All of a buffer to a file or a pipe: WriteFile may take only part of it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace platform {

inline bool writeAll(HANDLE file, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, DWORD(bytes.size() - done), &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace platform
