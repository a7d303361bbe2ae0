#!/bin/sh
# Fokuro.exe must run on any Windows without installing anything, and start with no more
# than it needs: it imports only KERNEL32, USER32, GDI32 (which USER32 loads in any case; the
# window asks it which Japanese faces are installed) and msvcrt. The shell's library
# (ShellExecuteW) is loaded at the first web request, not imported.
#
#   check_imports.sh OBJDUMP FOKURO_EXE
set -eu
objdump="$1"
program="$2"
allowed="kernel32.dll user32.dll gdi32.dll msvcrt.dll"
imports="$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')"
[ -n "$imports" ] || { echo "no imports found in $program" >&2; exit 1; }
status=0
for dll in $imports; do
  case " $allowed " in
    *" $dll "*) echo "ok   $dll" ;;
    *) echo "FAIL $dll is imported; only $allowed may be"; status=1 ;;
  esac
done
exit $status
