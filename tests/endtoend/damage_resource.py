#!/usr/bin/env python3
"""Damages one resource of a resource file in place, for the end-to-end
tests of damaged data folders. The file keeps its size.

    damage_resource.py FILE byte TYPE ID OFFSET VALUE
        sets the byte at OFFSET of the resource's data
    damage_resource.py FILE text TYPE ID TEXT VALUE
        sets the length byte before the first Pascal string TEXT in the
        resource's data
    damage_resource.py FILE id TYPE ID NEWID
        gives the resource's map entry another ID

TYPE is four characters, numbers are decimal."""
import struct
import sys


def find(data, rtype, rid):
    """(offset of the reference entry, offset of the resource's bytes, length)."""
    data_offset, map_offset = struct.unpack_from(">II", data, 0)
    type_list = map_offset + struct.unpack_from(">H", data, map_offset + 24)[0]
    types = struct.unpack_from(">H", data, type_list)[0] + 1
    for t in range(types):
        code, count, refs = struct.unpack_from(">4sHH", data, type_list + 2 + 8 * t)
        if code != rtype.encode("latin-1"):
            continue
        for r in range(count + 1):
            entry = type_list + refs + 12 * r
            if struct.unpack_from(">h", data, entry)[0] != rid:
                continue
            at = data_offset + int.from_bytes(data[entry + 5:entry + 8], "big")
            return entry, at + 4, struct.unpack_from(">I", data, at)[0]
    sys.exit(f"no resource '{rtype}' {rid}")


def main():
    path, action, rtype, rid = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    with open(path, "rb") as f:
        data = bytearray(f.read())
    entry, start, length = find(data, rtype, rid)
    if action == "byte":
        offset, value = int(sys.argv[5]), int(sys.argv[6])
        if offset >= length:
            sys.exit(f"offset {offset} lies past the resource's {length} bytes")
        data[start + offset] = value
    elif action == "text":
        text, value = sys.argv[5].encode("latin-1"), int(sys.argv[6])
        at = bytes(data[start:start + length]).find(bytes([len(text)]) + text)
        if at < 0:
            sys.exit(f"no Pascal string {sys.argv[5]!r} in the resource")
        data[start + at] = value
    elif action == "id":
        struct.pack_into(">h", data, entry, int(sys.argv[5]))
    else:
        sys.exit(__doc__)
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
