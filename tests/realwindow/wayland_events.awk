# What passed between the program and its Wayland compositor about its windows, from what
# WAYLAND_DEBUG=client printed, one event a line, in order. A window is named by its title,
# "main" for ポルミカ and "list" for これまでの結果 (others by their title), from the moment the
# program titles its toplevel until it destroys the toplevel's surface:
#   keyboard WINDOW | keyboard none     the compositor gave the window the keyboard, or took it
#   output WINDOW enter | leave         the window's surface entered or left an output (shown or
#                                       no longer shown there)
#   titled WINDOW                       the program made a toplevel with that title
#   destroyed WINDOW                    the program destroyed the window's surface (closed it)
#   token WINDOW SERIAL                 the program asked for an activation token from its
#                                       window, with the serial of an input event
#   activate WINDOW                     the program asked to activate the window with a token
#   offer MIME                          the program offers a selection it makes as MIME
#   selection                           the program set the clipboard's selection
#   frame WINDOW                        the program asked to hear when its new frame is shown
#   drawn WINDOW                        the compositor answered the last such request
# Newer libwayland (Debian 13) prints a queue's name ({Default Queue}) before each line and
# writes objects as name#id rather than name@id.
# Usage: awk -f wayland_events.awk WAYLAND_DEBUG_LOG

# The id of the first object named in the text, as in "wl_surface@3" or "new id wl_surface#3".
function id(text) {
    return match(text, /[@#][0-9]+/) ? substr(text, RSTART + 1, RLENGTH - 1) : ""
}

function name(surface) {
    return surface in window ? window[surface] : "surface" surface
}

function quoted(line) {
    sub(/^[^"]*"/, "", line)
    sub(/".*$/, "", line)
    return line
}

# The arguments of a line's message, split at ", " into `args`; returns how many.
function arguments(line) {
    sub(/^[^(]*\(/, "", line)
    sub(/\)[^)]*$/, "", line)
    return split(line, args, /, /)
}

{
    sub(/^\[ *[0-9.]+\] +(\{[^}]*\} +)?/, "")
}

/^-> xdg_wm_base[@#][0-9]+\.get_xdg_surface\(/ {
    arguments($0)
    surface_of[id(args[1])] = id(args[2])
}
/^-> xdg_surface[@#][0-9]+\.get_toplevel\(/ {
    arguments($0)
    toplevel_surface[id(args[1])] = surface_of[id($2)]
}
/^-> xdg_toplevel[@#][0-9]+\.set_title\(/ {
    title = quoted($0)
    surface = toplevel_surface[id($2)]
    window[surface] = title == "ポルミカ" ? "main" : title == "これまでの結果" ? "list" : title
    print "titled " name(surface)
}
/^-> wl_surface[@#][0-9]+\.destroy\(/ {
    surface = id($2)
    for (callback in frame_surface) {
        if (frame_surface[callback] == surface)
            delete frame_surface[callback]
    }
    if (surface in window) {
        print "destroyed " window[surface]
        delete window[surface]
    }
}
/^-> wl_surface[@#][0-9]+\.frame\(/ {
    arguments($0)
    frame_surface[id(args[1])] = id($2)
    print "frame " name(id($2))
}
/^wl_callback[@#][0-9]+\.done\(/ {
    callback = id($1)
    if (callback in frame_surface) {
        surface = frame_surface[callback]
        delete frame_surface[callback]
        pending = 0
        for (other in frame_surface)
            pending += frame_surface[other] == surface
        if (!pending)
            print "drawn " name(surface)
    }
}
/^wl_keyboard[@#][0-9]+\.enter\(/ {
    arguments($0)
    print "keyboard " name(id(args[2]))
}
/^wl_keyboard[@#][0-9]+\.leave\(/ {
    print "keyboard none"
}
/^wl_surface[@#][0-9]+\.(enter|leave)\(/ {
    print "output " name(id($1)) ($1 ~ /\.enter\(/ ? " enter" : " leave")
}
/^-> xdg_activation_v1[@#][0-9]+\.get_activation_token\(/ {
    arguments($0)
    token = id(args[1])
}
/^-> xdg_activation_token_v1[@#][0-9]+\.set_surface\(/ {
    arguments($0)
    token_surface[id($2)] = id(args[1])
}
/^-> xdg_activation_token_v1[@#][0-9]+\.set_serial\(/ {
    arguments($0)
    token_serial[id($2)] = args[1]
}
/^-> xdg_activation_token_v1[@#][0-9]+\.commit\(/ {
    print "token " name(token_surface[id($2)]) " " token_serial[id($2)]
}
/^-> xdg_activation_v1[@#][0-9]+\.activate\(/ {
    arguments($0)
    print "activate " name(id(args[2]))
}
/^-> wl_data_device[@#][0-9]+\.set_selection\(/ {
    print "selection"
}
/^-> wl_data_source[@#][0-9]+\.offer\(/ {
    print "offer " quoted($0)
}
