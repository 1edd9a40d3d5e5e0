#!/usr/bin/env python3
"""contact_sheet.py ART_DIR BUILT_ASSETS RSVG_CONVERT OUT.png [FILTER...]

One page with every built picture (its @3x file), grouped by folder, each in a cell with its name
over a checkered ground so white and see-through art shows. FILTER words keep only paths that
contain one of them.
"""
import base64
import os
import subprocess
import sys
import tempfile

CELL, COLS, LABEL = 132, 14, 14


def main(argv):
    art_dir, built, rsvg, out = argv[1:5]
    filters = argv[5:]
    rels = []
    for root, _, names in os.walk(art_dir):
        for n in names:
            if n.endswith(".svg"):
                rel = os.path.relpath(os.path.join(root, n), art_dir)[:-4]
                if not filters or any(f in rel for f in filters):
                    rels.append(rel)
    rels.sort(key=lambda r: (os.path.dirname(r), r))
    cells, y, col, folder = [], 10, 0, None
    for rel in rels:
        d = os.path.dirname(rel) or "(assets)"
        if d != folder:
            if col:
                y += CELL + LABEL
            cells.append(f'<text x="10" y="{y + 22}" font-size="22" font-weight="bold" '
                         f'font-family="sans-serif" fill="#1e1b2b">{d}</text>')
            y, col, folder = y + 32, 0, d
        stem, ext = os.path.splitext(rel)
        png = os.path.join(built, stem + "@3x" + ext)
        if not os.path.exists(png):
            png = os.path.join(built, rel)
        x = 10 + col * CELL
        cells.append(f'<rect x="{x}" y="{y}" width="{CELL - 6}" height="{CELL - 6}" fill="url(#chk)"/>')
        if os.path.exists(png):
            mime = "image/jpeg" if ext == ".jpg" else "image/png"
            data = base64.b64encode(open(png, "rb").read()).decode()
            cells.append(f'<image x="{x + 3}" y="{y + 3}" width="{CELL - 12}" height="{CELL - 12}" '
                         f'preserveAspectRatio="xMidYMid meet" href="data:{mime};base64,{data}"/>')
        else:
            cells.append(f'<text x="{x + 10}" y="{y + 60}" font-size="14" fill="red">MISSING</text>')
        cells.append(f'<text x="{x + (CELL - 6) / 2}" y="{y + CELL + 6}" font-size="10" text-anchor="middle" '
                     f'font-family="sans-serif" fill="#1e1b2b">{os.path.basename(rel)[:24]}</text>')
        col += 1
        if col == COLS:
            col, y = 0, y + CELL + LABEL
    height = y + CELL + LABEL + 20
    width = 20 + COLS * CELL
    page = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#8fc9e8"/><rect width="8" height="8" fill="#7ab8da"/>'
            '<rect x="8" y="8" width="8" height="8" fill="#7ab8da"/></pattern></defs>'
            f'<rect width="{width}" height="{height}" fill="#fffbe6"/>' + "".join(cells) + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(page)
    subprocess.run([rsvg, "-o", out, f.name], check=True)
    os.unlink(f.name)
    print(out)


if __name__ == "__main__":
    main(sys.argv)
