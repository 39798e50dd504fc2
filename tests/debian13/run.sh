#!/bin/sh
# One step of the checks on Debian 13, in the cached root (root.sh), with this
# source tree and BUILD_DIR/debian13 as its build directory:
#   build     the root (made when missing), then tq7conf and its tests against
#             Debian 13's FLTK 1.4 (libfltk1.4-dev)
#   suite     the whole suite there but these checks themselves: unit, screen,
#             end to end, Wayland, card, package, Windows, configure ...
#   sanitize  the sanitizer run there (make test-sanitize)
#   package   make deb there, its package linking FLTK 1.4, installed, run and
#             checked by lintian
#   bench     the start-up benchmark there (bench/startup), beside a bare FLTK 1.4
#             window; no test, run by hand after the build step
# Needs root (debootstrap, chroot, a mount namespace); skipped (77) without, and
# on Debian 13 itself, whose own run of the suite is the check.
set -eu
: "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
step=${1:?usage: run.sh build|suite|sanitize|package|bench}
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" = 13 ]; then
  echo "debian13: this is Debian 13, where the suite itself runs; no root is made"
  exit 77
fi
[ "$(id -u)" -eq 0 ] || { echo "debian13: needs root for debootstrap and chroot; skipped"; exit 77; }
jobs=${TQ7_DEBIAN13_JOBS:-4}

if [ "$step" = build ]; then
  root=$("$here/root.sh")
else
  root=${TQ7_DEBIAN13_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/tq7conf-tests/debian13}
  [ -f "$root/.made" ] && [ -x "$BUILD_DIR/debian13/tq7conf" ] ||
    { echo "debian13: no root or no build: run the build step first"; exit 1; }
fi
inRoot() { "$here/inRoot.sh" "$root" "$SOURCE_DIR" "$BUILD_DIR/debian13" "$@"; }

case "$step" in
  build)
    inRoot sh -euc "
      fltk-config --version | grep -q '^1\.4\.' || { echo 'no FLTK 1.4 in the root'; exit 1; }
      cmake -S /src -B /build -DCMAKE_BUILD_TYPE=Release -DTQ7_TESTS=ON -DTQ7_WERROR=ON >/build/configure.log 2>&1 ||
        { cat /build/configure.log; exit 1; }
      grep 'FLTK 1\.4' /build/configure.log
      cmake --build /build -j $jobs >/build/build.log 2>&1 || { tail -n 40 /build/build.log; exit 1; }
      ldd /build/tq7window.so | grep -q 'libfltk\.so\.1\.4 ' || { echo 'tq7window.so does not link libfltk.so.1.4'; exit 1; }
      ! ldd /build/tq7conf | grep -q libfltk || { echo 'tq7conf itself links the toolkit'; exit 1; }
      echo 'debian13: the window library built against' \$(ldd /build/tq7window.so | grep -o 'libfltk[^ ]*')"
    ;;
  suite)
    inRoot ctest --test-dir /build --output-on-failure -j "$jobs" -LE debian13 ;;
  sanitize)
    inRoot make -C /src --no-print-directory test-sanitize SANBUILD=/build/sanitize JOBS="$jobs" ;;
  package)
    # make deb as a user runs it, then the package's checks; it links Debian 13's FLTK 1.4.
    inRoot sh -euc "
      cd /src && make --no-print-directory deb DEBBUILD=/tmp/deb JOBS=$jobs >/tmp/deb.log 2>&1 || { tail -n 30 /tmp/deb.log; exit 1; }
      deb=\$(ls /tmp/deb/tq7conf_*.deb)
      dpkg-deb -f \$deb Depends | grep -q 'libfltk1\.4' || { echo \"Depends: \$(dpkg-deb -f \$deb Depends)\"; exit 1; }
      dpkg-deb -f \$deb Depends | grep -q 'libdecor-0-plugin-1-gtk | libdecor-0-plugin-1-cairo' ||
        { echo \"no libdecor plugin in Depends: \$(dpkg-deb -f \$deb Depends)\"; exit 1; }
      dpkg-deb -x \$deb /tmp/deb/extracted
      find /tmp/deb/extracted -name tq7window.so -exec objdump -p {} + | grep -q 'NEEDED *libfltk\.so\.1\.4$' || { echo 'the packaged window library does not link libfltk.so.1.4'; exit 1; }
      echo \"debian13: make deb gives \$(basename \$deb), Depends: \$(dpkg-deb -f \$deb Depends)\"
      BUILD_DIR=/build sh /src/tests/package/debianPackage.sh" ;;
  bench)  # the root starts with a clean environment: the benchmark's own settings go along
    inRoot env $(env | grep -E '^BENCH_[A-Z_]+=[0-9A-Za-z._-]*$' || true) sh /src/bench/startup /build ;;
  *) echo "debian13: no step $step" >&2; exit 2 ;;
esac
