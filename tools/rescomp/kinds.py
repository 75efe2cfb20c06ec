"""Every resource kind the compiler knows.

Adding a kind: write `@encoder("kind") def encode_kind(body): ...` returning
the resource's bytes, in one of the kind_*.py modules or a new one imported
here.
"""

from . import kind_alerts, kind_colours, kind_raw, kind_strings  # noqa: F401  (they register)
from . import kind_pictures, kind_png  # noqa: F401
from . import kind_text_traits  # noqa: F401
from . import kind_layouts  # noqa: F401
from . import kind_windows  # noqa: F401
from . import kind_sounds  # noqa: F401
from . import kind_cursors  # noqa: F401
from .registry import encoder, encoder_names, find_encoder

__all__ = ["encoder", "encoder_names", "find_encoder"]
