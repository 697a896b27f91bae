#!/usr/bin/env python3
"""The Nu Html Checker: npm's vnu-jar at a pinned version, run on Debian's Java.

The jar is fetched once, with npm, into the user's cache
($XDG_CACHE_HOME, else ~/.cache, then tessaril/vnu-jar-VERSION/vnu.jar), its
package checked against the pinned integrity, and used from there by every
later run: nothing is fetched while it is cached. Copies that start together
take turns on a lock, so that one fetches and the others wait.

    nu_checker.py            fetches the jar unless it is cached
"""

import base64
import fcntl
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

VERSION = "26.10.12"
# The package's own integrity as the registry gives it (dist.integrity).
INTEGRITY = ("sha512-Zg67G1zM28UGEVIOSn1ns6rFSZ6JVI/FNXhw+UJaXM02AQcDE84arp/b5c0OFrvzsgd/"
             "VcmpAd9B4hX38BeZvA==")
JAR_IN_PACKAGE = "package/build/dist/vnu.jar"


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME")
    if not base or not os.path.isabs(base):
        base = os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "tessaril")


def integrity_of(path):
    with open(path, "rb") as package:
        digest = hashlib.sha512(package.read()).digest()
    return "sha512-" + base64.b64encode(digest).decode()


def fetch(folder, work):
    """The jar, from the pinned package, into `folder` (which is not there)."""
    npm = shutil.which("npm")
    if not npm:
        raise RuntimeError("npm is missing: ./dev installs it")
    subprocess.run([npm, "pack", f"vnu-jar@{VERSION}", "--pack-destination", work,
                    "--cache", os.path.join(work, "npm-cache"), "--loglevel=error"],
                   check=True, stdout=subprocess.DEVNULL)
    package = os.path.join(work, f"vnu-jar-{VERSION}.tgz")
    if integrity_of(package) != INTEGRITY:
        raise RuntimeError(f"vnu-jar {VERSION} is not the package that was pinned")
    staging = os.path.join(work, "vnu-jar")
    os.mkdir(staging)
    with tarfile.open(package) as archive, open(os.path.join(staging, "vnu.jar"), "wb") as jar:
        shutil.copyfileobj(archive.extractfile(JAR_IN_PACKAGE), jar)
    os.rename(staging, folder)


def installed_jar():
    """The path of vnu.jar, fetched first if it is not cached."""
    cache = cache_folder()
    folder = os.path.join(cache, f"vnu-jar-{VERSION}")
    jar = os.path.join(folder, "vnu.jar")
    if os.path.isfile(jar):
        return jar
    os.makedirs(cache, exist_ok=True)
    with open(os.path.join(cache, f"vnu-jar-{VERSION}.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.isfile(jar):
            shutil.rmtree(folder, ignore_errors=True)
            with tempfile.TemporaryDirectory(dir=cache) as work:
                fetch(folder, work)
    return jar


def messages_on(*pages):
    """Every message that the checker gives on each file of `pages`, errors
    and warnings alike, each as its JSON object: a list for each page, in
    the order given. One start of Java checks them all."""
    java = shutil.which("java")
    if not java:
        raise RuntimeError("java is missing: ./dev installs default-jre-headless")
    checked = subprocess.run([java, "-jar", installed_jar(), "--format", "json", "--stdout",
                              *pages], capture_output=True, text=True)
    try:
        messages = json.loads(checked.stdout)["messages"]
    except (ValueError, KeyError):
        raise RuntimeError(f"the checker gave no report (exit {checked.returncode}): "
                           f"{checked.stdout}{checked.stderr}")
    urls = ["file:" + os.path.abspath(page) for page in pages]
    unplaced = [message for message in messages if message.get("url") not in urls]
    if unplaced:
        raise RuntimeError(f"messages on no page that was given: {unplaced}")
    return [[message for message in messages if message.get("url") == url] for url in urls]


if __name__ == "__main__":
    print(installed_jar())
    sys.exit(0)
