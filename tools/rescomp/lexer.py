"""Splits a resource source into tokens, each with the line it starts on.

Texts are stored in the Windows-1252 code page, so string and code literals
are turned into those bytes here, where the line of a character that has no
place in that code page is still known.
"""

import re

from .errors import CompileError, Where

CODE_PAGE = "cp1252"

# Token kinds.
IDENT = "identifier"
NUMBER = "number"
STRING = "string"
CODE = "four-character code"
PUNCT = "punctuation"
END = "end of file"

PUNCTUATION = "(){},="

_ESCAPES = {"n": 0x0A, "r": 0x0D, "t": 0x09, "0": 0x00, "\\": 0x5C, '"': 0x22, "'": 0x27}
_NUMBER = re.compile(r"-?(0[xX][0-9A-Fa-f]+|[0-9]+)(?![0-9A-Za-z_])")
_IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


class Token:
    __slots__ = ("kind", "value", "where")

    def __init__(self, kind, value, where):
        self.kind = kind
        self.value = value
        self.where = where

    def describe(self):
        if self.kind == END:
            return END
        if self.kind in (PUNCT, IDENT):
            return f"'{self.value}'"
        return self.kind

    def __repr__(self):
        return f"Token({self.kind}, {self.value!r}, {self.where})"


class Lexer:
    def __init__(self, text, path):
        self.text = text
        self.path = path
        self.pos = 0
        self.line = 1

    def here(self):
        return Where(self.path, self.line)

    def tokens(self):
        while True:
            self._skip_blanks_and_comments()
            token = self._next()
            yield token
            if token.kind == END:
                return

    def _skip_blanks_and_comments(self):
        text = self.text
        while self.pos < len(text):
            ch = text[self.pos]
            if ch == "\n":
                self.line += 1
                self.pos += 1
            elif ch.isspace():
                self.pos += 1
            elif text.startswith("//", self.pos):
                end = text.find("\n", self.pos)
                self.pos = len(text) if end < 0 else end
            elif text.startswith("/*", self.pos):
                start = self.here()
                end = text.find("*/", self.pos + 2)
                if end < 0:
                    raise CompileError(start, "comment is not closed with '*/'")
                self.line += text.count("\n", self.pos, end)
                self.pos = end + 2
            else:
                return

    def _next(self):
        where = self.here()
        if self.pos >= len(self.text):
            return Token(END, None, where)
        ch = self.text[self.pos]
        if ch in PUNCTUATION:
            self.pos += 1
            return Token(PUNCT, ch, where)
        if ch == '"':
            return Token(STRING, self._quoted('"', "string"), where)
        if ch == "'":
            code = self._quoted("'", "four-character code")
            if len(code) != 4:
                raise CompileError(where, f"a four-character code needs 4 characters, not {len(code)}")
            return Token(CODE, bytes(code), where)
        match = _NUMBER.match(self.text, self.pos)
        if match:
            self.pos = match.end()
            return Token(NUMBER, int(match.group(0), 0), where)
        if ch.isdigit() or ch == "-":
            word = re.match(r"-?[0-9A-Za-z_]*", self.text[self.pos:]).group(0)
            raise CompileError(where, f"'{word}' is not a number (write 42, -7 or 0x2A)")
        match = _IDENT.match(self.text, self.pos)
        if match:
            self.pos = match.end()
            return Token(IDENT, match.group(0), where)
        raise CompileError(where, f"unexpected character {ch!r}")

    def _quoted(self, quote, what):
        """Reads a literal up to its closing quote; returns its Windows-1252 bytes."""
        start = self.here()
        out = bytearray()
        self.pos += 1
        text = self.text
        while True:
            if self.pos >= len(text) or text[self.pos] == "\n":
                raise CompileError(start, f"{what} is not closed on its line")
            ch = text[self.pos]
            if ch == quote:
                self.pos += 1
                return out
            if ch == "\\":
                out.append(self._escape())
                continue
            try:
                out += ch.encode(CODE_PAGE)
            except UnicodeEncodeError:
                raise CompileError(start, f"character {ch!r} (U+{ord(ch):04X}) has no place "
                                          f"in the Windows-1252 code page") from None
            self.pos += 1

    def _escape(self):
        where = self.here()
        text = self.text
        letter = text[self.pos + 1] if self.pos + 1 < len(text) else ""
        if letter == "x":
            digits = text[self.pos + 2:self.pos + 4]
            if len(digits) != 2 or not all(c in "0123456789abcdefABCDEF" for c in digits):
                raise CompileError(where, "'\\x' needs two hexadecimal digits")
            self.pos += 4
            return int(digits, 16)
        if letter in _ESCAPES:
            self.pos += 2
            return _ESCAPES[letter]
        raise CompileError(where, f"unknown escape '\\{letter}'")
