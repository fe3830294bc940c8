/*
 * The out-of-line destructor keeps this exception's vtable in one object file.
 */
#include "platform/store/DataDirError.h"

namespace platform {

DataDirError::DataDirError(const std::string& message) : std::runtime_error(message) {}

DataDirError::~DataDirError() = default;

}  // namespace platform
