"""Simple drawings, as SVG, of the quiz words no emoji shows well.

Each drawing is the body of an SVG whose view box is 170 by 100 units; draw() wraps
it into a whole document. The generator renders them with rsvg-convert.
"""

import math

VIEW_W, VIEW_H = 170, 100


def draw(key):
    """The SVG document of a drawing, or None when there is none for key."""
    body = DRAWINGS.get(key)
    if body is None:
        return None
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {VIEW_W} {VIEW_H}" '
            f'width="{VIEW_W}" height="{VIEW_H}">'
            '<g stroke-linejoin="round" stroke-linecap="round">' + body + "</g></svg>")


SKIN, SKIN_EDGE, HAIR = "#f5c99b", "#b07a4f", "#7a4a1c"


def _limb(points, colour, width):
    d = "M" + " L".join(f"{x},{y}" for x, y in points)
    return (f'<path d="{d}" stroke="#5a3a24" stroke-width="{width + 2.5}" fill="none"/>'
            f'<path d="{d}" stroke="{colour}" stroke-width="{width}" fill="none"/>')


def _head(x, y, r, facing=0):
    """A child's round head with hair, eyes and a smile; facing -1 or 1 turns it to a side."""
    ex = 3.5 * facing
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{SKIN}" stroke="{SKIN_EDGE}" stroke-width="1.5"/>'
            f'<path d="M{x - r},{y - 1} Q{x - r},{y - r - 3} {x},{y - r} Q{x + r},{y - r - 3} {x + r},{y - 1} '
            f'Q{x + r * 0.4},{y - r * 0.55} {x - r},{y - 1} Z" fill="{HAIR}" stroke="none"/>'
            f'<circle cx="{x - 3.5 + ex}" cy="{y + 1}" r="1.4" fill="#222"/>'
            f'<circle cx="{x + 3.5 + ex}" cy="{y + 1}" r="1.4" fill="#222"/>'
            f'<path d="M{x - 3 + ex},{y + 5} Q{x + ex},{y + 7.5} {x + 3 + ex},{y + 5}" stroke="#7a2e00" '
            'stroke-width="1.3" fill="none"/>')


def _grass():
    # Blades of three greens, leaning this way and that, from one patch of ground.
    out = ['<ellipse cx="85" cy="94" rx="70" ry="6" fill="#8ce99a" stroke="none"/>']
    greens = ["#2b8a3e", "#37b24d", "#51cf66"]
    for i in range(23):
        x = 22 + i * 5.7
        height = 44 + 30 * abs(math.sin(i * 1.7))
        lean = 16 * math.sin(i * 2.3)
        tip = (x + lean, 94 - height)
        bend = (x + lean * 0.3, 94 - height * 0.55)
        out.append(f'<path d="M{x - 3.2:.1f},94 Q{bend[0] - 2:.1f},{bend[1]:.1f} {tip[0]:.1f},{tip[1]:.1f} '
                   f'Q{bend[0] + 2:.1f},{bend[1]:.1f} {x + 3.2:.1f},94 Z" fill="{greens[i % 3]}" '
                   'stroke="#1e6b30" stroke-width="0.8"/>')
    return "".join(out)


def _nail(x, y, angle):
    return (f'<g transform="translate({x},{y}) rotate({angle})">'
            '<rect x="-3" y="-34" width="6" height="58" fill="#b8c2cc" stroke="#56606b" stroke-width="1.5"/>'
            '<path d="M-3,24 L0,36 L3,24 Z" fill="#b8c2cc" stroke="#56606b" stroke-width="1.5"/>'
            '<rect x="-10" y="-40" width="20" height="6" rx="2" fill="#8e99a4" stroke="#56606b" stroke-width="1.5"/>'
            '<rect x="-1.5" y="-30" width="2" height="50" fill="#ffffff" opacity="0.6" stroke="none"/>'
            "</g>")


def _jingles():
    out = []

    for i in range(6):
        a = math.radians(30 + 60 * i)
        x, y = 85 + 40 * math.cos(a), 50 + 40 * math.sin(a)
        out.append(f'<g transform="translate({x:.1f},{y:.1f}) rotate({60 * i + 120})">'
                   '<rect x="-10" y="-5" width="20" height="10" rx="2" fill="#8a5a2b" stroke="none"/>'
                   '<ellipse cx="-4" cy="0" rx="5" ry="4" fill="#e9ecef" stroke="#868e96" stroke-width="1.2"/>'
                   '<ellipse cx="4" cy="0" rx="5" ry="4" fill="#dee2e6" stroke="#868e96" stroke-width="1.2"/>'
                   "</g>")
    return "".join(out)


def _tail():
    # A tail curling up behind the lemur, in black and white bands.
    path = "M110,88 Q150,80 140,40 Q136,18 124,10"
    return (f'<path d="{path}" stroke="#444" stroke-width="13" fill="none"/>'
            f'<path d="{path}" stroke="#222222" stroke-width="10" fill="none"/>'
            f'<path d="{path}" stroke="#f8f9fa" stroke-width="10" fill="none" stroke-dasharray="7 7" stroke-linecap="butt"/>')


def _bezier_y(p0, p1, p2, x):
    """y of a quadratic curve at x, found by bisection on its parameter (x grows along it)."""
    lo, hi = 0.0, 1.0
    for _ in range(40):
        t = (lo + hi) / 2
        if (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0] < x:
            lo = t
        else:
            hi = t
    return (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]


