#!/usr/bin/env python3
"""Compiles resource sources into one resource file.

    rescomp.py -o OUT.qtr SOURCE.r ...

A fault in a source is printed as "file:line: message" and nothing is written.
"""

import argparse
import os
import sys
import tempfile

import rescomp


def main(argv=None):
    parser = argparse.ArgumentParser(description="Compile resource sources into a resource file.")
    parser.add_argument("-o", "--output", required=True, help="the resource file to write")
    parser.add_argument("sources", nargs="+", help="resource sources (.r)")
    arguments = parser.parse_args(argv)
    try:
        image = rescomp.build(rescomp.compile_files(arguments.sources))
    except rescomp.CompileError as error:
        print(error, file=sys.stderr)
        return 1
    write_whole(arguments.output, image)
    return 0


def write_whole(path, image):
    """Writes through a temporary file, so a failed run never leaves half a file."""
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".rescomp-")
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(image)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


if __name__ == "__main__":
    sys.exit(main())
