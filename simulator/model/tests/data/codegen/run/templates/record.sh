# Records its arguments in the working folder: their count, then one a line.
printf '%s\n' "$#" "$@" >> recorded.txt