def _harp_strings():
    # From the curved neck down to the slanted sound board, which runs from (60, 94) to (124, 18).
    out = []
    for x in range(64, 121, 7):
        top = _bezier_y((58, 12), (84, 26), (104, 12), x) if x <= 104 else _bezier_y((104, 12), (116, 4), (126, 16), x)
        bottom = 94 - (x - 60) * 76 / 64
        if bottom > top + 4:
            out.append(f'<path d="M{x},{top + 2:.1f} L{x},{bottom:.1f}" stroke="#d9b75f" stroke-width="1.4" fill="none"/>')
    return "".join(out)


DRAWINGS = {
    # Water falling over a cliff into a pool, trees on top.
    "outdoors_waterfall": (
        '<rect x="0" y="0" width="170" height="100" rx="12" fill="#cfeeff" stroke="none"/>'
        '<path d="M0,18 L58,14 L62,100 L0,100 Z" fill="#8d7b68" stroke="#5c4d3f" stroke-width="2"/>'
        '<path d="M170,16 L108,14 L104,100 L170,100 Z" fill="#9a8874" stroke="#5c4d3f" stroke-width="2"/>'
        '<path d="M58,14 L108,14 L104,86 L62,86 Z" fill="#4dabf7" stroke="#1c7ed6" stroke-width="2"/>'
        '<path d="M70,16 L69,84 M82,16 L82,84 M94,16 L95,84" stroke="#e7f5ff" stroke-width="3" fill="none"/>'
        '<path d="M76,20 L76,70 M88,20 L88,76 M100,22 L99,66" stroke="#a5d8ff" stroke-width="2" fill="none"/>'
        '<ellipse cx="84" cy="92" rx="60" ry="9" fill="#339af0" stroke="#1c7ed6" stroke-width="2"/>'
        '<ellipse cx="70" cy="86" rx="9" ry="5" fill="#ffffff"/><ellipse cx="86" cy="84" rx="11" ry="6" fill="#ffffff"/>'
        '<ellipse cx="100" cy="86" rx="9" ry="5" fill="#ffffff"/>'
        '<path d="M8,18 L16,2 L24,18 Z M30,16 L40,0 L50,16 Z M116,16 L126,0 L136,16 Z M144,16 L152,3 L160,16 Z" '
        'fill="#2f9e44" stroke="#1b6e2d" stroke-width="1.5"/>'
        '<path d="M16,30 L30,34 M10,54 L26,58 M140,40 L156,44 M130,66 L148,70" stroke="#6b5a49" stroke-width="2" fill="none"/>'
    ),
    # A cordless drill: body, handle, battery, chuck and bit.
    "tools_drill": (
        '<path d="M34,22 L112,22 Q122,22 122,32 L122,46 Q122,54 112,54 L80,54 L72,80 L48,80 L56,54 L40,54 Q28,54 28,40 L28,30 Q28,22 34,22 Z" '
        'fill="#f59f00" stroke="#8a5a00" stroke-width="2.5"/>'
        '<rect x="38" y="78" width="46" height="16" rx="4" fill="#343a40" stroke="#111" stroke-width="2"/>'
        '<path d="M60,56 L66,56 L62,68 L56,68 Z" fill="#343a40" stroke="#111" stroke-width="1.5"/>'
        '<rect x="36" y="28" width="40" height="8" rx="4" fill="#ffd43b" stroke="none"/>'
        '<path d="M122,28 L140,31 L140,45 L122,48 Z" fill="#495057" stroke="#212529" stroke-width="2"/>'
        '<path d="M140,36 L166,36 L168,38 L166,40 L140,40 Z" fill="#ced4da" stroke="#495057" stroke-width="1.5"/>'
        '<path d="M146,35 L150,41 M152,35 L156,41 M158,35 L162,41" stroke="#495057" stroke-width="1.2" fill="none"/>'
    ),
    "tools_nails": _nail(52, 50, -18) + _nail(86, 46, 4) + _nail(120, 52, 22),
    # A garden rake: a long wooden handle and a row of teeth.
    "tools_rake": (
        '<path d="M22,6 L108,58" stroke="#7a4a1c" stroke-width="9" fill="none"/>'
        '<path d="M22,6 L108,58" stroke="#b07a3f" stroke-width="5" fill="none"/>'
        '<g transform="translate(112,60) rotate(-59)">'
        '<rect x="-34" y="-5" width="68" height="10" rx="3" fill="#868e96" stroke="#343a40" stroke-width="2"/>'
        '<path d="M-30,5 L-30,22 M-20,5 L-20,22 M-10,5 L-10,22 M0,5 L0,22 M10,5 L10,22 M20,5 L20,22 M30,5 L30,22" '
        'stroke="#495057" stroke-width="4" fill="none"/>'
        "</g>"
    ),
    # A spade with a D-shaped grip.
    "tools_shovel": (
        '<g transform="translate(85,50) rotate(50)">'
        '<path d="M-9,-52 L9,-52 L6,-44 L-6,-44 Z" fill="none" stroke="#343a40" stroke-width="4"/>'
        '<path d="M-11,-58 L11,-58 L11,-52 L-11,-52 Z" fill="#343a40" stroke="#212529" stroke-width="2"/>'
        '<path d="M0,-44 L0,18" stroke="#7a4a1c" stroke-width="9" fill="none"/>'
        '<path d="M0,-44 L0,18" stroke="#b07a3f" stroke-width="5" fill="none"/>'
        '<path d="M-16,16 L16,16 L16,44 Q16,62 0,70 Q-16,62 -16,44 Z" fill="#adb5bd" stroke="#343a40" stroke-width="2.5"/>'
        '<path d="M-10,22 L-10,46" stroke="#f1f3f5" stroke-width="3" fill="none"/>'
        "</g>"
    ),
    # A cauliflower: a bumpy white head framed by green leaves.
    "vegetables_cauliflower": (
        '<path d="M30,60 Q20,30 50,34 Q60,70 85,92 Q40,92 30,60 Z" fill="#51cf66" stroke="#2b8a3e" stroke-width="2"/>'
        '<path d="M140,60 Q150,30 120,34 Q110,70 85,92 Q130,92 140,60 Z" fill="#51cf66" stroke="#2b8a3e" stroke-width="2"/>'
        '<path d="M60,86 Q85,60 110,86 Q85,98 60,86 Z" fill="#40c057" stroke="#2b8a3e" stroke-width="2"/>'
        '<g fill="#fff8e6" stroke="#c9b27c" stroke-width="1.6">'
        '<circle cx="62" cy="50" r="14"/><circle cx="108" cy="50" r="14"/><circle cx="74" cy="34" r="15"/>'
        '<circle cx="96" cy="34" r="15"/><circle cx="85" cy="22" r="14"/><circle cx="72" cy="60" r="15"/>'
        '<circle cx="98" cy="60" r="15"/><circle cx="85" cy="46" r="16"/>'
        "</g>"
        '<path d="M30,60 Q34,74 58,80 M140,60 Q136,74 112,80" stroke="#2b8a3e" stroke-width="2" fill="none"/>'
    ),
    # A harmonica seen from the front: metal covers and a row of holes.
    "music_harmonica": (
        '<rect x="14" y="30" width="142" height="40" rx="8" fill="#ced4da" stroke="#495057" stroke-width="2.5"/>'
        '<rect x="14" y="30" width="142" height="13" rx="6" fill="#e9ecef" stroke="#495057" stroke-width="2"/>'
        '<rect x="14" y="57" width="142" height="13" rx="6" fill="#adb5bd" stroke="#495057" stroke-width="2"/>'
        '<rect x="18" y="43" width="134" height="14" fill="#6b4423" stroke="#3d2612" stroke-width="1.5"/>'
        + "".join(f'<rect x="{23 + 13 * i}" y="46" width="8" height="8" rx="1.5" fill="#1b1b1b" stroke="none"/>' for i in range(10))
        + '<path d="M24,35 L146,35" stroke="#ffffff" stroke-width="2" fill="none" opacity="0.8"/>'
    ),
    # A concert harp: a curved neck, a pillar and strings across the frame.
    "music_harp": (
        '<path d="M58,8 Q58,4 62,6 Q90,20 118,12 Q128,10 126,20 L68,96 L56,96 Z" fill="none" stroke="none"/>'
        + _harp_strings()
        + '<path d="M60,94 L124,18" stroke="#a0522d" stroke-width="8" fill="none"/>'
        '<path d="M60,94 L124,18" stroke="#c9733a" stroke-width="4" fill="none"/>'
        '<path d="M58,12 Q84,26 104,12 Q116,4 126,16" stroke="#b8860b" stroke-width="7" fill="none"/>'
        '<path d="M58,12 Q84,26 104,12 Q116,4 126,16" stroke="#f2c14e" stroke-width="3" fill="none"/>'
        '<path d="M58,8 L58,94" stroke="#b8860b" stroke-width="8" fill="none"/>'
        '<path d="M58,8 L58,94" stroke="#f2c14e" stroke-width="4" fill="none"/>'
        '<circle cx="58" cy="8" r="5" fill="#f2c14e" stroke="#b8860b" stroke-width="2"/>'
        '<rect x="48" y="92" width="82" height="7" rx="3" fill="#8a5a2b" stroke="#5e3b1a" stroke-width="1.5"/>'
    ),
    # A tambourine: a skin in a wooden hoop with pairs of metal jingles.
    "music_tambourine": (
        '<circle cx="85" cy="50" r="46" fill="#c08a4a" stroke="#6b4423" stroke-width="2.5"/>'
        '<circle cx="85" cy="50" r="35" fill="#fff4d6" stroke="#b58a50" stroke-width="2"/>'
        '<ellipse cx="76" cy="40" rx="14" ry="8" fill="#ffffff" opacity="0.7"/>'
        + _jingles()
    ),
    # A ring-tailed lemur sitting: grey fur, white face, dark eye patches, striped tail.
    "animals_lemur": (
        _tail()
        + '<ellipse cx="88" cy="70" rx="28" ry="26" fill="#9aa1a9" stroke="#4a4f55" stroke-width="2"/>'
        '<ellipse cx="88" cy="76" rx="16" ry="18" fill="#e9ecef" stroke="none"/>'
        '<ellipse cx="70" cy="92" rx="10" ry="6" fill="#7d848c" stroke="#4a4f55" stroke-width="1.5"/>'
        '<ellipse cx="106" cy="92" rx="10" ry="6" fill="#7d848c" stroke="#4a4f55" stroke-width="1.5"/>'
        '<path d="M62,30 L56,10 L74,22 Z M114,30 L120,10 L102,22 Z" fill="#7d848c" stroke="#4a4f55" stroke-width="1.5"/>'
        '<ellipse cx="88" cy="36" rx="28" ry="22" fill="#f1f3f5" stroke="#4a4f55" stroke-width="2"/>'
        '<path d="M88,44 L80,56 Q88,62 96,56 Z" fill="#343a40" stroke="none"/>'
        '<ellipse cx="76" cy="34" rx="9" ry="8" fill="#222222"/><ellipse cx="100" cy="34" rx="9" ry="8" fill="#222222"/>'
        '<circle cx="76" cy="34" r="5.5" fill="#ff9f1c"/><circle cx="100" cy="34" r="5.5" fill="#ff9f1c"/>'
        '<circle cx="76" cy="34" r="2.5" fill="#111"/><circle cx="100" cy="34" r="2.5" fill="#111"/>'
        '<circle cx="77.5" cy="32.5" r="1.2" fill="#fff"/><circle cx="101.5" cy="32.5" r="1.2" fill="#fff"/>'
        '<path d="M84,59 Q88,62 92,59" stroke="#111" stroke-width="1.5" fill="none"/>'
    ),
    # A child in mid-air, arms up, its shadow on the ground below.
    "movement_jumping": (
        '<ellipse cx="85" cy="94" rx="24" ry="4" fill="#adb5bd" stroke="none"/>'
        '<path d="M58,70 Q54,80 58,88 M112,70 Q116,80 112,88" stroke="#adb5bd" stroke-width="2.5" fill="none"/>'
        + _limb([(85, 30), (70, 20), (62, 6)], SKIN, 5)
        + _limb([(85, 30), (100, 20), (108, 6)], SKIN, 5)
        + _limb([(81, 50), (70, 60), (76, 72)], "#4263eb", 7)
        + _limb([(89, 50), (100, 60), (94, 72)], "#4263eb", 7)
        + '<ellipse cx="78" cy="75" rx="6" ry="3.5" fill="#e03131" stroke="#7a1010" stroke-width="1.2"/>'
        '<ellipse cx="92" cy="75" rx="6" ry="3.5" fill="#e03131" stroke="#7a1010" stroke-width="1.2"/>'
        '<path d="M76,28 L94,28 L92,52 L78,52 Z" fill="#f08c00" stroke="#8a5100" stroke-width="1.8"/>'
        + _head(85, 17, 10)
    ),
    # A baby crawling on hands and knees, seen from the side.
    "movement_crawling": (
        '<path d="M20,88 L150,88" stroke="#ced4da" stroke-width="3" fill="none"/>'
        + _limb([(104, 60), (100, 84)], SKIN, 6)
        + _limb([(66, 62), (68, 84), (46, 84)], "#74c0fc", 8)
        + '<ellipse cx="88" cy="56" rx="28" ry="15" fill="#a5d8ff" stroke="#1c7ed6" stroke-width="1.8"/>'
        + _limb([(110, 60), (114, 84)], SKIN, 6)
        + _limb([(74, 64), (80, 84), (58, 85)], "#74c0fc", 8)
        + _head(122, 42, 14, facing=1)
    ),
    # Tufts of grass.
    "outdoors_grass": _grass(),
    # A bottle of white school glue with an orange nozzle and a drop at its tip.
    "school_glue": (
        '<ellipse cx="85" cy="95" rx="34" ry="4" fill="#dee2e6" stroke="none"/>'
        '<path d="M62,44 Q62,36 72,34 L98,34 Q108,36 108,44 L108,88 Q108,94 100,94 L70,94 Q62,94 62,88 Z" '
        'fill="#f8f9fa" stroke="#868e96" stroke-width="2"/>'
        '<rect x="62" y="52" width="46" height="26" fill="#4dabf7" stroke="#1c7ed6" stroke-width="1.5"/>'
        '<path d="M85,56 Q77,66 80,71 Q85,76 90,71 Q93,66 85,56 Z" fill="#ffffff" stroke="none"/>'
        '<path d="M72,34 L76,22 L94,22 L98,34 Z" fill="#ff922b" stroke="#c2410c" stroke-width="1.8"/>'
        '<path d="M80,22 L84,8 L86,8 L90,22 Z" fill="#ff922b" stroke="#c2410c" stroke-width="1.5"/>'
        '<path d="M85,8 Q81,2 85,-1 Q89,2 85,8 Z" fill="#ffffff" stroke="#adb5bd" stroke-width="1" '
        'transform="translate(0,4)"/>'
        '<path d="M68,40 L68,86" stroke="#ffffff" stroke-width="3" fill="none"/>'
    ),
}


