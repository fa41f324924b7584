#pragma once
#include "store/records.h"

#include <optional>

namespace wn {

// Whether a storage estimate shows the store nearly full: it exists, its quota is above 0 and usage is above
// 80 % of it. Only asked when storage is not durable.
bool storageNearlyFull(const std::optional<StorageEstimate>& estimate);

} // namespace wn
