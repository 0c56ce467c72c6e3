"""What a scenario fails with, and waiting for a condition or checking that
it lasts: never a bare sleep."""

import contextlib
import time


class Failure(AssertionError):
    """A scenario check failed; the message is the reason shown to the user."""


class ScenarioTimeout(BaseException):
    """Raised by the runner's alarm. BaseException so no helper swallows it."""


def check(condition, message):
    if not condition:
        raise Failure(message)


class WindowNotSeen(LookupError):
    """A window a test looks at is not in the probe's listing (gone, or not
    there yet): a wait takes it as "not yet", a state that must last as its end."""


def holds(predicate, duration, what, interval=0.1, describe=None):
    """Check predicate again and again for duration seconds: a state that
    must last. Raise Failure naming `what` the first time it does not hold."""
    since = time.monotonic()
    deadline = since + duration
    while True:
        try:
            held, unseen = predicate(), ""
        except WindowNotSeen as e:
            held, unseen = False, f"; {e}"
        if not held:
            detail = ""
            if describe is not None:
                with contextlib.suppress(Exception):
                    detail = f" (seen: {describe()})"
            raise Failure(f"{what} did not last: it ended after {time.monotonic() - since:.1f}s{unseen}{detail}")
        if time.monotonic() >= deadline:
            return
        time.sleep(interval)


def wait_until(predicate, timeout, what, interval=0.1, describe=None):
    """Poll predicate until it returns something truthy and return that.

    On timeout raise Failure naming `what`; `describe()` may add the state
    last seen, which is usually what one needs to understand the failure.
    """
    deadline = time.monotonic() + timeout
    while True:
        try:
            value, unseen = predicate(), ""
        except WindowNotSeen as e:
            value, unseen = None, f"; in the last try {e}"
        if value:
            return value
        if time.monotonic() >= deadline:
            detail = ""
            if describe is not None:
                with contextlib.suppress(Exception):
                    detail = f" (last seen: {describe()})"
            raise Failure(f"timed out after {timeout:g}s waiting for {what}{unseen}{detail}")
        time.sleep(interval)
