// SPDX-License-Identifier: GPL-3.0-or-later
// A small, strict XML reader for the game's payloads: one root element,
// namespaces resolved, the five predefined entities and character
// references only. Comments, processing instructions, document types and
// anything after the root are refused, so a payload means the same here as
// in the desktop's reader.

export class XmlError extends Error {}

const NAME = /^[A-Za-z_\u00C0-\uFFFF][A-Za-z0-9_.\-\u00B7\u00C0-\uFFFF]*(?::[A-Za-z_\u00C0-\uFFFF][A-Za-z0-9_.\-\u00B7\u00C0-\uFFFF]*)?$/;
const PREDEFINED = { lt: '<', gt: '>', amp: '&', apos: "'", quot: '"' };
const XMLNS = 'http://www.w3.org/2000/xmlns/';
const XML_NS = 'http://www.w3.org/XML/1998/namespace';

function allowedChar(code) {
  return code === 0x9 || code === 0xa || code === 0xd || (code >= 0x20 && code <= 0xd7ff) ||
    (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

function checkChars(text) {
  for (const ch of text) {
    if (!allowedChar(ch.codePointAt(0))) throw new XmlError('a character XML does not allow');
  }
}

// Entities and character references of a text or attribute value.
function decode(raw) {
  return raw.replace(/&([^;&<]*);?/g, (whole, ref) => {
    if (!whole.endsWith(';')) throw new XmlError('an entity without its end');
    if (ref.startsWith('#')) {
      const code = /^#x[0-9A-Fa-f]+$/.test(ref) ? parseInt(ref.slice(2), 16)
        : /^#[0-9]+$/.test(ref) ? parseInt(ref.slice(1), 10) : NaN;
      if (!(code <= 0x10ffff) || !allowedChar(code)) throw new XmlError('a character reference XML does not allow');
      return String.fromCodePoint(code);
    }
    if (Object.hasOwn(PREDEFINED, ref)) return PREDEFINED[ref];
    throw new XmlError(`Entity '${ref}' not declared.`);
  });
}

// The element tree: {name, ns, attributes: [{name, ns, value}], children:
// [element | {text, cdata}]}. Throws XmlError with why.
export function readXml(text) {
  checkChars(text);
  let at = 0;
  if (text.charCodeAt(0) === 0xfeff) at = 1;
  const declaration = /^<\?xml\s[^?]*\?>/.exec(text.slice(at));
  if (declaration) at += declaration[0].length;
  let root = null;
  const fail = (why) => { throw new XmlError(why); };

  const skipSpace = () => {
    while (at < text.length && ' \t\r\n'.includes(text[at])) at++;
  };
  // What is neither an element nor text: refused wherever it stands.
  const refuseMarkup = () => {
    if (text.startsWith('<!--', at)) fail('a comment, declaration or instruction');
    if (text.startsWith('<?', at)) fail('a comment, declaration or instruction');
    if (text.startsWith('<!', at) && !text.startsWith('<![CDATA[', at)) fail('a comment, declaration or instruction');
  };

  const element = (scope) => {
    // at points at '<'
    at++;
    const nameMatch = /^[^\s/>]+/.exec(text.slice(at, at + 200));
    if (!nameMatch || !NAME.test(nameMatch[0])) fail('Start tag expected.');
    const qname = nameMatch[0];
    at += qname.length;
    const raw = [];
    for (;;) {
      const space = at;
      skipSpace();
      if (at >= text.length) fail('Premature end of document.');
      if (text[at] === '/' || text[at] === '>') break;
      if (space === at) fail('Expected whitespace between attributes.');
      const m = /^([^\s=/>]+)\s*=\s*(?:"([^"<]*)"|'([^'<]*)')/.exec(text.slice(at));
      if (!m) fail(at >= text.length - 1 ? 'Premature end of document.' : 'A malformed attribute.');
      if (!NAME.test(m[1])) fail('A malformed attribute name.');
      if (raw.some((a) => a.qname === m[1])) fail('Attribute redefined.');
      // Attribute-value normalization: literal white space becomes a space.
      const value = decode((m[2] ?? m[3]).replace(/[\t\n\r]/g, ' '));
      raw.push({ qname: m[1], value });
      at += m[0].length;
    }
    const inner = Object.create(scope);
    for (const a of raw) {
      if (a.qname === 'xmlns') inner[''] = a.value;
      else if (a.qname.startsWith('xmlns:')) {
        if (a.value === '') fail('An empty namespace of a prefix.');
        inner[a.qname.slice(6)] = a.value;
      }
    }
    const resolve = (qname, isAttribute) => {
      const colon = qname.indexOf(':');
      if (colon < 0) return { name: qname, ns: isAttribute ? '' : (inner[''] ?? '') };
      const prefix = qname.slice(0, colon);
      if (prefix === 'xml') return { name: qname.slice(colon + 1), ns: XML_NS };
      if (!(prefix in inner) || prefix === '') fail(`Namespace prefix '${prefix}' not declared`);
      return { name: qname.slice(colon + 1), ns: inner[prefix] };
    };
    const node = { ...resolve(qname, false), attributes: [], children: [] };
    for (const a of raw) {
      if (a.qname === 'xmlns' || a.qname.startsWith('xmlns:')) continue;
      const { name, ns } = resolve(a.qname, true);
      if (node.attributes.some((b) => b.name === name && b.ns === ns)) fail('Attribute redefined.');
      node.attributes.push({ name, ns, value: a.value });
    }
    if (text[at] === '/') {
      if (text[at + 1] !== '>') fail('Expected \'>\'.');
      at += 2;
      return node;
    }
    at++;
    for (;;) {
      if (at >= text.length) fail('Premature end of document.');
      const lt = text.indexOf('<', at);
      if (lt < 0) fail('Premature end of document.');
      if (lt > at) {
        const rawText = text.slice(at, lt);
        if (rawText.includes(']]>')) fail('Sequence \']]>\' not allowed in content.');
        node.children.push({ text: decode(rawText), cdata: false });
        at = lt;
      }
      if (text.startsWith('</', at)) {
        const end = /^<\/([^\s>]+)\s*>/.exec(text.slice(at));
        if (!end) fail(text.indexOf('>', at) < 0 ? 'Premature end of document.' : 'A malformed end tag.');
        if (end[1] !== qname) fail('Opening and ending tag mismatch.');
        at += end[0].length;
        return node;
      }
      if (text.startsWith('<![CDATA[', at)) {
        const close = text.indexOf(']]>', at);
        if (close < 0) fail('Premature end of document.');
        node.children.push({ text: text.slice(at + 9, close), cdata: true });
        at = close + 3;
        continue;
      }
      refuseMarkup();
      node.children.push(element(inner));
    }
  };

  const base = Object.create(null);
  base.xml = XML_NS;
  base.xmlns = XMLNS;
  for (;;) {
    skipSpace();
    if (at >= text.length) break;
    if (text[at] !== '<') fail(root ? 'Extra content at end of document.' : 'Start tag expected.');
    refuseMarkup();
    if (root) fail('Extra content at end of document.');
    if (text.startsWith('<![CDATA[', at) || text.startsWith('</', at)) fail('Start tag expected.');
    root = element(base);
  }
  if (!root) fail('Premature end of document.');
  return root;
}
