#!/usr/bin/env bash
# The layer check against its fixtures: it must fail, naming each wrong include by file and line,
# and must let the allowed ones pass (legacy/bridge knowing the SDK, game/ using the bridge).
set -u
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/../../scripts/check-layers" "$here/against" 2>&1)
rc=$?
expected=(
  'engine/core/UsesTheUi.h:2: includes "engine/ui/Canvas.h"'
  'game/core/PastTheBridge.h:2: includes "legacy/QuorAds.h"'
  'sdk/ads/KnowsTheGame.h:2: includes "game/core/GameMgr.h"'
  'tests/engine/core/TestUsesTheSdk.h:2: includes "sdk/ads/AdMgr.h"'
)
status=0
[ "$rc" -eq 1 ] || { echo "expected exit code 1, got $rc"; status=1; }
for e in "${expected[@]}"; do
  grep -qF "$e" <<<"$out" || { echo "missing: $e"; status=1; }
done
[ "$(grep -c ': includes ' <<<"$out")" -eq ${#expected[@]} ] || { echo "unexpected lines:"; status=1; }
[ $status -eq 0 ] || echo "$out"
exit $status
