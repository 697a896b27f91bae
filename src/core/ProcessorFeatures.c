#include "core/ProcessorFeatures.h"

#if defined(__x86_64__)
#include <sys/platform/x86.h>
#endif

/* Asking the processor itself (CPUID) would trap into the hypervisor on a
   virtual machine, at every start of the program; the C library has asked
   once already. */
bool tessarilProcessorHasAvx2(void) {
#if defined(__x86_64__)
    return CPU_FEATURE_ACTIVE(AVX2);
#else
    return false;
#endif
}
