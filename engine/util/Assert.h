/*
 * Prints the failed condition with its place and aborts, or compiles to nothing under NDEBUG.
 */
#pragma once
// One assert for programmer errors: on in debug and test builds, off in release (NDEBUG).

#include <cstdio>
#include <cstdlib>

#ifndef NDEBUG
// The do/while (0) makes the macro a single statement, so it fits an unbraced if/else. msg must be
// a C string.
#define ENGINE_ASSERT(cond, msg)                                                                          \
    do {                                                                                                  \
        if (!(cond)) {                                                                                    \
            std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", #cond, msg, __FILE__, __LINE__); \
            std::abort();                                                                                 \
        }                                                                                                 \
    } while (0)
#else
// cond is not evaluated here, so it must have no side effects the program needs.
#define ENGINE_ASSERT(cond, msg) ((void)0)
#endif
