"""The probe program's client: one long-lived `probe serve` that answers what
Windows has on the desktop."""

import contextlib
import queue
import subprocess
import threading
import time

from .checks import Failure

class ProbeServer:
    """A long-lived `probe serve`: a query costs milliseconds instead of a
    Wine process start, and it keeps the virtual desktop alive all along."""

    def __init__(self, session):
        with open(session.artifacts / "probe-serve.err", "wb") as err:
            self.proc = subprocess.Popen(
                ["wine", str(session.probe_exe), "serve"], env=session.env, cwd=session.tmp,
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err)
        self.lines = queue.Queue()
        self.broken = None
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.put(raw.decode("utf-8", errors="replace").rstrip("\r\n"))
        self.lines.put(None)

    def query(self, command, timeout=15):
        if self.broken:
            raise Failure(self.broken)
        try:
            self.proc.stdin.write(command.encode() + b"\n")
            self.proc.stdin.flush()
        except OSError as e:
            self.broken = f"probe server is gone ({e})"
            raise Failure(self.broken) from None
        out, deadline = [], time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                self.broken = f"probe did not answer '{command}' within {timeout}s"
                raise Failure(self.broken) from None
            if line is None:
                self.broken = f"probe server ended while answering '{command}'"
                raise Failure(self.broken)
            if line == ".":
                if out == ['{"error": "unknown command"}']:
                    raise Failure(f"probe does not know '{command}': rebuild it from tests/e2e/probe/probe.cpp")
                return out
            out.append(line)

    def close(self):
        with contextlib.suppress(Exception):
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.close()
