// GDI links the interface faces to faces of the other scripts itself.
#include "platform/textFace.h"

namespace platform {

std::string faceCovering(const char*, const std::string&) { return std::string(); }

}  // namespace platform
