#!/bin/sh
# Runs a command inside the Debian 13 root, in a private mount namespace: the
# root with /proc, /dev and a fresh /tmp, the source tree read-only at /src and
# BUILD (made if missing) at /build.
# Usage: inRoot.sh ROOT SOURCE BUILD command [args...]
set -eu
root=$1 source=$2 build=$3
shift 3
mkdir -p "$build" "$root/src" "$root/build"
exec unshare --mount --pid --fork sh -eu -c '
  r=$1 s=$2 b=$3; shift 3
  mount --make-rprivate /
  mount -t proc proc "$r/proc"
  mount --rbind /dev "$r/dev"
  mount -t tmpfs -o mode=1777 tmp "$r/tmp"
  mount -t tmpfs -o mode=1777 shm "$r/dev/shm"
  mount --bind "$s" "$r/src"
  mount -o remount,bind,ro "$r/src"
  mount --bind "$b" "$r/build"
  # This shell, the namespace'"'"'s first process, adopts the processes whose parent
  # ended (a program that gio launch started) and, waiting, reaps them: they do
  # not stay as zombies that kill -0 still finds.
  chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM=dumb "$@" &
  wait $!
' sh "$root" "$source" "$build" "$@"
