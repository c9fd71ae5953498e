#!/usr/bin/env python3
"""Writes the seed corpus: the reader tests' fixture files and the examples, each a small file.

Run from anywhere: python3 tests/fuzz/make-seeds.py. Files already in a corpus folder stay."""
import os
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent

# Files of the loader tests (bytes as they stand on disk).
DOCUMENTS = {
    "service": b"[Service]\r\nTags=ZentrixDebug\r\n",
    "bom": b"\xef\xbb\xbf[Service]\nTags=ZentrixDebug\n",
    "utf16": b"\xff\xfe[\x00S\x00]\x00",
    "utf32": b"\x00\x00\xfe\xff",
    "one-byte": b"x",
    "loose": b"k=1\na: 2\nb := 3\n[S]\nc=4\n",
    "merge-sections": b"[B]\nx=1\n[C]\ny=2\n[A]\nz=3\n[a]\nw=4\n",
    "merge-keys": b"[S]\nb=1\nc=2\na=3\na=4\n",
    "empty-value": b"[S]\nk=\n",
    "malformed": b"[S]\na=1\n\nb=2\n",
    "quotes": b"[S]\nd=\"abc\"\ns='abc'\ne=\"\"\nq=\"\nm=\"abc'\n",
    "long-line": b"[S]\nk=" + b"v" * 300 + b"\n",
    "last-255": b"[S]\n" + b"k=" + b"w" * 253,
    "line-keys": b"[S]\nDesc Line1=ab\nDesc Line2=cd\nDesc Line3=ef\n",
    "line-keys-broken": b"[S]\nDesc Line1=ab\nOther=x\nDesc Line2=cd\n",
    "line-keys-mixed": b"[S]\nX Line1=a\n[T]\nX Line2=a\n[U]\nA Line1=1\nB Line2=2\nA Line1=1\nB Line1=2\n",
    "not-line-parts": b"[S]\nx Line=1\nx line1=1\nx Line1a=1\nx Line99999999999=1\n",
    "order": b"[b]\n[A]\n[c]\n[B]\n[a]\n",
    "case-lookup": b"[ service ]\nTAGS = x\n",
    "escapes": b"[Service]\nTags=\\x5aentrix\\x44ebug\nn=a\\nb\nh=\\x41\\x62\nt=abc\\\nu=\\nabc\\t\n",
    "line-ends": b"a\r\nb\n\rc\n\nd\r\re\r\n\r\nf\x00g\r\x00h",
    "comments": b"; comment\n   ;x=1\n[S]\n#x=1\nkey=a=b\nkey2 = a ; note\n",
    "headers": b"[ Service ]\n[Service] trailing\n[]\n[   ]\n[Service\n",
}

# Options byte of the document targets: sorted, mergeDuplicates, caseSensitive, then the flags.
DEFAULTS = 0x1 | 0x2 | (0x2 << 3)
OPTION_BYTES = {
    "defaults": DEFAULTS,
    "file-order": 0x2 | (0x2 << 3),
    "all-lines": 0x0,
    "case": DEFAULTS | 0x4,
    "loose": DEFAULTS | (0x8 << 3),
    "all-flags": 0x3 | (0xF << 3),
}

LINES = [
    b"  key = value  ", b"key=", b"key =   ", b"=value", b"   = value", b"", b" \t ",
    b"; comment", b"   ;x=1", b"#x=1", b"key=a=b", b"key = a ; note", b"key: value",
    b"key := value", b"k=a:b", b"k:a=b", b"a:=b", b"[ Service ]", b"[Service] trailing",
    b"[]", b"[   ]", b"[Service", b"[a[b]", b"\x80\xff=\xfe",
]

ESCAPES = [
    b"a\\nb", b"\\\\", b"\\x41\\x62", b"abc\\", b"\\nabc\\t", b"\\q\\\"\\r", b"\\x4", b"\\x",
    b"\\xg1", b"\\x\\x41", b"Zentrix\\x44ebug", b"plain",
]


def write(target, name, data):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def main():
    documents = dict(DOCUMENTS)
    examples = ROOT / "examples"
    if examples.is_dir():
        for path in sorted(examples.rglob("*.ini")):
            if path.is_file() and path.stat().st_size <= 4096:
                documents["example-" + path.name] = path.read_bytes()
    for name, data in documents.items():
        for option_name, byte in OPTION_BYTES.items():
            target = "load_config_stream" if option_name != "case" else "config_lookup"
            write(target, f"{name}.{option_name}", bytes([byte]) + data)
        write("config_lookup", f"{name}.defaults", bytes([DEFAULTS]) + data)
        # Line reader: first room, chunk size, continuation room, failing read.
        write("line_reader", f"{name}.small", bytes([3, 5, 7, 0]) + data)
        write("line_reader", f"{name}.chunk", bytes([31, 255, 31, 0]) + data)
        write("line_reader", f"{name}.fail", bytes([3, 1, 2, 0x80 | 4]) + data)
    for i, line in enumerate(LINES):
        write("parse_config_line", f"line-{i:02}", line)
    for i, text in enumerate(ESCAPES):
        write("decode_escapes", f"escape-{i:02}", text)


if __name__ == "__main__":
    main()
