// ENGINE_ASSERT(condition, message): a check of the engine's own invariants and of misuse that
// would otherwise corrupt memory quietly (a dead Ref dereferenced, a pooled object released
// twice, a component used before Awake). On in builds without NDEBUG (the debug and asan
// presets), where a failure writes "assertion failed: <condition>: <message> (<file>:<line>)"
// to the engine log and aborts; compiled out of the optimised builds, where the condition is not
// evaluated.
#pragma once

namespace engine {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line);

// What ENGINE_ASSERT expands to where assertions are on; the macro adds the condition's text and
// the place.
inline void CheckAssertion(bool holds, const char* condition, const char* message, const char* file,
                           int line) {
    if (!holds) AssertionFailed(condition, message, file, line);
}

}  // namespace engine

#ifndef NDEBUG
#define TESSEL_ASSERTIONS 1
#define ENGINE_ASSERT(condition, message) \
    ::engine::CheckAssertion(static_cast<bool>(condition), #condition, message, __FILE__, __LINE__)
#else
#define TESSEL_ASSERTIONS 0
#define ENGINE_ASSERT(condition, message) static_cast<void>(0)
#endif
