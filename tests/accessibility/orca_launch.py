#!/usr/bin/python3
"""Starts Orca for a test, as the desktop starts it for a user, with two changes.

What Orca speaks goes, as Orca says it, to the file SPEECH_LOG, one utterance a line with the
time it was said ("SPEECH OUTPUT: 'TEXT'"): its debug file is written in blocks, too late to
follow. Orca up to 47 keeps a log named "speech" for its own regression tests; Orca 48 has none,
so there the functions that hand text to the speech server are wrapped. And Orca starts even while another user's Orca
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


def log_speech_of(speech):
    """Orca 48: logs each text as it goes to the speech server, as earlier Orcas log it."""
    log = logging.getLogger("porumika.speech")
    log.setLevel(logging.INFO)
    log.addHandler(handler)
    log.propagate = False
    speak, speak_key_event = speech._speak, speech.speak_key_event

    def logged_speak(text, acss, interrupt):
        log.info("SPEECH OUTPUT: '%s'", text)
        speak(text, acss, interrupt)

    def logged_key_event(event, acss=None):
        said = f"{event.get_key_name()} {event.get_locking_state_string()}".strip()
        log.info("SPEECH OUTPUT: '%s'", said)
        speak_key_event(event, acss)

    speech._speak, speech.speak_key_event = logged_speak, logged_key_event


# /usr/bin/orca has no .py ending, so it is loaded as a module by naming its loader.
command = types.ModuleType("orca_command")
command.__file__ = "/usr/bin/orca"
importlib.machinery.SourceFileLoader(command.__name__, command.__file__).exec_module(command)
command.otherOrcas = lambda: []
from orca import speech  # noqa: E402  (Orca's modules are found once its command is loaded)

if hasattr(speech, "speak_key_event"):
    log_speech_of(speech)

sys.argv = ["orca"] + options
sys.exit(command.main())