# ---------------------------------------------------------------- more pictures


def _screw():
    # Upright in its own frame, head up, then turned so the point runs down to the right.
    pitch, top, tip = 7, -28, 30
    left, right = [], []
    for i, y in enumerate(range(top, tip, pitch)):
        left += [(-6, y), (-10, y + pitch / 2)]
        right += [(6, y + pitch / 2), (10, y + pitch)]
    shank = [(-6, top)] + left + [(0, tip + 16)] + right[::-1] + [(6, top)]
    threads = "".join(f'<path d="M-9,{y + pitch / 2} L9,{y + pitch}" stroke="#8a6d1f" stroke-width="1.4" fill="none"/>'
                      for y in range(top, tip - pitch, pitch))
    outline = "M" + " L".join(f"{x},{y}" for x, y in shank) + " Z"
    return ('<g transform="translate(84,50) rotate(-64) scale(1.4)">'
            f'<path d="{outline}" fill="#f0c75e" stroke="#8a6d1f" stroke-width="1.8"/>' + threads
            + '<path d="M-20,-36 L20,-36 L16,-27 L-16,-27 Z" fill="#e0b040" stroke="#8a6d1f" stroke-width="1.8"/>'
            '<ellipse cx="0" cy="-36" rx="20" ry="7" fill="#f7d87c" stroke="#8a6d1f" stroke-width="1.8"/>'
            '<path d="M-11,-36 L11,-36 M0,-40 L0,-32" stroke="#5a4410" stroke-width="3" fill="none"/>'
            "</g>")


