#!/usr/bin/env bash
# Runs a command inside a private network namespace, the test lab, so that nothing it
# sends can leave this machine:
#   lo up; veth pair vflab0/vflab1 carrying the test segment 10.213.7.0/24, whose own
#   address here is 10.213.7.254 and default route 10.213.7.1 (nobody answers there);
#   10.213.0.0/16 is on-link too, so every test may take a segment of its own.
# Devices are local addresses added to lo by the tests; every other host of a test
# segment is absent, so connecting to it times out as on a real LAN.
# Usage: scripts/lab.sh COMMAND [ARG...]
set -euo pipefail

if [[ "${VELTRANO_LAB:-}" != "inside" ]]; then
  exec env VELTRANO_LAB=inside unshare --user --map-root-user --net -- "$0" "$@"
fi

ip link set lo up
ip link add vflab0 type veth peer name vflab1
sysctl -qw net.ipv6.conf.all.disable_ipv6=1 2>/dev/null || true
ip link set vflab1 up
ip link set vflab0 up
ip addr add 10.213.7.254/24 dev vflab0
ip route add 10.213.0.0/16 dev vflab0
ip route add default via 10.213.7.1 dev vflab0
export VELTRANO_LAB=inside
exec "$@"
