#!/usr/bin/python3
"""Works the running program as a screen reader does, through AT-SPI (pyatspi).

A screen reader keeps what it has read of a program (roles, names, states) and learns of changes
only from the events the program sends. This client does the same: it reads every object of the
window once, when the window appears, inside pyatspi's main loop, where libatspi keeps each
object's states and names and updates them from the events alone. It then works the window from
the keyboard (Tab, Shift+Tab, Ctrl+Tab through the pages), presses every page's Start button
through its action but the last page's, whose draw it starts with its key, Alt+S; then, with
the focus on the close button, changes the page and copies its result (Ctrl+C), and opens and
closes the list of results (Ctrl+H, Escape). After every step it compares what it keeps with what
the program says when asked afresh: any change the program did not report shows up as a
difference.

The client starts the program (with the environment given) once it listens, as a screen reader
runs before the programs it follows. The program's clock stands still at 12:34:56.789 UTC, so
the words of each result are known. How long each page's draw lasts it reads from PAGES, what
`window_places pages` prints of the window.
Usage: listen.py PROGRAM_LOG PAGES PROGRAM [NAME=VALUE...]   (the program's standard error goes
to PROGRAM_LOG)

Exits 0 only if the tree reads as expected (the Start buttons telling the key Alt+S, the tabs it
and Ctrl+H), the focus names the current tab, every change of a name or a state reached the client,
each page's controls and each result read as shown, each draw was told once, in words, without a
flood of events while it ran, and a page change away from the tabs and a copy were told.
"""

import os
import subprocess
import sys
import time
import traceback

import pyatspi
from gi.repository import GLib

TAIL = ["大当たり", "いい数字だね"]
START_KEY = "Alt+S"
# How each tab is described: the page's key, then the window's.
TAB_DESCRIPTION = "Alt+S でスタート、Ctrl+H でこれまでの結果を表示"
COMMENT = "いい数字だね"
RULER = "0から9までの数字の目盛り"
# Each page: its tab, what it reads at start and after its draw (the controls that both show and
# are visible, in reading order), and the notification that tells its result. These are what a
# screen reader must find, written out as it hears them rather than asked of the window, which
# would make the window its own expectation; what the client only needs to drive the window (the
# pages and how long their draws last) it asks the window, and a page it lacks here fails at once.
PAGES = [
    {"tab": "ナンバーズ3 ミニ",
     "before": ["ナンバーズ3 ミニ", "ナンバーズ3 ミニの結果", "1桁目 空欄", "2桁目 空欄", "",
                RULER, "ナンバーズ3 ミニ スタート"],
     "after": ["ナンバーズ3 ミニ", "ナンバーズ3 ミニの結果", "太陽の絵", "1桁目 4", "2桁目 2",
               "大当たり", "", RULER, "ナンバーズ3 ミニ スタート"],
     "told": "ナンバーズ3 ミニの結果、1桁目 4、2桁目 2、" + "、".join(TAIL)},
    {"tab": "ナンバーズ3",
     "before": ["ナンバーズ3", "ナンバーズ3の結果", "1桁目 空欄", "2桁目 空欄", "3桁目 空欄", "",
                RULER, "ナンバーズ3 スタート"],
     "after": ["ナンバーズ3", "ナンバーズ3の結果", "1桁目 4", "2桁目 4", "3桁目 4", "大当たり",
               "", RULER, "ナンバーズ3 スタート"],
     "told": "ナンバーズ3の結果、1桁目 4、2桁目 4、3桁目 4、" + "、".join(TAIL)},
    {"tab": "ナンバーズ4",
     "before": ["ナンバーズ4", "ナンバーズ4の結果", "1桁目 空欄", "2桁目 空欄", "3桁目 空欄",
                "4桁目 空欄", "ナンバーズ4 スタート"],
     "after": ["ナンバーズ4", "ナンバーズ4の結果", "1桁目 4", "2桁目 4", "3桁目 4", "4桁目 4",
               "大当たり", "ナンバーズ4 スタート"],
     "told": "ナンバーズ4の結果、1桁目 4、2桁目 4、3桁目 4、4桁目 4、" + "、".join(TAIL)},
]
# After a draw is told, the next step comes once the draw has ended, as long as the window says it
# lasts, and this much later (ms): past its last tick, so that the next draw does not share the
# step counter with it, and long enough for every idle animation and blink to tick, so that an
# event one of them sent would be counted against the draw.
LINGER_MS = 1500
LATE_MS = 5000  # how much later than the window says a draw may be told, on a loaded machine
SETTLE_MS = 700  # for the events of a key press to arrive
DEADLINE = 150  # s for the whole run
# The states a screen reader follows; a change of any of them must be reported.
FOLLOWED = {
    "showing": pyatspi.STATE_SHOWING,
    "visible": pyatspi.STATE_VISIBLE,
    "enabled": pyatspi.STATE_ENABLED,
    "sensitive": pyatspi.STATE_SENSITIVE,
    "selected": pyatspi.STATE_SELECTED,
    "focused": pyatspi.STATE_FOCUSED,
}

