#!/usr/bin/env python3
"""Reads and edits fields of the datums of a keyed data file, for the
end-to-end tests of the preferences a run leaves behind.

    keyed_file.py FILE [--set FIELD=VALUE]... [--expect FIELD=VALUE]...
                       [--expect-datum CODE:NUMBER]...

FIELD is CODE:NUMBER:OFFSET:TYPE with TYPE one of i16, i32, f64 (big-endian,
as the program stores them). --set rewrites the field in place; --expect
fails (exit code 1) when the field holds another value. The file is checked
to be a keyed data file first."""
import argparse
import struct
import sys

MAGIC = 0x0BD16A6D
FORMATS = {"i16": ">h", "i32": ">i", "f64": ">d"}


def read_index(data):
    magic, version = struct.unpack_from(">ii", data, 0)
    if magic != MAGIC:
        sys.exit("not a keyed data file")
    count = struct.unpack_from(">i", data, 16)[0]
    index = {}
    for i in range(count):
        code, number, offset, length = struct.unpack_from(">4siii", data, 20 + 28 * i)
        index[(code.decode("latin-1"), number)] = (offset, length)
    return index


def locate(index, field):
    code, number, offset, kind = field.split(":")
    key = (code, int(number))
    if key not in index:
        sys.exit(f"no datum {code} {number}")
    start, length = index[key]
    size = struct.calcsize(FORMATS[kind])
    if int(offset) + size > length:
        sys.exit(f"{field} lies past the end of its datum ({length} bytes)")
    return start + int(offset), FORMATS[kind]


def parse(value, fmt):
    return float(value) if fmt == ">d" else int(value)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--set", action="append", default=[])
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--expect-datum", action="append", default=[])
    args = parser.parse_args()
    with open(args.file, "rb") as f:
        data = bytearray(f.read())
    index = read_index(data)
    failures = []
    for item in args.expect_datum:
        code, number = item.split(":")
        if (code, int(number)) not in index:
            failures.append(f"datum {item} is missing")
    for item in args.expect:
        field, value = item.split("=")
        at, fmt = locate(index, field)
        found = struct.unpack_from(fmt, data, at)[0]
        if found != parse(value, fmt):
            failures.append(f"{field} is {found}, expected {value}")
    for item in args.set:
        field, value = item.split("=")
        at, fmt = locate(index, field)
        struct.pack_into(fmt, data, at, parse(value, fmt))
    if args.set:
        with open(args.file, "wb") as f:
            f.write(data)
    for failure in failures:
        print(failure)
    print("FAIL" if failures else "PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