def _butternut(transform):
    return (f'<g transform="{transform}">'
            '<path d="M-56,-9 Q-60,0 -56,9 Q-20,16 -2,14 Q10,32 36,31 Q64,28 64,0 Q64,-28 36,-31 Q10,-32 -2,-14 '
            'Q-20,-16 -56,-9 Z" fill="#f4c07a" stroke="#a8692c" stroke-width="2.2"/>'
            '<path d="M-40,-6 Q-14,-9 4,-4 M10,-18 Q40,-24 56,-8" stroke="#fbe0b0" stroke-width="3" fill="none"/>'
            '<path d="M-56,-4 L-68,-7 L-69,5 L-56,4 Z" fill="#8a6a2a" stroke="#5a4418" stroke-width="1.6"/>'
            "</g>")


def _fir(x, base, height, colour):
    w = height * 0.42
    tiers = "".join(
        f'<path d="M{x - w * (1 - 0.22 * i):.1f},{base - height * (0.18 + 0.26 * i):.1f} '
        f'L{x},{base - height * (0.62 + 0.13 * i):.1f} '
        f'L{x + w * (1 - 0.22 * i):.1f},{base - height * (0.18 + 0.26 * i):.1f} Z" fill="{colour}" '
        'stroke="#1b4d2a" stroke-width="1.3"/>' for i in range(3))
    return (f'<rect x="{x - 3}" y="{base - height * 0.2:.1f}" width="6" height="{height * 0.2:.1f}" '
            'fill="#7a4a1c" stroke="#4a2c10" stroke-width="1"/>' + tiers)


