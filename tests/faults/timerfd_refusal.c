// Preloaded into a program (LD_PRELOAD) to refuse one Linux timer descriptor where the system
// would refuse it, so that the program walks its own failure path:
//   REFUSE_TIMERFD_CREATE=N   the N-th call of timerfd_create in the process (counting from 1)
//                             fails with EMFILE, as when the process is out of descriptors
//   REFUSE_TIMERFD_SETTIME=N  the N-th call of timerfd_settime fails with EINVAL, as for a
//                             schedule the kernel does not accept
// Every other call goes on to the next definition: another preloaded library's (libfaketime
// rewrites absolute timer moments), the sanitizer runtime's, or the C library's.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/timerfd.h>

// Whether this call, counted in `calls`, is the one the variable names.
static int refused(const char *variable, unsigned long *calls)
{
    const unsigned long call = __atomic_add_fetch(calls, 1, __ATOMIC_RELAXED);
    const char *chosen = getenv(variable);
    return chosen && strtoul(chosen, NULL, 10) == call;
}

int timerfd_create(int clock, int flags)
{
    static unsigned long calls;
    if (refused("REFUSE_TIMERFD_CREATE", &calls)) {
        errno = EMFILE;
        return -1;
    }
    int (*next)(int, int) = (int (*)(int, int))dlsym(RTLD_NEXT, "timerfd_create");
    return next(clock, flags);
}

int timerfd_settime(int descriptor, int flags, const struct itimerspec *schedule,
                    struct itimerspec *previous)
{
    static unsigned long calls;
    if (refused("REFUSE_TIMERFD_SETTIME", &calls)) {
        errno = EINVAL;
        return -1;
    }
    int (*next)(int, int, const struct itimerspec *, struct itimerspec *)
        = (int (*)(int, int, const struct itimerspec *, struct itimerspec *))dlsym(
            RTLD_NEXT, "timerfd_settime");
    return next(descriptor, flags, schedule, previous);
}
