// TESSEL_ADDRESS_SANITIZER is defined in builds with the address sanitizer (GCC and clang spell
// the test differently), where memory is handed out and checked by the sanitizer's allocator.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TESSEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSEL_ADDRESS_SANITIZER 1
#endif
#endif
