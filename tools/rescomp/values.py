"""The values a resource body is made of, each remembering where it was written.

Encoders read their bodies through the `expect_*` helpers, so that a value of
the wrong kind or out of range is reported at its own line.
"""

from .errors import CompileError


class Value:
    kind = "value"

    def __init__(self, value, where):
        self.value = value
        self.where = where

    def fail(self, message):
        raise CompileError(self.where, message)

    def expect(self, cls, purpose):
        if not isinstance(self, cls):
            self.fail(f"{purpose} must be {cls.kind}, not {self.kind}")
        return self


class Number(Value):
    kind = "a number"


class Text(Value):
    """A string literal: bytes in the Windows-1252 code page."""
    kind = "a string"


class Code(Value):
    """A four-character code: 4 bytes."""
    kind = "a four-character code"


class Bytes(Value):
    """Raw bytes, from hex digits or from a file."""
    kind = "data (hex or file)"


class List(Value):
    """A braced list of values and named fields."""
    kind = "a braced list"

    def items(self):
        return self.value

    def plain_items(self, purpose):
        """The items, none of them a named field."""
        for item in self.value:
            if isinstance(item, Field):
                item.fail(f"{purpose} takes no named fields ('{item.name}')")
        return self.value

    def fields(self, allowed, required=()):
        """Named fields as a dict of name -> value; every item must be a field."""
        found = {}
        for item in self.value:
            if not isinstance(item, Field):
                item.fail(f"expected a named field ({', '.join(allowed)}), not {item.kind}")
            if item.name not in allowed:
                item.fail(f"unknown field '{item.name}' (known: {', '.join(allowed)})")
            if item.name in found:
                item.fail(f"field '{item.name}' is given twice")
            found[item.name] = item.value
        for name in required:
            if name not in found:
                self.fail(f"field '{name}' is missing")
        return found


class Field(Value):
    """`name = value` inside a list."""
    kind = "a named field"

    def __init__(self, name, value, where):
        super().__init__(value, where)
        self.name = name


def expect_number(value, purpose, low, high):
    value.expect(Number, purpose)
    if not low <= value.value <= high:
        value.fail(f"{purpose} must be from {low} to {high}, not {value.value}")
    return value.value


def expect_text(value, purpose, limit=None):
    value.expect(Text, purpose)
    if limit is not None and len(value.value) > limit:
        value.fail(f"{purpose} is {len(value.value)} bytes long; the most is {limit}")
    return bytes(value.value)


def expect_list(value, purpose):
    return value.expect(List, purpose)
