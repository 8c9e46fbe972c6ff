#!/bin/sh
# Rebuilds the seed corpora from the free data set of a build tree and the
# tools it built: small files of each kind, a saved game and its replay log
# from a short computer game, a hall of fame, PNGs from pictures. Inputs that
# once broke a reader are kept beside the seeds (named crash-*, leak-*,
# timeout-*) and are never touched here.
# usage: make_seeds.sh BUILD (a tree with data/ and vorrin-tool)
set -eu
build=$1
data=$build/data
tool=$build/vorrin-tool
corpus=$(cd "$(dirname "$0")" && pwd)/corpus
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
seed() { mkdir -p "$corpus/$1"; cp "$2" "$corpus/$1/seed-$(basename "$2")"; }

for f in torch.pic hill.pic cback.pic sad.pic king07.pic; do seed picture "$data/$f"; done
for f in back0a.pal hill.pal sp256.pal; do seed palette "$data/$f"; done
seed fonts "$data/fonts.dm"
for f in misc.exe nsound.dml mgraphic.exe asound.dml; do seed program_loader "$data/$f"; done
for f in king.txt produce.txt credits.txt; do seed keyed_text "$data/$f"; done

# The music block is the AdLib driver's data segment: the file from the
# paragraph its header names. Commands 1 (title) and 0 (silence) half way;
# 34 (the hall of fame's piece) and 35 (the alternating piece).
mkdir -p "$corpus/music"
python3 - "$data/asound.dml" "$corpus/music" <<'PY'
import struct, sys
raw = open(sys.argv[1], 'rb').read()
header = struct.unpack_from('<H', raw, 8)[0] * 16
image = raw[header:]
data_segment = struct.unpack_from('<H', image, 0x2A)[0]
block = image[data_segment * 16:][:29699]
for name, commands in (('title', (1, 0, 0, 0)), ('fame', (34, 0, 35, 0))):
    open(f'{sys.argv[2]}/seed-{name}', 'wb').write(bytes(commands) + block)
PY

# A short computer game: its saved image and map, and its replay log.
"$tool" autoplay --seed 7 --turns 25 --out "$scratch" >/dev/null
mkdir -p "$corpus/saved_game" "$corpus/replay_log"
cat "$scratch/DOMIN0.SVE" "$scratch/DOMIN0.map" >"$corpus/saved_game/seed-autoplay-25"
python3 - "$scratch/DOMIN0.SVE" "$corpus/replay_log/seed-autoplay-25" <<'PY'
import sys
image = open(sys.argv[1], 'rb').read()
length = int.from_bytes(image[30320:30322], 'little')
open(sys.argv[2], 'wb').write(image[30320:30322 + length])
PY

# A hall of fame of six games, one of them cleared.
mkdir -p "$corpus/hall_of_fame"
python3 - "$corpus/hall_of_fame/seed-six-games" <<'PY'
import struct, sys
records = b''
for i, (score, difficulty, year) in enumerate(
        [(900, 4, 1850), (700, 3, 1920), (500, 2, -200), (300, 1, 1500), (100, 0, 2020), (-1, 0, 0)]):
    records += struct.pack('<7h14s2s16s', score, difficulty, 0, year, 40 * i, 12, 3000 + i,
                           b'Ruler %d' % i, b'', b'Peoples %d' % i)
open(sys.argv[1], 'wb').write(records)
PY

# PNGs: pictures turned into indexed PNGs by the tool.
mkdir -p "$corpus/png2pic"
for f in torch hill; do "$tool" pic2png "$data/$f.pic" "$corpus/png2pic/seed-$f.png" >/dev/null; done
