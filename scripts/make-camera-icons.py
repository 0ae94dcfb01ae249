#!/usr/bin/env python3
"""Draws the multiplane camera's four camera icons (seen from the top, the
bottom, the left and the right) as character art and prints their DEEP
run-length packed tables (alpha, red, green, blue per pixel; a control byte c
>= 0 starts c + 1 literal pixels, c < 0 one pixel repeated 1 - c times) for
filterstack/meta/mpc3dview/cameraicons.cpp."""
import struct
D=(255,40,40,40); G=(255,150,150,160); L=(255,90,90,100); T=(0,0,0,0)
pal={'#':D,'o':G,'l':L,'.':T}
top=[
"...####...",
"..#llll#..",
"..#llll#..",
"..#llll#..",
".#llllll#.",
".#llllll#.",
"##########",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"#oooooooo#",
"##########",
]
assert len(top)==23 and all(len(r)==10 for r in top)
bottom=top[::-1]
# side view: two reels above the body, the lens on the left at row 15
import math
W,H=23,20
side=[['.']*W for _ in range(H)]
def disc(cx,cy,r):
    for y in range(H):
        for x in range(W):
            d=math.hypot(x-cx,y-cy)
            if d<=r+0.3:
                side[y][x]='#' if d>r-1.0 else 'o'
disc(10,3.5,3.5); disc(18,3.5,3.5)
for y in range(8,20):
    for x in range(6,23):
        side[y][x]='#' if y in (8,19) or x in (6,22) else 'o'
for x in range(0,6):
    h=4-(x*2)//5   # the lens: half height 4 at the left edge, 2 near the body
    for y in range(15-h,15+h+1):
        if 0<=y<H:
            side[y][x]='#' if (y in (15-h,15+h) or x==0) else 'l'
left=[''.join(r) for r in side]
right=[r[::-1] for r in left]
def pack(rows):
    px=[pal[c] for r in rows for c in r]
    out=[]; i=0; n=len(px)
    while i<n:
        j=i
        while j+1<n and px[j+1]==px[i] and j+1-i<124: j+=1
        if j>i:
            out.append(-(j-i)); out.append(px[i]); i=j+1
        else:
            k=i
            lit=[]
            while k<n and len(lit)<124 and not (k+1<n and px[k+1]==px[k]):
                lit.append(px[k]); k+=1
            if not lit: lit=[px[k]]; k+=1
            out.append(len(lit)-1); out.extend(lit); i=k
    b=[]
    for v in out:
        if isinstance(v,tuple): b.extend(v)
        else: b.append(v)
    return b
for name,rows in (('Top',top),('Bottom',bottom),('Left',left),('Right',right)):
    b=pack(rows)
    print('// %s: %dx%d'%(name,len(rows[0]),len(rows)))
    for r in rows: print('//   '+r)
    print('signed char const k%s[] = {'%name)
    line='   '
    for v in b:
        s=' %d,'%(v if v<128 else v-256)
        if len(line)+len(s)>112: print(line); line='   '
        line+=s
    print(line); print('};')