failures = []
# Every object the client has read, held as long as it runs, as a screen reader holds what it
# follows. libatspi up to 2.56 kept each object it had made until the program removed it; from
# 2.62 on it keeps only those a program lists through its cache interface (GetItems,
# AddAccessible), which Qt leaves empty, and lets any other go, with the names and states it had
# cached, as soon as no client holds it. Holding nothing, the client would read every object
# afresh at each step and could not notice a change the program did not report.
known = set()


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def find_program():
    """The program's application on the bus and its window: the application whose window is the
    frame "ポルミカ". As a GNOME session starts it (XDG_CURRENT_DESKTOP=GNOME) with Qt's GTK
    platform theme, GTK registers an application of the same name and process too."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or ():
                if (window is not None and window.getRole() == pyatspi.ROLE_FRAME
                        and window.name == "ポルミカ"):
                    return app, window
        time.sleep(0.1)
    sys.exit("FAIL: the program's window did not appear on the accessibility bus")


def check_other_applications(program):
    """The program's process has no other application on the bus with windows. As a GNOME session
    starts it, Qt loads GTK for its platform theme, and GTK's application, empty, must be there,
    or the run is no GNOME start."""
    pid = program.get_process_id()
    others = [app for app in pyatspi.Registry.getDesktop(0)
              if app is not None and app != program and app.get_process_id() == pid]
    for app in others:
        print(f"beside the program's application: {app.name!r} of {app.get_toolkit_name()}, "
              f"{app.childCount} window(s)")
        check(app.childCount == 0, f"{app.name!r} of {app.get_toolkit_name()} has windows")
    if "GNOME" in os.environ.get("XDG_CURRENT_DESKTOP", "").split(":"):
        check(any(app.get_toolkit_name() == "gtk" for app in others),
              "no GTK application beside the program's under GNOME: Qt did not load its GTK "
              "platform theme (Debian package qt6-gtk-platformtheme)")


def walk(node):
    """The node and all below it, each held from now on (see `known`)."""
    known.add(node)
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def role_name(node):
    """The node's role as AT-SPI names it, a push button by the name at-spi2-core gave it before
    2.56 ("push button"; from 2.56 on, as in Debian 13, it is "button")."""
    return "push button" if node.getRole() == pyatspi.ROLE_PUSH_BUTTON else node.getRoleName()


def describe(node):
    return f"[{role_name(node)} | {node.name}]"


def has(node, state):
    return node.getState().contains(state)


def shown(node):
    """Whether a screen reader presents the object: it shows and is visible."""
    return has(node, pyatspi.STATE_SHOWING) and has(node, pyatspi.STATE_VISIBLE)


def named(frame, role, name):
    for node in walk(frame):
        if node.getRole() == role and node.name == name:
            return node
    sys.exit(f"FAIL: no {role} named {name!r}")


def kept(frame):
    """What the client keeps of every object: its name and the followed states."""
    return [(node, node.name, {word for word, state in FOLLOWED.items() if has(node, state)})
            for node in walk(frame)]


def check_kept_is_current(frame, moment):
    """Compares what the client keeps with what the program says when asked afresh."""
    before = kept(frame)
    for node, _, _ in before:
        node.clear_cache()
    for (node, name, states), (_, fresh_name, fresh_states) in zip(before, kept(frame)):
        check(name == fresh_name, f"{moment}: {describe(node)} is now named {fresh_name!r}")
        for word in sorted(states ^ fresh_states):
            check(False, f"{moment}: {describe(node)} kept {word} "
                         f"{'on' if word in states else 'off'}, the program says "
                         f"{'on' if word in fresh_states else 'off'}")


def check_tree(frame):
    check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "ポルミカ",
          f"the window is a {role_name(frame)} named {frame.name!r}")
    names = [node.name for node in walk(frame)]
    for hidden in ("Panel2", "Scroll Left", "Scroll Right"):
        check(hidden not in names, f"{hidden!r} reaches the tree")
    tabs = named(frame, pyatspi.ROLE_PAGE_TAB_LIST, "")
    check([tab.name for tab in tabs] == [page["tab"] for page in PAGES],
          f"the tabs are {[tab.name for tab in tabs]}")
    for tab in tabs:
        check(tab.description == TAB_DESCRIPTION,
              f"{describe(tab)} is described {tab.description!r}")
    for page in PAGES:
        start = named(frame, pyatspi.ROLE_PUSH_BUTTON, page["tab"] + " スタート")
        # AT-SPI's key binding: mnemonic;shortcut;accelerator.
        binding = start.queryAction().getKeyBinding(0)
        check(binding == ";;" + START_KEY, f"{describe(start)} has the key binding {binding!r}")


def reading(frame, page):
    panel = named(frame, pyatspi.ROLE_PANEL, PAGES[page]["tab"])
    return [node.name for node in walk(panel) if shown(node)]


def guarded(callback):
    """A main loop callback whose failure ends the run rather than stalling it."""
    def run(*arguments):
        try:
            return callback(*arguments)
        except Exception:
            check(False, traceback.format_exc())
            pyatspi.Registry.stop()
            return False
    return run


def xdotool_key(keys):
    subprocess.run(["xdotool", "key", keys], check=True)


def draw_lengths(path):
    """How long each page's draw lasts (ms), in page order, from what window_places printed."""
    with open(path, encoding="utf-8") as lines:
        return [int(line.split()[1]) for line in lines if line.strip()]


