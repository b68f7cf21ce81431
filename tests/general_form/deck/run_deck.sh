#!/usr/bin/env bash
# The regression deck of general proposals: every proposal file under
# proposals/ is entered into the real form by the propose tool, on a copy of
# the staged program folder, and what it produced (the messages shown, the
# page count and the text of the PDF, `pdftotext -layout`) is compared with
# expected/<name>.txt. A changed figure shows as a diff of lines.
#
#   run_deck.sh <propose> <program folder> [--update]
#
# --update writes the expected files from this run instead of comparing.
set -euo pipefail
if (( $# < 2 || $# > 3 )) || { (( $# == 3 )) && [[ "$3" != "--update" ]]; }; then
  echo "usage: $0 <propose> <program folder> [--update]" >&2
  echo "  e.g. $0 build/tools/propose/propose build/program --update" >&2
  exit 2
fi
propose="$1"
program="$2"
update="${3:-}"
deck="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/program" "$work/out" "$work/actual"
cp -r "$program/Database" "$program/Report" "$program/Pics" "$program/settings.ini" "$work/program/"

names=()
args=()
for file in "$deck"/proposals/*.txt; do
  name="$(basename "$file" .txt)"
  names+=("$name")
  args+=("$file" "$work/out/$name.pdf")
done
"$propose" "$work/program" "${args[@]}" > "$work/log.txt" 2> "$work/errors.txt" || {
  cat "$work/errors.txt" >&2
  exit 1
}

# The log holds each proposal's lines in file order, each ending with "pdf: ...".
index=0
: > "$work/actual/${names[0]}.txt"
while IFS= read -r line; do
  echo "$line" >> "$work/actual/${names[$index]}.txt"
  if [[ "$line" == pdf:* ]]; then
    pdf="$work/out/${names[$index]}.pdf"
    if [[ -f "$pdf" ]]; then
      pdftotext -layout "$pdf" "$work/text.txt"
      # pdftotext ends every page with a form feed.
      echo "pages: $(tr -cd '\f' < "$work/text.txt" | wc -c)" >> "$work/actual/${names[$index]}.txt"
      cat "$work/text.txt" >> "$work/actual/${names[$index]}.txt"
    fi
    index=$((index + 1))
    if (( index < ${#names[@]} )); then : > "$work/actual/${names[$index]}.txt"; fi
  fi
done < "$work/log.txt"
if (( index != ${#names[@]} )); then
  echo "deck: $index of ${#names[@]} proposals reported" >&2
  exit 1
fi

if [[ "$update" == "--update" ]]; then
  mkdir -p "$deck/expected"
  rm -f "$deck"/expected/*.txt
  cp "$work"/actual/*.txt "$deck/expected/"
  echo "deck: ${#names[@]} expected files written"
  exit 0
fi
status=0
for name in "${names[@]}"; do
  if ! diff -u "$deck/expected/$name.txt" "$work/actual/$name.txt"; then
    status=1
  fi
done
exit $status
