#!/usr/bin/env bash
# Requests per second of a small XML request against CivetWeb serving a static file of the same
# size, with the same client (wrk), in one run.
# Usage: bench/http_bench.sh [controller path] [seconds]   (default build/controller, 5 s)
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in wrk curl python3; do
  command -v "$tool" >/dev/null || { echo "http_bench.sh: $tool is missing (tools/install-deps.sh installs wrk)" >&2; exit 1; }
done
ctl=$(realpath "${1:-build/controller}")
secs=${2:-5}
root="$(dirname "$ctl")/webroot/html"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work" "$root/bench_static.xml"' EXIT
(cd "$work" && CONTROLLER_WEB_PORT=$port exec "$ctl" </dev/null >/dev/null 2>&1) &
pid=$!
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/html/index.htm" && break; sleep 0.1; done

req='/html/xml.cgi?xml=%3Ccmd%20action%3D%22read_webversion%22%2F%3E'
# The static file holds the XML reply's body, so both answers carry the same number of bytes.
curl -s "http://127.0.0.1:$port$req" > "$root/bench_static.xml"
size=$(stat -c %s "$root/bench_static.xml")
echo "reply body: $size bytes"

rate() { wrk -t2 -c8 -d"${secs}s" "http://127.0.0.1:$port$1" | awk '/Requests\/sec/ {print $2}'; }
xml=$(rate "$req")
static=$(rate "/html/bench_static.xml")
echo "xml request:  $xml requests/s"
echo "static file:  $static requests/s"
python3 -c "print('ratio xml/static: %.2f' % ($xml / $static))"
