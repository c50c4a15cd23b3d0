// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the page into dist/ (or the folder given): the bundled script and
// style, the texts of the five languages from the program's lang/ files and
// the motif names, the built-in themes' strips, the flags and the sounds.
import * as esbuild from 'esbuild';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const out = resolve(process.argv[2] ?? join(here, 'dist'));

// code, language file, flag picture, column in the motif names.
const LANGUAGES = [
  ['de', 'deutsch.lng', 0, 3], ['en', 'english.lng', 1, 4], ['it', 'italiano.lng', 3, 5],
  ['es', 'spanish.lng', 5, 6], ['fr', 'french.lng', 6, 7],
];
// The program's texts the page shows.
const TEXT_IDS = [119, 121, 125, 129, 130, 138, 154, 400, 401, 402, 403, 404, 405, 407, 408, 430, 431, 432, 433,
  436, 437, 720, 721, 723, 724, 725, 726, 727, 728, 729, 730];
const THEMES = 19;
const SOUNDS = [101, 102, 104, 105, 106, 107, 108, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122];

function readLang(file) {
  const texts = {};
  let inLang = false;
  for (const line of readFileSync(join(root, 'lang', file), 'utf8').split(/\r?\n/)) {
    if (/^\s*\[/.test(line)) inLang = /^\s*\[Lang\]\s*$/i.test(line);
    const m = inLang && /^(\d+)=(.*)$/.exec(line);
    if (m) texts[Number(m[1])] = m[2].replace(/&(?=\S)/, '');
  }
  return texts;
}

function readTable(path) {
  return readFileSync(path, 'utf8').split(/\r?\n/).filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
}

rmSync(out, { recursive: true, force: true });
for (const d of ['lang', 'pictures', 'sounds']) mkdirSync(join(out, d), { recursive: true });

const pageTexts = readTable(join(here, 'texts.tsv'));
const motifs = readTable(join(root, 'resources/art/motif_names.tsv'));
LANGUAGES.forEach(([code, file, , column], i) => {
  const all = readLang(file);
  const texts = {};
  for (const id of TEXT_IDS) {
    if (!all[id]) throw new Error(`text ${id} is missing in ${file}`);
    texts[id] = all[id];
  }
  const page = Object.fromEntries(pageTexts.map((row) => [row[0], row[1 + i]]));
  for (const [key, value] of Object.entries(page)) if (!value) throw new Error(`${key} has no ${code} text`);
  const names = {};
  for (const row of motifs) {
    const [theme, motif] = [Number(row[0]), Number(row[1])];
    (names[theme] ??= [])[motif - 1] = row[column];
  }
  writeFileSync(join(out, 'lang', `${code}.json`), JSON.stringify({ texts, page, motifs: names }));
});

const pictures = join(root, 'resources/pictures');
for (let t = 1; t <= THEMES; t++)
  for (const f of [`strip_${t}.png`, `strip_${t}@2x.png`]) copyFileSync(join(pictures, f), join(out, 'pictures', f));
for (const [, , flag] of LANGUAGES)
  for (const f of [`flag_${flag}.png`, `flag_${flag}@2x.png`]) copyFileSync(join(pictures, f), join(out, 'pictures', f));
for (const s of SOUNDS) copyFileSync(join(root, 'resources/sounds', `${s}.wav`), join(out, 'sounds', `${s}.wav`));

await esbuild.build({
  entryPoints: [join(here, 'src/main.js'), join(here, 'src/style.css')],
  bundle: true, minify: true, format: 'esm', target: ['es2022'], outdir: out, logLevel: 'warning',
  legalComments: 'eof', entryNames: '[name]',
});
copyFileSync(join(here, 'src/index.html'), join(out, 'index.html'));
copyFileSync(join(pictures, 'thumb_1.png'), join(out, 'icon.png'));
console.log(`The page is in ${out}`);
