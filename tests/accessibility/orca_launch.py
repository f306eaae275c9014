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
import logging
import sys
import types

speech_log, options = sys.argv[1], sys.argv[2:]

handler = logging.FileHandler(speech_log, encoding="utf-8")  # flushes every line
handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
logging.getLogger("speech").addHandler(handler)

# /usr/bin/orca has no .py ending, so it is loaded as a module by naming its loader.
command = types.ModuleType("orca_command")
command.__file__ = "/usr/bin/orca"
importlib.machinery.SourceFileLoader(command.__name__, command.__file__).exec_module(command)
command.otherOrcas = lambda: []

sys.argv = ["orca"] + options
sys.exit(command.main())
