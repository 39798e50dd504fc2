// Stand-in until the eject facility lands: every eject says it is not available.
#include "platform/cardEject.h"

namespace platform {

Result<void> ejectCard(const std::string&) { return Failure{"Eject is not available here."}; }

}  // namespace platform
