"""The resource-file layout, all numbers big-endian.

    header (16): data offset, map offset, data length, map length
    zeros up to the data offset (256)
    data: per resource a 4-byte length, then its bytes
    map:  a copy of the header (16), next-map handle 0 (4), file reference 0 (2),
          file attributes (2), type-list offset from the map (2), name-list
          offset from the map (2);
          type list: type count - 1 (2), per type: type (4), count - 1 (2),
                     reference-list offset from the type list (2);
          reference lists: per resource: id (2), name offset from the name
                     list or -1 (2), attributes (1), data offset from the
                     data start (3), handle 0 (4);
          name list: Pascal strings
"""

HEADER_SIZE = 16
DATA_OFFSET = 256
MAP_HEADER_SIZE = 28            # header copy, handle, file ref, attributes, two offsets
TYPE_ENTRY_SIZE = 8
REFERENCE_SIZE = 12
NO_NAME = -1
