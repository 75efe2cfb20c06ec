"""Layouts ('PPob'), pane-ID lists ('RidL') and pop-up menus ('MENU').

    resource 'PPob' (1000) {
        comment = "the settings panel",
        object = {
            class = 'view', id = 'Main', width = 300, height = 200,
            image_width = 300, image_height = 200,
            sub = {                             // the objects inside this one
                object = { class = 'capt', id = 10, width = 120, height = 16,
                           left = 8, top = 8, text = "Magnitude", traits = 130 },
                object = { class = 'gpsh', id = 900, width = 60, height = 20,
                           left = 8, top = 40, message = 900, title = "OK",
                           bindings = "right bottom" },
                object = { class = 'Mine', base = "pane", id = 11, width = 40,
                           height = 40, data = hex "0001 0002" },
                user = 7,
            },
        },
    }

A layout is a list of `object`, `comment` (skipped by the reader) and `user`
items. An object names its class ID and gives the fields of its stream
record by name: the pane record (id, width, height, visible, enabled,
bindings, left, top, user, superview), for views the view record
(image_width, image_height, scroll_left, scroll_top, scroll_unit_h,
scroll_unit_v, keep_covering), for controls the control record (message,
value, minimum, maximum), then the class's own fields. A class the compiler
does not know says which of these records it starts with (`base = "none"`,
"pane", "view" or "control") and gives the rest as `data`. `create_as`
makes the reader build the object as another class from the same record;
`sub` holds the objects nested inside it.

The classes' own fields, after the records they start with (defaults in
brackets; the rest required):

    'pane' pane                        'view', 'offv' pane, view
    'capt', 'gbox' pane; text [""], traits [0]
    'icnp' pane; icon                  'pict' pane, view; picture
    'scrl', 'ascr' pane, view; h_left_inset, h_right_inset, v_top_inset,
                   v_bottom_inset, scrolled_view [-1]
    'plac' pane, view; alignment [0]
    'wind' pane, view; window_id, layer [2], attributes [0], min_width [0],
           min_height [0], max_width [-1], max_height [-1],
           standard_width [-1], standard_height [-1], window_user [0]
    'dlog' as 'wind'; default_button [-1], cancel_button [-1]
    'edit' pane; text [""], traits [0], max_chars [255],
           edit_attributes [0], key_filter [0]
    'butn', 'UlRa' pane, control; graphic_kind, normal [0], pushed [0]
    'cicn' pane, control; normal [0], pushed [0]
    'txbt' pane, control; label [""], traits [0], selected_face [0]
    'tbut' pane, control; graphic_kind, on, on_pushed, off, off_pushed [0],
           transition [32767]
    'gchk', 'gpsh', 'grad' pane, control; kind [0], traits [0], title [""],
           reference [0]
    'popm' pane; message [0], title_style [0], title_justification [0],
           menu, title_width [0], fixed_width [0], traits [0], title [""],
           initial_item [0]
    'radg' panes (a list of pane IDs)  'tabg' nothing

Stored big-endian: version 2 (2 bytes), then tags of 4 bytes: 'objd' with the
length of the class ID and record (4 bytes), the class ID and the record;
'begs' and 'ends' around nested objects; 'comm' with a length and the text;
'dopl' with a class ID; 'user' with a number; 'end.' last.

    resource 'RidL' (1000) { 900, 'Main' }   // pane IDs: a count (2), IDs (4 each)

    resource 'MENU' (300) {
        id = 300, title = "Sizes",
        items = { "9", "10", { text = "12", enabled = 0, key = "T" } },
    }

A menu is stored as its id, width, height, definition id and a filler (2
bytes each, all but the id 0), the enable flags (4: bit 0 the menu, bit n
item n; items past 31 are always enabled), the title as a Pascal string,
then per item its text as a Pascal string and four bytes (icon, key, mark,
style), and a zero byte after the last item.
"""

import struct

from .kind_strings import PASCAL_LIMIT, pascal
from .registry import encoder
from .values import Bytes, Code, Field, Number, Text, expect_list, expect_number, expect_text

PPOB_VERSION = 2
# As deep as the reader follows; it refuses anything deeper.
MOST_LEVELS = 32

INT16 = (-32768, 32767)
INT32 = (-0x80000000, 0x7FFFFFFF)
FLAG = (0, 1)
BINDING_EDGES = ("left", "top", "right", "bottom")


# --- Record fields -----------------------------------------------------------

def _int32(value, purpose):
    """A 32-bit number, or a four-character code read as one (pane IDs often are)."""
    if isinstance(value, Code):
        return int.from_bytes(value.value, "big", signed=True)
    return expect_number(value, purpose, *INT32)


