"""Reads a resource file back, checking its layout as it goes.

The compiler's tests use it to see that what was written is what was meant;
any inconsistency raises ValueError.
"""

import struct

from .compiler import Resource
from .layout import DATA_OFFSET, HEADER_SIZE, MAP_HEADER_SIZE, NO_NAME, REFERENCE_SIZE, TYPE_ENTRY_SIZE


def _check(condition, message):
    if not condition:
        raise ValueError(message)


def read(image):
    """The resources of a file image, in map order."""
    _check(len(image) >= DATA_OFFSET, "shorter than the header and reserved area")
    data_offset, map_offset, data_length, map_length = struct.unpack_from(">4I", image, 0)
    _check(data_offset == DATA_OFFSET, f"data offset {data_offset}")
    _check(map_offset == data_offset + data_length, "map does not follow the data")
    _check(map_offset + map_length == len(image), "map does not end the file")
    _check(image[map_offset:map_offset + HEADER_SIZE] == image[:HEADER_SIZE], "map header copy differs")
    type_offset, names_offset = struct.unpack_from(">HH", image, map_offset + 24)
    _check(type_offset == MAP_HEADER_SIZE, f"type-list offset {type_offset}")
    type_list = map_offset + type_offset
    names = map_offset + names_offset
    (types_minus_one,) = struct.unpack_from(">h", image, type_list)
    resources = []
    for t in range(types_minus_one + 1):
        code, count_minus_one, ref_offset = struct.unpack_from(
            ">4shH", image, type_list + 2 + TYPE_ENTRY_SIZE * t)
        for r in range(count_minus_one + 1):
            at = type_list + ref_offset + REFERENCE_SIZE * r
            res_id, name_offset, packed = struct.unpack_from(">hhI", image, at)
            _check(image[at + 8:at + 12] == bytes(4), "handle field is not zero")
            offset = data_offset + (packed & 0xFFFFFF)
            (length,) = struct.unpack_from(">I", image, offset)
            _check(offset + 4 + length <= map_offset, f"data of {code!r} {res_id} runs into the map")
            name = None
            if name_offset != NO_NAME:
                start = names + name_offset
                name = image[start + 1:start + 1 + image[start]]
            resource = Resource(code, res_id, image[offset + 4:offset + 4 + length], name)
            resource.attributes = packed >> 24
            resources.append(resource)
    return resources
