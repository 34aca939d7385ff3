/*
 * Reads an asset's whole file on request and logs a failure under the asset's name.
 */
#include "engine/delivery/PackAsset.h"

#include "engine/core/Log.h"
#include "engine/delivery/PackFiles.h"

namespace engine {

Result<std::string> PackAsset::bytes() const {
    Result<std::string> bytes = packfiles::read(path_);
    if (!bytes) Log::error("pack asset " + name_ + ": " + bytes.error().message);
    return bytes;
}

}  // namespace engine
