#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian packages as scripts/make-deb does, into a fresh folder,
# and checks them as a Debian packager would: lintian finds no error and no
# warning but those listed below with their reason; the desktop entry and the
# AppStream description pass their validators; the three programs pass
# hardening-check; the manual pages, the completion, the help pages, the
# copyright and the changelog are in the packages; the server's package
# needs no Qt; the changelog and the AppStream release name the version built.
# A missing tool skips the test (exit 77) and says which.
#   tests/package_test.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
source_dir=$1
work=$2
version=$3

missing=()
for tool in lintian desktop-file-validate appstreamcli hardening-check help2man chmcmd \
    dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: the package check needs ${missing[*]} (scripts/install-deps installs them)"
    exit 77
fi

# Lintian warnings that stay, each with its reason; any other warning or an
# error fails the test.
allowed_warnings=(
    # The first changelog entry closes no bug: the packages are not uploaded
    # to Debian, so there is no "intent to package" bug to close.
    initial-upload-closes-no-bugs
)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/packages"
# Warnings are errors here as in every test build (and the compiler's cache
# then serves the objects the test build made).
PENTAD_DEB_CMAKE_OPTIONS=-DPENTAD_WERROR=ON PENTAD_DEB_BUILD_DIR="$work/build" \
    "$source_dir/scripts/make-deb" "$work/packages" >"$work/build.log" 2>&1 ||
    { tail -50 "$work/build.log"; fail "scripts/make-deb failed (log: $work/build.log)"; }

deb_version="$version-1"
desktop_deb="$work/packages/pentad_${deb_version}_$(dpkg --print-architecture).deb"
server_deb="$work/packages/pentad-server_${deb_version}_$(dpkg --print-architecture).deb"
for deb in "$desktop_deb" "$server_deb"; do
    [ -f "$deb" ] || fail "no package $(basename "$deb"); made: $(ls "$work/packages")"
    dpkg-deb -x "$deb" "$work/root"
done
root=$work/root

echo "== lintian"
lintian --tag-display-limit 0 "$desktop_deb" "$server_deb" | tee "$work/lintian.txt" || true
if grep -q '^E: ' "$work/lintian.txt"; then
    fail "lintian reports errors"
fi
unexpected=$(grep '^W: ' "$work/lintian.txt" | while read -r line; do
    tag=$(echo "$line" | awk '{print $3}')
    printf '%s\n' "${allowed_warnings[@]}" | grep -qx "$tag" || echo "$line"
done)
[ -z "$unexpected" ] || fail "lintian warnings without a reason here: $unexpected"

echo "== desktop entry and AppStream description"
desktop-file-validate "$root/usr/share/applications/pentad.desktop" || fail "desktop-file-validate"
metainfo=$root/usr/share/metainfo/org.example.pentad.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream description has no release notes of $version"

echo "== hardening-check"
# Control-flow protection is compiled in, but the start files of Debian 12's C
# library carry no mark of it, so the linker cannot mark any program built on
# it (Debian's own /usr/bin/ls fails that check too): it is not asked for.
hardening-check --nocfprotection \
    "$root/usr/bin/Pentad" "$root/usr/bin/pentad-cli" "$root/usr/bin/pentad-server" ||
    fail "hardening-check"

echo "== contents"
for path in \
    usr/share/man/man1/Pentad.1.gz usr/share/man/man1/pentad-cli.1.gz \
    usr/share/man/man1/pentad-server.1.gz \
    usr/share/bash-completion/completions/pentad-cli usr/share/zsh/vendor-completions/_pentad-cli \
    usr/share/pentad/help/Kestrel_RUS.chm usr/share/pentad/help/Kestrel_ENU.chm \
    usr/share/doc/pentad/html/RUS/index.htm usr/share/doc/pentad/html/ENU/index.htm \
    usr/share/doc/pentad/html/RUS/help.css \
    usr/share/doc/pentad/copyright usr/share/doc/pentad-server/copyright \
    usr/share/doc/pentad/changelog.Debian.gz usr/share/doc/pentad-server/changelog.Debian.gz; do
    [ -e "$root/$path" ] || fail "not in the packages: /$path"
done
server_files=$(dpkg-deb -c "$server_deb")
case $server_files in
    *usr/bin/Pentad* | *usr/share/pentad/*) fail "the server's package holds the desktop program's files" ;;
esac
server_depends=$(dpkg-deb -f "$server_deb" Depends)
case $server_depends in
    *qt6* | *Qt6*) fail "pentad-server depends on Qt: $server_depends" ;;
esac
desktop_depends=$(dpkg-deb -f "$desktop_deb" Depends)
case $desktop_depends in
    *libqt6widgets6*qt6-qpa-plugins* | *qt6-qpa-plugins*libqt6widgets6*) ;;
    *) fail "pentad does not depend on Qt's widgets and platform plugins: $desktop_depends" ;;
esac
[ "$(dpkg-deb -f "$desktop_deb" Recommends)" = "xchm | kchmviewer, xdg-utils" ] ||
    fail "pentad does not recommend a viewer of compiled help files"
changelog_version=$(zcat "$root/usr/share/doc/pentad/changelog.Debian.gz" |
    sed -n '1s/^pentad (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$deb_version" ] ||
    fail "the changelog's newest entry is $changelog_version, the packages are $deb_version"

echo "== the packaged programs"
# The manual page lists the commands; the desktop program answers without a display.
page=$(LC_ALL=C man -l "$root/usr/share/man/man1/pentad-cli.1.gz" 2>&1)
[[ $page == *"pentad-cli draws list"* ]] || fail "the manual page of pentad-cli lists no commands"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/Pentad" --version)
[ "$answer" = "Pentad $version" ] || fail "Pentad --version answered: $answer"
echo "packages made and checked: $(basename "$desktop_deb") $(basename "$server_deb")"
