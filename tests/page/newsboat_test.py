#!/usr/bin/python3
"""Briefs.atom in a real feed reader: Debian's newsboat.

Starts a feed on a page of the user's own that has a <title>, adds briefs
whose headlines hold markup, references and characters that markup reads, all
with the real tessaril-add, serves the folder over HTTP on 127.0.0.1 and has
newsboat fetch the feed, non-interactively, into a cache of its own in a
temporary home. The cache then holds what the reader shows: the feed's title
is the page's title, and each entry's title is its headline as the page shows
it. newsboat reads a title of type "html" by dropping what looks like a tag,
so such titles show "Rates < 2% as..." as "Rates" and "Q&A" as "QA".

    newsboat_test.py TESSARIL_ADD
"""

import contextlib
import functools
import http.server
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Harbour Town &amp; Bay
  Briefs</title>
</head>
<body>
<nav><ul>
<!-- 000 DO NOT EDIT THIS LINE! -->
</ul></nav>
<main>
<!-- 000 DO NOT EDIT THIS LINE! -->
</main>
</body>
</html>
"""
PAGE_TITLE = "Harbour Town & Bay Briefs"

# Each headline as typed, and as a reader should show it.
HEADLINES = [
    ("Q&A", "Q&A"),
    ("Rates < 2% as\u2026", "Rates < 2% as\u2026"),
    ("<b>bold</b>", "bold"),
    ("&amp;", "&"),
    ("5 &lt; 6, Caf&eacute;", "5 < 6, Caf\u00e9"),
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):  # noqa: A002  (the base class names it so)
        pass


@contextlib.contextmanager
def served(folder):
    """The folder over HTTP on 127.0.0.1, at a port of its own; gives its address."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


def run(program, arguments):
    result = subprocess.run([program] + arguments, capture_output=True, text=True, timeout=60)
    if result.returncode != 0 or result.stderr:
        raise SystemExit(f"tessaril-add {arguments}: exit {result.returncode}: {result.stderr}")


def fetch_with_newsboat(newsboat, address, folder):
    """What newsboat keeps of the feed: its title, and each entry's link and title."""
    home = os.path.join(folder, "home")
    for sub in ("config", "data", "cache"):
        os.makedirs(os.path.join(home, sub))
    urls = os.path.join(home, "urls")
    with open(urls, "w", encoding="utf-8") as file:
        file.write(f"{address}/Briefs.atom\n")
    config = os.path.join(home, "config", "newsboat-config")
    open(config, "w", encoding="utf-8").close()
    cache = os.path.join(home, "cache.db")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"), LC_ALL="C.UTF-8")
    result = subprocess.run([newsboat, "-u", urls, "-c", cache, "-C", config, "-x", "reload"],
                            env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise SystemExit(f"newsboat -x reload: exit {result.returncode}: {result.stderr}")
    with contextlib.closing(sqlite3.connect(cache)) as database:
        feeds = database.execute("SELECT title FROM rss_feed").fetchall()
        items = database.execute("SELECT url, title FROM rss_item").fetchall()
    # In the order the briefs were added: by the number of each one's anchor.
    items.sort(key=lambda item: int(item[0].rsplit("#B", 1)[-1]))
    return [title for (title,) in feeds], [title for _, title in items]


def main():
    program = os.path.abspath(sys.argv[1])
    newsboat = shutil.which("newsboat")
    if newsboat is None:
        raise SystemExit("newsboat is not installed (./dev installs it)")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        document = os.path.join(folder, "Briefs.htm")
        with open(document, "w", encoding="utf-8") as page:
            page.write(PAGE)
        run(program, ["--document", document, "--start-feed"])
        for headline, _ in HEADLINES:
            run(program, ["--document", document, "--headline", headline,
                          "--byline", "By the desk", "--story", "Story."])
        with served(folder) as address:
            feeds, titles = fetch_with_newsboat(newsboat, address, folder)
    if feeds != [PAGE_TITLE]:
        failures.append(f"the feed shows as {feeds!r}, not as the page's title {PAGE_TITLE!r}")
    if len(titles) != len(HEADLINES):
        failures.append(f"{len(titles)} entries for {len(HEADLINES)} briefs: {titles!r}")
    for (headline, shown), title in zip(HEADLINES, titles):
        if title != shown:
            failures.append(f"{headline!r} shows as {title!r}, not as {shown!r}")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