def main():
    program_log, pages_file, command, *environment = sys.argv[1:]
    draw_ms = draw_lengths(pages_file)
    if len(draw_ms) != len(PAGES):
        sys.exit(f"FAIL: the window has {len(draw_ms)} pages, this client knows {len(PAGES)}")
    # Like a screen reader, the client listens before the program starts.
    events = []  # (draw index, type, role, name, source id)
    told = [[] for _ in PAGES]
    messages = []  # every notification, in order
    focused = []  # the objects reported focused, in order
    state = {"draw": -1, "started": 0.0, "gone": 0, "let go": 0}
    steps = []

    def on_event(event):
        if event.sender is None:
            # Made by libatspi itself, not sent by the program: when it lets an object go it tells
            # its own listeners "state-changed:defunct" for it. From 2.62 on it lets go of every
            # object of a Qt program that no client holds (see `known`), the program and the
            # object alive. This client holds all it reads; had it not, such an event would
            # follow nearly every event, and whole pages' after each walk of the tree.
            state["let go"] += 1
            return
        source = event.source
        known.add(source)
        try:
            role = source.getRole()
            name = source.name
        except GLib.GError:
            # The object was gone before this client, late on a busy machine, read it; a screen
            # reader drops such an event too. A check that needed it fails on its own terms, and
            # the event still counts towards its draw's events.
            state["gone"] += 1
            if state["draw"] >= 0:
                events.append((state["draw"], event.type, None, None, hash(source)))
            return
        if event.type == "object:state-changed:focused" and event.detail1:
            focused.append(source)
        if (role == pyatspi.ROLE_NOTIFICATION
                and event.type == "object:state-changed:showing" and event.detail1):
            messages.append(name)
        draw = state["draw"]
        if draw < 0:
            return
        events.append((draw, event.type, role, name, hash(source)))
        if (role == pyatspi.ROLE_NOTIFICATION
                and event.type == "object:state-changed:showing" and event.detail1):
            told[draw].append(name)
            if len(told[draw]) == 1:
                ends = state["started"] + draw_ms[draw] / 1000
                wait = max(0.0, ends - time.monotonic()) * 1000 + LINGER_MS
                GLib.timeout_add(int(wait), guarded(next_step))

    def next_step():
        if not steps:
            pyatspi.Registry.stop()
            return False
        steps.pop(0)()
        return False

    def check_focus(moment, role, name):
        last = focused[-1] if focused else None
        check(last is not None and role_name(last) == role and last.name == name,
              f"{moment} the focus is on {describe(last) if last else 'nothing'}, "
              f"not on [{role} | {name}]")

    # Each step ends by scheduling the next one.
    def read_everything():
        # Read once, inside the main loop: from now on the client knows the window from events.
        kept(frame)
        check(reading(frame, 0) == PAGES[0]["before"],
              f"the first page reads {reading(frame, 0)}")
        check_focus("at start", "page tab", PAGES[0]["tab"])
        GLib.timeout_add(SETTLE_MS, guarded(next_step))

    def press(keys, focus_role, focus_name):
        """Presses keys; the focus must then be on the object of that role (as pyatspi names
        it) and name."""
        def step():
            del focused[:]
            xdotool_key(keys)

            def judge():
                check_focus(f"after {keys}", focus_role, focus_name)
                check_kept_is_current(frame, keys)
                next_step()
                return False
            GLib.timeout_add(SETTLE_MS, guarded(judge))
        return step

    def show_page(page, moment):
        def step():
            del focused[:]
            xdotool_key("ctrl+Tab")

            def judge():
                check_focus("after Ctrl+Tab", "page tab", PAGES[page]["tab"])
                words = reading(frame, page)
                check(words == PAGES[page][moment],
                      f"{PAGES[page]['tab']} reads {words} after Ctrl+Tab")
                for other in range(len(PAGES)):
                    if other != page:
                        check(not reading(frame, other),
                              f"{PAGES[other]['tab']} still reads {reading(frame, other)}")
                check_kept_is_current(frame, f"Ctrl+Tab to {PAGES[page]['tab']}")
                next_step()
                return False
            GLib.timeout_add(SETTLE_MS, guarded(judge))
        return step

    def draw(page, by_key=False):
        """Starts the page's draw: through its Start button's action, or with the key."""
        def step():
            state["draw"] = page
            state["started"] = time.monotonic()
            if by_key:
                xdotool_key(START_KEY.lower())
            else:
                start = named(frame, pyatspi.ROLE_PUSH_BUTTON, PAGES[page]["tab"] + " スタート")
                start.queryAction().doAction(0)
            GLib.timeout_add(draw_ms[page] + LATE_MS, give_up, page)
        return step

    def told_after(keys, words, focus_role, focus_name):
        """Presses keys that change nothing the focus would tell: the client must then hear
        `words` as a notification, and the focus must stay where it was."""
        def step():
            del focused[:]
            del messages[:]
            xdotool_key(keys)

            def judge():
                check(messages == [words], f"after {keys} the client was told {messages}")
                check(not focused, f"after {keys} the focus moved to "
                                   f"{[describe(node) for node in focused]}")
                check_focus_stays(focus_role, focus_name, keys)
                check_kept_is_current(frame, keys)
                next_step()
                return False
            GLib.timeout_add(SETTLE_MS, guarded(judge))
        return step

    def check_focus_stays(role, name, keys):
        node = named(frame, role, name)
        check(has(node, pyatspi.STATE_FOCUSED), f"after {keys} {describe(node)} lost the focus")

    def judge_draw(page):
        def step():
            state["draw"] = -1
            words = reading(frame, page)
            check(words == PAGES[page]["after"],
                  f"{PAGES[page]['tab']} reads {words} after its draw")
            comment = named(frame, pyatspi.ROLE_LABEL, COMMENT)
            check(shown(comment), f"the comment {COMMENT!r} does not read after the draw")
            check_kept_is_current(frame, f"after the draw on {PAGES[page]['tab']}")
            next_step()
        return step

    def give_up_all():
        check(False, f"the run did not end within {DEADLINE} s; steps left: {len(steps)}")
        pyatspi.Registry.stop()
        return False

    def give_up(page):
        if state["draw"] == page and not told[page]:
            check(False, f"{PAGES[page]['tab']}: nothing told in "
                         f"{draw_ms[page] + LATE_MS} ms")
            pyatspi.Registry.stop()
        return False

    # Tab and Shift+Tab move between the tab strip and the close button; Ctrl+Tab goes through
    # the pages with the focus on the strip, a draw on each, and comes back to the first page.
    # The last page's draw is started with the key.
    last = len(PAGES) - 1
    steps += [read_everything,
              press("Tab", "push button", "閉じる(C)"),
              press("shift+Tab", "page tab", PAGES[0]["tab"]),
              draw(0), judge_draw(0)]
    for page in range(1, len(PAGES)):
        steps += [show_page(page, "before"), draw(page, by_key=page == last), judge_draw(page)]
    steps += [show_page(0, "after"),
              # From the close button, a page change and a copy are told; the focus stays.
              press("Tab", "push button", "閉じる(C)"),
              told_after("ctrl+Tab", PAGES[1]["tab"], pyatspi.ROLE_PUSH_BUTTON, "閉じる(C)"),
              told_after("ctrl+c", "444 をコピーしました", pyatspi.ROLE_PUSH_BUTTON, "閉じる(C)"),
              # The list of results takes the focus onto its newest row, the time it finished
              # first; closed, it gives the focus back, and the window tells what it kept.
              press("ctrl+h", "table cell", "12:34:56"),
              press("Escape", "push button", "閉じる(C)")]

    pyatspi.Registry.registerEventListener(
        guarded(on_event), "object", "focus")
    env = dict(os.environ)
    env.update(item.split("=", 1) for item in environment)
    with open(program_log, "w") as log:
        process = subprocess.Popen([command], env=env, stderr=log)
    program, frame = find_program()
    check_tree(frame)
    GLib.timeout_add(500, guarded(next_step))
    GLib.timeout_add_seconds(DEADLINE, give_up_all)
    pyatspi.Registry.start()
    check_other_applications(program)
    process.terminate()
    process.wait(10)

    for page, settings in enumerate(PAGES):
        check(told[page] == [settings["told"]], f"{settings['tab']}: told {told[page]}")
        mine = [event for event in events if event[0] == page]
        # The Start button's two state changes, a few labels showing and their names settling:
        # about a dozen. Spinning digits or blinking pictures would send hundreds.
        check(len(mine) < 25, f"{settings['tab']}: {len(mine)} events")
        per_source = {}
        for event in mine:
            per_source[event[4]] = per_source.get(event[4], 0) + 1
        busiest = max(per_source.values(), default=0)
        check(busiest <= 4, f"{settings['tab']}: one object sent {busiest} events")
        print(f"{settings['tab']}: {len(told[page])} notification(s), {len(mine)} events")

    if state["gone"]:
        print(f"{state['gone']} event(s) came from objects gone before they were read")
    if state["let go"]:
        print(f"{state['let go']} event(s) made by libatspi for objects it let go of, not counted")
    if failures:
        sys.exit(1)
    print("PASS")


main()
