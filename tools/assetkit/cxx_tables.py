"""Reads the equipment tables of a vehicle unit (vehicles/<unit>/*_table.h)
so that the pictures are drawn from the same rows the loader registers.

A table is a C++ constexpr array of brace-initialised rows:

    inline constexpr CabSwitchRow CabSwitchRows[] = {
        {9712, 1010, 494, 0, StartDraw::Given, 0, 1, 0.15f},  // a comment
        ...
    };

read_table(path, "CabSwitchRows") gives the rows as lists of Python values:
integers (hexadecimal too), floats, strings (C escapes undone, so "data\\\\chs4\\\\x.bmp" reads
data\\chs4\\x.bmp), characters as their codes, true/false, nullptr as None,
nested braces as lists and other names as strings ("StartDraw::Given").
Constants of the same file ("constexpr uint8_t ContactOpen = 0;") are
substituted where a row names them.
"""

import os
import re

_TOKEN = re.compile(r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>"(?:[^"\\]|\\.)*")
  | (?P<char>'(?:[^'\\]|\\.)')
  | (?P<number>-?0[xX][0-9A-Fa-f]+[uUlL]*|-?(?:\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?[fFuUlL]*)
  | (?P<name>[A-Za-z_][A-Za-z_0-9]*(?:::[A-Za-z_][A-Za-z_0-9]*)*)
  | (?P<punct>[{}(),;=\[\]\-])
""", re.VERBOSE | re.DOTALL)

_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", "'": "'", '"': '"', "0": "\0"}


def _unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            nxt = body[i + 1]
            if nxt == "x":
                digits = re.match(r"[0-9A-Fa-f]+", body[i + 2:]).group(0)
                out.append(chr(int(digits, 16)))
                i += 2 + len(digits)
                continue
            out.append(_ESCAPES.get(nxt, nxt))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def _tokens(text):
    at = 0
    while at < len(text):
        match = _TOKEN.match(text, at)
        if not match:
            raise ValueError("cannot read C++ near: %r" % text[at:at + 40])
        at = match.end()
        kind = match.lastgroup
        if kind in ("space", "comment"):
            continue
        yield kind, match.group(kind)


def _value(kind, text, constants):
    if kind == "string":
        return _unescape(text[1:-1])
    if kind == "char":
        return ord(_unescape(text[1:-1]))
    if kind == "number":
        if text.lstrip("-")[:2] in ("0x", "0X"):
            return int(text.rstrip("uUlL"), 16)
        digits = text.rstrip("fFuUlL")
        return float(digits) if any(c in digits for c in ".eE") else int(digits)
    if text == "true":
        return True
    if text == "false":
        return False
    if text == "nullptr":
        return None
    return constants.get(text, text)


def _parse_braces(tokens, constants):
    """Parses from just after an opening brace to its closing brace."""
    items = []
    pending = []  # adjacent string literals concatenate
    for kind, text in tokens:
        if kind == "punct" and text == "{":
            items.append(_parse_braces(tokens, constants))
        elif kind == "punct" and text == "}":
            if pending:
                items.append("".join(pending))
            return items
        elif kind == "punct" and text == ",":
            if pending:
                items.append("".join(pending))
                pending = []
        elif kind == "string":
            pending.append(_value(kind, text, constants))
        elif kind == "punct" and text == "-":
            continue  # a sign before a name: the tables keep signs on numbers
        else:
            items.append(_value(kind, text, constants))
    raise ValueError("unclosed brace")


def _constants(text):
    constants = {}
    for name, value in re.findall(r"constexpr\s+[\w:]+\s+(\w+)\s*=\s*(-?[\d.]+)[fF]?\s*;", text):
        constants[name] = float(value) if "." in value else int(value)
    return constants


def _repository_root(path):
    folder = os.path.dirname(os.path.abspath(path))
    while folder != os.path.dirname(folder):
        if os.path.isdir(os.path.join(folder, "vehicles")) and os.path.isdir(os.path.join(folder, "tools")):
            return folder
        folder = os.path.dirname(folder)
    return None


def _constants_with_includes(path, text):
    """The constants of the file and of the repository headers it includes."""
    constants = {}
    root = _repository_root(path)
    for include in re.findall(r'#include\s+"([^"]+)"', text):
        if root and os.path.isfile(os.path.join(root, include)):
            with open(os.path.join(root, include), encoding="utf-8") as f:
                constants.update(_constants(f.read()))
    constants.update(_constants(text))
    return constants


def read_table(path, name):
    """The rows of the table called name in the header at path."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = re.search(r"\b%s\s*\[\s*\]\s*=\s*\{" % re.escape(name), text)
    if not start:
        raise KeyError("no table %s in %s" % (name, path))
    tokens = _tokens(text[start.end():])
    return _parse_braces(tokens, _constants_with_includes(path, text))
