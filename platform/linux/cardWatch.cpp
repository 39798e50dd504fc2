// The kernel marks /proc/self/mountinfo with POLLPRI whenever this process's
// mount table changes; the toolkit's event loop waits on that along with the
// display (FL_EXCEPT is the exception set of its select), so nothing runs
// while no mount changes.
#include "platform/cardWatch.h"

#include <FL/Fl.H>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int mountTable = -1;
CardsChanged onChange = nullptr;
void* changeData = nullptr;

// Polling the file took the news; the table itself is read by whoever looks for cards.
void mountTableChanged(int, void*)
{
    if (onChange)
        onChange(changeData);
}

}  // namespace

void watchCards(Fl_Window*, CardsChanged changed, void* data)
{
    onChange = changed;
    changeData = data;
    if (changed && mountTable < 0) {
        mountTable = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        if (mountTable >= 0)
            Fl::add_fd(mountTable, FL_EXCEPT, mountTableChanged, nullptr);
    } else if (!changed && mountTable >= 0) {
        Fl::remove_fd(mountTable);
        close(mountTable);
        mountTable = -1;
    }
}

}  // namespace platform
