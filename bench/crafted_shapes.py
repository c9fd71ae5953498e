#!/usr/bin/env python3
# Crafted key shapes and their controls, written to FOLDER at 1 MB and 13 MB:
# keys of [Service] that share one value of the unkeyed 32-bit word hash the reader had before
# (8-byte names; behind a shared 256-byte start, shuffled or ascending; behind a 1024-byte start
# each in its own letter case), case-varied 1024-byte starts without collisions, and beside each
# a file of the same size and name lengths with random names. Timed through the DLL under Wine
# (LoadLibraryA, the check over copies, rounds interleaved) and natively.
# usage: crafted_shapes.py FOLDER
import random, sys, os
MASK = 0xFFFFFFFF
M = 0x9E3779B1
MINV = pow(M, -1, 1 << 32)
def rotl(v): return ((v << 13) | (v >> 19)) & MASK
def fold(w):
    b = bytearray(w.to_bytes(4, 'little'))
    for i in range(4):
        if 97 <= b[i] <= 122: b[i] -= 32
    return int.from_bytes(b, 'little')
def step(h, w): return ((rotl(h) ^ fold(w)) * M) & MASK
def fmix(h):
    h ^= h >> 16; h = (h * 0x85EBCA6B) & MASK; h ^= h >> 13; h = (h * 0xC2B2AE35) & MASK; h ^= h >> 16
    return h
def H(name, seed):
    h = ((seed ^ 2166136261) * M) & MASK
    n = len(name); off = 0
    while off + 4 <= n:
        h = step(h, int.from_bytes(name[off:off+4], 'little')); off += 4
    if off < n:
        if n >= 4: w = int.from_bytes(name[n-4:n], 'little')
        else: w = int.from_bytes(name.ljust(4, b'\0'), 'little') if False else sum(name[i] << (8*i) for i in range(n))
        h = step(h, w)
    h = ((rotl(h) ^ n) * M) & MASK
    return fmix(h)
SEED = H(b"Service", 0)
def allowed(c):
    if c >= 0xA0: return True
    if c <= 0x20 or c >= 0x7F or 97 <= c <= 122: return False
    return chr(c) not in '[]=;#"\'\\'
ALPHA = b"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"
FREE = bytes(c for c in range(256) if allowed(c))
def crafted(prefix_state, count, rnd):
    target = 0x51C0FFEE
    out = []; seen = set()
    while len(out) < count:
        free = bytes(rnd.choice(FREE) for _ in range(4))
        if free in seen: continue
        s1 = step(prefix_state, int.from_bytes(free, 'little'))
        c = ((target * MINV) & MASK) ^ rotl(s1)
        cb = c.to_bytes(4, 'little')
        if all(allowed(x) for x in cb):
            seen.add(free); out.append(free + cb)
    return out
def prefix_state(prefix):
    h = ((SEED ^ 2166136261) * M) & MASK
    for off in range(0, len(prefix), 4):
        h = step(h, int.from_bytes(prefix[off:off+4], 'little'))
    return h
def case_varied(prefix, i, rnd):
    return bytes((c ^ 0x20) if (65 <= c <= 90 and rnd.random() < 0.5) else c for c in prefix)
def write(path, names):
    with open(path, 'wb') as f:
        f.write(b"[Other]\nk=v\n[Service]\n")
        for n in names: f.write(n + b"=v\n")
        f.write(b"Tags=x\n")
def main():
    out = sys.argv[1]; sizes = {'1mb': 1 << 20, '13mb': 13 << 20}
    rnd = random.Random(20270104)
    os.makedirs(out, exist_ok=True)
    for sname, size in sizes.items():
        for shape, plen, varied, order in [('collide8', 0, False, 'shuffled'),
                                           ('collide256', 256, False, 'shuffled'),
                                           ('collide256asc', 256, False, 'ascending'),
                                           ('collide1024case', 1024, True, 'shuffled'),
                                           ('nocollide1024case', 1024, True, 'shuffled')]:
            prefix = bytes(ALPHA[i % 26] for i in range(plen))
            count = size // (plen + 8 + 3)
            if shape.startswith('nocollide'):
                names = set()
                while len(names) < count: names.add(bytes(rnd.choice(ALPHA) for _ in range(8)))
                names = [prefix + n for n in names]
            else:
                names = [prefix + n for n in crafted(prefix_state(prefix), count, rnd)]
            if varied: names = [case_varied(n[:plen], i, rnd) + n[plen:] for i, n in enumerate(names)]
            if order == 'ascending': names.sort(key=lambda n: n.upper())
            else: rnd.shuffle(names)
            if shape.startswith('collide') and plen == 0:
                assert len({H(n, SEED) for n in names[:1000]}) == 1
            write(f"{out}/{shape}-{sname}.ini", names)
            ctl = set()
            while len(ctl) < count: ctl.add(bytes(rnd.choice(ALPHA) for _ in range(plen + 8)))
            write(f"{out}/{shape}-control-{sname}.ini", list(ctl))
main()
