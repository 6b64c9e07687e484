# shellcheck shell=bash
# A real X server with several monitors, sourced after lib.sh: Xorg with its
# dummy video driver, whose outputs (DUMMY0, DUMMY1, ...) Qt reports as one
# screen each, unlike Xvfb, which always shows Qt a single screen. Monitors
# are laid out, switched off and on again with xrandr, as a user does when
# docking a laptop. Xorg with the dummy driver runs only as root: a script
# that sources this skips without it.

# Starts Xorg on the first free display from :40 up and exports DISPLAY.
# Skips the script when not root.
e2e_start_xorg() {
    e2e_is_root || test_skip "Xorg with the dummy video driver needs root to start"
    local tool number
    for tool in Xorg xrandr cvt xdpyinfo; do
        command -v "$tool" >/dev/null || test_fail "$tool is missing (scripts/packages.txt installs it)"
    done
    cat >"$E2E_TMP/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 131072
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 4096 2048
    EndSubSection
EndSection
CONF
    # Another test may take a number between the look and the start: then
    # this Xorg ends at once and the next number is tried.
    for ((number = 40; number < 80; number++)); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        Xorg -config "$E2E_TMP/xorg.conf" -noreset +extension RANDR -nolisten tcp \
            -logfile "$E2E_TMP/xorg.log" ":$number" >"$E2E_TMP/xorg.out" 2>&1 &
        E2E_XORG_PID=$!
        export DISPLAY=:$number
        if e2e_wait_for --or-return --while-running "$E2E_XORG_PID" 20 "Xorg on :$number" e2e_xorg_answers "$number"; then
            test_on_exit "kill $E2E_XORG_PID; wait $E2E_XORG_PID"
            E2E_XORG_MODES=" "
            return 0
        fi
        kill "$E2E_XORG_PID" 2>/dev/null || true
        wait "$E2E_XORG_PID" 2>/dev/null || true
    done
    cat "$E2E_TMP/xorg.out" >&2
    test_fail "Xorg did not start on any display from :40 to :79"
}
# Our Xorg holds display NUMBER (its lock names it: another server that won
# the number would answer as well) and answers there.
e2e_xorg_answers() {
    [ "$(tr -d '[:space:]' 2>/dev/null <"/tmp/.X$1-lock")" = "$E2E_XORG_PID" ] && xdpyinfo >/dev/null 2>&1
}

# e2e_xorg_monitors OUTPUT=WIDTHxHEIGHT+X+Y[*] ...
# Lays out the monitors: each named output shows a mode of that size at
# that place, the one marked * is primary, and every other output is off.
# Waits until the X server reports the new layout.
e2e_xorg_monitors() {
    local monitor output size place width height args=() listed=" " name
    for monitor in "$@"; do
        output=${monitor%%=*} size=${monitor#*=}
        place=${size#*+} size=${size%%+*}
        width=${size%x*} height=${size#*x}
        name=m$size
        if [[ $E2E_XORG_MODES != *" $name "* ]]; then
            # shellcheck disable=SC2046  # the modeline's numbers, one argument each
            xrandr --newmode "$name" $(cvt "$width" "$height" 60 | sed -n 's/^Modeline "[^"]*"//p') ||
                test_fail "xrandr refused the mode $size"
            E2E_XORG_MODES+="$name "
        fi
        xrandr --addmode "$output" "$name" 2>/dev/null || true
        place=${place%\*}
        args+=(--output "$output" --mode "$name" --pos "${place/+/x}" --rotate normal)
        [[ $monitor == *\* ]] && args+=(--primary)
        listed+="$output "
    done
    for output in $(xrandr | sed -n 's/^\(DUMMY[0-9]*\) .*/\1/p' | head -4); do
        [[ $listed == *" $output "* ]] || args+=(--output "$output" --off)
    done
    xrandr "${args[@]}" || test_fail "xrandr could not lay out $*"
    e2e_wait_for 20 "the monitors $*" e2e_xorg_shows "$@"
}
# Succeeds when xrandr lists exactly these monitors.
e2e_xorg_shows() {
    local want have monitor
    want=$(for monitor in "$@"; do
        local size=${monitor#*=}
        echo "${monitor%%=*} ${size%\*}"
    done | sort)
    have=$(xrandr --listmonitors | sed -n 's/^ *[0-9]*: [+*]*\([A-Z0-9]*\) \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*\(+[0-9]*+[0-9]*\).*/\1 \2x\3\4/p' | sort)
    [ "$want" = "$have" ]
}

# Switches OUTPUT off, as when its monitor is unplugged, and waits until it
# is gone. xrandr then shifts the remaining monitors so that the screen
# starts at 0,0 again; E2E_XORG_PRIMARY is the primary monitor's
# "WIDTHxHEIGHT+X+Y" afterwards.
e2e_xorg_monitor_off() {
    local output=$1
    xrandr --output "$output" --off || test_fail "xrandr could not switch $output off"
    e2e_wait_for 20 "$output to go" e2e_xorg_lacks "$output"
    E2E_XORG_PRIMARY=$(xrandr --listmonitors |
        sed -n 's/^ *[0-9]*: +\*[A-Z0-9]* \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*\(+[0-9]*+[0-9]*\).*/\1x\2\3/p')
    [ -n "$E2E_XORG_PRIMARY" ] || test_fail "no primary monitor is left: $(xrandr --listmonitors)"
}
e2e_xorg_lacks() { ! xrandr --listmonitors | grep -q " $1\$"; }
