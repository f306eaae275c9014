#!/usr/bin/python3
"""Works the program as a blind user does, with Orca running, and judges what Orca says.

Waits until Orca is ready, starts the program, then plays the steps of PLAN one by one and
prints a transcript: each step, then what Orca spoke after it, an utterance a line.

Plan lines (blank lines and # comments are skipped). Steps:
    listen SECONDS   what Orca says in that time (at start)
    listen-draw PAGE what Orca says while the draw on the page of that name runs, from the last
                     key pressed until the draw has ended, as long as PAGES says it lasts, and
                     then until Orca has been silent for QUIET seconds
    key KEYS...      keys as xdotool writes them (ctrl+Tab, shift+Tab, alt+s), one press each,
                     typed as a person types a shortcut (see press)
    click X Y        a left click at that point of the window's client area
    review           Orca's flat review of the window, line by line, from the top (the desktop
                     layout's keypad keys), then back to following the focus
a promise the plan makes of itself, checked before anything runs:
    every-page       the plan has a listen-draw for every page of the window, so that a page
                     added to the window cannot be left out of the tour unnoticed
and what the step before must have said, in what Orca said during it, its utterances joined by
spaces, each without the full stop Orca 48 ends some with (Orca 48 also speaks a notification's
role, 通知, apart from its text, where Orca 43 says both at once). TEXT stands for whole words
of that, from a space (or the start) to a space (or the end): "444" is not said in "4444", nor
"ナンバーズ3" in "ナンバーズ3の結果":
    says TEXT        Orca said TEXT
    says-once TEXT   Orca said TEXT exactly once
    may-say TEXT     Orca may say TEXT, words of its own that differ between its versions
    says-only        Orca said nothing but what the step's says lines match (none: silence)
TEXT may name words that differ between Orca's versions in braces, as ORCA_WORDS lists them:
{push button}, {frame}, {all items selected}; words that the running Orca leaves unsaid take the
space before their braces with them.

After `key`, `click` and each flat review key, the step lasts until Orca has said what the step
expects (its says lines) and then been silent for QUIET seconds, LONGEST seconds at most; a
`listen` or a `listen-draw` lasts at least its time, then as long. Flat review keys are held as
a person holds them, until Orca has acted on them (see review_key). Each failed expectation is
printed as a FAIL line after the step's transcript;
exits 1 if there was one.

Usage: orca_drive.py SPEECH_LOG PLAN PAGES PROGRAM_LOG PROGRAM [ENVIRONMENT...]   (the program's
standard error goes to PROGRAM_LOG; PAGES is what `window_places pages` prints of the window)
"""

import ctypes
import os
import re
import subprocess
import sys
import time

from orca import orca_platform

QUIET = 1.5  # s of silence that end a step
LONGEST = 15  # s that a step lasts at most
REVIEW_LINES = 20  # flat review lines read at most
HOLD = 1.0  # s that a flat review key is held at most, for Orca to act on it (review_key)
SPEECH = re.compile(r"^(\d+\.\d+) SPEECH OUTPUT: '(.*)'( voice=\w+)?$")
ORCA = int(orca_platform.version.split(".")[0])  # the major version of the Orca that speaks
# Words that Orca says differently by version, each with the words that an Orca of the given
# major version may say for it ("" for nothing):
# - Orca 43 says a push button in Japanese; with at-spi2-core 2.56 on (Debian 13 and testing),
#   which renamed the role "button", Orca 48 and 51 say it untranslated.
# - Orca up to 48 says a window's role after its title when the window becomes active; Orca 51
#   leaves it out when what it says next, the focused control, lies inside the window.
# - Orca 48 says "all items selected" when told that a table's every cell is selected while
#   Ctrl+A is the last key it has seen: Qt 6.8 (Debian 13) tells of a table's selection when it
#   changes. Qt 6.4, under Orca 43, does not; Orca 51 leaves such a change in a table that manages
#   its descendants, as Qt's tables do, to its handling of those, which says nothing of it.
ORCA_WORDS = {
    "push button": lambda orca: ("プッシュボタン", "button"),
    "frame": lambda orca: ("フレーム",) if orca < 51 else ("",),
    "all items selected": lambda orca: ("all items selected",) if orca == 48 else ("",),
}


