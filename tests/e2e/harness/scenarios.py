"""The scenarios' register: run_e2e.py runs each in a fresh Session."""

SCENARIOS = {}


def scenario(fn=None, *, timeout=60, dpi=None, monitors=None):
    """Register a scenario: a function taking a started Session; dpi: the
    display's DPI in its session (None: 96); monitors: the Monitors of the
    X.Org dummy display, the primary first (None: one Xvfb screen)."""
    def register(f):
        if f.__name__ in SCENARIOS:
            raise ValueError(f"scenario {f.__name__} defined twice")
        f.timeout = timeout
        f.dpi = dpi
        f.monitors = monitors
        SCENARIOS[f.__name__] = f
        return f
    return register(fn) if fn else register
