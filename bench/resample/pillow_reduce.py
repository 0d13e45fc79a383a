"""The photo reduction in Pillow, in two ways. "exact": decode at full size, Lanczos to
640 x 480 and 120 x 90. "usual": as Pillow's users make thumbnails, draft() has the JPEG decoded
at the smallest scale that still covers 640 x 480, and resize() reduces by whole factors first
(reducing_gap=2.0, the value thumbnail() uses). Both encode each copy at quality 90, 4:2:0,
without Huffman optimisation. Prints the median time of the rounds in milliseconds, measured
in this process.

usage: pillow_reduce.py exact|usual PHOTO OUTPUT_FOLDER ROUNDS
"""
import os
import statistics
import sys
import time

from PIL import Image

SIZES = ((640, 480, ""), (120, 90, "m"))


def save(reduced, folder, name):
    reduced.save(os.path.join(folder, name), "JPEG", quality=90, subsampling="4:2:0",
                 optimize=False, progressive=False)


def exact(photo, folder):
    with Image.open(photo) as full:
        full.load()
        for width, height, suffix in SIZES:
            save(full.resize((width, height), Image.LANCZOS), folder, f"pillow{suffix}.jpg")


def usual(photo, folder):
    with Image.open(photo) as picture:
        picture.draft("RGB", SIZES[0][:2])
        for width, height, suffix in SIZES:
            reduced = picture.resize((width, height), Image.LANCZOS, reducing_gap=2.0)
            save(reduced, folder, f"pillow_usual{suffix}.jpg")


def main():
    mode, photo, folder, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    reduce_photo = {"exact": exact, "usual": usual}[mode]
    reduce_photo(photo, folder)  # warm-up: imports, first allocations
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        reduce_photo(photo, folder)
        times.append((time.perf_counter() - start) * 1000.0)
    print(f"{statistics.median(times):.3f}")


main()
