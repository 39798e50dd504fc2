# Sourced by the scripts that wait for a state: poll.
# Runs a command every 0.1 s until it succeeds, at most $1 times; false if it
# never did. The count is the call's own, so that the command may poll too.
poll() {
    local tries=$1
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}
