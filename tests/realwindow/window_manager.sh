#!/usr/bin/env bash
# The window under a real window manager on Xvfb (Openbox, or GNOME's mutter): its frame's side
# border, where the window manager draws one (Openbox does), lies beyond the screen's left edge,
# so the client area starts at x 0, and the frame's top border (as wide as its side border) lies
# beyond the top edge, so the title bar starts at y 0. Alt+C then ends the program with exit code
# 0.
# Usage: window_manager.sh PROGRAM TOOLS_DIR [openbox|mutter]
set -euo pipefail

program=$1 tools=$2 manager=${3:-openbox}
# shellcheck source=../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"
start_display
start_window_manager "$manager"
start_program
await_placement
check_normal_placement
close_program alt+c # the window manager gave the new window the focus
echo "PASS"
