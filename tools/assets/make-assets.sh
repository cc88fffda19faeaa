#!/usr/bin/env bash
# Rebuilds the game's data folder game/ from the generators beside this script:
# pictures, sound effects, music, stage scripts and the configuration file.
# Needs g++, LodePNG (liblodepng-dev), lame and oggenc (vorbis-tools).
# The output is the same, byte for byte, on every run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
game="$root/game"

for tool in g++ lame oggenc; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-assets: $tool is missing (apt-get install -y g++ liblodepng-dev lame vorbis-tools)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

flags=(-std=c++17 -O2 -Wall -Wextra)
g++ "${flags[@]}" -o "$work/pictures" "$here/pictures.cpp" -llodepng &
g++ "${flags[@]}" -o "$work/sounds" "$here/sounds.cpp" &
g++ "${flags[@]}" -o "$work/music" "$here/music.cpp" &
g++ "${flags[@]}" -o "$work/stages" "$here/stages.cpp" &
wait

# Start from empty folders so no file of an older run is left behind.
rm -rf "$game/Images" "$game/Sounds" "$game/Music" "$game/Stages"
mkdir -p "$game/Images" "$game/Sounds" "$game/Music" "$game/Stages" "$work/wav"

"$work/stages" "$game"
"$work/pictures" "$game"
"$work/sounds" "$game" >/dev/null
"$work/music" "$work/wav"

# The title and boss tracks are MP3, the stage tracks Ogg Vorbis. A fixed
# stream serial keeps the Ogg files identical from run to run.
for name in Intro Boss; do
    lame --quiet -b 96 "$work/wav/$name.wav" "$game/Music/$name.mp3"
done
serial=1
for n in 1 2 3 4 5 6; do
    oggenc -Q -q 3 --serial "$serial" -o "$game/Music/Stage$n.ogg" "$work/wav/Stage$n.wav"
    serial=$((serial + 1))
done

echo "make-assets: game data written to $game ($(du -sh "$game" | cut -f1))"
