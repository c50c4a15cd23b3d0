#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the small seed files of the fuzz targets into the folders beside this
# script. Every seed is made here from scratch; run it again after a change.
import base64
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    os.makedirs(os.path.join(here, target), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(here, target, name), "wb") as f:
        f.write(data)


# --- private-profile files (language files) ---
put("profile", "lang.lng", "[Lang]\r\n0001=Deutsch\r\n0002=\"  Spiel  \"\r\n;0003=comment\r\n0004 = Ende\r\n")
put("profile", "cp1252.lng", b"[Lang]\n0100=Gr\xfc\xdfe \x80\n[lang]\n0100=second\n")
put("profile", "odd.ini", "\ufeff[ x]y ]\r0001='a'\r\n[Lang\n0001==\x00cut\nnoequals\n\n[Optionen]\nSprache=1\n")

# --- highscore files ---
KEY = b"Quendo"


def conv(entry):
    raw = bytes(b ^ KEY[i % len(KEY)] for i, b in enumerate(entry.encode("cp1252")))
    hexed = raw.hex().upper()
    return "%02d%s" % (len(hexed), hexed)


hs = ["[m20]"]
for place, entry in enumerate(["0001200034Anna", "0001500061J\u00f6rg", "9999999999 "], start=1):
    hs.append("%d=%s" % (place, conv(entry)))
hs += ["[m2-1]", "1=" + conv("0002000100Bo"), "2=9999999999", "3=04ZZZZ", "4=0"]
put("highscore", "Quendo.hsc", "\r\n".join(hs) + "\r\n")
put("highscore", "damaged.hsc", "[m50]\r\n1=2851\r\n2=" + conv("0000100001" + "x" * 39) + "\r\n10=06A1B2\r\n")


# --- a player's history ---
HEADER = ("date,length_s,board_size,pieces,theme,pair_kind,remove_found,swap_wrong,display_time_s,"
          "until_click,clock_shown,tries,pairs,time_s,result,others")
rows = [HEADER,
        "2026-11-02T09:14:05Z,180,0,12,2,0,1,0,1,1,0,11,6,170,alone,",
        '2026-11-03T10:00:00Z,240,1,20,"Family, summer",1,1,1,2.5,0,1,15,6,200,won,"Ben;Computer (hard)"',
        '2026-11-04T10:00:00Z,60,2,30,7,0,0,0,10,0,1,4,2,50,left,"Ann ""the fox"""']
put("history", "history.csv", "\r\n".join(rows) + "\r\n")
bad = [HEADER,
       "2099-01-01T00:00:00Z,1,0,12,2,0,1,0,1,0,1,10,6,10,alone,",   # in the future
       "2026-11-02T09:14:05Z,180,0,12,2,0,1,0,1,1,0,-3,6,170,alone,",  # negative tries
       "2026-11-02T09:14:05Z,180,0,12,2,0,1,0,1,1,0,11,6,170,alone,\x01bell",
       "2026-11-02T09:14:05Z,180,0,12," + "x" * 10000 + ",0,1,0,1,1,0,11,6,170,alone,",
       '"unterminated,2026',
       "2026-11-02T09:14:05Z,180,0,12,2,0,1,0,1,1,0,11,6"]
put("history", "damaged.csv", "\n".join(bad))


# --- Standard MIDI files ---
def chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body


track0 = (b"\x00\xff\x51\x03\x07\xa1\x20"        # tempo 500000
          b"\x00\xc0\x05"                        # program change
          b"\x00\x90\x3c\x64\x60\x3c\x00"        # note on, off by running status
          b"\x00\xf0\x02\x7e\xf7"                # sysex
          b"\x30\xff\x2f\x00")                   # end of track
put("smf", "format0.mid", chunk(b"MThd", struct.pack(">HHH", 0, 1, 96)) + chunk(b"MTrk", track0))
tempo = b"\x00\xff\x51\x03\x0f\x42\x40\x83\x00\xff\x51\x03\x03\xd0\x90\x00\xff\x2f\x00"
notes = b"\x00\x99\x24\x70\x81\x00\x89\x24\x00\x00\xb9\x07\x64\x00\xe9\x00\x40\x00\xff\x2f\x00"
put("smf", "format1.mid", chunk(b"MThd", struct.pack(">HHH", 1, 2, 480)) + chunk(b"MTrk", tempo)
    + chunk(b"XFIH", b"\x01\x02") + chunk(b"MTrk", notes))


