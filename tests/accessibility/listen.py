#!/usr/bin/python3
"""Works the running program as a screen reader does, through AT-SPI (pyatspi).

Reads the window's tree, then on each page presses the page's tab and its Start button and
listens while the draw runs. The program's clock stands still at 12:34:56.789 UTC, so the words
of each result are known. Exits 0 only if the tree reads as expected and each draw was told
once, in words, without a flood of events while it ran.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

TAIL = "大当たり、いい数字だね"
# Page tab, Start button, the notification that must come, and how long to wait for it (s).
DRAWS = [
    ("ナンバーズ3 ミニ", "ナンバーズ3 ミニ スタート",
     "ナンバーズ3 ミニの結果、1桁目 4、2桁目 2、" + TAIL, 16),
    ("ナンバーズ3", "ナンバーズ3 スタート",
     "ナンバーズ3の結果、1桁目 4、2桁目 4、3桁目 4、" + TAIL, 15),
    ("ナンバーズ4", "ナンバーズ4 スタート",
     "ナンバーズ4の結果、1桁目 4、2桁目 4、3桁目 4、4桁目 4、" + TAIL, 14),
]
# After a draw is told, the next starts this much later (ms): past the three-digit page's
# closing tick, so that the draws do not share the step counter.
PAUSE_MS = 4000
# What the shown page reads, in order, at start.
FIRST_PAGE = ["ナンバーズ3 ミニ", "ナンバーズ3 ミニの結果", "1桁目 空欄", "2桁目 空欄", "",
              "0から9までの数字の目盛り", "ナンバーズ3 ミニ スタート"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def find_program():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "porumika" and app.childCount > 0:
                return app
        time.sleep(0.1)
    sys.exit("FAIL: the program did not appear on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def named(frame, role, name):
    for node in walk(frame):
        if node.getRole() == role and node.name == name:
            return node
    sys.exit(f"FAIL: no {role} named {name!r}")


def check_tree(frame):
    check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "ポルミカ",
          f"the window is a {frame.getRoleName()} named {frame.name!r}")
    names = [node.name for node in walk(frame)]
    for hidden in ("Panel2", "Scroll Left", "Scroll Right"):
        check(hidden not in names, f"{hidden!r} reaches the tree")
    tabs = named(frame, pyatspi.ROLE_PAGE_TAB_LIST, "")
    check([tab.name for tab in tabs] == [draw[0] for draw in DRAWS],
          f"the tabs are {[tab.name for tab in tabs]}")
    page = named(frame, pyatspi.ROLE_PANEL, DRAWS[0][0])
    reading = [node.name for node in walk(page) if showing(node)]
    check(reading == FIRST_PAGE, f"the first page reads {reading}")


def main():
    program = find_program()
    frame = program[0]
    check_tree(frame)

    events = []  # (draw index, type, role, name, source id)
    told = [[] for _ in DRAWS]
    current = {"draw": -1}

    def on_event(event):
        draw = current["draw"]
        if draw < 0:
            return
        source = event.source
        role = source.getRole()
        events.append((draw, event.type, role, source.name, hash(source)))
        if (role == pyatspi.ROLE_NOTIFICATION
                and event.type == "object:state-changed:showing" and event.detail1):
            told[draw].append(source.name)
            if len(told[draw]) == 1:
                GLib.timeout_add(PAUSE_MS, start_next)

    def give_up(draw):
        if current["draw"] == draw and not told[draw]:
            check(False, f"{DRAWS[draw][0]}: nothing told in {DRAWS[draw][3]} s")
            pyatspi.Registry.stop()
        return False

    # Each draw: show its page, and a moment later press its Start button; what the page
    # switch reports is not counted against the draw.
    def start_next():
        draw = current["draw"] + 1
        current["draw"] = -1
        if draw == len(DRAWS):
            pyatspi.Registry.stop()
            return False
        named(frame, pyatspi.ROLE_PAGE_TAB, DRAWS[draw][0]).queryAction().doAction(0)
        GLib.timeout_add(300, press_start, draw)
        return False

    def press_start(draw):
        current["draw"] = draw
        start = named(frame, pyatspi.ROLE_PUSH_BUTTON, DRAWS[draw][1])
        check(showing(start), f"{DRAWS[draw][0]}: its tab did not show its page")
        start.queryAction().doAction(0)
        GLib.timeout_add_seconds(DRAWS[draw][3], give_up, draw)
        return False

    pyatspi.Registry.registerEventListener(on_event, "object")
    GLib.timeout_add(500, start_next)
    pyatspi.Registry.start()

    for draw, (tab, _, words, _) in enumerate(DRAWS):
        check(told[draw] == [words], f"{tab}: told {told[draw]}")
        mine = [event for event in events if event[0] == draw]
        # The Start button's two state changes, a few labels showing and their names settling:
        # about a dozen. Spinning digits or blinking pictures would send hundreds.
        check(len(mine) < 25, f"{tab}: {len(mine)} events")
        per_source = {}
        for event in mine:
            per_source[event[4]] = per_source.get(event[4], 0) + 1
        busiest = max(per_source.values(), default=0)
        check(busiest <= 4, f"{tab}: one object sent {busiest} events")
        print(f"{tab}: {len(told[draw])} notification(s), {len(mine)} events")

    if failures:
        sys.exit(1)
    print("PASS")


main()
