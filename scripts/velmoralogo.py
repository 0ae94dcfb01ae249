# Draws the built-in 62 x 100 logo and prints it packed (DEEP runs, each pixel
# stored blue, green, red, alpha) as the body of the array in app/velmoralogo.cpp.
# Run: python3 scripts/velmoralogo.py > body.inc (a preview goes to /tmp/velmoralogo.ppm).
import sys
W, H = 62, 100
SS = 4

def rounded_rect_cov(x, y, x0, y0, x1, y1, r):
    # inside test for a rounded rectangle
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def in_v(x, y):
    # a "V" made of two thick strokes meeting at the bottom
    top, bottom = 24.0, 76.0
    if y < top or y > bottom:
        return False
    t = (y - top) / (bottom - top)
    half = 22.0 * (1 - t) + 3.0 * t       # distance of the stroke centres from the middle
    width = 8.0 - 2.0 * t
    d = abs(abs(x - 31.0) - half)
    return d <= width / 2 or (t > 0.9 and abs(x - 31.0) <= width / 2 + half)

def in_hole(x, y):
    # film perforations down both sides
    for cx in (6.0, 56.0):
        for k in range(8):
            cy = 9.0 + k * 11.8
            if abs(x - cx) <= 2.0 and abs(y - cy) <= 3.0:
                return True
    return False

def in_star(x, y):
    # a small four-pointed spark at the upper right of the V
    cx, cy = 44.0, 17.0
    dx, dy = abs(x - cx), abs(y - cy)
    return dx * dy <= 1.2 and dx <= 5 and dy <= 5 or dx + dy <= 1.6

pixels = []
for py in range(H):
    for px in range(W):
        acc = [0.0, 0.0, 0.0, 0.0]
        for sy in range(SS):
            for sx in range(SS):
                x = px + (sx + 0.5) / SS
                y = py + (sy + 0.5) / SS
                if not rounded_rect_cov(x, y, 0.5, 0.5, 61.5, 99.5, 7.0):
                    continue
                if in_hole(x, y):
                    continue
                # background: deep blue, lighter at the top
                t = y / H
                col = (28 + 30 * (1 - t), 40 + 42 * (1 - t), 92 + 60 * (1 - t))
                if 11.0 <= x <= 51.0 and rounded_rect_cov(x, y, 11.0, 4.0, 51.0, 96.0, 3.0):
                    col = (18 + 16 * (1 - t), 26 + 20 * (1 - t), 58 + 30 * (1 - t))
                if in_v(x, y):
                    u = (y - 24.0) / 52.0
                    col = (255, 200 - 90 * u, 60 - 40 * u)
                elif in_star(x, y):
                    col = (255, 245, 200)
                acc[0] += 1
                acc[1] += col[0]; acc[2] += col[1]; acc[3] += col[2]
        n = SS * SS
        a = acc[0] / n
        if acc[0] == 0:
            pixels.append((0, 0, 0, 0))
            continue
        r, g, b = (acc[i] / acc[0] for i in (1, 2, 3))
        A = int(round(a * 255))
        pixels.append((A, int(round(r * a)), int(round(g * a)), int(round(b * a))))

# pack: runs of at most 124 pixels, each pixel as blue, green, red, alpha
out = bytearray()
i = 0
N = len(pixels)
def rev(p):
    a, r, g, b = p
    return bytes((b, g, r, a))
while i < N:
    j = i + 1
    while j < N and j - i < 124 and pixels[j] == pixels[i]:
        j += 1
    if j - i >= 2:
        out.append((1 - (j - i)) & 0xff)
        out += rev(pixels[i])
        i = j
        continue
    j = i + 1
    while j < N and j - i < 124 and not (j + 1 < N and pixels[j] == pixels[j + 1]):
        j += 1
    out.append(j - i - 1)
    for k in range(i, j):
        out += rev(pixels[k])
    i = j

line = []
rows = []
for k, byte in enumerate(out):
    line.append("0x%02x," % byte)
    if len(line) == 16:
        rows.append("    " + " ".join(line)); line = []
if line:
    rows.append("    " + " ".join(line))
print("\n".join(rows))
print(len(out), file=sys.stderr)
# also a preview
with open("/tmp/velmoralogo.ppm", "wb") as f:
    f.write(b"P6 %d %d 255\n" % (W, H))
    for (a, r, g, b) in pixels:
        # over mid grey
        f.write(bytes((r + (255 - a) * 128 // 255, g + (255 - a) * 128 // 255, b + (255 - a) * 128 // 255)))
