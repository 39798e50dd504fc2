# Sourced first by a script that mounts: skips it without root or mount
# namespaces, and runs it again in a mount namespace of its own, so that its
# mounts are seen by the program under test and by nothing else.
# Usage: . "$TESTS_DIR/e2e/lib/ownMounts.sh" ($0 stays the sourcing script)
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
    echo "SKIP: needs root and mount namespaces"
    exit 77
fi
if [ -z "${TQ7_OWN_MOUNTS:-}" ]; then
    TQ7_OWN_MOUNTS=1 exec unshare -m sh "$0" "$@"
fi

# An empty desktop mount folder /media of the namespace's own; the EXIT trap
# unmounts it and then runs common.sh's cleanup.
ownMediaFolder() {
    mount --make-rprivate /
    mount -t tmpfs -o mode=0755 tmpfs /media
    trap 'umount -R /media 2>/dev/null || true; cleanup' EXIT
}
