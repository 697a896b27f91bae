#pragma once

/* What the processor offers beyond the instructions that every x86-64 one
   has, as the C library found it when it loaded the program. In C: the C
   library's header for it is C alone. */

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Whether AVX2 instructions may be used: the processor has them and the
   system keeps their registers. False on other processors. */
bool tessarilProcessorHasAvx2(void);

#ifdef __cplusplus
}
#endif
