#!/usr/bin/python3
"""Starts Orca for a test, as the desktop starts it for a user, with two changes.

What Orca speaks goes, as Orca says it, to the file SPEECH_LOG, one utterance a line with the
time it was said ("SPEECH OUTPUT: 'TEXT'"): its debug file is written in blocks, too late to
follow. Orca up to 47 keeps a log named "speech" for its own regression tests; Orca 48 has none,
so there the functions that hand text to the speech server are wrapped, and so they are in Orca
51, where they moved into its speech presenter. And Orca starts even while another Orca runs on
the machine, as another test's: each test has a desktop session of its own, but Orca refuses to
start beside any other process of the same user named "orca", whatever its session.

Orca 51 keeps its settings in GSettings and no longer takes a settings folder (-u): the general
settings of the file user-settings.conf in the folder given with -u are set for this run instead,
each under the name Orca 51 gives it (SETTINGS_51).

Usage: orca_launch.py SPEECH_LOG [ORCA'S OPTIONS...]
"""

import importlib.machinery
import json
import logging
import os
import sys
import types

# Orca 51's names of the settings a test sets, by their names in earlier Orcas' settings file:
# (GSettings schema, key). A setting missing here stops the launch rather than being left out.
SETTINGS_51 = {"enableKeyEcho": ("typing-echo", "key-echo")}

speech_log, options = sys.argv[1], sys.argv[2:]

handler = logging.FileHandler(speech_log, encoding="utf-8")  # flushes every line
handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
logging.getLogger("speech").addHandler(handler)


def speech_logger():
    log = logging.getLogger("porumika.speech")
    log.setLevel(logging.INFO)
    log.addHandler(handler)
    log.propagate = False
    return log


def key_words(event):
    """What Orca says for a key, its name and the state of a locking key."""
    return f"{event.get_key_name()} {event.get_locking_state_string()}".strip()


def log_speech_of_48(speech):
    """Orca 48: logs each text as it goes to the speech server, as earlier Orcas log it."""
    log = speech_logger()
    speak, speak_key_event = speech._speak, speech.speak_key_event

    def logged_speak(text, acss, interrupt):
        log.info("SPEECH OUTPUT: '%s'", text)
        speak(text, acss, interrupt)

    def logged_key_event(event, acss=None):
        log.info("SPEECH OUTPUT: '%s'", key_words(event))
        speak_key_event(event, acss)

    speech._speak, speech.speak_key_event = logged_speak, logged_key_event


def log_speech_of_51(presenter_class):
    """Orca 51: logs each text as its speech presenter hands it to the speech server: an
    utterance (_speak_single, which every spoken text goes through), a character spoken alone,
    a key's name."""
    log = speech_logger()
    speak_single = presenter_class._speak_single
    speak_character = presenter_class.speak_character
    present_key_event = presenter_class.present_key_event

    def logged_speak_single(self, text, acss, obj=None):
        log.info("SPEECH OUTPUT: '%s'", text)
        speak_single(self, text, acss, obj)

    def logged_character(self, character, *arguments, **keywords):
        log.info("SPEECH OUTPUT: '%s'", character)
        speak_character(self, character, *arguments, **keywords)

    def logged_key_event(self, event):
        log.info("SPEECH OUTPUT: '%s'", key_words(event))
        present_key_event(self, event)

    presenter_class._speak_single = logged_speak_single
    presenter_class.speak_character = logged_character
    presenter_class.present_key_event = logged_key_event


def settings_folder(options):
    """The folder given with -u (or --user-prefs), and the options without it."""
    rest, folder = [], None
    arguments = iter(options)
    for option in arguments:
        if option in ("-u", "--user-prefs"):
            folder = next(arguments)
        elif option.startswith("--user-prefs="):
            folder = option.split("=", 1)[1]
        else:
            rest.append(option)
    return folder, rest


def set_for_this_run_51(folder):
    """Orca 51: sets the settings file's general settings for this run."""
    from orca import gsettings_registry

    with open(os.path.join(folder, "user-settings.conf"), encoding="utf-8") as file:
        general = json.load(file).get("general", {})
    registry = gsettings_registry.get_registry()
    for name, value in general.items():
        if name not in SETTINGS_51:
            sys.exit(f"orca_launch.py: no name known for the setting {name!r} in Orca 51")
        registry.set_runtime_value(*SETTINGS_51[name], value)


# /usr/bin/orca has no .py ending, so it is loaded as a module by naming its loader.
command = types.ModuleType("orca_command")
command.__file__ = "/usr/bin/orca"
importlib.machinery.SourceFileLoader(command.__name__, command.__file__).exec_module(command)
# Orca up to 48 names its check for other Orcas otherOrcas, Orca 51 other_orcas.
command.otherOrcas = command.other_orcas = lambda: []
# Orca's modules are found once its command is loaded.
try:
    from orca import speech  # Orca up to 48
except ImportError:
    from orca import speech_presenter  # Orca 51

    log_speech_of_51(speech_presenter.SpeechPresenter)
    folder, options = settings_folder(options)
    if folder:
        set_for_this_run_51(folder)
else:
    if hasattr(speech, "speak_key_event"):
        log_speech_of_48(speech)

sys.argv = ["orca"] + options
sys.exit(command.main())
