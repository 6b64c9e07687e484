#!/usr/bin/env bash
# The Debian package as a distribution and a desktop would judge it.
#   check_package.sh build   BUILD_DIR DEB_DIR   makes the package into DEB_DIR
#   check_package.sh lintian DEB_DIR             lintian: no error, no warning
#   check_package.sh files   DEB_DIR LICENSE WITH_TOOL   contents and control fields
#   check_package.sh desktop DEB_DIR             AppStream and desktop-entry validators
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
mode=$1

# The one .deb in DEB_DIR; fails when there is none.
the_package() {
    local debs=("$1"/zeptra_*.deb)
    [ -f "${debs[0]}" ] || { echo "FAIL: no zeptra_*.deb in $1 (the package.build test makes it)"; exit 1; }
    [ ${#debs[@]} -eq 1 ] || { echo "FAIL: more than one package in $1: ${debs[*]}"; exit 1; }
    echo "${debs[0]}"
}
# Unpacks the package into a fresh folder under DEB_DIR; prints the folder.
unpack() {
    local deb=$1 root
    root="$(dirname "$deb")/unpacked-$2"
    rm -rf "$root" && mkdir -p "$root" && dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb"; exit 1; }
    echo "$root"
}

case "$mode" in
build)
    build=$2 out=$3
    rm -rf "$out" && mkdir -p "$out"
    # cpack installs through the build's install rules, which rewrite the
    # build's install_manifest.txt: keep the user's own.
    manifest="$build/install_manifest.txt"
    [ -f "$manifest" ] && cp "$manifest" "$out/manifest.saved"
    (cd "$build" && cpack -G DEB -B "$out") || test_count_failure "cpack -G DEB"
    if [ -f "$out/manifest.saved" ]; then mv "$out/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    arch=$(dpkg --print-architecture)
    [ -f "$out/zeptra_${version}_${arch}.deb" ] || test_count_failure "cpack made no zeptra_${version}_${arch}.deb: $(ls "$out")"
    test_verdict "built zeptra_${version}_${arch}.deb"
    ;;
lintian)
    deb=$(the_package "$2")
    # Errors and warnings fail; informational tags are shown for the record.
    lintian --fail-on error,warning --display-info "$deb" || test_count_failure "lintian reports errors or warnings"
    test_verdict "lintian: no error, no warning"
    ;;
files)
    deb=$(the_package "$2") license=$3 with_tool=$4
    contents=$(dpkg-deb -c "$deb" | awk '{ print $1 " " $6 }')
    # path in the package | mode it must have
    table="./usr/bin/zeptra|-rwxr-xr-x
./usr/share/applications/zeptra.desktop|-rw-r--r--
./usr/share/icons/hicolor/scalable/apps/zeptra.svg|-rw-r--r--
./usr/share/man/man1/zeptra.1.gz|-rw-r--r--
./usr/share/doc/zeptra/copyright|-rw-r--r--
./usr/share/doc/zeptra/changelog.gz|-rw-r--r--"
    if [ "$with_tool" = 1 ]; then
        table+="
