#!/usr/bin/env python3
"""Draws the preview of every web album style and variant: a small generated album made by
`lvdev webalbum` in each, its first page shot by headless Chromium and reduced to 320 x 240.

usage: make_previews.py LVDEV WEB_TEMPLATE_FOLDER WORK_FOLDER
Writes WEB_TEMPLATE_FOLDER/STYLE/preview.jpg, or preview-VARIANT.jpg for a style with variants."""
import os
import shutil
import subprocess
import sys
from xml.sax.saxutils import escape

HUES = ["#3b6ea5", "#c8553d", "#4f9d69", "#e0a458", "#7b5ea7", "#2a9d8f", "#d1495b", "#8d99ae"]


def run(argv, **kwargs):
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, **kwargs)


def flat_styles(folder):
    """(style, variant or None) in the order of the style list's flat indexes."""
    entries = []
    for style in sorted(os.listdir(folder)):
        path = os.path.join(folder, style)
        if style.startswith(".") or not os.path.isdir(path):
            continue
        styles = os.path.join(path, "styles")
        variants = sorted(f[:-4] for f in os.listdir(styles) if f.endswith(".css")) if os.path.isdir(styles) else []
        entries += [(style, v) for v in variants] or [(style, None)]
    return entries


def main():
    lvdev, templates, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    photos = os.path.join(work, "photos")
    os.makedirs(photos)
    paths = []
    for i, hue in enumerate(HUES):
        path = os.path.join(photos, "photo %d.jpg" % (i + 1))
        run(["convert", "-size", "640x480", "radial-gradient:white-%s" % hue, "-fill", "#ffffff80",
             "-draw", "circle %d,%d %d,%d" % (160 + i * 40, 200, 220 + i * 40, 200), path])
        paths.append(path)
    images = "".join('  <Image_Data id="%d" angle="0"><File_Name>%s</File_Name></Image_Data>\n' % (i, escape(p))
                     for i, p in enumerate(paths))
    project = os.path.join(work, "preview.lmv")
    with open(project, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8" ?>\n<Pictavo_Project version="7.00" album_count="1">\n'
                ' <Album_Data id="0" type="stillimage" name="Summer" image_count="%d">\n%s </Album_Data>\n'
                '</Pictavo_Project>\n' % (len(paths), images))
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"), XDG_CONFIG_HOME=os.path.join(work, "config"))
    for index, (style, variant) in enumerate(flat_styles(templates)):
        out = os.path.join(work, "album%d" % index)
        page = subprocess.run([lvdev, "webalbum", project, out, "--style", str(index)], check=True, env=env,
                              capture_output=True, text=True).stdout.strip()
        shot = os.path.join(work, "shot%d.png" % index)
        run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--user-data-dir=" + os.path.join(work, "chromium"), "--window-size=1024,768",
             "--virtual-time-budget=5000", "--screenshot=" + shot, "file://" + page], stderr=subprocess.DEVNULL)
        name = "preview-%s.jpg" % variant if variant else "preview.jpg"
        run(["convert", shot, "-resize", "320x240", "-strip", "-quality", "85",
             os.path.join(templates, style, name)])
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
