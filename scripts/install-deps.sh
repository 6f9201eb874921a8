#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libicu-dev libssl-dev openssl
  libsasl2-dev libsasl2-modules libsasl2-modules-gssapi-mit sasl2-bin
  libkrb5-dev krb5-kdc krb5-admin-server krb5-user
  locales
  libexpat1-dev libboost-regex-dev libboost-dev
  libthrift-dev thrift-compiler
  unixodbc unixodbc-dev odbcinst
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  bison flex clang-14 libclang-rt-14-dev
  python3 python3-pyodbc
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The comma-decimal locale the number tests switch to (they can also make it
# in the build tree from the sources of the locales package).
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "Generating the locale de_DE.UTF-8"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "de_DE.UTF-8 could not be generated system-wide; the tests make it in the build tree"
fi
