/*
 * Gives the engine's error classes their out-of-line destructors and builds the one-line message
 * an AssetError reports through what().
 */
#include "engine/core/errors.h"

namespace engine {

Error::~Error() = default;
KeyNotFoundError::~KeyNotFoundError() = default;
DuplicateKeyError::~DuplicateKeyError() = default;
InvalidOperationError::~InvalidOperationError() = default;
InvalidCastError::~InvalidCastError() = default;
NotImplementedError::~NotImplementedError() = default;
OutOfRangeError::~OutOfRangeError() = default;
FormatError::~FormatError() = default;

namespace {

// File "a.json", pointer "/hp" and text "expected a number" give "a.json: at /hp: expected a
// number"; an empty pointer drops the middle part.
std::string Compose(const std::string& file, const std::string& pointer, const std::string& what) {
    std::string s = file;
    if (!pointer.empty()) s += ": at " + pointer;
    return s + ": " + what;
}

}  // namespace

AssetError::AssetError(std::string file, std::string pointer, std::string what)
    : Error(Compose(file, pointer, what)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      detail_(std::move(what)) {}

AssetError::~AssetError() = default;

}  // namespace engine
