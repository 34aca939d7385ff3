#!/bin/sh
# story_screen.sh KIDSAPP HOME SCRIPT: plays the story screen's script on a fresh home and checks
# its trace: the pages' titles in order, the share only after the parental gate, no link at all.
set -eu
app=$1 home=$2 script=$3
rm -rf "$home"
out=$("$app" --headless --seed 7 --country US --trace --home "$home" --script "$script" 2>&1) || {
    echo "$out"
    exit 1
}
echo "$out"
fail() {
    echo "FAILED: $1"
    exit 1
}
titles=$(echo "$out" | sed -n 's/.*txt_Title: "\(.*\)"$/\1/p' | tr '\n' '|')
[ "$titles" = "Why is our app free?|Free for every child|No ads, ever|Made with parents and teachers|Our story|Made with parents and teachers|" ] ||
    fail "page titles: $titles"
echo "$out" | grep -q "outside: link" && fail "the story screen opened a link"
gate=$(echo "$out" | grep -n "screen: ParentSectionPopUp" | head -1 | cut -d: -f1)
share=$(echo "$out" | grep -n "outside: share" | head -1 | cut -d: -f1)
[ -n "$gate" ] || fail "the share did not ask the gate"
[ -n "$share" ] || fail "nothing was shared after the gate"
[ "$share" -gt "$gate" ] || fail "shared before the gate"
echo "$out" | grep -q "Share: .*, target none" || fail "no share sheet"
echo "story screen: pages, gate-first share and no links as expected"
