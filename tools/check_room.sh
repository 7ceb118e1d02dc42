#!/bin/sh
# Compiles one file of a room of src/ and holds it to the rooms it may
# include. Every file named in the dependency file the compiler writes (-MF)
# but the one compiled, its symbolic links and "../" resolved, must lie in
# one of those rooms, outside the source tree (the system's headers) or in
# one of the OUTSIDE folders; else the object is removed and the compile
# fails, naming the file reached. The build runs each compile of a room
# through this (bank_room_target in CMakeLists.txt).
#
# Usage: check_room.sh ROOM SEEN SOURCE_DIR OUTSIDE COMPILER ARGS...
#   SEEN     the rooms ROOM may include, itself among them, joined by commas
#   OUTSIDE  folders of the source tree outside src/ that may be reached,
#            relative to SOURCE_DIR and joined by commas
room=$1 seen=$2 source=$3 outside=$4
shift 4
"$@" || exit

depfile= object= input= previous=
for a in "$@"; do
  case $previous in
    -MF) depfile=$a ;;
    -o) object=$a ;;
    -c) input=$a ;;
  esac
  previous=$a
done
if [ -z "$depfile" ] || [ ! -f "$depfile" ]; then
  echo "check_room.sh: the compile of $input (room $room) wrote no dependency file to check" >&2
  rm -f "$object"
  exit 1
fi

tree=$(cd "$source" && pwd -P)
self=$(realpath -- "$input")
# One name a line: the continuation backslashes off, the target (ending in
# a colon) left out; a name that does not resolve is an error too.
reached=$(sed 's/\\$//' "$depfile" | tr -s ' \t' '\n\n' | grep -v -e ':$' -e '^$' | xargs realpath --) || {
  echo "check_room.sh: the files $input (room $room) reached cannot all be found: $depfile" >&2
  rm -f "$object"
  exit 1
}
wrong=$(printf '%s\n' "$reached" |
  awk -v tree="$tree/" -v self="$self" -v seen=",$seen," -v outside=",$outside," '
    $0 == self || index($0, tree) != 1 { next }
    {
      rel = substr($0, length(tree) + 1)
      if (rel ~ /^src\//) {
        r = substr(rel, 5)
        sub(/\/.*/, "", r)
        if (index(seen, "," r ",") == 0) print rel
        next
      }
      n = split(outside, dirs, ",")
      for (k = 1; k <= n; ++k)
        if (dirs[k] != "" && index(rel, dirs[k] "/") == 1) next
      print rel
    }')
[ -z "$wrong" ] && exit 0
for f in $wrong; do
  echo "$input (room $room) reaches $f, which lies outside the rooms it may include ($seen)" >&2
done
rm -f "$object" "$depfile"
exit 1
