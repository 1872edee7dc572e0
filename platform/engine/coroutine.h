#pragma once
// The coroutine library's few names the engine uses, from wherever the standard library keeps
// them: <coroutine> in a C++20 library, std::experimental in the older libc++ the browser build
// compiles against (whose compiler looks for the coroutine traits there as well).

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
