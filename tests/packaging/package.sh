#!/bin/sh
# Builds the Debian package from the build folder and checks what it holds.
#
#   package.sh build CPACK BUILD_DIR OUT   make OUT/tessaril_*.deb and unpack it into OUT/root
#   package.sh CHECK OUT [ARGUMENTS]       one check of the package made by "build"
set -eu
check=$1
shift

deb() {
    set -- "$1"/tessaril_*.deb
    [ -f "$1" ] || { echo "no package in $(dirname "$1")" >&2; exit 1; }
    echo "$1"
}

case "$check" in
    build)
        cpack=$1 build=$2 out=$3
        rm -rf "$out"
        "$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 ||
            { cat "$out.log" >&2; exit 1; }
        package=$(deb "$out")
        dpkg-deb -x "$package" "$out/root"
        ;;
    name)
        # The name apt and users expect: package_version_architecture.deb.
        out=$1 version=$2
        expected="tessaril_${version}_$(dpkg --print-architecture).deb"
        [ "$(basename "$(deb "$out")")" = "$expected" ] ||
            { echo "expected $expected, got $(basename "$(deb "$out")")" >&2; exit 1; }
        ;;
    files)
        # Every file the package installs, no more and no fewer.
        out=$1 expected=$2
        dpkg-deb -c "$(deb "$out")" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$out/files.txt"
        sort "$expected" | diff -u - "$out/files.txt"
        ;;
    control)
        # apt resolves the shared libraries the programs link from Depends.
        out=$1 version=$2
        package=$(deb "$out")
        [ "$(dpkg-deb -f "$package" Package)" = tessaril ]
        [ "$(dpkg-deb -f "$package" Version)" = "$version" ]
        depends=$(dpkg-deb -f "$package" Depends)
        for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
            echo "$depends" | grep -q "\\b$library\\b" ||
                { echo "Depends lacks $library: $depends" >&2; exit 1; }
        done
        # And the package of every other library that an installed program links.
        for program in "$out"/root/usr/bin/*; do
            readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
        done | sort -u | while read -r library; do
            owner=$(dpkg -S "*/$library" 2>/dev/null | sed -n '1s/[:,].*//p')
            [ -n "$owner" ] || { echo "no installed package holds $library" >&2; exit 1; }
            echo "$depends" | grep -q "\\b$owner\\b" ||
                { echo "Depends lacks $owner for $library: $depends" >&2; exit 1; }
        done
        ;;
    desktop-entry)
        # Hints too: one of them is a menu that files the program under "Other".
        out=$1
        report=$(desktop-file-validate "$out"/root/usr/share/applications/*.desktop 2>&1)
        [ -z "$report" ] || { echo "$report" >&2; exit 1; }
        ;;
    launcher)
        # The menu entry starts an installed program and shows an installed icon.
        out=$1
        entry=$(echo "$out"/root/usr/share/applications/*.desktop)
        program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
        icon=$(sed -n 's/^Icon=//p' "$entry")
        [ -x "$out/root/usr/bin/$program" ] || { echo "Exec=$program is not installed" >&2; exit 1; }
        for size in 16x16 32x32 48x48 256x256; do
            png="$out/root/usr/share/icons/hicolor/$size/apps/$icon.png"
            file "$png" | grep -q "PNG image data, ${size%x*} x ${size#*x}," ||
                { echo "no $size icon: $(file "$png")" >&2; exit 1; }
        done
        file "$out/root/usr/share/icons/hicolor/scalable/apps/$icon.svg" | grep -q SVG ||
            { echo "no scalable icon $icon.svg" >&2; exit 1; }
        ;;
    languages)
        # The menu entry and the software centre's description in German and French too.
        out=$1
        entry=$(echo "$out"/root/usr/share/applications/*.desktop)
        metainfo=$(echo "$out"/root/usr/share/metainfo/*.metainfo.xml)
        for language in de fr; do
            for key in GenericName Comment Keywords; do
                grep -q "^$key\[$language\]=." "$entry" ||
                    { echo "the desktop entry has no $key[$language]" >&2; exit 1; }
            done
            for element in summary p; do
                grep -q "<$element xml:lang=\"$language\">" "$metainfo" ||
                    { echo "the metainfo has no <$element> in $language" >&2; exit 1; }
            done
            [ -f "$out/root/usr/share/tessaril/translations/tessaril_$language.qm" ] ||
                { echo "no $language translation of the program" >&2; exit 1; }
        done
        ;;
    metainfo)
        # The whole tree, so that the launchable's desktop entry is looked up too.
        out=$1
        appstreamcli validate-tree --no-net --strict "$out/root"
        ;;
    man-pages)
        out=$1
        for page in "$out"/root/usr/share/man/man1/*.1.gz; do
            warnings=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
            [ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
        done
        ;;
    runs)
        # The stripped, installed programs still start.
        out=$1 version=$2
        [ "$("$out/root/usr/bin/tessaril-add" --version)" = "tessaril-add $version" ]
        # With no display the window program loads its libraries and says what it needs.
        set +e
        message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$out/root/usr/bin/tessaril" 2>&1)
        status=$?
        set -e
        [ "$status" -eq 1 ] && echo "$message" | grep -q 'desktop session' ||
            { echo "tessaril without a display: status $status, $message" >&2; exit 1; }
        ;;
    *)
        echo "unknown check $check" >&2
        exit 2
        ;;
esac
