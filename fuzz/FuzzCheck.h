#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a crash to the fuzzer, which then keeps the input.
inline void check(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}
