# Writes a notice picture: a plain PNG drawn with a blocky 5x7 font, no library needed.
# The play pack's (and the notice tests' tall one): python3 scripts/notice_picture.py 560 840 \
#     resources/server/play/notices/3.png; the tests' short one: 560 400.
# The Korean 3.KOR.png is 3.png with its words painted over and redrawn in the Hangul font:
#   convert 3.png -fill 'rgb(255,248,226)' -draw 'rectangle 52,84 508,400' \
#     -font NanumSquareRoundB.ttf -gravity North -fill 'rgb(200,70,40)' -pointsize 84 -annotate +0+105 '주말 보너스!' \
#     -fill 'rgb(60,90,150)' -pointsize 56 -annotate +0+320 '코인 두 배' -strip PNG24:3.KOR.png
import struct, zlib, sys
FONT = {
 'A':["01110","10001","10001","11111","10001","10001","10001"],
 'B':["11110","10001","10001","11110","10001","10001","11110"],
 'C':["01110","10001","10000","10000","10000","10001","01110"],
 'D':["11110","10001","10001","10001","10001","10001","11110"],
 'E':["11111","10000","10000","11110","10000","10000","11111"],
 'G':["01110","10001","10000","10111","10001","10001","01111"],
 'H':["10001","10001","10001","11111","10001","10001","10001"],
 'I':["01110","00100","00100","00100","00100","00100","01110"],
 'K':["10001","10010","10100","11000","10100","10010","10001"],
 'L':["10000","10000","10000","10000","10000","10000","11111"],
 'N':["10001","11001","10101","10011","10001","10001","10001"],
 'O':["01110","10001","10001","10001","10001","10001","01110"],
 'R':["11110","10001","10001","11110","10100","10010","10001"],
 'S':["01111","10000","10000","01110","00001","00001","11110"],
 'T':["11111","00100","00100","00100","00100","00100","00100"],
 'U':["10001","10001","10001","10001","10001","10001","01110"],
 'W':["10001","10001","10001","10101","10101","10101","01010"],
 'Y':["10001","10001","01010","00100","00100","00100","00100"],
 'X':["10001","10001","01010","00100","01010","10001","10001"],
 '2':["01110","10001","00001","00010","00100","01000","11111"],
 '!':["00100","00100","00100","00100","00100","00000","00100"],
 ' ':["00000"]*7,
}
def png(w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y*w*3:(y+1)*w*3]) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
def draw(w, h, lines):
    px = bytearray(w * h * 3)
    for y in range(h):
        t = y / h
        c = (int(40 + 60 * t), int(90 + 40 * t), int(170 - 50 * t))
        for x in range(w): px[(y*w+x)*3:(y*w+x)*3+3] = bytes(c)
    def rect(x0, y0, x1, y1, c):
        for y in range(max(0,y0), min(h,y1)):
            for x in range(max(0,x0), min(w,x1)): px[(y*w+x)*3:(y*w+x)*3+3] = bytes(c)
    rect(30, 30, w-30, h-30, (250, 236, 200)); rect(42, 42, w-42, h-42, (255, 248, 226))
    for text, top, scale, colour in lines:
        width = len(text) * 6 * scale - scale
        x0 = (w - width) // 2
        for i, ch in enumerate(text):
            g = FONT[ch]
            for gy, row in enumerate(g):
                for gx, bit in enumerate(row):
                    if bit == '1':
                        rect(x0 + (i*6+gx)*scale, top + gy*scale, x0 + (i*6+gx+1)*scale, top + (gy+1)*scale, colour)
    # Two coins under the words.
    for cx in (w//2 - 90, w//2 + 90):
        for y in range(-50, 51):
            for x in range(-50, 51):
                if x*x + y*y <= 2500:
                    shade = (240, 190, 40) if x*x + y*y <= 1600 else (200, 140, 20)
                    rect(cx+x, lines[-1][1]+140+y, cx+x+1, lines[-1][1]+141+y, shade)
    return png(w, h, px)
w, h, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
lines = [("WEEKEND", 110, 10, (200, 70, 40)), ("BONUS!", 210, 10, (200, 70, 40)),
         ("DOUBLE COINS", 340, 6, (60, 90, 150))]
if h < 600: lines = [("WEEKEND BONUS!", 60, 6, (200, 70, 40)), ("DOUBLE COINS", 140, 5, (60, 90, 150))]
open(out, 'wb').write(draw(w, h, lines))
