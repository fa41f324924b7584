/*
 * Tells from usage and quota whether storage is running out; the quota test guards the division.
 */
#include "app/storage_warning.h"

namespace wn {

bool storageNearlyFull(const std::optional<StorageEstimate>& estimate) {
    return estimate && estimate->quota > 0 && double(estimate->usage) / double(estimate->quota) > 0.8;
}

} // namespace wn
