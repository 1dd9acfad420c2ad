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
