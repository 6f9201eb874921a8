#!/usr/bin/env bash
# build-x86.sh [--test] [--isql]: builds the 32-bit driver
# (liborveximpalaodbc32.so) and its tests in a 32-bit Debian root; --test
# also runs the suite there, --isql queries the test server with the root's
# isql through its unixODBC. The 32-bit -dev packages do not install beside the 64-bit ones,
# hence the root. It is made once in a cache folder outside the checkout
# (ORVEX_X86_CACHE, default /var/cache/orvex-x86) and reused while the
# project's package list is unchanged. The build goes to build-x86/.
set -euo pipefail
cd "$(dirname "$0")/.."
src="$(pwd)"
run_tests=0
run_isql=0
for arg in "$@"; do
  case "$arg" in
    --test) run_tests=1 ;;
    --isql) run_isql=1 ;;
    *) echo "usage: build-x86.sh [--test] [--isql]" >&2; exit 2 ;;
  esac
done

fail() { echo "build-x86: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot and mounts)"
for tool in debootstrap chroot mount umount mountpoint flock sha256sum; do
  if ! command -v "$tool" >/dev/null; then
    if [ "$tool" = debootstrap ]; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap >/dev/null ||
        fail "debootstrap is missing and could not be installed"
    else
      fail "$tool is missing"
    fi
  fi
done

# The Debian mirror and the security mirror of the machine's own apt sources,
# in the one-line format or the deb822 one.
read_sources() {
  local suite="$1"
  {
    cat /etc/apt/sources.list 2>/dev/null || true
    for f in /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && cat "$f"; done
  } | awk -v s="$suite" '$1 == "deb" {
      i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
      if ($(i + 1) == s) { print $i; exit } }'
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v s="$suite" '
      function flush() { if (uri != "" && hit && enabled && !done) { print uri; done = 1 } uri = ""; hit = 0; enabled = 1 }
      BEGIN { enabled = 1 }
      /^[[:space:]]*$/ { flush(); next }
      /^URIs:/ { uri = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) hit = 1 }
      /^Enabled:[[:space:]]*no/ { enabled = 0 }
      END { flush() }' "$f"
  done
}
mirror="$(read_sources bookworm | head -n1)"
security="$(read_sources bookworm-security | head -n1)"
[ -n "$mirror" ] || fail "no Debian bookworm mirror in /etc/apt/sources.list or /etc/apt/sources.list.d/"

# The root is named after the package list: a changed list makes a new root.
cache="${ORVEX_X86_CACHE:-/var/cache/orvex-x86}"
key="$(sed -n '/^PACKAGES=(/,/^)/p' scripts/install-deps.sh | sha256sum | cut -c1-12)"
root="$cache/bookworm-i386-$key"
mkdir -p "$cache"
# One run at a time per cache: a second waits for the first.
exec 9>"$cache/lock"
flock -w 3600 9 || fail "another run holds $cache/lock"

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null ||
      echo "build-x86: could not unmount ${mounted[$i]}" >&2
  done
  mounted=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_into() {
  local what="$1" where="$root$2"
  shift 2
  mkdir -p "$where"
  # A mount left by a run that was killed outright is replaced.
  if mountpoint -q "$where"; then umount -l "$where"; fi
  mount "$@" "$what" "$where" || fail "could not mount $what on $where"
  mounted+=("$where")
}

if [ ! -f "$root/.orvex-ready" ]; then
  # A root left half-made by an interrupted run is made anew, after its
  # mounts (the checkout among them) are gone.
  for d in "$root" "$root.tmp"; do
    [ -d "$d" ] || continue
    for where in /src /dev/pts /dev /proc /sys; do
      if mountpoint -q "$d$where"; then umount -l "$d$where"; fi
    done
    if grep -q " $d/" /proc/mounts; then fail "$d still has mounts; not removing it"; fi
    rm -rf --one-file-system "$d"
  done
  echo "build-x86: making the 32-bit root in $root (mirror $mirror)"
  debootstrap --arch=i386 --variant=minbase bookworm "$root.tmp" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    fail "debootstrap failed; see $cache/debootstrap.log"
  mv "$root.tmp" "$root"
  {
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    if [ -n "$security" ]; then echo "deb $security bookworm-security main"; fi
  } >"$root/etc/apt/sources.list"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# The tests reach their servers as localhost.
if ! grep -qw localhost "$root/etc/hosts" 2>/dev/null; then
  printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
fi

mount_into proc /proc -t proc
mount_into /dev /dev --bind
mount_into /dev/pts /dev/pts --bind
mount_into "$src" /src --bind

# linux32: uname inside reports i686, as a 32-bit kernel would.
in_root() { setarch i686 chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 CI="${CI:-}" "$@"; }

if [ ! -f "$root/.orvex-ready" ]; then
  in_root bash /src/scripts/install-deps.sh >"$cache/packages.log" 2>&1 ||
    fail "installing the package list in the root failed; see $cache/packages.log"
  in_root apt-get clean
  touch "$root/.orvex-ready"
fi
[ "$(in_root dpkg --print-architecture)" = i386 ] || fail "$root is not an i386 root"

jobs="${ORVEX_JOBS:-$(nproc)}"
# Optimised as the normal build, without debug information: the 32-bit tree
# is checked, not debugged, and its debug information alone fills gigabytes.
in_root bash -c "cd /src && cmake -S . -B build-x86 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO='-O2 -DNDEBUG' -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O2 -DNDEBUG' -DORVEX_BUILD_BENCH=OFF >/dev/null &&
  cmake --build build-x86 --parallel $jobs" || fail "the 32-bit build failed"

if [ "$run_tests" -eq 1 ]; then
  in_root bash -c "cd /src/build-x86 && ctest --output-on-failure --parallel $jobs" ||
    fail "the 32-bit test suite failed"
fi

if [ "$run_isql" -eq 1 ]; then
  # A 32-bit client through the root's unixODBC: isql queries the test server.
  in_root bash -s <<'CHECK' || fail "isql in the 32-bit root could not query the test server"
set -euo pipefail
work="$(mktemp -d)"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
/src/build-x86/TestServer/hs2server --port 0 --port-file "$work/port" --data /src/TestServer/data/sample.sql \
  >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 300); do
  [ -s "$work/port" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log"; exit 1; }
  sleep 0.1
done
[ -s "$work/port" ] || { echo "the test server did not start"; exit 1; }
printf '[Orvex32]\nDriver=/src/build-x86/liborveximpalaodbc32.so\n' >"$work/odbcinst.ini"
printf '[Orvex32DSN]\nDriver=Orvex32\nHost=127.0.0.1\nPort=%s\nUseNativeQuery=1\n' "$(cat "$work/port")" >"$work/odbc.ini"
printf '[Driver]\nODBCInstLib=libodbcinst.so.2\nERRORMESSAGESPATH=/src/Messages\n' >"$work/orvex.ini"
export ODBCSYSINI="$work" ODBCINI="$work/odbc.ini" ORVEXINI="$work/orvex.ini"
echo "SELECT id, language, greeting FROM greetings ORDER BY id" | isql -b -v Orvex32DSN | tee "$work/isql.out"
grep -q "rows fetched" "$work/isql.out"
CHECK
fi
