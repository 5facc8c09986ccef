#pragma once
// How much of the calling thread's stack is left, for the recursive walks over a statement
// (reading it, writing it for the engine). The nesting limit of Limits.h bounds their depth; on
// a small stack (a desktop's user-interface thread may have 1 MB) or in a build whose frames
// are larger, the stack can run out before that limit: these checks stop the walk first.

#include <cstddef>

namespace korvu::db {

/// The stack a walk leaves free for whatever runs after it and for the unwinding of its
/// error: a walk that would go deeper with less than this left on its thread stops.
inline constexpr std::size_t kStackReserveBytes = 256 * 1024;

/// True when less than kStackReserveBytes of the calling thread's stack remain below the
/// caller's frame. False when the thread's stack cannot be found (then only the nesting limit
/// holds).
bool StackRunningOut();

/// The message of a statement refused because its walk would run out of stack.
inline constexpr const char* kStackRunningOutMessage =
    "PLS-00123: program too large (the statement nests too deep for the stack of this thread)";

} // namespace korvu::db