def _leafy(x, base, height, colour):
    r = height * 0.3
    return (f'<rect x="{x - 3.5}" y="{base - height * 0.45:.1f}" width="7" height="{height * 0.45:.1f}" '
            'fill="#7a4a1c" stroke="#4a2c10" stroke-width="1"/>'
            f'<circle cx="{x}" cy="{base - height * 0.66:.1f}" r="{r:.1f}" fill="{colour}" stroke="#1b4d2a" stroke-width="1.3"/>'
            f'<circle cx="{x - r * 0.55:.1f}" cy="{base - height * 0.52:.1f}" r="{r * 0.7:.1f}" fill="{colour}" '
            'stroke="#1b4d2a" stroke-width="1.3"/>'
            f'<circle cx="{x + r * 0.55:.1f}" cy="{base - height * 0.52:.1f}" r="{r * 0.7:.1f}" fill="{colour}" '
            'stroke="#1b4d2a" stroke-width="1.3"/>')


def _forest():
    # A back row of small dark trees, then a front row of tall ones, firs and leafy ones mixed.
    back = [(12, 72, 44), (36, 66, 56), (62, 70, 46), (92, 64, 58), (120, 70, 48), (146, 66, 54)]
    front = [(20, 96, 66, _fir), (46, 96, 88, _fir), (74, 96, 60, _leafy), (100, 96, 92, _fir),
             (128, 96, 64, _leafy), (154, 96, 80, _fir)]
    out = ['<ellipse cx="85" cy="96" rx="84" ry="7" fill="#8ce99a" stroke="none"/>']
    out += [_fir(x, base, height, "#2b8a3e") for x, base, height in back]
    out += [kind(x, base, height, "#40c057" if kind is _fir else "#69db7c") for x, base, height, kind in front]
    return "".join(out)


def _pebbles():
    stones = [(44, 74, 22, 14, "#adb5bd"), (80, 80, 26, 15, "#ced4da"), (118, 74, 24, 15, "#a39a8e"),
              (60, 56, 18, 12, "#c9bfb2"), (100, 56, 20, 13, "#868e96"), (142, 84, 15, 10, "#b5aca0"),
              (24, 86, 14, 9, "#9aa2aa"), (82, 40, 15, 10, "#d8d2c8")]
    out = ['<ellipse cx="85" cy="90" rx="78" ry="8" fill="#f1e3c6" stroke="none"/>']
    for x, y, rx, ry, colour in stones:
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{colour}" stroke="#5c5f66" stroke-width="1.8"/>'
                   f'<ellipse cx="{x - rx * 0.35:.1f}" cy="{y - ry * 0.4:.1f}" rx="{rx * 0.35:.1f}" ry="{ry * 0.22:.1f}" '
                   'fill="#ffffff" opacity="0.55"/>')
    return "".join(out)


def _ski(y):
    return (f'<g transform="translate(0,{y})">'
            '<path d="M8,6 L138,6 Q156,6 162,-6 Q164,-10 160,-10 Q154,-2 140,-1 L8,-1 Q4,2 8,6 Z" '
            'fill="#e03131" stroke="#7a1010" stroke-width="1.8"/>'
            '<path d="M12,2.5 L136,2.5" stroke="#ffffff" stroke-width="1.6" fill="none"/>'
            '<rect x="62" y="-6" width="30" height="7" rx="2" fill="#343a40" stroke="#111" stroke-width="1.2"/>'
            '<rect x="54" y="-4" width="6" height="5" rx="1" fill="#868e96" stroke="#111" stroke-width="1"/>'
            "</g>")


