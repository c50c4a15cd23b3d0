// SPDX-License-Identifier: GPL-3.0-or-later
// The five languages: the browser's among them, or the one chosen with a
// flag (remembered). Texts come from the files the build made of lang/.

export const LANGUAGES = [
  { code: 'de', flag: 0, name: 'Deutsch' }, { code: 'en', flag: 1, name: 'English' },
  { code: 'it', flag: 3, name: 'Italiano' }, { code: 'es', flag: 5, name: 'Español' },
  { code: 'fr', flag: 6, name: 'Français' },
];

export function chooseLanguage(stored, browserLanguages) {
  const codes = LANGUAGES.map((l) => l.code);
  if (codes.includes(stored)) return stored;
  for (const tag of browserLanguages ?? []) {
    const code = String(tag).toLowerCase().split('-')[0];
    if (codes.includes(code)) return code;
  }
  return 'en';
}

export async function loadLanguage(code) {
  const response = await fetch(`lang/${code}.json`);
  if (!response.ok) throw new Error(`lang/${code}.json: ${response.status}`);
  return response.json();
}

// Text n with %1 filled in, as plain text.
export function fill(text, ...args) {
  return args.reduce((t, a, i) => t.split(`%${i + 1}`).join(a), text ?? '');
}
