"""Writes encoded resources in the resource-file layout (see layout.py)."""

import struct

from .errors import CompileError
from .layout import DATA_OFFSET, HEADER_SIZE, MAP_HEADER_SIZE, NO_NAME, REFERENCE_SIZE, TYPE_ENTRY_SIZE

MOST_DATA = 1 << 24             # data offsets are 3 bytes
MOST_MAP_OFFSET = 0x7FFF        # offsets inside the map are signed 16-bit


def _grouped(resources):
    """Types in code order, each with its resources in id order."""
    types = {}
    for resource in resources:
        types.setdefault(resource.type_code, []).append(resource)
    return [(code, sorted(types[code], key=lambda r: r.res_id)) for code in sorted(types)]


def build(resources):
    """The whole file as bytes."""
    groups = _grouped(resources)
    data = bytearray()
    offsets = {}
    for _, members in groups:
        for resource in members:
            if len(data) + 4 + len(resource.data) > MOST_DATA:
                raise CompileError(resource.where, "the resource data pass 16 MB, beyond what "
                                                   "3-byte offsets reach")
            offsets[resource.key()] = len(data)
            data += struct.pack(">I", len(resource.data)) + resource.data

    count = sum(len(members) for _, members in groups)
    references_start = 2 + TYPE_ENTRY_SIZE * len(groups)
    names_offset = MAP_HEADER_SIZE + references_start + REFERENCE_SIZE * count
    if names_offset > MOST_MAP_OFFSET:
        raise CompileError(None, f"{count} resources in {len(groups)} types are more than "
                                 f"the map's 16-bit offsets reach")
    type_list = bytearray(struct.pack(">h", len(groups) - 1))
    references = bytearray()
    names = bytearray()
    for code, members in groups:
        type_list += code + struct.pack(">hH", len(members) - 1, references_start + len(references))
        for resource in members:
            name_offset = NO_NAME
            if resource.name is not None:
                name_offset = len(names)
                if name_offset > MOST_MAP_OFFSET:
                    raise CompileError(resource.where, "the resource names pass 32 KB, beyond "
                                                       "what the map's name offsets reach")
                names += bytes([len(resource.name)]) + resource.name
            references += struct.pack(">hhI", resource.res_id, name_offset,
                                       offsets[resource.key()]) + bytes(4)

    map_length = names_offset + len(names)
    header = struct.pack(">4I", DATA_OFFSET, DATA_OFFSET + len(data), len(data), map_length)
    resource_map = header + bytes(4 + 2 + 2) + struct.pack(">HH", MAP_HEADER_SIZE, names_offset)
    resource_map += type_list + references + names
    assert len(resource_map) == map_length
    return header + bytes(DATA_OFFSET - HEADER_SIZE) + bytes(data) + resource_map
