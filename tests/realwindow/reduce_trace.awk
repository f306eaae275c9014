# Reads a program's tick trace (category porumika.timers), checks that it is well formed and
# plausible, and prints it reduced to what does not depend on how long things took: every start
# and stop, and the ticks of every timer not named in `uncounted` with runs of the same tick
# counted ("Timer1 tick x30").
#   awk -v uncounted="Timer4 Timer5" -f reduce_trace.awk TRACE
# Fails when a line does not parse, the clock goes back, a timer ticks while stopped or its due
# times come less than one interval apart.

function fail(message) {
    printf "trace line %d: %s: %s\n", NR, message, $0 > "/dev/stderr"
    failed = 1
    exit 1
}

function emit(event) {
    if (event == last) {
        ++repeats
        return
    }
    flush()
    last = event
    repeats = 1
}

function flush() {
    if (last == "")
        return
    if (last ~ / tick$/)
        print last " x" repeats
    else
        print last
}

BEGIN {
    split(uncounted, names, " ")
    for (i in names)
        skip[names[i]] = 1
}

!/^porumika\.timers: / { next }

{
    name = $2
    kind = $3
    if (name !~ /^Timer[0-9]+$/ || $4 != "at" || $5 !~ /^[0-9]+\.[0-9][0-9][0-9]$/)
        fail("not a trace line")
    if ($5 + 0 < clock)
        fail("the clock went back")
    clock = $5 + 0
    if (kind == "start") {
        if ($6 != "every" || $7 !~ /^[0-9]+$/ || $8 != "ms")
            fail("not a start line")
        running[name] = 1
        interval[name] = $7
        delete due[name]
    } else if (kind == "stop") {
        if (!running[name])
            fail("a stopped timer stops")
        running[name] = 0
    } else if (kind == "tick") {
        if ($6 != "due" || $7 !~ /^[0-9]+\.[0-9][0-9][0-9]$/)
            fail("not a tick line")
        if (!running[name])
            fail("a stopped timer ticks")
        if ((name in due) && $7 - due[name] < interval[name] - 0.002)
            fail("due less than an interval after the previous tick")
        due[name] = $7
        if (skip[name])
            next
    } else {
        fail("not a trace line")
    }
    emit(name " " kind)
}

END {
    if (!failed)
        flush()
}