def _bindings(value, purpose):
    words = expect_text(value, purpose).decode("ascii", errors="replace").split()
    edges = [0, 0, 0, 0]
    for word in words:
        if word not in BINDING_EDGES and word != "none":
            value.fail(f"unknown edge '{word}' in {purpose} (known: {', '.join(BINDING_EDGES)}, none)")
        if word != "none":
            edges[BINDING_EDGES.index(word)] = 1
    return bytes(edges)


def _code(value, purpose):
    return value.expect(Code, purpose).value


# Field formats: name -> (encode(value, purpose) -> bytes).
FORMATS = {
    "int32": lambda v, p: struct.pack(">i", _int32(v, p)),
    "uint32": lambda v, p: struct.pack(">I", expect_number(v, p, 0, 0xFFFFFFFF)),
    "int16": lambda v, p: struct.pack(">h", expect_number(v, p, *INT16)),
    "uint8": lambda v, p: struct.pack(">B", expect_number(v, p, 0, 0xFF)),
    "int8": lambda v, p: struct.pack(">b", expect_number(v, p, -128, 127)),
    "flag8": lambda v, p: bytes((expect_number(v, p, *FLAG),)),
    "flag16": lambda v, p: struct.pack(">h", expect_number(v, p, *FLAG)),
    "bindings": lambda v, p: _bindings(v, p),
    "code": lambda v, p: _code(v, p),
    "pascal": lambda v, p: pascal(expect_text(v, p, PASCAL_LIMIT)),
}

# (name, format, default); a default of None makes the field required.
PANE = (("id", "int32", 0), ("width", "int16", None), ("height", "int16", None),
        ("visible", "flag8", 1), ("enabled", "flag8", 1), ("bindings", "bindings", bytes(4)),
        ("left", "int32", 0), ("top", "int32", 0), ("user", "int32", 0), ("superview", "int32", -1))
VIEW = (("image_width", "int32", 0), ("image_height", "int32", 0), ("scroll_left", "int32", 0),
        ("scroll_top", "int32", 0), ("scroll_unit_h", "int32", 1), ("scroll_unit_v", "int32", 1),
        ("keep_covering", "flag16", 0))
CONTROL = (("message", "int32", 0), ("value", "int32", 0), ("minimum", "int32", 0), ("maximum", "int32", 0))
TEXT_PANE = (("text", "pascal", b""), ("traits", "int16", 0))
GRAPHIC_BUTTON = (("graphic_kind", "code", None), ("normal", "int16", 0), ("pushed", "int16", 0))
NATIVE_CONTROL = (("kind", "int16", 0), ("traits", "int16", 0), ("title", "pascal", b""),
                  ("reference", "int32", 0))
WINDOW = (("window_id", "int16", None), ("layer", "int16", 2), ("attributes", "uint32", 0),
          ("min_width", "int16", 0), ("min_height", "int16", 0), ("max_width", "int16", -1),
          ("max_height", "int16", -1), ("standard_width", "int16", -1), ("standard_height", "int16", -1),
          ("window_user", "int32", 0))
DIALOG = (("default_button", "int32", -1), ("cancel_button", "int32", -1))
EDIT_FIELD = (("text", "pascal", b""), ("traits", "int16", 0), ("max_chars", "int16", 255),
              ("edit_attributes", "uint8", 0), ("key_filter", "int8", 0))
SCROLLER = (("h_left_inset", "int16", None), ("h_right_inset", "int16", None),
            ("v_top_inset", "int16", None), ("v_bottom_inset", "int16", None),
            ("scrolled_view", "int32", -1))

BASES = {"none": (), "pane": (PANE,), "view": (PANE, VIEW), "control": (PANE, CONTROL)}

