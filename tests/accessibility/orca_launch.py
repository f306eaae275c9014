#!/usr/bin/python3
"""Starts Orca for a test, as the desktop starts it for a user, with two changes.

What Orca speaks goes, as Orca says it, to the file SPEECH_LOG, one utterance a line with the
time it was said: Orca keeps a log named "speech" for its own regression tests, and its debug
file is written in blocks, too late to follow. And Orca starts even while another user's Orca
runs on the machine: each test has a desktop session of its own, but Orca refuses to start
beside any other process of the same user named "orca".

Usage: orca_launch.py SPEECH_LOG [ORCA'S OPTIONS...]
"""

import importlib.machinery
import importlib.util
import logging
import sys

speech_log, options = sys.argv[1], sys.argv[2:]

handler = logging.FileHandler(speech_log, encoding="utf-8")  # flushes every line
handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
logging.getLogger("speech").addHandler(handler)

loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
spec = importlib.util.spec_from_loader(loader.name, loader)
command = importlib.util.module_from_spec(spec)
loader.exec_module(command)
command.otherOrcas = lambda: []

sys.argv = ["orca"] + options
sys.exit(command.main())
