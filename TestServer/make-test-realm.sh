#!/usr/bin/env bash
# make-test-realm.sh DIR PORT: a throwaway Kerberos realm for tests, without
# any system service. Creates the realm ORVEX.TEST in DIR, starts its KDC on
# 127.0.0.1:PORT in the background (its pid is in
# DIR/kdc.pid; it ends by itself after 15 minutes), makes a keytab DIR/server.keytab for impala/localhost and a
# ticket cache DIR/ccache for the user tester. Source DIR/env for the
# variables the Kerberos library reads.
set -euo pipefail
dir="$1"
port="$2"
realm=ORVEX.TEST
mkdir -p "$dir"
cd "$dir"
cat > krb5.conf <<CONF
[libdefaults]
  default_realm = $realm
  dns_lookup_kdc = false
  dns_lookup_realm = false
  rdns = false
  udp_preference_limit = 1
[realms]
  $realm = {
    kdc = 127.0.0.1:$port
  }
CONF
cat > kdc.conf <<CONF
[kdcdefaults]
  kdc_ports = $port
  kdc_tcp_ports = $port
[realms]
  $realm = {
    database_name = $dir/principal
    key_stash_file = $dir/stash
    acl_file = $dir/kadm5.acl
    supported_enctypes = aes256-cts-hmac-sha1-96:normal
  }
[logging]
  kdc = FILE:$dir/kdc.log
CONF
: > kadm5.acl
cat > env <<CONF
export KRB5_CONFIG=$dir/krb5.conf
export KRB5_KDC_PROFILE=$dir/kdc.conf
export KRB5_KTNAME=$dir/server.keytab
export KRB5CCNAME=FILE:$dir/ccache
CONF
. ./env
# The master key and the user's password are random for each realm.
master="$(head -c 24 /dev/urandom | base64)"
password="$(head -c 24 /dev/urandom | base64)"
kdb5_util create -s -r "$realm" -P "$master" >/dev/null
kadmin.local -q "addprinc -randkey impala/localhost@$realm" >/dev/null 2>&1
kadmin.local -q "ktadd -k $dir/server.keytab impala/localhost@$realm" >/dev/null 2>&1
kadmin.local -q "addprinc -pw $password tester@$realm" >/dev/null 2>&1
# Bounded lifetime: the KDC ends by itself even if nobody stops it.
timeout 900 krb5kdc -n >/dev/null 2>&1 &
kdc=$!
echo $kdc > kdc.pid
# A loaded machine may take well over 10 s to start the KDC and answer.
deadline=$((SECONDS + 60))
while [ $SECONDS -lt $deadline ]; do
  if echo "$password" | kinit "tester@$realm" >/dev/null 2>kinit.err; then
    exit 0
  fi
  if ! kill -0 $kdc 2>/dev/null; then
    echo "krb5kdc ended (port $port taken?):" >&2
    tail -n 5 kdc.log >&2 2>/dev/null || true
    exit 1
  fi
  sleep 0.2
done
echo "kinit failed within 60 s:" >&2
cat kinit.err >&2
exit 1
