#!/usr/bin/env python3
"""Lists the functions of the program's folders that no program reaches.

The linker cannot tell: on Windows every function keeps its unwind entry,
and the unwind table keeps every function alive. So this reads the COFF
objects itself and follows their relocations, one node per section, from
the roots of every program (WinMain, main and the static initialisers).
Build the objects for it at -O0 with one section per function, so that
nothing is inlined away and every function is a node of its own:

    cmake -S . -B build-xref -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \\
          -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O0 -ffunction-sections -fdata-sections"
    cmake --build build-xref -j4 --target program make-planet-file planet-positions \\
          position-bench drawing-bench table-bench target-bench skyview-bench
    find_unused.py build-xref [--tests build] [FOLDER...]

Each function that no program reaches is printed as FOLDER/FILE NAME, with
"tests" when a test program of the --tests build refers to it, "tools" when
only a tool or benchmark reaches it and "virtual" when a virtual table holds
it. Test seams (named ...ForTesting) are left out. A function that a virtual table
or a table of callbacks names is reached when the table is: only the tables
of classes nobody constructs fall away. Functions defined in headers and
never emitted anywhere are not seen; look for those by name.
"""

import argparse
import os
import struct
import subprocess
import sys
from collections import defaultdict

ROOT_NAMES = {"WinMain", "main"}
SKIPPED_SECTIONS = (".pdata", ".xdata", ".debug", ".drectve", ".rdata$zzz")
FOREIGN = ("std::", "__gnu_cxx::", "__cxx", "operator new", "operator delete")


def foreign(name):
    """True for the standard library's functions, named before their arguments."""
    head = name.split("(", 1)[0]
    return head.startswith("__") or any(word in head for word in FOREIGN)


class CoffObject:
    """The sections, symbols and relocations of one COFF object file."""

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.data = f.read()
        (self.machine, count, _, self.symbol_table, self.symbol_count, _, _) = struct.unpack_from(
            "<HHIIIHH", self.data, 0)
        self.strings_at = self.symbol_table + 18 * self.symbol_count
        self.sections = [self._section(20 + 40 * i) for i in range(count)]
        self.symbols = self._symbols()

    def _string(self, offset):
        start = self.strings_at + offset
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def _section(self, at):
        raw_name = self.data[at:at + 8].rstrip(b"\0").decode("latin-1")
        name = self._string(int(raw_name[1:])) if raw_name.startswith("/") else raw_name
        relocations_at, = struct.unpack_from("<I", self.data, at + 24)
        relocation_count, = struct.unpack_from("<H", self.data, at + 32)
        characteristics, = struct.unpack_from("<I", self.data, at + 36)
        targets = []
        first = 0
        if characteristics & 0x01000000 and relocation_count == 0xFFFF:
            relocation_count, = struct.unpack_from("<I", self.data, relocations_at)
            first = 1
        for i in range(first, relocation_count):
            _, symbol, _ = struct.unpack_from("<IIH", self.data, relocations_at + 10 * i)
            targets.append(symbol)
        return {"name": name, "targets": targets}

    def _symbols(self):
        symbols = {}
        i = 0
        while i < self.symbol_count:
            at = self.symbol_table + 18 * i
            raw = self.data[at:at + 8]
            if raw[:4] == b"\0\0\0\0":
                name = self._string(struct.unpack_from("<I", raw, 4)[0])
            else:
                name = raw.rstrip(b"\0").decode("latin-1")
            _, section, _, storage, aux = struct.unpack_from("<IhHBB", self.data, at + 8)
            symbols[i] = (name, section, storage)
            i += 1 + aux
        return symbols


class Graph:
    """Sections of many objects as nodes, relocations as edges."""

    def __init__(self):
        self.objects = []
        self.defined = defaultdict(list)   # external name -> [(object, section)]

    def add(self, path):
        obj = CoffObject(path)
        index = len(self.objects)
        self.objects.append(obj)
        for name, section, storage in obj.symbols.values():
            if section > 0 and storage == 2:     # external, defined here
                self.defined[name].append((index, section - 1))
        return index

    def edges(self, node):
        index, section = node
        obj = self.objects[index]
        for symbol in obj.sections[section]["targets"]:
            name, target, storage = obj.symbols.get(symbol, ("", 0, 0))
            if target > 0:
                yield (index, target - 1)
            elif target == 0 and name:
                yield from self.defined.get(name, ())

    def roots(self, indices):
        for index in indices:
            obj = self.objects[index]
            for number, section in enumerate(obj.sections):
                if section["name"].startswith(".ctors"):
                    yield (index, number)
            for name, section, storage in obj.symbols.values():
                if section > 0 and storage == 2 and name in ROOT_NAMES:
                    yield (index, section - 1)

    def virtual_functions(self):
        """Names of the functions that some virtual table holds."""
        names = set()
        for index, obj in enumerate(self.objects):
            for number, section in enumerate(obj.sections):
                if section["name"].startswith(".rdata$_ZTV"):
                    for symbol in section["targets"]:
                        names.add(obj.symbols.get(symbol, ("",))[0])
        return names

    def symbols_in(self, nodes):
        """External names defined in the given sections."""
        names = set()
        for index, obj in enumerate(self.objects):
            for name, section, storage in obj.symbols.values():
                if section > 0 and storage == 2 and (index, section - 1) in nodes:
                    names.add(name)
        return names

    def reach(self, roots):
        seen = set(roots)
        todo = list(seen)
        while todo:
            for target in self.edges(todo.pop()):
                if target not in seen:
                    seen.add(target)
                    todo.append(target)
        return seen