# --- wave files ---
def wave(channels, rate, bits, samples):
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    body = b"WAVE" + chunk_le(b"fmt ", fmt) + chunk_le(b"LIST", b"INFOx") + chunk_le(b"data", samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def chunk_le(kind, body):
    return kind + struct.pack("<I", len(body)) + body + (b"\x00" if len(body) % 2 else b"")


put("wave", "mono8.wav", wave(1, 8000, 8, bytes([128, 200, 255, 200, 128, 56, 0, 56] * 4)))
put("wave", "stereo16.wav", wave(2, 22050, 16, struct.pack("<16h", *([0, 0, 16000, -16000, 32767, -32768, -8000, 8000] * 2))))


# --- pictures ---
def png(width, height, rows, colour_type=2, depth=8):
    def c(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + c(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
            + c(b"IDAT", zlib.compress(rows)) + c(b"IEND", b""))


put("picture", "tiny.png", png(2, 2, b"\x00\xff\x00\x00\x00\xff\x00\x01\x00\x00\xff\x10\x20\x30"))
# A header that declares a picture far beyond the ceiling over a few bytes of data.
put("picture", "huge.png", png(30000, 30000, b"\x00" * 16))
bmp_pixels = b"\x00\x00\xff\xff\xff\xff\x00\x00" + b"\xff\x00\x00\x00\xff\x00\x00\x00"
put("picture", "tiny.bmp", b"BM" + struct.pack("<IHHI", 14 + 40 + len(bmp_pixels), 0, 0, 54)
    + struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(bmp_pixels), 2835, 2835, 0, 0) + bmp_pixels)
put("picture", "tiny.ppm", b"P6\n2 2\n255\n\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff")
put("picture", "tiny.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">'
    '<rect width="4" height="2" fill="#c00"/><text y="4">Q</text></svg>')
put("picture", "tiny.xpm", '/* XPM */\nstatic char *q[] = {\n"2 2 2 1",\n"a c #FF0000",\n"b c None",\n"ab",\n"ba"};\n')
put("picture", "tiny.gif", b"GIF89a\x02\x00\x02\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff"
    b",\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x84\x51\x00;")


# --- game payloads in room messages ---
NS = "urn:x-quendo:game:1"
commit = base64.b64encode(bytes(range(12)) * 32).decode()
salt = base64.b64encode(b"0123456789abcdef").decode()
put("payload", "deal.xml", '<game xmlns="%s" id="g-7Kx2" seq="1"><deal pieces="12" theme="3" wait="1500" remove="1" swap="1">'
    '<seat jid="anna@example.org" name="Anna"/><seat jid="ben@example.org" name="Ben" computer="1"/>'
    '<commit>%s</commit></deal></game>' % (NS, commit))
put("payload", "move.xml", '<game xmlns="%s" id="g-7Kx2" seq="3"><move s="1" p="4" after="2"/></game>' % NS)
put("payload", "reveal.xml", '<game xmlns="%s" id="g-7Kx2" seq="2"><reveal s="1" p="4" m="17" salt="%s"/></game>' % (NS, salt))
put("payload", "end.xml", '<game xmlns="%s" id="g-7Kx2" seq="9"><end><open p="0" m="1" salt="%s"/>'
    '<open p="11" m="38" salt="%s"/></end></game>' % (NS, salt, salt))
put("payload", "stop.xml", '<game xmlns="%s" id="g-7Kx2" seq="10"><stop why="commitment"/></game>' % NS)
put("payload", "pause.xml", "<game xmlns='%s' id='g' seq='4294967295'><pause why='left'/></game>" % NS)
put("payload", "entities.xml", '<!DOCTYPE game [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;&a;">]>'
    '<game xmlns="%s" id="&b;" seq="1"><resume/></game>' % NS)



# --- card sets of one's own (zip archives with a manifest) ---
def card_set(entries, links=()):
    import io
    import json
    import zipfile
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            if not isinstance(data, bytes):
                data = json.dumps(data, ensure_ascii=False).encode("utf-8")
            info = zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            if name in links:
                info.external_attr = (0o120777 << 16)
            z.writestr(info, data)
    return out.getvalue()


tiny_wav = (b"RIFF" + struct.pack("<I", 36 + 8) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16)
            + b"data" + struct.pack("<I", 8) + b"\x00\x01\x00\x02\x00\x03\x00\x04")
words = ["Hund", "Katze", "B\u00e4r", "M\u00f6we", "Igel", "Fuchs"]
cards = [{"word": w, "translation": w.upper()} for w in words]
cards[0]["picture"] = "cards/001.png"
cards[1]["recording"] = "cards/002.wav"
put("set", "good.quendoset", card_set([
    ("manifest.json", {"format": 1, "name": "Tiere", "languages": ["de", "en"], "cards": cards}),
    ("cards/001.png", png(2, 2, b"\x00\xff\x00\x00\x00\xff\x00\x01\x00\x00\xff\x10\x20\x30")),
    ("cards/002.wav", tiny_wav)]))
put("set", "outside.quendoset", card_set([
    ("manifest.json", {"format": 1, "name": "x", "cards": [{"picture": "../p.png"}] * 6}),
    ("../p.png", png(2, 2, b"\x00" * 14))]))
put("set", "link.quendoset", card_set([
    ("manifest.json", {"format": 1, "name": "x", "cards": [{"word": "a", "recording": "r.wav"}] * 6}),
    ("r.wav", b"/etc/passwd")], links=("r.wav",)))
put("set", "huge-picture.quendoset", card_set([
    ("manifest.json", {"format": 1, "name": "x", "cards": [{"picture": "p.png"}] * 6}),
    ("p.png", png(30000, 30000, b"\x00" * 16))]))
put("set", "missing.quendoset", card_set([
    ("manifest.json", {"format": 1, "name": "x", "cards": [{"word": "a", "picture": "gone.png"}] * 6})]))


# --- word lists (CSV, TSV, a deck's plain-text export) ---
put("wordlist", "header.csv", "Word,Translation\r\nHund,dog\r\n\"Katze, gro\u00df\",\"big \"\"cat\"\"\"\r\n\"two\nlines\",x\r\n")
put("wordlist", "semicolons.csv", b"B\xe4r;bear\nM\xf6we;gull\n;nothing\n\"open;never closed\nIgel;hedgehog\n")
put("wordlist", "utf16.tsv", b"\xff\xfe" + "Wort\t\u00dcbersetzung\nT\u00fcr\tdoor\n".encode("utf-16-le"))
put("wordlist", "deck.txt", "#separator:tab\n#html:true\n#guid column:1\n#tags column:4\n"
    "g1\t<b>Hund</b>\tdog&nbsp;<br>hound\tanimals\ng2\tKatze [sound:k.mp3]\t&#x63;at\t\n")
