// The sd-bus calls of libsystemd, loaded when first needed: linked in,
// libsystemd and its six libraries would be loaded at every start (bench/startup:
// 0.8 MiB more peak memory and a slower second start), for steps (an eject, a
// folder chooser) that most runs never take; loaded it costs about 1.5 ms once.
#pragma once

#include <systemd/sd-bus.h>

namespace platform {

struct SdBus {
    decltype(&sd_bus_open_system) openSystem = nullptr;
    decltype(&sd_bus_open_user) openUser = nullptr;
    decltype(&sd_bus_flush_close_unref) closeBus = nullptr;
    decltype(&sd_bus_set_method_call_timeout) setTimeout = nullptr;
    decltype(&sd_bus_get_unique_name) uniqueName = nullptr;
    decltype(&sd_bus_get_fd) fd = nullptr;
    decltype(&sd_bus_process) process = nullptr;
    decltype(&sd_bus_flush) flush = nullptr;
    decltype(&sd_bus_call_method) call = nullptr;
    decltype(&sd_bus_call) callMessage = nullptr;
    decltype(&sd_bus_match_signal) matchSignal = nullptr;
    decltype(&sd_bus_slot_unref) unrefSlot = nullptr;
    decltype(&sd_bus_get_property) getProperty = nullptr;
    decltype(&sd_bus_get_property_trivial) getTrivial = nullptr;
    decltype(&sd_bus_message_new_method_call) newCall = nullptr;
    decltype(&sd_bus_message_append) append = nullptr;
    decltype(&sd_bus_message_append_array) appendArray = nullptr;
    decltype(&sd_bus_message_open_container) open = nullptr;
    decltype(&sd_bus_message_close_container) close = nullptr;
    decltype(&sd_bus_message_read) read = nullptr;
    decltype(&sd_bus_message_skip) skip = nullptr;
    decltype(&sd_bus_message_enter_container) enter = nullptr;
    decltype(&sd_bus_message_exit_container) exit = nullptr;
    decltype(&sd_bus_message_unref) unrefMessage = nullptr;
    decltype(&sd_bus_error_free) freeError = nullptr;
};

// Null when libsystemd (or one of these calls) is missing: then there is no bus.
const SdBus* sdBus();

}  // namespace platform
