"""Reads resource sources into declarations.

    // a comment, and /* a block comment */
    resource 'STR#' (2200, "optional name") {
        "first",
        "second " "joined",     // adjacent strings are one string
    }
    resource 'clut' (1012) palette { { 0x0000, 0x1000, 0x3000 } }  // encoder by name
    resource 'PICT' (1030) raw { hex "0011 2233", file "pictures/test.bin" }

Values: numbers (decimal or 0x hex, optionally negative), strings in double
quotes, four-character codes in single quotes, `hex "..."`, `file "path"`
(relative to the source), braced lists, and `name = value` fields.
"""

import os

from . import lexer
from .errors import CompileError
from .lexer import CODE, END, IDENT, NUMBER, PUNCT, STRING, Lexer
from .values import Bytes, Code, Field, List, Number, Text

RESOURCE_ID_RANGE = (-32768, 32767)


class Declaration:
    """One `resource` statement, not yet encoded."""

    def __init__(self, type_code, res_id, name, kind, body, where):
        self.type_code = type_code      # 4 bytes
        self.res_id = res_id
        self.name = name                # bytes or None
        self.kind = kind                # encoder name, or None for the type's own
        self.body = body                # List
        self.where = where


def parse_file(path):
    try:
        with open(path, encoding="utf-8") as source:
            text = source.read()
    except (OSError, UnicodeDecodeError) as error:
        raise CompileError(None, f"{path}: cannot read the source: {error}") from None
    return parse_text(text, path)


def parse_text(text, path):
    return Parser(text, path).declarations()


class Parser:
    def __init__(self, text, path):
        self.path = path
        self.folder = os.path.dirname(os.path.abspath(path))
        self.stream = Lexer(text, path).tokens()
        self.token = next(self.stream)

    def advance(self):
        token = self.token
        self.token = next(self.stream)
        return token

    def at(self, kind, value=None):
        return self.token.kind == kind and (value is None or self.token.value == value)

    def take(self, kind, value=None, purpose=None):
        if not self.at(kind, value):
            wanted = f"'{value}'" if value is not None else kind
            if purpose:
                wanted += f" ({purpose})"
            raise CompileError(self.token.where, f"expected {wanted}, found {self.token.describe()}")
        return self.advance()

    def declarations(self):
        found = []
        while not self.at(END):
            found.append(self.declaration())
        return found

    def declaration(self):
        where = self.take(IDENT, "resource").where
        type_code = self.take(CODE, purpose="the resource type").value
        self.take(PUNCT, "(")
        id_token = self.take(NUMBER, purpose="the resource id")
        low, high = RESOURCE_ID_RANGE
        if not low <= id_token.value <= high:
            raise CompileError(id_token.where, f"resource id {id_token.value} is outside {low} to {high}")
        name = None
        if self.at(PUNCT, ","):
            self.advance()
            name_token = self.take(STRING, purpose="the resource name")
            name = bytes(name_token.value)
            if len(name) > 255:
                raise CompileError(name_token.where, "a resource name is at most 255 bytes")
        self.take(PUNCT, ")")
        kind = self.advance().value if self.at(IDENT) else None
        body = self.braced_list()
        return Declaration(type_code, id_token.value, name, kind, body, where)

    def braced_list(self):
        where = self.take(PUNCT, "{").where
        items = []
        while not self.at(PUNCT, "}"):
            items.append(self.item())
            if not self.at(PUNCT, "}"):
                self.take(PUNCT, ",", purpose="between items")
        self.advance()
        return List(items, where)

    def item(self):
        if self.at(IDENT) and self.token.value not in ("hex", "file"):
            name = self.advance()
            if not self.at(PUNCT, "="):
                raise CompileError(name.where, f"unknown word '{name.value}'; a named field is "
                                               f"written '{name.value} = value'")
            self.advance()
            return Field(name.value, self.value(), name.where)
        return self.value()

    def value(self):
        token = self.token
        if self.at(NUMBER):
            return Number(self.advance().value, token.where)
        if self.at(CODE):
            return Code(self.advance().value, token.where)
        if self.at(STRING):
            text = bytearray()
            while self.at(STRING):
                text += self.advance().value
            return Text(bytes(text), token.where)
        if self.at(PUNCT, "{"):
            return self.braced_list()
        if self.at(IDENT, "hex"):
            self.advance()
            return Bytes(self.hex_digits(self.take(STRING, purpose="hex digits")), token.where)
        if self.at(IDENT, "file"):
            self.advance()
            return Bytes(self.file_bytes(self.take(STRING, purpose="a file path")), token.where)
        raise CompileError(token.where, f"expected a value, found {token.describe()}")

    @staticmethod
    def hex_digits(token):
        digits = bytes(token.value).decode(lexer.CODE_PAGE)
        digits = "".join(digits.split())
        if len(digits) % 2:
            raise CompileError(token.where, "hex data needs an even number of digits")
        try:
            return bytes.fromhex(digits)
        except ValueError:
            raise CompileError(token.where, "hex data holds a character that is not a hex digit") from None

    def file_bytes(self, token):
        relative = bytes(token.value).decode(lexer.CODE_PAGE)
        path = os.path.join(self.folder, relative)
        try:
            with open(path, "rb") as data:
                return data.read()
        except OSError as error:
            raise CompileError(token.where, f"cannot read '{relative}': {error.strerror}") from None