class Speech:
    """What Orca says, read from its speech log as it is written."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def new_lines(self):
        try:
            with open(self.path, encoding="utf-8") as log:
                log.seek(self.offset)
                text = log.read()
        except FileNotFoundError:
            return []
        complete = text.rfind("\n") + 1
        self.offset += len(text[:complete].encode("utf-8"))
        return text[:complete].splitlines()

    def utterances(self, lines):
        said = []
        for line in lines:
            match = SPEECH.match(line)
            if match:
                said.append(match.group(2))
        return said

    def until_quiet(self, quiet=QUIET, longest=LONGEST, awaited=(), before=()):
        """What Orca says from now until it has said all that the patterns `awaited` look for
        (in what it says, beside `before`, what the step heard already) and then been silent for
        `quiet` seconds; `longest` seconds at most. On a busy machine Orca may take longer than
        `quiet` to begin: awaiting the words a step expects keeps them in that step."""
        said = []
        start = last = time.monotonic()
        while time.monotonic() - start < longest:
            if time.monotonic() - last >= quiet and heard_all([*before, *said], awaited):
                break
            time.sleep(0.1)
            new = self.utterances(self.new_lines())
            if new:
                said += new
                last = time.monotonic()
        return said

    def during(self, seconds):
        time.sleep(seconds)
        return self.utterances(self.new_lines())


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def draw_lengths(path):
    """How long each page's draw lasts (s), by the page's name, from what window_places printed."""
    with open(path, encoding="utf-8") as lines:
        return {words[0]: int(words[1]) / 1000 for words in map(str.split, lines) if words}


def find_window():
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--name", "^ポルミカ$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    sys.exit("FAIL: the window did not appear")


def check_gnome_start(process):
    """As a GNOME session starts the program (XDG_CURRENT_DESKTOP=GNOME), Qt must have loaded its
    GTK platform theme, and with it GTK, which registers an AT-SPI application of its own beside
    the program's; otherwise the run is no GNOME start."""
    if "GNOME" not in os.environ.get("XDG_CURRENT_DESKTOP", "").split(":"):
        return
    with open(f"/proc/{process.pid}/maps", encoding="utf-8") as maps:
        if "/libqgtk3.so" not in maps.read():
            sys.exit("FAIL: Qt did not load its GTK platform theme under GNOME (Debian package "
                     "qt6-gtk-platformtheme)")


def wait_for_orca(speech):
    """Orca's first words ("Screen reader on.") say that it listens."""
    start = time.monotonic()
    while time.monotonic() - start < 30:
        said = speech.utterances(speech.new_lines())
        if said:
            print(f"# Orca {orca_platform.version}: " + " | ".join(said))
            return time.monotonic() - start
        time.sleep(0.1)
    sys.exit("FAIL: Orca did not say that it runs within 30 s")


