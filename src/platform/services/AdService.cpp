/*
 * Gives the abstract service's virtual destructor its one out-of-line definition.
 */
#include "platform/services/AdService.h"

namespace platform {

AdService::~AdService() = default;

}  // namespace platform