def _pole(transform):
    return (f'<g transform="{transform}">'
            '<path d="M0,0 L0,84" stroke="#495057" stroke-width="3" fill="none"/>'
            '<rect x="-3.5" y="-4" width="7" height="16" rx="3" fill="#1c7ed6" stroke="#0b4f8a" stroke-width="1.2"/>'
            '<ellipse cx="0" cy="74" rx="8" ry="3" fill="none" stroke="#495057" stroke-width="2"/>'
            "</g>")


def _bubbles(spots):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#74c0fc" stroke-width="1.4"/>'
                   for x, y, r in spots)


def _block(x, y, size, colour, mark=""):
    """A toy block seen from the front, with a shape on its face."""
    return (f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="3" fill="{colour}" stroke="#343a40" stroke-width="1.8"/>'
            f'<rect x="{x + 4}" y="{y + 4}" width="{size - 8}" height="{size - 8}" rx="2" fill="none" stroke="#ffffff" '
            'stroke-width="1.5" opacity="0.8"/>' + mark)


# ---------------------------------------------------------------- positions
# Each shows the red ball with a prop of its own (or a motion mark), so that no two of
# the ten look alike on a card.


def _ball(x, y, r=10):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e03131" stroke="#7a1010" stroke-width="2"/>'
            f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.3:.1f}" fill="#ffffff" opacity="0.7"/>')


FLOOR = '<path d="M8,95 L162,95" stroke="#adb5bd" stroke-width="2.5" fill="none"/>'