# The framework's classes and the records they read, in order.
CLASSES = {
    b"pane": (PANE,),
    b"view": (PANE, VIEW),
    b"offv": (PANE, VIEW),
    b"wind": (PANE, VIEW, WINDOW),
    b"dlog": (PANE, VIEW, WINDOW, DIALOG),
    b"edit": (PANE, EDIT_FIELD),
    b"capt": (PANE, TEXT_PANE),
    b"gbox": (PANE, TEXT_PANE),
    b"icnp": (PANE, (("icon", "int16", None),)),
    b"pict": (PANE, VIEW, (("picture", "int16", None),)),
    b"scrl": (PANE, VIEW, SCROLLER),
    b"ascr": (PANE, VIEW, SCROLLER),
    b"plac": (PANE, VIEW, (("alignment", "int16", 0),)),
    b"butn": (PANE, CONTROL, GRAPHIC_BUTTON),
    b"UlRa": (PANE, CONTROL, GRAPHIC_BUTTON),
    b"cicn": (PANE, CONTROL, (("normal", "int16", 0), ("pushed", "int16", 0))),
    b"txbt": (PANE, CONTROL, (("label", "pascal", b""), ("traits", "int32", 0),
                              ("selected_face", "int16", 0))),
    b"tbut": (PANE, CONTROL, (("graphic_kind", "code", None), ("on", "int16", 0), ("on_pushed", "int16", 0),
                              ("off", "int16", 0), ("off_pushed", "int16", 0),
                              ("transition", "int16", 32767))),
    b"gchk": (PANE, CONTROL, NATIVE_CONTROL),
    b"gpsh": (PANE, CONTROL, NATIVE_CONTROL),
    b"grad": (PANE, CONTROL, NATIVE_CONTROL),
    b"tabg": (),
}
OBJECT_KEYS = ("class", "create_as", "sub")


def _section_names(sections):
    return [name for section in sections for name, _, _ in section]


def _bytes_value(value, purpose):
    return bytes(value.expect(Bytes, purpose).value)


# --- Objects -----------------------------------------------------------------

def _class_of(value):
    code = value.expect(Code, "the class").value
    if code == b"null":
        value.fail("class 'null' makes no object; leave the object out")
    return code


def _record_of(class_id, fields, obj):
    if class_id == b"popm":
        return _popup_record(fields, obj)
    if class_id == b"radg":
        return _radio_group_record(fields, obj)
    if class_id in CLASSES:
        return b"".join(_encode_fields(section, fields, obj) for section in CLASSES[class_id])
    # A class of the program: the standard records it starts with, then
    # its own fields as they are.
    base = expect_text(fields["base"], "the base").decode("ascii", errors="replace")
    if base not in BASES:
        fields["base"].fail(f"unknown base '{base}' (known: {', '.join(BASES)})")
    out = b"".join(_encode_fields(section, fields, obj) for section in BASES[base])
    return out + (_bytes_value(fields["data"], "the data") if "data" in fields else b"")


def _encode_fields(section, fields, owner):
    out = bytearray()
    for name, fmt, default in section:
        if name in fields:
            out += FORMATS[fmt](fields[name], f"'{name}'")
        elif default is None:
            owner.fail(f"field '{name}' is missing")
        elif fmt == "bindings":
            out += default
        elif fmt == "pascal":
            out += pascal(default)
        else:
            out += FORMATS[fmt](Number(default, owner.where), name)
    return bytes(out)


def _allowed_fields(class_id, fields, obj):
    if class_id == b"popm":
        names = _section_names((PANE,)) + [name for name, _, _ in POPUP]
    elif class_id == b"radg":
        names = ["panes"]
    elif class_id in CLASSES:
        names = _section_names(CLASSES[class_id])
    else:
        base = fields.get("base")
        if base is None:
            obj.fail(f"class '{class_id.decode('latin-1')}' is not a framework class: say which records "
                     f"it starts with (base = \"none\", \"pane\", \"view\" or \"control\") and give the "
                     f"rest as data")
        chosen = expect_text(base, "the base").decode("ascii", errors="replace")
        names = ["base", "data"] + _section_names(BASES.get(chosen, ()))
    return OBJECT_KEYS + tuple(names)


def _object(value, level, out):
    obj = expect_list(value, "an object")
    class_value = next((item.value for item in obj.items() if isinstance(item, Field) and item.name == "class"),
                       None)
    if class_value is None:
        obj.fail("an object needs its class ID (class = 'abcd')")
    class_id = _class_of(class_value)
    written = {item.name: item.value for item in obj.items() if isinstance(item, Field)}
    fields = obj.fields(_allowed_fields(class_id, written, obj))
    record = _record_of(class_id, fields, obj)
    if "create_as" in fields:
        out += b"dopl" + _class_of(fields["create_as"])
    out += b"objd" + struct.pack(">i", 4 + len(record)) + class_id + record
    if "sub" in fields:
        if level + 1 >= MOST_LEVELS:
            fields["sub"].fail(f"objects are nested more than {MOST_LEVELS} levels deep")
        out += b"begs"
        _level(fields["sub"], level + 1, out)
        out += b"ends"


def _level(value, level, out):
    items = expect_list(value, "a list of objects").items()
    for item in items:
        if not isinstance(item, Field):
            item.fail(f"a layout holds object, comment and user items, not {item.kind}")
        if item.name == "object":
            _object(item.value, level, out)
        elif item.name == "comment":
            text = expect_text(item.value, "the comment")
            out += b"comm" + struct.pack(">i", len(text)) + text
        elif item.name == "user":
            out += b"user" + struct.pack(">i", _int32(item.value, "the user number"))
        else:
            item.fail(f"unknown layout item '{item.name}' (known: object, comment, user)")


