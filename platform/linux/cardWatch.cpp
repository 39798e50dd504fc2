// The kernel marks /proc/self/mountinfo with POLLPRI whenever this process's
// mount table changes; the toolkit's event loop waits on that along with the
// display (FL_EXCEPT is the exception set of its select), so nothing runs
// while no mount changes. A storm of changes is told once per settle time:
// whoever hears it reads the whole table, which costs with thousands of mounts.
#include "platform/cardWatch.h"

#include <FL/Fl.H>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

const double settleSeconds = 0.25;

int mountTable = -1;
CardsChanged onChange = nullptr;
void* changeData = nullptr;
bool told = false;  // a change is on its way to onChange

void tell(void*)
{
    told = false;
    if (onChange)
        onChange(changeData);
}

// Polling the file took the news; the table itself is read by whoever looks for cards.
void mountTableChanged(int, void*)
{
    if (told)
        return;
    told = true;
    Fl::add_timeout(settleSeconds, tell);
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
        Fl::remove_timeout(tell);
        told = false;
    }
}

}  // namespace platform
