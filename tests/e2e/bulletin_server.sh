# Starts tests/support/bulletin_server.py for an end-to-end test, sourced after lib.sh:
# start_bulletin_server ROOT sets BULLETIN_SERVER (http://127.0.0.1:PORT) and
# BULLETIN_SERVER_LOG (one JSON line a request). The server ends with the test. Only
# 127.0.0.1 is ever asked: the proxy variables are dropped for the program too.

if ! command -v python3 >/dev/null 2>&1; then
    echo "SKIP: python3 is not installed"
    exit $E2E_SKIP
fi
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY CURL_CA_BUNDLE
export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1

BULLETIN_SERVER_PID=
stop_bulletin_server() {
    [[ -n $BULLETIN_SERVER_PID ]] && kill "$BULLETIN_SERVER_PID" 2>/dev/null
    wait 2>/dev/null
}
trap 'stop_bulletin_server; e2e_cleanup' EXIT

start_bulletin_server() {
    local root=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    BULLETIN_SERVER_LOG=$E2E_DIR/requests.log
    python3 "$(dirname "$0")/../support/bulletin_server.py" --root "$root" \
        --log "$BULLETIN_SERVER_LOG" >"$E2E_DIR/server.port" &
    BULLETIN_SERVER_PID=$!
    until [[ -s $E2E_DIR/server.port ]]; do
        ((SECONDS <= deadline)) || fail "the bulletin server did not start"
        sleep 0.05
    done
    BULLETIN_SERVER=http://127.0.0.1:$(head -n 1 "$E2E_DIR/server.port")
}
