"""A Windows program that a session started."""

from .checks import Failure, wait_until

class App:
    """A Windows program started in the session (one `wine` process)."""

    def __init__(self, name, popen, stdout_path, folder=None):
        self.name = name
        self.popen = popen
        self.stdout_path = stdout_path
        self.folder = folder   # a per-app copy folder, if the harness made one
        self.hwnd = None       # main window, when known; stop() closes it politely

    @property
    def running(self):
        return self.popen.poll() is None

    def check_running(self):
        """For wait predicates: a program that died will not show what we wait for."""
        if not self.running:
            raise Failure(f"{self.name} exited with code {self.popen.returncode}")

    def stdout_text(self):
        return self.stdout_path.read_text(encoding="utf-8", errors="replace")

    def wait_exit(self, timeout=10, what=None):
        wait_until(lambda: not self.running, timeout, what or f"{self.name} to exit")
        return self.popen.returncode
