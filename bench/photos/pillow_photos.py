"""The editor's photo association as a user who wants speed would script it: Pillow at its
fastest usual settings (draft(), then resize with LANCZOS and reducing_gap, quality 90), one
ftplib session for the uploads, the link posted with urllib as the same multipart form.
Prints the milliseconds of the whole job.

usage: pillow_photos.py HTTP_ROOT FTP_HOST FTP_PORT FTP_USER FOLDER FIRST_NUMBER
       (the FTP password in ORVANE_FTP_PASSWORD)
"""
import ftplib
import io
import os
import sys
import time
import urllib.request
import uuid

from PIL import Image

ID_VO = "1001"  # demo record 1


def fitted(size, bound):
    """The editor's copy size: size scaled into bound with its proportions, one side on it."""
    (width, height), (bound_width, bound_height) = size, bound
    if width * bound_height >= height * bound_width:
        return bound_width, max(1, (2 * height * bound_width + width) // (2 * width))
    return max(1, (2 * width * bound_height + height) // (2 * height)), bound_height


def reduce_photo(path):
    with Image.open(path) as photo:
        sizes = [fitted(photo.size, bound) for bound in ((640, 480), (120, 90))]
        photo.draft("RGB", sizes[0])
        copies = []
        for size in sizes:
            reduced = photo.resize(size, Image.LANCZOS, reducing_gap=3.0)
            data = io.BytesIO()
            reduced.save(data, "JPEG", quality=90)
            copies.append(data.getvalue())
        return copies


def link(http_root, name, number, photo, small):
    boundary = uuid.uuid4().hex
    statement = ("INSERT INTO [tVO - Liens Images] (idImage, idVO, NumImage, NomImage, DateImage)"
                 f" VALUES (:NewID, {ID_VO}, {number}, '{name}', "
                 f"'{time.strftime('%Y-%m-%d %H:%M:%S')}')")
    parts = []

    def field(key, value):
        parts.append(f'--{boundary}\r\nContent-Disposition: form-data; name="{key}"\r\n\r\n'
                     .encode() + value.encode("cp1252") + b"\r\n")

    def file(path, data):
        parts.append(f'--{boundary}\r\nContent-Disposition: form-data; name="File"; '
                     f'filename="{path}"\r\nContent-Type: file\r\n\r\n'.encode() + data + b"\r\n")

    field("NFImage", name + ".jpg")
    field("XMLC_OutputFormat", "XML")
    field("SQLExecute", statement)
    field("MAX_FILE_SIZE", "4096000")
    file(name + ".jpg", photo)
    field("NFImageMini", name + "m.jpg")
    file(name + "m.jpg", small)
    body = b"".join(parts) + f"--{boundary}--\r\n".encode()
    request = urllib.request.Request(
        http_root + "AxInsert", data=body,
        headers={"Content-Type": "multipart/form-data; boundary=" + boundary})
    with urllib.request.urlopen(request) as reply:
        text = reply.read()
    if b"LogItem" in text:
        sys.exit("pillow_photos.py: the link was refused: " + text.decode("cp1252"))


def main():
    http_root, host, port, user, folder, first = sys.argv[1:7]
    photos = sorted(os.path.join(folder, name) for name in os.listdir(folder)
                    if name.lower().endswith(".jpg"))
    start = time.perf_counter()
    ftp = ftplib.FTP()
    ftp.connect(host, int(port))
    ftp.login(user, os.environ["ORVANE_FTP_PASSWORD"])
    ftp.cwd("www/voimages")
    for number, path in enumerate(photos, int(first)):
        name = f"V{ID_VO:0>7}-{number:02d}"
        photo, small = reduce_photo(path)
        ftp.storbinary(f"STOR {name}.jpg", io.BytesIO(photo))
        ftp.storbinary(f"STOR {name}m.jpg", io.BytesIO(small))
        link(http_root, name, number, photo, small)
    ftp.quit()
    print(f"{(time.perf_counter() - start) * 1000.0:.1f}")


main()
