/*
 * Fills a table of function pointers from libsystemd at run time, so that callers reach the bus
 * through SdBus members instead of linked symbols. The first call of sdBus() opens the library and
 * looks up each name with resolve(); later calls get the same pointer back.
 */
#include "platform/linux/sdBusLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

// F is deduced from the SdBus member, so the cast takes its signature from the sd-bus header.
// Nothing checks that name and member belong together: a mismatched pair still compiles.
template <class F>
bool resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const SdBus* sdBus()
{
    // Runs once, even when threads arrive together; a null result is kept too, so a failed load is
    // not retried.
    static const SdBus* loaded = [] () -> const SdBus* {
        // RTLD_NOW makes unresolved symbols fail here, not in a later call. The handle stays open
        // because the pointers in bus need the library loaded.
        void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static SdBus bus;
        // The chain stops at the first missing name, leaving later members null; one absent
        // function therefore makes the whole table unavailable.
        const bool complete = resolve(library, "sd_bus_open_system", bus.openSystem) &&
                              resolve(library, "sd_bus_open_user", bus.openUser) &&
                              resolve(library, "sd_bus_flush_close_unref", bus.closeBus) &&
                              resolve(library, "sd_bus_set_method_call_timeout", bus.setTimeout) &&
                              resolve(library, "sd_bus_get_unique_name", bus.uniqueName) &&
                              resolve(library, "sd_bus_get_fd", bus.fd) &&
                              resolve(library, "sd_bus_process", bus.process) &&
                              resolve(library, "sd_bus_flush", bus.flush) &&
                              resolve(library, "sd_bus_call_method", bus.call) &&
                              resolve(library, "sd_bus_call", bus.callMessage) &&
                              resolve(library, "sd_bus_match_signal", bus.matchSignal) &&
                              resolve(library, "sd_bus_slot_unref", bus.unrefSlot) &&
                              resolve(library, "sd_bus_get_property", bus.getProperty) &&
                              resolve(library, "sd_bus_get_property_trivial", bus.getTrivial) &&
                              resolve(library, "sd_bus_message_new_method_call", bus.newCall) &&
                              resolve(library, "sd_bus_message_append", bus.append) &&
                              resolve(library, "sd_bus_message_append_array", bus.appendArray) &&
                              resolve(library, "sd_bus_message_open_container", bus.open) &&
                              resolve(library, "sd_bus_message_close_container", bus.close) &&
                              resolve(library, "sd_bus_message_read", bus.read) &&
                              resolve(library, "sd_bus_message_skip", bus.skip) &&
                              resolve(library, "sd_bus_message_enter_container", bus.enter) &&
                              resolve(library, "sd_bus_message_exit_container", bus.exit) &&
                              resolve(library, "sd_bus_message_unref", bus.unrefMessage) &&
                              resolve(library, "sd_bus_error_free", bus.freeError);
        return complete ? &bus : nullptr;
    }();
    return loaded;
}

}  // namespace platform