def _arrow(points, colour, edge):
    d = "M" + " L".join(f"{x},{y}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="{colour}" stroke="{edge}" stroke-width="2"/>'


def _stairs(x, y_floor, steps, run_w, rise):
    pts = [(x, y_floor)]
    for i in range(steps):
        pts += [(x + i * run_w, y_floor - (i + 1) * rise), (x + (i + 1) * run_w, y_floor - (i + 1) * rise)]
    pts.append((x + steps * run_w, y_floor))
    return ('<path d="M' + " L".join(f"{a},{b}" for a, b in pts) + ' Z" fill="#e6c79c" stroke="#7a4a1c" '
            'stroke-width="2"/>')


POSITIONS = {
    # In: the ball inside a glass jar with its lid on.
    "in": (
        FLOOR + _ball(85, 74, 17)
        + '<path d="M56,32 Q56,26 62,26 L108,26 Q114,26 114,32 L114,86 Q114,95 104,95 L66,95 Q56,95 56,86 Z" '
        'fill="#a5d8ff" fill-opacity="0.35" stroke="#1c7ed6" stroke-width="2.5"/>'
        '<path d="M64,36 L64,84" stroke="#ffffff" stroke-width="4" fill="none" opacity="0.8"/>'
        '<rect x="58" y="12" width="54" height="14" rx="3" fill="#f59f00" stroke="#8a5100" stroke-width="2"/>'
    ),
    # Outside: the ball out on the grass, beside a house with its door shut, under the sun.
    "out": (
        '<ellipse cx="85" cy="96" rx="84" ry="8" fill="#8ce99a" stroke="none"/>'
        '<circle cx="148" cy="18" r="11" fill="#ffd43b" stroke="#f08c00" stroke-width="2"/>'
        '<rect x="18" y="44" width="64" height="51" fill="#ffd8a8" stroke="#8a5100" stroke-width="2"/>'
        '<path d="M10,46 L50,12 L90,46 Z" fill="#c92a2a" stroke="#7a1010" stroke-width="2"/>'
        '<rect x="42" y="64" width="18" height="31" rx="2" fill="#8a5a2b" stroke="#5e3b1a" stroke-width="1.8"/>'
        '<rect x="24" y="54" width="12" height="12" fill="#d0ebff" stroke="#5e3b1a" stroke-width="1.5"/>'
        '<rect x="66" y="54" width="12" height="12" fill="#d0ebff" stroke="#5e3b1a" stroke-width="1.5"/>'
        + _ball(124, 84, 11)
    ),
    # On: the ball resting on a low table.
    "on": (
        FLOOR + '<rect x="26" y="52" width="118" height="9" rx="2" fill="#c08a4a" stroke="#5a3a14" stroke-width="2"/>'
        '<rect x="34" y="61" width="8" height="34" fill="#a87436" stroke="#5a3a14" stroke-width="2"/>'
        '<rect x="128" y="61" width="8" height="34" fill="#a87436" stroke="#5a3a14" stroke-width="2"/>'
        + _ball(85, 40, 12)
    ),
    # Off: the table of "on", its ball rolled off the edge and falling to the floor, its path
    # dashed from the tabletop over the edge and down.
    "off": (
        FLOOR + '<rect x="12" y="52" width="108" height="9" rx="2" fill="#c08a4a" stroke="#5a3a14" stroke-width="2"/>'
        '<rect x="20" y="61" width="8" height="34" fill="#a87436" stroke="#5a3a14" stroke-width="2"/>'
        '<rect x="104" y="61" width="8" height="34" fill="#a87436" stroke="#5a3a14" stroke-width="2"/>'
        '<path d="M60,44 L118,44 Q140,44 144,66" stroke="#868e96" stroke-width="2.5" fill="none" '
        'stroke-dasharray="5 5"/>'
        '<path d="M134,62 L134,72 M154,62 L154,72" stroke="#868e96" stroke-width="2" fill="none"/>'
        + _ball(144, 83, 11)
    ),
    # Left: the ball rolling left over a big arrow, speed lines behind it.
    "left": (
        _arrow([(150, 62), (62, 62), (62, 46), (20, 74), (62, 102), (62, 86), (150, 86)], "#1098ad", "#0b5f6e")
        + '<path d="M58,18 L84,18 M62,30 L92,30 M58,42 L80,42" stroke="#868e96" stroke-width="3" fill="none"/>'
        + _ball(40, 30, 13)
    ),
    # Right: a wooden signpost whose board points right.
    "right": (
        '<ellipse cx="85" cy="96" rx="60" ry="6" fill="#8ce99a" stroke="none"/>'
        '<rect x="58" y="34" width="10" height="62" fill="#a87436" stroke="#5a3a14" stroke-width="2"/>'
        + _arrow([(26, 18), (118, 18), (150, 38), (118, 58), (26, 58)], "#f08c00", "#8a5100")
        + '<path d="M36,30 L108,30 M36,46 L100,46" stroke="#ffd8a8" stroke-width="2" fill="none"/>'
    ),
    # Top: the ball at the very top of a tall tower of blocks.
    "top": (
        FLOOR + _block(73, 71, 24, "#4dabf7") + _block(75, 47, 24, "#ffd43b") + _block(71, 23, 24, "#69db7c")
        + _ball(84, 12, 10)
    ),
    # Bottom: the ball at the foot of a flight of stairs, an arrow pointing down to it.
    "bottom": (
        FLOOR + _stairs(62, 95, 5, 19, 15) + _ball(36, 84, 11)
        + _arrow([(30, 12), (42, 12), (42, 46), (52, 46), (36, 66), (20, 46), (30, 46)], "#ae3ec9", "#6a1b84")
    ),
    # Under: the ball on the floor beneath a chair.
    "under": (
        FLOOR + '<rect x="110" y="6" width="8" height="89" rx="2" fill="#a87436" stroke="#5a3a14" stroke-width="2"/>'
        '<path d="M104,48 L104,12 Q104,4 112,4 L118,4 L118,48 Z" fill="#c08a4a" stroke="#5a3a14" stroke-width="2"/>'
        '<rect x="48" y="48" width="70" height="9" rx="2" fill="#c08a4a" stroke="#5a3a14" stroke-width="2"/>'
        '<rect x="52" y="57" width="8" height="38" fill="#a87436" stroke="#5a3a14" stroke-width="2"/>'
        + _ball(84, 84, 11)
    ),
    # Over: the ball at the top of a dashed arc that jumps a fence.
    "over": (
        FLOOR + '<path d="M18,92 Q85,-34 152,92" stroke="#868e96" stroke-width="2.5" fill="none" stroke-dasharray="6 5"/>'
        + "".join(f'<path d="M{x},95 L{x},62 L{x + 5},56 L{x + 10},62 L{x + 10},95 Z" fill="#f8f9fa" '
                  'stroke="#495057" stroke-width="1.8"/>' for x in (62, 75, 88, 101))
        + '<path d="M56,70 L117,70 M56,86 L117,86" stroke="#495057" stroke-width="4" fill="none"/>'
        + _ball(85, 30, 11)
    ),
}

DRAWINGS.update({f"positions_{key}": body for key, body in POSITIONS.items()})

DRAWINGS.update({
    # A gold screw: a slotted head and a pointed, threaded shank.
    "tools_screw": _screw(),
    # A whole butternut squash, and a half cut open to its orange flesh and seeds.
    "vegetables_squash": (
        _butternut("translate(66,44) rotate(-22)")
        + '<g transform="translate(132,70) rotate(-18)">'
        '<path d="M-30,0 Q-30,-24 0,-26 Q30,-24 30,0 Q30,24 0,26 Q-30,24 -30,0 Z" fill="#ff922b" '
        'stroke="#a8692c" stroke-width="2.2"/>'
        '<ellipse cx="0" cy="0" rx="16" ry="13" fill="#ffc078" stroke="#d9480f" stroke-width="1.4"/>'
        + "".join(f'<ellipse cx="{x}" cy="{y}" rx="3" ry="1.8" fill="#fff4e0" stroke="#c2410c" stroke-width="0.8"/>'
                  for x, y in ((-8, -4), (-2, 4), (5, -6), (9, 3), (-10, 5), (2, -1)))
        + "</g>"
    ),
    # A child behind a big steering wheel, over a dashboard, on a car seat.
    "movement_driving": (
        '<rect x="50" y="14" width="70" height="80" rx="16" fill="#4263eb" stroke="#1f2d8a" stroke-width="2"/>'
        '<path d="M68,48 Q85,40 102,48 L106,90 L64,90 Z" fill="#f08c00" stroke="#8a5100" stroke-width="1.8"/>'
        + _head(85, 32, 13)
        + _limb([(70, 52), (62, 64), (64, 70)], SKIN, 5) + _limb([(100, 52), (108, 64), (106, 70)], SKIN, 5)
        + '<path d="M0,100 L0,84 Q85,70 170,84 L170,100 Z" fill="#495057" stroke="#212529" stroke-width="2"/>'
        '<circle cx="28" cy="88" r="7" fill="#f8f9fa" stroke="#212529" stroke-width="1.5"/>'
        '<circle cx="142" cy="88" r="7" fill="#f8f9fa" stroke="#212529" stroke-width="1.5"/>'
        '<path d="M28,88 L32,84 M142,88 L138,85" stroke="#e03131" stroke-width="1.5" fill="none"/>'
        '<circle cx="85" cy="74" r="24" fill="none" stroke="#212529" stroke-width="7"/>'
        '<circle cx="85" cy="74" r="24" fill="none" stroke="#495057" stroke-width="3"/>'
        '<path d="M62,74 L108,74 M85,74 L85,98" stroke="#212529" stroke-width="5" fill="none"/>'
        '<circle cx="85" cy="74" r="7" fill="#343a40" stroke="#111" stroke-width="1.5"/>'
        f'<circle cx="64" cy="70" r="5" fill="{SKIN}" stroke="{SKIN_EDGE}" stroke-width="1.5"/>'
        f'<circle cx="106" cy="70" r="5" fill="{SKIN}" stroke="{SKIN_EDGE}" stroke-width="1.5"/>'
    ),
    # Many trees standing together, firs and leafy ones in two rows.
    "outdoors_forest": _forest(),
    # A handful of smooth pebbles on sand.
    "outdoors_rocks": _pebbles(),
    # A pair of skis side by side, with their two poles crossed behind.
    "sports_skis": (
        _pole("translate(56,10) rotate(-24)") + _pole("translate(116,10) rotate(24)")
        + '<g transform="translate(0,6) rotate(-8 85 50)">' + _ski(58) + _ski(80) + "</g>"
    ),
    # A lunchbox with a carrying handle, two clasps and an apple on its front.
    "school_lunchbox": (
        '<path d="M62,36 L62,22 Q62,10 74,10 L96,10 Q108,10 108,22 L108,36" stroke="#1f2d5a" stroke-width="9" fill="none"/>'
        '<path d="M62,36 L62,22 Q62,10 74,10 L96,10 Q108,10 108,22 L108,36" stroke="#4263eb" stroke-width="5" fill="none"/>'
        '<rect x="26" y="34" width="118" height="62" rx="10" fill="#40c057" stroke="#1e6b30" stroke-width="2.5"/>'
        '<path d="M26,52 L144,52" stroke="#1e6b30" stroke-width="2.5" fill="none"/>'
        '<rect x="42" y="46" width="10" height="14" rx="2" fill="#ced4da" stroke="#495057" stroke-width="1.5"/>'
        '<rect x="118" y="46" width="10" height="14" rx="2" fill="#ced4da" stroke="#495057" stroke-width="1.5"/>'
        '<path d="M85,66 Q74,60 70,70 Q68,84 80,88 Q85,86 90,88 Q102,84 100,70 Q96,60 85,66 Z" fill="#e03131" '
        'stroke="#7a1010" stroke-width="1.5"/>'
        '<path d="M85,66 Q85,60 88,58" stroke="#5a3a14" stroke-width="2" fill="none"/>'
        '<path d="M88,61 Q94,56 97,60 Q92,64 88,61 Z" fill="#69db7c" stroke="#2b8a3e" stroke-width="1"/>'
    ),
    # A child in a bath full of bubbles, scrubbing with a sponge, a duck floating by.
    "movement_washing": (
        '<path d="M142,14 L142,30 L132,30" stroke="#868e96" stroke-width="5" fill="none"/>'
        '<path d="M132,34 L131,42 M136,36 L136,46 M128,36 L126,44" stroke="#4dabf7" stroke-width="2" fill="none"/>'
        + _head(70, 40, 13)
        + _limb([(60, 56), (48, 40), (50, 30)], SKIN, 5) + _limb([(80, 56), (94, 46)], SKIN, 5)
        + '<rect x="90" y="38" width="14" height="10" rx="3" fill="#ffd43b" stroke="#c98a00" stroke-width="1.5"/>'
        + _bubbles([(36, 56, 7), (48, 52, 8), (62, 56, 8), (80, 54, 7), (96, 55, 8), (110, 52, 7), (122, 56, 8),
                    (42, 32, 3), (88, 30, 2.5), (58, 22, 2.5)])
        + '<path d="M20,56 L150,56 L144,80 Q140,90 128,90 L42,90 Q30,90 26,80 Z" fill="#f8f9fa" stroke="#495057" stroke-width="2.5"/>'
        '<path d="M20,56 L150,56" stroke="#74c0fc" stroke-width="4" fill="none"/>'
        '<path d="M42,90 L38,98 M128,90 L132,98" stroke="#495057" stroke-width="4" fill="none"/>'
        '<ellipse cx="126" cy="48" rx="9" ry="6" fill="#ffd43b" stroke="#c98a00" stroke-width="1.4"/>'
        '<circle cx="132" cy="40" r="5" fill="#ffd43b" stroke="#c98a00" stroke-width="1.4"/>'
        '<path d="M136,40 L141,41 L136,43 Z" fill="#f76707" stroke="none"/>'
    ),
    # A child sitting on the floor building a tower of blocks, one more block in hand.
    "movement_playing": (
        FLOOR + _limb([(52, 80), (34, 90), (70, 92)], "#4263eb", 8) + _limb([(64, 80), (84, 90), (50, 92)], "#4263eb", 8)
        + '<path d="M46,44 Q58,38 70,44 L72,82 L44,82 Z" fill="#e64980" stroke="#a61e4d" stroke-width="1.8"/>'
        + _limb([(48, 50), (40, 64), (46, 74)], SKIN, 5) + _limb([(68, 50), (86, 40), (96, 32)], SKIN, 5)
        + _head(58, 30, 12)
        + _block(108, 71, 24, "#4dabf7") + _block(110, 47, 24, "#ffd43b")
        + _block(94, 14, 20, "#ff6b6b")
    ),
})
