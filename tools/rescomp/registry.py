"""The table of encoders: one function per resource kind, turning a body into bytes.

A kind is named by a resource type ('STR#', used when a declaration names no
kind) or by a word written after the header (`palette`, `raw`).
"""

_ENCODERS = {}


def encoder(name):
    """Registers the decorated function `(body) -> bytes` as the encoder `name`."""
    def register(function):
        if name in _ENCODERS:
            raise ValueError(f"encoder {name!r} is registered twice")
        _ENCODERS[name] = function
        return function
    return register


def find_encoder(name):
    return _ENCODERS.get(name)


def encoder_names():
    return sorted(_ENCODERS)
