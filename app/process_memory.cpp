#include "app/process_memory.h"

#include <cstddef>
#include <cstdlib>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/sanitizer.h"

#if defined(TESSEL_ADDRESS_SANITIZER)
// The sanitizer's allocator interface: its statistics and its purge (its runtime exports them;
// GCC ships no header).
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
void __sanitizer_purge_allocator();
}
#endif

namespace tessel_app {
namespace {

int64_t LiveHeap() {
#if defined(TESSEL_ADDRESS_SANITIZER)
    // Under the sanitizer malloc is its allocator, and glibc's statistics stay empty.
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    // In use from the arenas plus the large blocks glibc maps one by one.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

int64_t Resident() {
#if defined(__linux__)
    // statm: total pages, then resident pages.
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[128];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return -1;
    text[n] = '\0';
    char* end = nullptr;
    std::strtoll(text, &end, 10);
    const long long pages = std::strtoll(end, &end, 10);
    return pages > 0 ? static_cast<int64_t>(pages) * sysconf(_SC_PAGESIZE) : -1;
#else
    return -1;
#endif
}

}  // namespace

ProcessMemory ProcessMemory::Now() {
    return {LiveHeap(), Resident()};
}

void ProcessMemory::Settle() {
#if defined(TESSEL_ADDRESS_SANITIZER)
    __sanitizer_purge_allocator();
#endif
}

}  // namespace tessel_app
