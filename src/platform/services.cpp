#include "platform/services.h"

namespace kt {

Services* Services::Instance = nullptr;

}  // namespace kt
