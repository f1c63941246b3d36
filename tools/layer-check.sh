#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, and
# names the file, the line and the include. The layers, lowest first:
# platform/, System/, Objects/ and datafiles/, then the programs frontend/,
# editor/ and worldmap/. wx (the library's <wx/...> headers and our
# platform/wx/ and editor/wx/) is included only by platform/wx/, editor/wx/
# and the programs' entries; worldmap/ stands on platform/ alone. tests/,
# tools/ and bench/ use every layer and are not checked.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

LOWER="Objects/, datafiles/, System/ and platform/"

# Sets REPLY to the include as a path from the top of the tree: a quoted
# include that names a file beside the includer is made relative to the top;
# anything else is taken as written.
resolve() {
  local dir=$1 name=$2 quoted=$3
  REPLY=$name
  [ "$quoted" = 1 ] && [ -e "$dir/$name" ] || return 0
  local -a parts=() out=()
  local p
  IFS=/ read -r -a parts <<<"$dir/$name"
  for p in "${parts[@]}"; do
    case $p in
      . | '') ;;
      ..) [ ${#out[@]} -eq 0 ] || unset 'out[${#out[@]}-1]' ;;
      *) out+=("$p") ;;
    esac
  done
  local IFS=/
  REPLY="${out[*]}"
}

# Sets RULE to the rule that FILE including INC breaks, or to nothing.
broken_rule() {
  local file=$1 inc=$2
  RULE=
  local wx=0
  case $inc in wx/* | platform/wx/* | editor/wx/*) wx=1 ;; esac
  case $file in
    Objects/* | datafiles/* | System/* | platform/*)
      case $inc in
        frontend/* | editor/* | worldmap/*) RULE="$LOWER never include frontend/, editor/ or worldmap/" ;;
        *) [ $wx = 0 ] || [[ $file == platform/wx/* ]] || RULE="$LOWER (but platform/wx/) never include wx" ;;
      esac
      ;;
  esac
  [ -z "$RULE" ] || return 0
  case $file in
    System/*)
      case $inc in
        Objects/* | datafiles/*) RULE="System/ never includes Objects/ or datafiles/" ;;
      esac
      ;;
    platform/*)
      case $inc in
        System/* | Objects/* | datafiles/*) RULE="platform/ never includes System/, Objects/ or datafiles/" ;;
      esac
      ;;
    worldmap/*)
      case $inc in
        worldmap/* | platform/*) ;;
        Objects/* | datafiles/* | System/* | frontend/* | editor/* | tests/* | tools/* | bench/* | wx/*)
          RULE="worldmap/ includes only worldmap/ and platform/"
          ;;
      esac
      ;;
    editor/wx/*) ;;
    editor/*)
      [ $wx = 0 ] || RULE="editor/ outside editor/wx/ never includes editor/wx/ or wx"
      ;;
    frontend/program/*) ;;
    frontend/*)
      case $inc in
        editor/*) RULE="frontend/ never includes editor/ (only the program's entry, frontend/program/, does)" ;;
        wx/*) RULE="only platform/wx/ and editor/wx/ include the wx library" ;;
      esac
      ;;
  esac
}

status=0
while IFS=: read -r file lineno line; do
  [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
  quoted=0
  [ "${BASH_REMATCH[1]}" != '"' ] || quoted=1
  resolve "${file%/*}" "${BASH_REMATCH[2]}" "$quoted"
  broken_rule "$file" "$REPLY"
  if [ -n "$RULE" ]; then
    echo "$file:$lineno: includes $REPLY: $RULE" >&2
    status=1
  fi
done < <(find Objects datafiles System platform frontend editor worldmap -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) -print0 |
  sort -z | xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include')
if [ $status -ne 0 ]; then echo "layer-check: the includes above run upward" >&2; fi
exit $status