def function_sections(graph, index):
    """(section number, symbol) of each function the object defines."""
    obj = graph.objects[index]
    for number, section in enumerate(obj.sections):
        name = section["name"]
        if not name.startswith(".text") or name.startswith(SKIPPED_SECTIONS):
            continue
        names = [n for n, s, storage in obj.symbols.values()
                 if s == number + 1 and storage in (2, 3) and not n.startswith(".")]
        for symbol in names:
            yield number, symbol


def demangle(names):
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                         text=True, check=True).stdout.splitlines()
    return dict(zip(names, out))


def objects_under(directory):
    for here, _, files in os.walk(directory):
        for name in sorted(files):
            if name.endswith(".obj"):
                yield os.path.join(here, name)


def test_references(build):
    """Every external name that a test program's own objects refer to."""
    names = set()
    for path in objects_under(os.path.join(build, "tests", "CMakeFiles")):
        if "googletest" in path:
            continue
        obj = CoffObject(path)
        for name, section, storage in obj.symbols.values():
            if storage == 2:
                names.add(name)
    return names


def load(build):
    """The graph of a build's library objects and tool objects."""
    graph = Graph()
    library = {}
    tools = []
    for path in objects_under(os.path.join(build, "CMakeFiles")):
        library[graph.add(path)] = os.path.basename(os.path.dirname(path))
    for path in objects_under(os.path.join(build, "tools")):
        tools.append(graph.add(path))
    return graph, library, tools


def unreached(graph, library, tools, tested, folders):
    """(FOLDER/FILE, symbol, notes) of each function no program reaches."""
    program = graph.reach(graph.roots(library))
    everything = graph.reach(list(graph.roots(library)) + list(graph.roots(tools)))
    virtual = graph.virtual_functions()
    found = []
    for index, folder in library.items():
        if folders and folder not in folders:
            continue
        source = os.path.basename(graph.objects[index].path)[:-len(".obj")]
        for number, symbol in function_sections(graph, index):
            if (index, number) in program:
                continue
            notes = []
            if symbol in virtual:
                notes.append("virtual")
            if (index, number) in everything:
                notes.append("tools")
            if symbol in tested:
                notes.append("tests")
            found.append((folder + "/" + source, symbol, notes))
    return found, program


def report(graph, found, program):
    names = demangle(sorted({symbol for _, symbol, _ in found}))
    # A class with virtual bases has constructors and destructors in two
    # kinds; one of them is reached when the other is not.
    printed = set(demangle(sorted(graph.symbols_in(program))).values())
    notes_of = defaultdict(set)
    for _, symbol, notes in found:
        notes_of[names[symbol]].update(notes)
    for source, symbol, _ in sorted(found, key=lambda f: (f[0], names[f[1]])):
        name = names[symbol]
        # Inline functions are emitted by every object that uses them: name
        # each once, and leave the standard library's own to it. Test seams
        # say what they are for in their names.
        if (name in printed or foreign(name) or "ForTesting" in name
                or name.startswith(("virtual thunk", "non-virtual thunk"))):
            continue
        printed.add(name)
        print(f"{source}\t{name}\t{' '.join(sorted(notes_of[name]))}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a build made for this (see above)")
    parser.add_argument("--tests", help="a build whose test programs to look into")
    parser.add_argument("folders", nargs="*", help="folders to report (default: all)")
    args = parser.parse_intermixed_args()

    graph, library, tools = load(args.build)
    tested = test_references(args.tests) if args.tests else set()
    found, program = unreached(graph, library, tools, tested, args.folders)
    report(graph, found, program)


if __name__ == "__main__":
    sys.exit(main())
