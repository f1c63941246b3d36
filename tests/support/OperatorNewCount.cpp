#include "support/OperatorNewCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> calls{0};

void* Counted_Allocation(std::size_t bytes) noexcept {
    calls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(bytes != 0 ? bytes : 1);
}

void* Counted_Or_Thrown(std::size_t bytes) {
    if (void* p = Counted_Allocation(bytes)) return p;
    throw std::bad_alloc();
}

}  // namespace

std::size_t Operator_New_Calls() { return calls.load(std::memory_order_relaxed); }

// Every form that allocates with malloc frees with free, the nothrow and
// array forms too: under AddressSanitizer a form left out would come from
// its allocator and be freed by ours. gcc cannot see that the pairs belong
// together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t bytes) { return Counted_Or_Thrown(bytes); }
void* operator new[](std::size_t bytes) { return Counted_Or_Thrown(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Counted_Allocation(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return Counted_Allocation(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
