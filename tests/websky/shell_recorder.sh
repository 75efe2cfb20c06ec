#!/bin/sh
# Stands in for the user's browser when the shell opens a web page. The
# prefix's browser setting names this script and the log file; Wine's
# browser launcher adds the address, which is appended to the log, one per
# line.
[ $# -eq 2 ] || exit 1
printf '%s\n' "$2" >> "$1"
