"""Turns declarations into encoded resources, one encoder per kind."""

from . import lexer
from .kinds import encoder_names, find_encoder
from .errors import CompileError
from .parser import parse_file


class Resource:
    """An encoded resource, ready to be written."""

    def __init__(self, type_code, res_id, data, name=None, where=None):
        self.type_code = type_code      # 4 bytes
        self.res_id = res_id
        self.data = data
        self.name = name                # bytes or None
        self.where = where

    def key(self):
        return (self.type_code, self.res_id)

    def __repr__(self):
        return f"Resource({self.type_code!r}, {self.res_id}, {len(self.data)} bytes)"


def type_text(type_code):
    return type_code.decode(lexer.CODE_PAGE, errors="backslashreplace")


def encode(declaration):
    name = declaration.kind or type_text(declaration.type_code)
    function = find_encoder(name)
    if function is None:
        what = f"kind '{name}'" if declaration.kind else f"type '{name}'"
        raise CompileError(declaration.where, f"no encoder for {what}; known kinds: "
                                              f"{', '.join(encoder_names())}")
    data = function(declaration.body)
    return Resource(declaration.type_code, declaration.res_id, data, declaration.name,
                    declaration.where)


def compile_declarations(declarations):
    """Encodes every declaration; a type and id declared twice is an error."""
    seen = {}
    resources = []
    for declaration in declarations:
        key = (declaration.type_code, declaration.res_id)
        if key in seen:
            raise CompileError(declaration.where,
                               f"resource '{type_text(key[0])}' {key[1]} is declared again "
                               f"(first at {seen[key]})")
        seen[key] = declaration.where
        resources.append(encode(declaration))
    return resources


def compile_files(paths):
    declarations = []
    for path in paths:
        declarations.extend(parse_file(path))
    return compile_declarations(declarations)
