#!/bin/sh
# Prints the path of a Debian 13 "trixie" root with what building and testing
# tq7conf there needs, made with debootstrap from Debian's packages on first use and
# kept in the user's cache (TQ7_DEBIAN13_ROOT names another place). A root whose
# making did not finish, or that lacks a package of the list, is made anew.
# The mirror is the one this machine's apt uses (TQ7_DEBIAN_MIRROR overrides it).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=${TQ7_DEBIAN13_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/tq7conf-tests/debian13}

# The project's own test set, as a Debian 13 developer installs it: the stamp is
# the setup script, so that a root made for an older list gets what it lacks.
stamp=$(cat "$here/../../scripts/setup-debian")

if [ -f "$root/.made" ] && [ "$(cat "$root/.made")" = "$stamp" ]; then
  echo "$root"
  exit 0
fi

mirror=${TQ7_DEBIAN_MIRROR:-}
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '/^URIs:/ { for (i = 2; i <= NF; i++) print $i } /^deb / { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; break } }' |
    grep -E '/debian/?$' | head -n 1)
fi
[ -n "$mirror" ] || { echo "debian13: no Debian mirror in /etc/apt/sources.list*; set TQ7_DEBIAN_MIRROR" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "debian13: debootstrap is missing (scripts/setup-debian test)" >&2; exit 1; }

# Installs the packages into the root $1, with /proc and /dev that package scripts
# want, in a private mount namespace that keeps them from this machine's table.
installPackages() {
  mkdir -p "$1/opt/tq7conf"
  cp "$here/../../scripts/setup-debian" "$1/opt/tq7conf/setup-debian"
  unshare --mount --fork sh -eu -c '
    r=$1
    mount --make-rprivate /
    mount -t proc proc "$r/proc"
    mount --rbind /dev "$r/dev"
    chroot "$r" /opt/tq7conf/setup-debian test
    chroot "$r" apt-get clean
  ' sh "$1" >>"$2" 2>&1 ||
    { tail -n 20 "$2" >&2; echo "debian13: installing the packages failed (log: $2)" >&2; exit 1; }
}

if [ -f "$root/.made" ]; then
  echo "debian13: adding the missing packages to the Debian 13 root in $root" >&2
  installPackages "$root" "$root.log"
  printf '%s' "$stamp" >"$root/.made"
  echo "$root"
  exit 0
fi

echo "debian13: making the Debian 13 root in $root from $mirror" >&2
rm -rf "$root.new"
mkdir -p "$(dirname "$root")"
debootstrap --variant=minbase --components=main trixie "$root.new" "$mirror" >"$root.new.log" 2>&1 ||
  { tail -n 20 "$root.new.log" >&2; echo "debian13: debootstrap failed (log: $root.new.log)" >&2; exit 1; }
installPackages "$root.new" "$root.new.log"
printf '%s' "$stamp" >"$root.new/.made"
rm -rf "$root"
mv "$root.new" "$root"
mv "$root.new.log" "$root.log"
echo "$root"
