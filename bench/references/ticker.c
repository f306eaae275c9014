/* Reference for tick lateness: a plain C program that wakes every PERIOD ms on the monotonic
 * clock and prints, for each tick, when it woke and when it was due, in the form of the
 * program's tick trace:
 *     ticker tick at 5163.201 due 5162.345
 * Like Qt's timers it never catches up: a tick a whole period late makes the next due one period
 * later. It ends by itself after SECONDS.
 * Usage: bench-ticker PERIOD_MS SECONDS */

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long nanoseconds(struct timespec time)
{
    return time.tv_sec * 1000000000LL + time.tv_nsec;
}

static struct timespec timespecOf(long long nanoseconds)
{
    struct timespec time = {nanoseconds / 1000000000LL, nanoseconds % 1000000000LL};
    return time;
}

int main(int argc, char *argv[])
{
    if (argc != 3) {
        fputs("usage: bench-ticker PERIOD_MS SECONDS\n", stderr);
        return 2;
    }
    const long long period = atoll(argv[1]) * 1000000LL;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long end = nanoseconds(now) + atoll(argv[2]) * 1000000000LL;
    setvbuf(stdout, NULL, _IOLBF, 0);
    for (long long due = nanoseconds(now) + period; due < end;) {
        const struct timespec wake = timespecOf(due);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, NULL);
        clock_gettime(CLOCK_MONOTONIC, &now);
        printf("ticker tick at %.3f due %.3f\n", nanoseconds(now) / 1e6, due / 1e6);
        due += period;
        if (due < nanoseconds(now))
            due = nanoseconds(now) + period;
    }
    return 0;
}
