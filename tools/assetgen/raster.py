#!/usr/bin/env python3
"""raster.py RSVG_CONVERT SOURCE.svg TARGET.jpg: the JPEG at 1x, 2x and 3x ("@2x", "@3x")."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jpeg  # noqa: E402


def main():
    rsvg, source, target = sys.argv[1:4]
    stem, ext = os.path.splitext(target)
    for zoom, suffix in ((1, ""), (2, "@2x"), (3, "@3x")):
        with tempfile.TemporaryDirectory() as tmp:
            png = os.path.join(tmp, "page.png")
            subprocess.run([rsvg, "-z", str(zoom), "-o", png, source], check=True)
            w, h, rows = jpeg.read_png(png)
            jpeg.write_jpeg(stem + suffix + ext, w, h, rows)


if __name__ == "__main__":
    main()