@encoder("PPob")
def encode_layout(body):
    out = bytearray(struct.pack(">h", PPOB_VERSION))
    _level(body, 0, out)
    out += b"end."
    return bytes(out)


# --- Classes with records of their own shape ----------------------------------

POPUP = (("message", "int32", 0), ("title_style", "int16", 0), ("title_justification", "int16", 0),
         ("menu", "int16", None), ("title_width", "int16", 0), ("fixed_width", "flag8", 0),
         ("traits", "int16", 0), ("title", "pascal", b""), ("initial_item", "int16", 0))


def _popup_record(fields, obj):
    """The pane and control records, then the pop-up's own fields. The control
    record carries the title's style and justification (a byte each) in its
    value, the menu ID in its minimum and the title width in its maximum."""
    def number(name, low, high, default):
        return expect_number(fields[name], f"'{name}'", low, high) if name in fields else default

    if "menu" not in fields:
        obj.fail("field 'menu' is missing (the 'MENU' resource that holds the items)")
    message = _int32(fields["message"], "'message'") if "message" in fields else 0
    style = number("title_style", 0, 255, 0)
    justification = number("title_justification", -1, 254, 0)
    value = style << 8 | (justification & 0xFF)
    control = struct.pack(">4i", message, value, number("menu", *INT16, 0), number("title_width", *INT16, 0))
    flags = number("fixed_width", *FLAG, 0)
    traits = number("traits", *INT16, 0)
    title = expect_text(fields["title"], "'title'", PASCAL_LIMIT) if "title" in fields else b""
    own = struct.pack(">hh", flags, traits) + pascal(title) + struct.pack(">ih", 0, number("initial_item", *INT16, 0))
    return _encode_fields(PANE, fields, obj) + control + own


def _radio_group_record(fields, obj):
    if "panes" not in fields:
        obj.fail("field 'panes' is missing (the pane IDs of the group's buttons)")
    ids = expect_list(fields["panes"], "the panes").plain_items("the panes")
    return struct.pack(">h", len(ids)) + b"".join(struct.pack(">i", _int32(i, "a pane ID")) for i in ids)


# --- Pane-ID lists and menus --------------------------------------------------

@encoder("RidL")
def encode_pane_id_list(body):
    ids = body.plain_items("'RidL'")
    if len(ids) > INT16[1]:
        body.fail(f"'RidL' holds at most {INT16[1]} pane IDs, not {len(ids)}")
    return struct.pack(">h", len(ids)) + b"".join(struct.pack(">i", _int32(i, "a pane ID")) for i in ids)


MOST_ENABLE_BITS = 31
MENU_ITEM_KEYS = ("text", "enabled", "key")


def _menu_item(item, number):
    if isinstance(item, Text):
        return expect_text(item, f"item {number}", PASCAL_LIMIT), 1, b"\0"
    fields = expect_list(item, f"item {number}").fields(MENU_ITEM_KEYS, required=("text",))
    text = expect_text(fields["text"], f"the text of item {number}", PASCAL_LIMIT)
    enabled = expect_number(fields["enabled"], f"'enabled' of item {number}", *FLAG) if "enabled" in fields else 1
    if not enabled and number > MOST_ENABLE_BITS:
        fields["enabled"].fail(f"only items 1 to {MOST_ENABLE_BITS} can be disabled, not item {number}")
    key = expect_text(fields["key"], f"the key of item {number}", 1) if "key" in fields else b"\0"
    return text, enabled, key or b"\0"


@encoder("MENU")
def encode_menu(body):
    fields = body.fields(("id", "title", "items"), required=("id", "items"))
    menu_id = expect_number(fields["id"], "the menu id", *INT16)
    title = expect_text(fields["title"], "the title", PASCAL_LIMIT) if "title" in fields else b""
    items = expect_list(fields["items"], "the items").plain_items("the items")
    flags = 1                   # the menu itself is enabled
    out = bytearray()
    for number, item in enumerate(items, 1):
        text, enabled, key = _menu_item(item, number)
        if not text:
            item.fail(f"item {number} has an empty text")
        if enabled or number > MOST_ENABLE_BITS:
            flags |= (1 << number) if number <= MOST_ENABLE_BITS else 0
        out += pascal(text) + b"\0" + key + b"\0\0"
    return struct.pack(">5hI", menu_id, 0, 0, 0, 0, flags) + pascal(title) + bytes(out) + b"\0"
