#!/usr/bin/env bash
# Requests per second of a small XML request (read_webversion) against the web server serving a
# static file of the same size, with the same client (wrk), in one run: windows of one side and
# the other interleaved (xml, static, static, xml, ...), so that a slow spell of the machine falls
# on both.  Two rows: every request on a connection of its own ("Connection: close", as a browser
# page's single request or a supervisor's poll), and the client keeping its eight connections alive
# (the server closes each after its reply all the same: keep-alive is off unless WebKeepAliveTimeout
# is set, and an XML reply always says "Connection: close"; so both rows pay a connection a request).
# The figure of each row is xml/static, min, median and max over the pairs of windows.
# Usage: bench/http_bench.sh [controller path] [seconds a window] [pairs]
#        (defaults build/controller, 1 s, 8 pairs)
# HTTP_BENCH_SERVER_CPUS=list pins the program (taskset list, e.g. 0,1) and wrk to the others.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in wrk curl python3; do
  command -v "$tool" >/dev/null || { echo "http_bench.sh: $tool is missing (tools/install-deps.sh installs wrk)" >&2; exit 1; }
done
ctl=$(realpath "${1:-build/controller}")
secs=${2:-1}
pairs=${3:-8}
root="$(dirname "$ctl")/webroot/html"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work" "$root/bench_static.xml"' EXIT
server_pin=() client_pin=()
if [[ -n "${HTTP_BENCH_SERVER_CPUS:-}" ]]; then
  server_pin=(taskset -c "$HTTP_BENCH_SERVER_CPUS")
  others=$(python3 -c "import os; s=set(int(c) for c in '$HTTP_BENCH_SERVER_CPUS'.split(',')); print(','.join(str(c) for c in sorted(os.sched_getaffinity(0)) if c not in s))")
  client_pin=(taskset -c "$others")
fi
(cd "$work" && CONTROLLER_WEB_PORT=$port exec "${server_pin[@]}" "$ctl" </dev/null >/dev/null 2>&1) &
pid=$!
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/html/index.htm" && break; sleep 0.1; done

req='/html/xml.cgi?xml=%3Ccmd%20action%3D%22read_webversion%22%2F%3E'
# The static file holds the XML reply's body, so both answers carry the same number of bytes.
curl -s "http://127.0.0.1:$port$req" > "$root/bench_static.xml"
size=$(stat -c %s "$root/bench_static.xml")
echo "reply body: $size bytes; $pairs pairs of ${secs} s windows a row"

# rate path [header...]: requests per second of one window.
rate() {
  local path=$1; shift
  local hdr=()
  for h in "$@"; do hdr+=(-H "$h"); done
  "${client_pin[@]}" wrk -t2 -c8 -d"${secs}s" "${hdr[@]}" "http://127.0.0.1:$port$path" | awk '/Requests\/sec/ {print $2}'
}
# row name [header...]: the interleaved windows of one row and its ratios.
row() {
  local name=$1; shift
  local ratios=() xs=() ss=()
  for ((k = 0; k < pairs; k++)); do
    local x s
    if ((k % 2)); then s=$(rate /html/bench_static.xml "$@"); x=$(rate "$req" "$@")
    else x=$(rate "$req" "$@"); s=$(rate /html/bench_static.xml "$@"); fi
    xs+=("$x"); ss+=("$s"); ratios+=("$(python3 -c "print($x / $s)")")
  done
  python3 - "$name" "${#xs[@]}" "${xs[@]}" "${ss[@]}" "${ratios[@]}" <<'PY'
import statistics, sys
name, n = sys.argv[1], int(sys.argv[2])
v = [float(a) for a in sys.argv[3:]]
xs, ss, rs = v[:n], v[n:2 * n], sorted(v[2 * n:])
print("%-22s xml %8.0f req/s  static %8.0f req/s  ratio xml/static min %.2f median %.2f max %.2f"
      % (name, statistics.median(xs), statistics.median(ss), rs[0], statistics.median(rs), rs[-1]))
PY
}
row "connection per request" "Connection: close"
row "keep-alive"
