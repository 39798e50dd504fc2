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

// One connection to the system bus or the user's, its calls bounded by timeoutUs,
// closed at the end; get() is null where it could not be opened.
class SdBusConnection {
public:
    enum Which { system, user };
    SdBusConnection(const SdBus& sd, Which which, uint64_t timeoutUs) : sd_(sd)
    {
        if ((which == system ? sd_.openSystem(&bus_) : sd_.openUser(&bus_)) < 0)
            bus_ = nullptr;
        else
            sd_.setTimeout(bus_, timeoutUs);
    }
    ~SdBusConnection()
    {
        if (bus_)
            sd_.closeBus(bus_);
    }
    SdBusConnection(const SdBusConnection&) = delete;
    SdBusConnection& operator=(const SdBusConnection&) = delete;
    sd_bus* get() const { return bus_; }

private:
    const SdBus& sd_;
    sd_bus* bus_ = nullptr;
};

}  // namespace platform
