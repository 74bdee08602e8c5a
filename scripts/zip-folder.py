#!/usr/bin/env python3
"""Writes a folder into a zip archive, under the folder's own name, the same
bytes from the same files wherever and whenever it runs: entries in sorted
order, every one dated at the given time (seconds since 1970, UTC) and with
Windows attributes only, nothing taken from the host's file system but the
names and contents.

Usage: zip-folder.py <folder> <archive> <seconds>
"""
import os
import sys
import time
import zipfile

FILE_ATTRIBUTES = 0x20  # FILE_ATTRIBUTE_ARCHIVE
FOLDER_ATTRIBUTES = 0x10  # FILE_ATTRIBUTE_DIRECTORY


def entry(name, seconds, attributes):
    # A zip archive holds local times without a zone: the UTC time is written,
    # so that the archive does not depend on the zone it was made in. Its
    # format starts in 1980.
    info = zipfile.ZipInfo(name, date_time=max(time.gmtime(seconds)[:6], (1980, 1, 1, 0, 0, 0)))
    info.create_system = 0  # MS-DOS: the attributes are Windows ones
    info.external_attr = attributes
    return info


def main():
    folder, archive, seconds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    root = os.path.basename(os.path.normpath(folder))
    paths = []
    for parent, folders, files in os.walk(folder):
        relative = os.path.relpath(parent, folder)
        prefix = root if relative == "." else root + "/" + relative.replace(os.sep, "/")
        paths.append((prefix + "/", None))
        paths += [(prefix + "/" + name, os.path.join(parent, name)) for name in files]
    with zipfile.ZipFile(archive, "w") as out:
        for name, path in sorted(paths):
            if path is None:
                out.writestr(entry(name, seconds, FOLDER_ATTRIBUTES), b"")
            else:
                with open(path, "rb") as data:
                    out.writestr(entry(name, seconds, FILE_ATTRIBUTES), data.read(),
                                 compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


if __name__ == "__main__":
    main()
