"""Data written as it is: hex digits and included files, one after another."""

from .values import Bytes
from .registry import encoder


@encoder("raw")
def encode_raw(body):
    return b"".join(item.expect(Bytes, "raw data").value for item in body.plain_items("raw data"))
