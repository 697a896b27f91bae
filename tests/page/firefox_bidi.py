"""A headless Firefox driven over WebDriver BiDi.

Firefox started with --remote-debugging-port 0 prints the WebSocket address it
listens on; every command is a JSON message with an id, answered by one with
the same id. It runs with a profile, a home and XDG folders of its own in a
temporary folder, and with the preferences below, so that it reaches for no
host but the test's own server and leaves nothing in the home of whoever runs
the tests. Needs Debian's firefox-esr and python3-websocket (for Debian's
python3).
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time

import websocket

from devtools_pipe import at_home

# Nothing in the background: no updates, telemetry, remote settings, captive
# portal probes or first-run pages. The test machine may have no network.
PREFERENCES = {
    "app.update.disabledForTesting": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "services.settings.server": "http://127.0.0.1:9/",
    "extensions.update.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "browser.newtabpage.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False,
}


def find_firefox():
    """The browser named by FIREFOX, else firefox-esr or firefox on PATH, else None."""
    return os.environ.get("FIREFOX") or shutil.which("firefox-esr") or shutil.which("firefox")


class Firefox:
    # Its accessibility locator finds no document node, so the page's name is
    # read from document.title alone.
    DOCUMENT_ROLE = None

    def __init__(self, program, timeout=60):
        self.timeout = timeout
        self.scratch = tempfile.TemporaryDirectory(prefix="tessaril-firefox-")
        profile = os.path.join(self.scratch.name, "profile")
        os.mkdir(profile)
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        environment = at_home(os.environ, os.path.join(self.scratch.name, "home"))
        environment["MOZ_CRASHREPORTER_DISABLE"] = "1"
        self.process = subprocess.Popen(
            [program, "--headless", "--no-remote", "--profile", profile,
             "--remote-debugging-port", "0", "about:blank"],
            env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE)
        self.socket = websocket.create_connection(self._address() + "/session",
                                                  timeout=timeout, suppress_origin=True)
        self.next_id = 0
        self.send("session.new", capabilities={})

    def _address(self):
        deadline = time.monotonic() + self.timeout
        printed = []
        while time.monotonic() < deadline:
            line = self.process.stderr.readline().decode(errors="replace")
            if not line:
                break
            printed.append(line)
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                # Firefox goes on printing; nobody reads it from here on.
                self.process.stderr.close()
                return found.group(1)
        raise RuntimeError("Firefox did not start its WebDriver BiDi server. It said last:\n" +
                           "".join(printed[-3:]))

    def send(self, method, **params):
        """Runs one command and gives its result; raises on an error."""
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.next_id:
                if answer.get("type") == "error":
                    raise RuntimeError(f"{method}: {answer.get('error')}: {answer.get('message')}")
                return answer["result"]

    def open_page(self):
        """A new tab; gives its browsing context."""
        return self.send("browsingContext.create", type="tab")["context"]

    def load(self, context, url):
        self.send("browsingContext.navigate", context=context, url=url, wait="complete")

    def evaluate(self, context, expression):
        """The value of `expression`, which must be JSON, as Python."""
        result = self.send("script.evaluate", expression=f"JSON.stringify({expression})",
                           target={"context": context}, awaitPromise=False)
        if result["type"] != "success":
            raise RuntimeError(f"script failed: {result.get('exceptionDetails')}")
        return json.loads(result["result"]["value"])

    def accessible_count(self, context, role, name=None):
        """How many nodes the accessibility tree gives `role` (and `name`)."""
        value = {"role": role} if name is None else {"role": role, "name": name}
        found = self.send("browsingContext.locateNodes", context=context,
                          locator={"type": "accessibility", "value": value})
        return len(found["nodes"])

    def close(self):
        try:
            self.send("browser.close")
        except (OSError, RuntimeError, websocket.WebSocketException):
            pass
        self.socket.close()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.scratch.cleanup()
