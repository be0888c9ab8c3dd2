#!/usr/bin/env bash
# scripts/check-layers on small scratch trees: each holds one file with one
# include, and the script must pass the tree or name the include that
# crosses a floor, however the include is written.
# Usage: check_layers_check.sh <scripts/check-layers>
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# The scratch tree: the script beside an empty src/ of a few floors.
tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/src/"{model,render/core,platform,shell,preview,screens/plate,special,app}
cp "$script" "$tree/scripts/check-layers"

# <file in src/> <include line> <pass|fail> [<text the failure names>]
check() {
  local file="$1" include="$2" expected="$3" named="${4:-}"
  printf '#pragma once\n%s\n' "$include" >"$tree/src/$file"
  bash "$tree/scripts/check-layers" >"$work/out" 2>&1
  local status=$?
  rm "$tree/src/$file"
  local what="$file: $include"
  if [[ "$expected" == pass && "$status" -ne 0 ]]; then
    echo "FAIL: $what was refused"; cat "$work/out"; failures=$((failures + 1))
  elif [[ "$expected" == fail && "$status" -eq 0 ]]; then
    echo "FAIL: $what was let through"; cat "$work/out"; failures=$((failures + 1))
  elif [[ -n "$named" ]] && ! grep -qF "src/$file:2: includes $named" "$work/out"; then
    echo "FAIL: $what was not named as \"$named\""; cat "$work/out"; failures=$((failures + 1))
  else
    echo "ok: $what ($expected)"
  fi
}

# A project header above the floor, in quotes or in angle brackets.
check model/design.h '#include "shell/app.h"' fail '"shell/app.h" (shell, from model)'
check model/design.h '#include <shell/app.h>' fail '<shell/app.h> (shell, from model)'
check render/core/page.h '#  include <platform/controls.h>' fail '<platform/controls.h> (platform, from core)'
# Another subsystem's screens, in angle brackets.
check preview/frm_preview.cpp '#include <screens/plate/frm_plate.h>' fail \
  '<screens/plate/frm_plate.h> (screens/plate, from preview)'
check special/frm_setup.cpp '#include <preview/frm_preview.h>' fail \
  '<preview/frm_preview.h> (preview, from special)'
# Its own floor and those below, in angle brackets; app includes anything.
check shell/app.h '#include <model/design.h>' pass
check screens/plate/frm_plate.cpp '#include <screens/plate/frm_plate.h>' pass
check app/screen_directory.cpp '#include <special/frm_setup.h>' pass
# Angle brackets that do not start in a src/ folder are no project header;
# a Qt header is still refused in plain C++.
check model/design.h '#include <vector>' pass
check model/design.h '#include <sys/stat.h>' pass
check platform/controls.h '#include <QString>' pass
check model/design.h '#include <QString>' fail 'a Qt header in plain C++ (model)'
# A path that steps back with "..": the folder it starts in is not the one it
# reaches, so it is refused wherever it leads, in quotes or in angle brackets,
# from any floor, app included.
check special/frm_setup.cpp '#include "shell/../screens/scales/frm_scales.h"' fail \
  '"shell/../screens/scales/frm_scales.h" (a ".." in its path)'
check special/frm_setup.cpp '#include <shell/../screens/scales/frm_scales.h>' fail \
  '<shell/../screens/scales/frm_scales.h> (a ".." in its path)'
check preview/frm_preview.cpp '#include "../preview/frm_preview.h"' fail \
  '"../preview/frm_preview.h" (a ".." in its path)'
check model/design.h '#include <../src/model/numbers.h>' fail \
  '<../src/model/numbers.h> (a ".." in its path)'
check app/screen_directory.cpp '#include "app/../special/frm_setup.h"' fail \
  '"app/../special/frm_setup.h" (a ".." in its path)'

if [[ "$failures" -ne 0 ]]; then
  echo "$failures case(s) failed"
  exit 1
fi
