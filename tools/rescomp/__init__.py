"""The resource compiler: readable sources in, a resource file out."""

from .compiler import Resource, compile_declarations, compile_files
from .errors import CompileError, Where
from .parser import parse_file, parse_text
from .writer import build

__all__ = ["CompileError", "Resource", "Where", "build", "compile_declarations",
           "compile_files", "parse_file", "parse_text"]
