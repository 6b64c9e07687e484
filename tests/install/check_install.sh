#!/usr/bin/env bash
# Usage: check_install.sh BUILD_DIR
# Runs `cmake --install BUILD_DIR --prefix <empty folder>` and checks the
# program, its desktop entry, its icon, its manual page, its metainfo and its
# documents under the standard folders.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
build="$1"
prefix="$(mktemp -d)"
test_on_exit "rm -rf '$prefix'"

# The install rewrites the build's install_manifest.txt, which the user's
# own install may need for uninstalling: keep it.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$prefix.manifest"
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; test_count_failure "cmake --install"; }
rm -f "$prefix.log"
if [ -f "$prefix.manifest" ]; then mv "$prefix.manifest" "$manifest"; else rm -f "$manifest"; fi

# path under the prefix | test(1) flag it must pass
while IFS='|' read -r path flag; do
    [ -z "$path" ] && continue
    test "$flag" "$prefix/$path" || test_count_failure "$path is missing or not $flag"
done <<'TABLE'
bin/zeptra|-x
bin/zeptool|-x
share/applications/zeptra.desktop|-f
share/icons/hicolor/scalable/apps/zeptra.svg|-f
share/man/man1/zeptra.1.gz|-f
share/man/man1/zeptool.1.gz|-f
share/bash-completion/completions/zeptool|-f
share/doc/zeptra/copyright|-f
share/doc/zeptra/changelog.gz|-f
TABLE
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || test_count_failure "no share/metainfo/<id>.metainfo.xml"

entry="$prefix/share/applications/zeptra.desktop"
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || test_count_failure "desktop-file-validate rejects zeptra.desktop"
    # The lines a desktop reads to list, start and draw the program.
    while read -r line; do
        [ -z "$line" ] && continue
        grep -qxF -- "$line" "$entry" || test_count_failure "zeptra.desktop lacks '$line'"
    done <<'TABLE'
Type=Application
Name=zeptra
Exec=zeptra %f
Icon=zeptra
Categories=Graphics;
TABLE
fi

icon="$prefix/share/icons/hicolor/scalable/apps/zeptra.svg"
if [ -f "$icon" ]; then
    # Rendered as a desktop would: a dark canvas with light grey dots on it.
    # x,y of a pixel | grey level it must have (0-255), within 16
    while IFS='|' read -r at level; do
        [ -z "$at" ] && continue
        got=$(convert "$icon" -colorspace Gray -format "%[fx:int(255*p{$at})]" info: 2>/dev/null) \
            || { test_count_failure "the icon does not render"; break; }
        [ $(( got > level ? got - level : level - got )) -le 16 ] \
            || test_count_failure "icon pixel ($at) has grey $got, want about $level"
    done <<'TABLE'
30,50|16
15,43|192
48,15|192
TABLE
fi

# An installed copy keeps its settings in the user's configuration folder,
# not on PATH beside the program, although the prefix is this user's own.
if [ -x "$prefix/bin/zeptra" ]; then
    config="$prefix/config"
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" "$prefix/bin/zeptra" --help) ||
        test_count_failure "zeptra --help failed"
    grep -qxF "Settings file of this copy: $config/zeptra/zeptra.ini" <<<"$help" ||
        test_count_failure "zeptra --help names another settings file: $(grep -i 'settings file of' <<<"$help")"
fi

test_verdict "installed into a fresh prefix: program, desktop entry, icon, manual page, metainfo, documents; settings in the configuration folder"