./usr/bin/zeptool|-rwxr-xr-x
./usr/share/man/man1/zeptool.1.gz|-rw-r--r--
./usr/share/bash-completion/completions/zeptool|-rw-r--r--"
    fi
    while IFS='|' read -r path perms; do
        grep -qxF -- "$perms $path" <<<"$contents" || test_count_failure "the package lacks $path ($perms)"
    done <<<"$table"
    grep -qE '^-rw-r--r-- \./usr/share/metainfo/[a-z0-9.]+\.metainfo\.xml$' <<<"$contents" ||
        test_count_failure "the package lacks /usr/share/metainfo/<id>.metainfo.xml"
    # Nothing outside /usr, and no folder anyone but root may write.
    grep -v ' \./usr/' <<<"$contents" | grep -vx 'drwxr-xr-x \./' | sed 's/^/outside \/usr: /' | grep . && test_count_failure "files outside /usr"
    grep -E "^d" <<<"$contents" | grep -v -- "^drwxr-xr-x " && test_count_failure "folders without mode 0755"

    root=$(unpack "$deb" files)
    for exe in "$root"/usr/bin/*; do
        file -b "$exe" | grep -q ', stripped' || test_count_failure "$(basename "$exe") is not stripped: $(file -b "$exe")"
    done
    # Compressed without name or time stamp (gzip -n): header bytes 4-7 are 0.
    for gz in "$root"/usr/share/man/man1/*.gz "$root"/usr/share/doc/zeptra/changelog.gz; do
        [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = "0000000000" ] ||
            test_count_failure "$(basename "$gz") carries a file name or time stamp"
    done
    page="$root/usr/share/man/man1/zeptra.1.gz"
    if [ -f "$page" ]; then
        warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || test_count_failure "the manual page gives warnings: $warnings"
        text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
        for heading in NAME SYNOPSIS DESCRIPTION FILES; do
            grep -qx "$heading" <<<"$text" || test_count_failure "the manual page has no $heading section"
        done
    fi
    log="$root/usr/share/doc/zeptra/changelog.gz"
    version=$(dpkg-deb -f "$deb" Version)
    [ -f "$log" ] && { zcat "$log" | head -1 | grep -q "^zeptra ($version) " ||
        test_count_failure "the changelog's top entry is not version $version: $(zcat "$log" | head -1)"; }
    # The copyright file states LICENSE: its licence text is LICENSE's, line
    # for line, after the copyright line.
    copyright="$root/usr/share/doc/zeptra/copyright"
    if [ -f "$copyright" ]; then
        head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
            test_count_failure "the copyright file is not in the machine-readable format"
        holder=$(sed -n 's/^Copyright (c) //p' "$license")
        grep -qxF "Copyright: $holder" "$copyright" || test_count_failure "the copyright file does not name '$holder'"
        grep -qx 'License: MIT' "$copyright" || test_count_failure "the copyright file names no MIT licence"
        stated=$(sed -n '/^License: /,$p' "$copyright" | tail -n +2 | sed -e 's/^ //' -e 's/^\.$//')
        original=$(sed -n '/^Copyright (c) /,$p' "$license" | tail -n +3)
        [ "$stated" = "$original" ] || { test_count_failure "the copyright file's licence text differs from LICENSE";
            diff <(echo "$original") <(echo "$stated"); }
    fi
    depends=$(dpkg-deb -f "$deb" Depends)
    # The libraries dpkg-shlibdeps finds, and what no binary links.
    for dep in fonts-ipafont-gothic qt6-qpa-plugins libqt6widgets6 libsdl2-2.0-0 libc6; do
        grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || test_count_failure "Depends lacks $dep: $depends"
    done
    for field in Section Maintainer Description Homepage; do
        [ -n "$(dpkg-deb -f "$deb" "$field")" ] || test_count_failure "the control file has no $field"
    done
    test_verdict "the package holds the program, its pages and its documents"
    ;;
desktop)
    deb=$(the_package "$2")
    root=$(unpack "$deb" desktop)
    metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
    if [ -f "${metainfo[0]}" ]; then
        appstreamcli validate --no-net --pedantic "${metainfo[0]}" || test_count_failure "appstreamcli rejects $(basename "${metainfo[0]}")"
        id=$(sed -n 's:^ *<id>\(.*\)</id>$:\1:p' "${metainfo[0]}")
        [ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] || test_count_failure "the metainfo file is not named after its id $id"
        launchable=$(sed -n 's:^ *<launchable type="desktop-id">\(.*\)</launchable>$:\1:p' "${metainfo[0]}")
        [ -f "$root/usr/share/applications/$launchable" ] || test_count_failure "the metainfo launches '$launchable', which the package lacks"
        grep -q '<screenshot type="default">' "${metainfo[0]}" || test_count_failure "the metainfo has no default screenshot"
        version=$(dpkg-deb -f "$deb" Version)
        grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "${metainfo[0]}" ||
            test_count_failure "the metainfo names no release $version with a date"
    else
        test_count_failure "no metainfo in the package"
    fi
    desktop-file-validate "$root/usr/share/applications/zeptra.desktop" || test_count_failure "desktop-file-validate rejects zeptra.desktop"
    test_verdict "metainfo and desktop entry pass their validators"
    ;;
*)
    echo "unknown mode $mode"; exit 2 ;;
esac
