"""The photo reduction in Pillow: decode at full size, Lanczos to 640 x 480 and 120 x 90, encode
each at quality 90, 4:2:0, without Huffman optimisation. Prints the median time of the rounds
in milliseconds, measured in this process.

usage: pillow_reduce.py PHOTO OUTPUT_FOLDER ROUNDS
"""
import os
import statistics
import sys
import time

from PIL import Image


def reduce_photo(photo, folder):
    with Image.open(photo) as full:
        full.load()
        for width, height, name in ((640, 480, "pillow.jpg"), (120, 90, "pillowm.jpg")):
            reduced = full.resize((width, height), Image.LANCZOS)
            reduced.save(os.path.join(folder, name), "JPEG", quality=90, subsampling="4:2:0",
                         optimize=False, progressive=False)


def main():
    photo, folder, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    reduce_photo(photo, folder)  # warm-up: imports, first allocations
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        reduce_photo(photo, folder)
        times.append((time.perf_counter() - start) * 1000.0)
    print(f"{statistics.median(times):.3f}")


main()
