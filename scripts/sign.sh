#!/usr/bin/env bash
# Signs programs in place, in the order given, with Authenticode (SHA-256):
# each with its name and the publisher's URL in the signature, from the
# PKCS#12 file STRUMBOLT_SIGN_PFX and its password STRUMBOLT_SIGN_PASSWORD,
# and time-stamped by STRUMBOLT_SIGN_TIMESTAMP_URL (an RFC 3161 server) when
# that is set, so that the signature outlives the certificate.
# Usage: sign.sh <program> <name> [<program> <name> ...]
set -euo pipefail

url=${STRUMBOLT_SIGN_URL:-https://www.strumbolt.com/}
if [ ! -f "${STRUMBOLT_SIGN_PFX:?names the PKCS#12 file}" ]; then
  echo "sign.sh: no certificate file at $STRUMBOLT_SIGN_PFX" >&2
  exit 1
fi
: "${STRUMBOLT_SIGN_PASSWORD?must be set (empty for a file without one)}"

while (($#)); do
  program=$1 name=$2
  shift 2
  options=(-pkcs12 "$STRUMBOLT_SIGN_PFX" -h sha256 -n "$name" -i "$url")
  if [ -n "${STRUMBOLT_SIGN_TIMESTAMP_URL:-}" ]; then
    options+=(-ts "$STRUMBOLT_SIGN_TIMESTAMP_URL")
  fi
  rm -f "$program.signed"
  # The password goes through a pipe, never onto a command line that others can read.
  if ! log=$(osslsigncode sign "${options[@]}" -readpass <(printf '%s' "$STRUMBOLT_SIGN_PASSWORD") \
               -in "$program" -out "$program.signed" 2>&1); then
    rm -f "$program.signed"
    echo "sign.sh: signing $program failed:" >&2
    echo "$log" >&2
    exit 1
  fi
  mv "$program.signed" "$program"
  echo "sign.sh: signed $program as \"$name\""
done
