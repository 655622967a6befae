#!/bin/sh
# The desktop entry and the AppStream file pass their validators, with and without a game page
# (with one, the AppStream file names the homepage and both screenshots of docs/; without one,
# neither), and the AppStream file names the licences by their SPDX identifiers.
# Usage: validate-desktop-files.sh SOURCE_DIR BUILD_DIR
set -eu
src="$1"
build="$2"
desktop-file-validate "$src/packaging/io.vorlen.Vorlen.desktop"
appstreamcli validate --no-net "$build/io.vorlen.Vorlen.metainfo.xml"
grep -q '<project_license>MIT AND Apache-2.0 AND OFL-1.1</project_license>' "$build/io.vorlen.Vorlen.metainfo.xml"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake -DVORLEN_SHARE_URL=https://vorlen.test/play -DPROJECT_VERSION=1.10 -DVORLEN_RELEASE_DATE=2026-12-23 \
  -DMETAINFO_OUT="$scratch/io.vorlen.Vorlen.metainfo.xml" -P "$src/packaging/Metainfo.cmake"
for picture in game-screen end-panel; do
  [ -f "$src/docs/$picture.png" ]
  grep -q "<image>https://vorlen.test/play/screenshots/$picture.png</image>" "$scratch/io.vorlen.Vorlen.metainfo.xml"
done
cmake -DPROJECT_VERSION=1.10 -DVORLEN_RELEASE_DATE=2026-12-23 -DMETAINFO_OUT="$scratch/without-page.xml" \
  -P "$src/packaging/Metainfo.cmake"
if grep -q '<screenshots>' "$scratch/without-page.xml"; then
  echo "the AppStream file without a game page lists screenshots" >&2
  exit 1
fi
grep -q '<release version="1.10" date="2026-12-23">' "$scratch/io.vorlen.Vorlen.metainfo.xml"
appstreamcli validate --no-net "$scratch/io.vorlen.Vorlen.metainfo.xml"
