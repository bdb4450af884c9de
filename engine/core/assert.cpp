#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string text =
        Format("assertion failed: {0}: {1} ({2}:{3})", condition, message, file, line);
    Log::Error(text);
    // The process ends here: with nobody listening to the log the message still has to be seen.
    if (!Log::HasSinks()) std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

}  // namespace engine