def key_repeat_off():
    """Turns the display's key repeat off: review_key holds a key until Orca has acted on it,
    which on a loaded machine may take longer than the X server waits before it repeats a held
    key (660 ms), and a repeated press would reach Orca as a key of its own."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("FAIL: cannot open the display")
    xlib.XAutoRepeatOff(ctypes.c_void_p(display))
    xlib.XCloseDisplay(ctypes.c_void_p(display))


def press(keys):
    """Presses KEYS (ctrl+a) as a person types a shortcut: the modifiers down, the key down and up,
    the modifiers up last. xdotool's `key` lets the modifiers go first, and what Orca makes of an
    event the program sends depends on whether it comes before or after the key's release without
    them: Orca 48 says "all items selected" after Ctrl+A only while Ctrl+A is still the last key
    it has seen with its modifiers."""
    *modifiers, key = keys.split("+")
    xdotool("keydown", keys)
    xdotool("keyup", key)
    for modifier in reversed(modifiers):
        xdotool("keyup", modifier)


def review_key(speech, keys):
    """Presses a flat review key as a person does, and releases it once Orca has acted on it (it
    speaks), or after HOLD seconds; returns what Orca says for it. Orca 51 goes on from the
    reviewed line only if the key event before the one it acts on was the release of the review
    key before; xdotool's `key` releases a key at once, so that release reaches Orca before
    Orca acts on the press, and each key would start the review again at the focus."""
    xdotool("keydown", keys)
    said = []
    held = time.monotonic()
    while not said and time.monotonic() - held < HOLD:
        time.sleep(0.02)
        said = speech.utterances(speech.new_lines())
    xdotool("keyup", keys)
    return said + speech.until_quiet(quiet=1.0)


def review(speech):
    """Reads the window with flat review: into it, to the top line, each next line until Orca
    says no more (at the bottom it stays silent), then back to following the focus."""
    said = []
    for keys in ("KP_Subtract", "Insert+KP_Home"):
        said += review_key(speech, keys)
    for _ in range(REVIEW_LINES):
        line = review_key(speech, "KP_Page_Up")
        if not line:
            break
        said += line
    said += review_key(speech, "KP_Subtract")
    return said


def plain(text):
    """Text without the full stop that ends it, if any, nor spaces around it."""
    return text.strip().removesuffix(".").strip()


def pattern(text):
    """The regular expression for a says line's TEXT, whole words only, its {Orca's words} standing
    for any of the words this Orca may say for them, with the space before them."""
    parts = re.split(r"( ?)\{([^}]*)\}", plain(text))
    expression = re.escape(parts[0])
    for space, name, after in zip(parts[1::3], parts[2::3], parts[3::3]):
        if name not in ORCA_WORDS:
            sys.exit(f"FAIL: no words named {{{name}}}")
        words = [space + word if word else "" for word in ORCA_WORDS[name](ORCA)]
        expression += "(?:" + "|".join(map(re.escape, words)) + ")" + re.escape(after)
    return re.compile(f"(?<!\\S){expression}(?!\\S)")


def awaited(expectations):
    """The patterns of what a step must say."""
    return [pattern(text) for verb, text in expectations if verb in ("says", "says-once")]


def heard_all(said, patterns):
    heard = " ".join(filter(None, map(plain, said)))
    return all(expected.search(heard) for expected in patterns)


def judge(step, said, expectations):
    """The FAIL lines for what the step said, against its expectations."""
    failures = []
    heard = " ".join(filter(None, map(plain, said)))
    rest = heard
    for verb, text in expectations:
        if verb == "says-only":
            continue
        hits = len(pattern(text).findall(heard))
        rest = pattern(text).sub(" ", rest)
        if verb == "says" and not hits:
            failures.append(f"{step}: Orca did not say {text!r}")
        if verb == "says-once" and hits != 1:
            failures.append(f"{step}: Orca said {text!r} {hits} times, not once")
    if any(verb == "says-only" for verb, _ in expectations) and rest.strip():
        failures.append(f"{step}: Orca also said {' '.join(rest.split())!r}")
    return failures


def read_plan(plan):
    """The plan's steps, each as (its words, its expectations)."""
    steps = []
    with open(plan, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            words = line.split("#", 1)[0].split(maxsplit=1)
            if not words:
                continue
            verb, rest = words[0], words[1].strip() if len(words) > 1 else ""
            if verb in ("says", "says-once", "may-say", "says-only"):
                if not steps or (verb != "says-only") != bool(rest):
                    sys.exit(f"FAIL: {plan}:{number}: {verb} {rest}: misplaced or malformed")
                steps[-1][1].append((verb, rest))
            elif verb in ("listen", "listen-draw", "key", "click", "review", "every-page"):
                steps.append(([verb] + rest.split(), []))
            else:
                sys.exit(f"FAIL: {plan}:{number}: unknown step {verb!r}")
    return steps


def main():
    speech_log, plan, pages, program_log, program, *environment = sys.argv[1:]
    steps = read_plan(plan)
    draws = draw_lengths(pages)
    for step, _ in steps:
        if step[0] == "listen-draw" and (len(step) != 2 or step[1] not in draws):
            sys.exit(f"FAIL: {plan}: {' '.join(step)}: the window has no such page")
    if any(step[0] == "every-page" for step, _ in steps):
        drawn = {step[1] for step, _ in steps if step[0] == "listen-draw"}
        left_out = [page for page in draws if page not in drawn]
        if left_out:
            sys.exit(f"FAIL: {plan}: no draw on {', '.join(left_out)}, though it tours every page")
    steps = [(step, expectations) for step, expectations in steps if step[0] != "every-page"]
    speech = Speech(speech_log)
    key_repeat_off()
    ready = wait_for_orca(speech)
    print(f"# Orca ready after {ready:.1f} s")
    env = dict(os.environ)
    env.update(item.split("=", 1) for item in environment)
    with open(program_log, "w") as log:
        process = subprocess.Popen([program], env=env, stderr=log)
    started = time.monotonic()
    window = find_window()
    print(f"# window after {time.monotonic() - started:.1f} s")
    check_gnome_start(process)
    failures = []
    pressed = started  # when the last key was pressed
    for step, expectations in steps:
        verb, arguments = step[0], step[1:]
        expected = awaited(expectations)
        if verb == "listen":
            said = speech.during(float(arguments[0]))
            said += speech.until_quiet(awaited=expected, before=said)
        elif verb == "listen-draw":
            ends = pressed + draws[arguments[0]]
            said = speech.during(max(0.0, ends - time.monotonic()))
            said += speech.until_quiet(awaited=expected, before=said)
        elif verb == "key":
            said = []
            for i, keys in enumerate(arguments):
                press(keys)
                pressed = time.monotonic()
                last = i == len(arguments) - 1
                said += speech.until_quiet(awaited=expected if last else (), before=said)
        elif verb == "click":
            xdotool("mousemove", "--window", window, *arguments, "click", "1")
            said = speech.until_quiet(awaited=expected)
        else:
            said = review(speech)
        print("> " + " ".join(step))
        for utterance in said:
            print("  " + utterance)
        for failure in judge(" ".join(step), said, expectations):
            failures.append(failure)
            print("FAIL: " + failure)
        sys.stdout.flush()
    if process.poll() is not None:
        failures.append(f"the program ended during the plan, exit code {process.returncode}")
        print("FAIL: " + failures[-1])
    process.terminate()
    process.wait(10)
    print(f"# played in {time.monotonic() - started:.1f} s")
    if failures:
        sys.exit(f"FAIL: {len(failures)} of Orca's utterances were not as the plan says")


main()
