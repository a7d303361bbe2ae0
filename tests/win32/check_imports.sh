#!/bin/sh
# Fokuro.exe must run on any Windows without installing anything: every DLL it imports must
# be one that comes with the system.
#
#   check_imports.sh OBJDUMP FOKURO_EXE
set -eu
objdump="$1"
program="$2"
allowed="kernel32.dll user32.dll gdi32.dll shell32.dll advapi32.dll msvcrt.dll"
imports="$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')"
[ -n "$imports" ] || { echo "no imports found in $program" >&2; exit 1; }
status=0
for dll in $imports; do
  case " $allowed " in
    *" $dll "*) echo "ok   $dll" ;;
    *) echo "FAIL $dll is not a system DLL"; status=1 ;;
  esac
done
exit $status
