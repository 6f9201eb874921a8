#!/usr/bin/env bash
# make-test-certs.sh DIR: makes the TLS certificates of the tests in DIR.
#   ca.pem                     the test CA that clients trust
#   server.pem / server.key    signed by the CA; SAN DNS localhost and IP 127.0.0.1
#   selfsigned.pem / .key      self-signed, same names
#   untrusted.pem / .key       signed by another CA that nobody trusts
#   expired.pem / .key         signed by the CA, valid only in 2020
#   cnonly.pem / .key          signed by the CA; CN localhost, no subject alternative names
#   selfexpired.pem / .key     self-signed, same names as server.pem, valid only in 2020
#   selfother.pem / .key       self-signed for another host: CN and SAN DNS elsewhere.example
set -euo pipefail
dir="$1"
mkdir -p "$dir"
cd "$dir"

key() { openssl ecparam -name prime256v1 -genkey -noout -out "$1" 2>/dev/null; }
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n' > san.ext

ca() { # ca NAME
  key "$1.key"
  openssl req -x509 -new -key "$1.key" -sha256 -days 3650 -subj "/CN=Orvex test $1" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign -out "$1.pem"
}
signed() { # signed NAME CA
  key "$1.key"
  openssl req -new -key "$1.key" -subj "/CN=localhost" -out "$1.csr"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -sha256 -days 365 \
    -extfile san.ext -out "$1.pem" 2>/dev/null
}

ca ca
ca otherca
signed server ca
signed untrusted otherca

key selfsigned.key
openssl req -x509 -new -key selfsigned.key -sha256 -days 365 -subj "/CN=localhost" \
  -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -out selfsigned.pem

# An expired certificate needs explicit dates, which only "openssl ca" takes.
key expired.key
openssl req -new -key expired.key -subj "/CN=localhost" -out expired.csr
mkdir -p cadb
: > cadb/index.txt
echo 1000 > cadb/serial
cat > cadb/ca.cnf <<CNF
[ca]
default_ca = test
[test]
unique_subject = no
database = cadb/index.txt
serial = cadb/serial
new_certs_dir = cadb
default_md = sha256
policy = any
copy_extensions = none
[any]
commonName = supplied
[ext]
subjectAltName = DNS:localhost,IP:127.0.0.1
basicConstraints = CA:FALSE
CNF
openssl ca -batch -config cadb/ca.cnf -cert ca.pem -keyfile ca.key -extensions ext \
  -startdate 20200101000000Z -enddate 20201231000000Z -in expired.csr -out expired.pem 2>/dev/null

key cnonly.key
openssl req -new -key cnonly.key -subj "/CN=localhost" -out cnonly.csr
printf 'basicConstraints=CA:FALSE\n' > cnonly.ext
openssl x509 -req -in cnonly.csr -CA ca.pem -CAkey ca.key -CAcreateserial -sha256 -days 365 \
  -extfile cnonly.ext -out cnonly.pem 2>/dev/null

key selfexpired.key
openssl req -new -key selfexpired.key -subj "/CN=localhost" -out selfexpired.csr
openssl ca -batch -config cadb/ca.cnf -selfsign -keyfile selfexpired.key -extensions ext \
  -startdate 20200101000000Z -enddate 20201231000000Z -in selfexpired.csr -out selfexpired.pem 2>/dev/null

key selfother.key
openssl req -x509 -new -key selfother.key -sha256 -days 365 -subj "/CN=elsewhere.example" \
  -addext subjectAltName=DNS:elsewhere.example -out selfother.pem
