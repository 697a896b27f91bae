"""A headless Chromium driven over the DevTools protocol on a pipe.

Chromium started with --remote-debugging-pipe reads commands on its fd 3 and
writes answers and events on its fd 4, each message JSON ended by a NUL. It
runs with a profile, a home and XDG folders of its own in a temporary folder,
so that nothing of it lands in the home of whoever runs the tests.
"""

import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--remote-debugging-pipe",
]


# What Chromium prints on stderr, and then exits, when it can neither make its
# namespace sandbox (no user namespaces: a chroot, user.max_user_namespaces=0)
# nor use the setuid one of chromium-sandbox.
NO_USABLE_SANDBOX = "No usable sandbox!"


# The folders that programs keep their files in under a home, by the XDG
# variables that name them.
HOME_FOLDERS = {"XDG_CONFIG_HOME": ".config", "XDG_CACHE_HOME": ".cache",
                "XDG_DATA_HOME": os.path.join(".local", "share"),
                "XDG_STATE_HOME": os.path.join(".local", "state")}


def at_home(environment, home):
    """`environment` with its home, and every folder named in HOME_FOLDERS, in `home`."""
    folders = {name: os.path.join(home, folder) for name, folder in HOME_FOLDERS.items()}
    return dict(environment, HOME=home, **folders)


class SandboxUnavailable(Exception):
    """Chromium, run as an ordinary user, could not start its sandbox."""


def find_chromium():
    """The browser named by CHROMIUM, else chromium on PATH, else None."""
    return os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which(
        "chromium-browser")


def _high_fd(fd):
    # Above 4, so that putting the pipe ends on 3 and 4 cannot overwrite them.
    high = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return high


class Browser:
    # The role of the node that the accessibility tree names after the page.
    DOCUMENT_ROLE = "RootWebArea"

    def __init__(self, program, timeout=60):
        self.timeout = timeout
        self.scratch = tempfile.TemporaryDirectory(prefix="tessaril-chromium-")
        environment = at_home(os.environ, os.path.join(self.scratch.name, "home"))
        self.errors = open(os.path.join(self.scratch.name, "stderr"), "w+b")
        commands_read, self.commands = map(_high_fd, os.pipe())
        self.answers, answers_write = map(_high_fd, os.pipe())

        def put_pipe_on_3_and_4():
            os.dup2(commands_read, 3)
            os.dup2(answers_write, 4)

        flags = FLAGS + ["--user-data-dir=" + os.path.join(self.scratch.name, "profile")]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root otherwise
        self.process = subprocess.Popen([program, *flags, "about:blank"], env=environment,
                                        preexec_fn=put_pipe_on_3_and_4, close_fds=False,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=self.errors)
        os.close(commands_read)
        os.close(answers_write)
        self.next_id = 0
        self.pending = b""
        self.events = []

    def send(self, method, session=None, **params):
        """Runs one command and gives its result; raises on an error."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._receive()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer["result"]
            self.events.append(answer)

    def wait_for_event(self, method, session):
        while True:
            for event in self.events:
                if event.get("method") == method and event.get("sessionId") == session:
                    self.events.remove(event)
                    return event
            self.events.append(self._receive())

    def open_page(self):
        """A new tab, attached; gives its session id."""
        target = self.send("Target.createTarget", url="about:blank")["targetId"]
        session = self.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.send("Page.enable", session)
        return session

    def load(self, session, url):
        self.send("Page.navigate", session, url=url)
        self.wait_for_event("Page.loadEventFired", session)

    def evaluate(self, session, expression):
        result = self.send("Runtime.evaluate", session, expression=expression,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"script failed: {result['exceptionDetails']}")
        return result["result"]["value"]

    def accessible_count(self, session, role, name=None):
        """How many nodes the accessibility tree gives `role` (and `name`)."""
        self.send("Accessibility.enable", session)
        nodes = self.send("Accessibility.getFullAXTree", session)["nodes"]

        def value(node, key):
            return (node.get(key) or {}).get("value")

        return sum(1 for node in nodes if not node.get("ignored") and value(node, "role") == role
                   and (name is None or value(node, "name") == name))

    def close(self):
        try:
            self.send("Browser.close")
        except (OSError, RuntimeError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.answers)
        self.errors.close()
        self.scratch.cleanup()

    def _receive(self):
        deadline = time.monotonic() + self.timeout
        while b"\0" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.answers], [], [], left)[0]:
                raise TimeoutError("Chromium did not answer")
            chunk = os.read(self.answers, 1 << 16)
            if not chunk:
                raise self._gone()
            self.pending += chunk
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def _gone(self):
        """Why Chromium closed its pipe, with the last lines it printed."""
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        self.errors.seek(0)
        printed = self.errors.read().decode(errors="replace")
        last = "\n".join(printed.strip().splitlines()[-3:])
        if NO_USABLE_SANDBOX in printed:
            return SandboxUnavailable(
                "Chromium cannot start its sandbox here (it can make no user namespace, as in "
                "a chroot or with user.max_user_namespaces=0, and chromium-sandbox is not "
                "installed); ordinary users keep the sandbox, so the page goes untested. "
                f"Chromium said:\n{last}")
        return RuntimeError(f"Chromium closed its pipe. It said last:\n{last}")
