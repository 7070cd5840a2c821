#!/usr/bin/env python3
"""Lays out the served page: the linked game under names that carry their content's hash, the
page and its service worker told those names and sizes, and every file pre-compressed beside
itself (.br and .gz), so that a server sends them as they are.

    stage.py LINK_DIR SOURCE_DIR PAGE_DIR

LINK_DIR holds gridmark.js, gridmark.wasm and gridmark.data as the linker wrote them;
SOURCE_DIR the page's sources (index.html, sw.js, manifest.json); PAGE_DIR receives the page,
with the icons already in it. Hashed files of earlier builds are removed.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

GAME = ["gridmark.js", "gridmark.wasm", "gridmark.data"]
HASHED = re.compile(r"^gridmark\.[0-9a-f]{16}\.(js|wasm|data)(\.br|\.gz)?$")
# Files worth compressing; PNG icons are compressed already.
COMPRESS = (".html", ".js", ".wasm", ".data", ".json", ".svg")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def compress(path):
    """path.gz (gzip -9, no name or time stamp) and path.br (brotli at its best); kept when
    newer than path."""
    if all(os.path.exists(path + x) and os.path.getmtime(path + x) >= os.path.getmtime(path)
           for x in (".gz", ".br")):
        return
    with open(path, "rb") as f:
        data = f.read()
    write_if_changed(path + ".gz", gzip.compress(data, 9, mtime=0))
    br = subprocess.run(["brotli", "-c", "-q", "11", "-w", "24", path], check=True,
                        stdout=subprocess.PIPE).stdout
    write_if_changed(path + ".br", br)


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    link, source, page = argv[1:]
    os.makedirs(page, exist_ok=True)
    files = {}
    for name in GAME:
        src = os.path.join(link, name)
        base, ext = os.path.splitext(name)
        hashed = f"{base}.{digest(src)}{ext}"
        dst = os.path.join(page, hashed)
        if not os.path.exists(dst):
            shutil.copyfile(src, dst + ".tmp")
            os.replace(dst + ".tmp", dst)
        files[name] = {"url": hashed, "bytes": os.path.getsize(src)}
    keep = {f["url"] for f in files.values()}
    for old in os.listdir(page):
        m = HASHED.match(old)
        if m and re.sub(r"\.(br|gz)$", "", old) not in keep:
            os.remove(os.path.join(page, old))

    # The page learns the names and the decoded sizes (its progress counts decoded bytes, which
    # a compressing server's Content-Length does not give).
    manifest = json.dumps(files, sort_keys=True)
    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        html = f.read()
    if "/*GRIDMARK_FILES*/null" not in html:
        print("stage: index.html has no /*GRIDMARK_FILES*/null to fill in", file=sys.stderr)
        return 1
    html = html.replace("/*GRIDMARK_FILES*/null", manifest)
    write_if_changed(os.path.join(page, "index.html"), html.encode("utf-8"))

    # The service worker keeps what the page needs to start offline. Its own bytes change with
    # every build of the game, which is how the browser learns that there is a new one.
    shell = ["./", "manifest.json", "icon.svg", "icon-64.png", "icon-512.png"]
    version = hashlib.sha256((manifest + html).encode("utf-8")).hexdigest()[:16]
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("/*GRIDMARK_VERSION*/''", json.dumps(version))
    worker = worker.replace("/*GRIDMARK_SHELL*/[]", json.dumps(shell))
    worker = worker.replace("/*GRIDMARK_HASHED*/[]", json.dumps(sorted(keep)))
    write_if_changed(os.path.join(page, "sw.js"), worker.encode("utf-8"))
    shutil.copyfile(os.path.join(source, "manifest.json"), os.path.join(page, "manifest.json"))

    for name in ("index.html", "sw.js"):  # the build's outputs: up to date now
        os.utime(os.path.join(page, name))
    for name in sorted(os.listdir(page)):
        path = os.path.join(page, name)
        if os.path.isfile(path) and name.endswith(COMPRESS):
            compress(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
