"""Errors of the resource compiler, each tied to a place in a source file."""


class Where:
    """A place in a source: the file as named on the command line, and a line."""

    __slots__ = ("path", "line")

    def __init__(self, path, line):
        self.path = path
        self.line = line

    def __str__(self):
        return f"{self.path}:{self.line}"

    def __repr__(self):
        return f"Where({self.path!r}, {self.line})"


class CompileError(Exception):
    """A fault in the sources; printed as "file:line: message"."""

    def __init__(self, where, message):
        super().__init__(f"{where}: {message}" if where else message)
        self.where = where
        self.message = message
