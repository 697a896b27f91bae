#!/usr/bin/env python3
"""Briefs.htm as a browser shows it.

Makes a document with the real tessaril-add, serves it with python3 -m
http.server (which sends no charset), loads it in headless Chromium or Firefox
and checks
from the page itself: it is read as UTF-8, every <h1> shows its headline as
typed, every contents link leads to exactly one anchor whose brief has the
link's text, and the contents show each headline on a line of its own. The
browser leaves nothing in the home it is started from.

Where Chromium, run as an ordinary user, cannot start its sandbox, the test
says so and exits 77: skipped.

    page_test.py TESSARIL_ADD CASE [chromium|firefox]
"""

import contextlib
import http.client
import json
import os
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools_pipe import Browser, SandboxUnavailable, at_home, find_chromium  # noqa: E402

SKIPPED = 77  # SKIP_RETURN_CODE in CMakeLists.txt

NEWS_COPY = "Café owner’s “smart quotes” — €5, naïve, Zürich, 東京, 🎉"
CHARSET_LINE = b'<meta charset="utf-8">\r\n'

# Each case: the briefs (headline, byline, story) in the order they are added.
CASES = {
    "plainAscii": [("Council votes on the bridge", "By Ann Carver", "The vote is on Friday."),
                   ("Harbour festival opens", "By Bo Lindqvist", "Crowds came.\nThen rain.")],
    "newsCopy": [(NEWS_COPY, NEWS_COPY, NEWS_COPY), ("Second " + NEWS_COPY, "B", "S"),
                 ("Third", NEWS_COPY, "S")],
    "pastNineHundredNinetyNine": [(f"Brief {n}", "B", "S") for n in range(1100)],
    "headlinesWithMarkup": [("<i>x</i>", "B", "S"), ("<b>Bold</b> and <i>italic</i>", "B", "S"),
                            ("Q &amp; A", "B", "S"), ("5 &lt; 6, Caf&eacute;", "B", "S")],
    "withFeed": [("Fish & chips", "B", "S"), (NEWS_COPY, "B", "S")],
}
# Cases whose document has a feed started before its first Add.
FEED_CASES = {"withFeed"}

# What the page shows, gathered in the page: the headlines as the browser
# renders their markup on its own, the <h1> texts, each contents link with the
# anchors it names and the <h1> after them, and the contents' visible text.
PAGE_SCRIPT = """
(() => {
  const rendered = (markup) => {
    const template = document.createElement('template');
    template.innerHTML = markup;
    return template.content.textContent;
  };
  const headingAfter = (node) => document.evaluate('following::h1[1]', node, null,
      XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
  const links = [...document.querySelectorAll('a[href^="#B"]')].map((link) => {
    const anchors = document.getElementsByName(link.getAttribute('href').slice(1));
    const heading = anchors.length ? headingAfter(anchors[0]) : null;
    return {text: link.textContent, anchors: anchors.length,
            heading: heading ? heading.textContent : null};
  });
  const end = document.querySelector('hr, a[name]');
  const range = document.createRange();
  range.setStart(document.body, 0);
  if (end) { range.setEndBefore(end); } else { range.setEnd(document.body, document.body.childNodes.length); }
  const contents = document.createElement('div');
  contents.appendChild(range.cloneContents());
  document.body.appendChild(contents);
  const contentsText = contents.innerText;
  contents.remove();
  return {
    characterSet: document.characterSet,
    expectedHeadlines: HEADLINES.map(rendered),
    headings: [...document.querySelectorAll('h1')].map((h) => h.textContent),
    links: links,
    contentsText: contentsText,
    feedLinks: [...document.querySelectorAll('link[rel="alternate"]')].map(
        (link) => ({type: link.type, href: link.href})),
  };
})()
"""


def make_document(program, folder, briefs, with_feed):
    document = os.path.join(folder, "Briefs.htm")
    environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
    if with_feed:
        subprocess.run([program, "--document", document, "--start-feed"], env=environment,
                       check=True, stdout=subprocess.DEVNULL)
    for headline, byline, story in briefs:
        subprocess.run([program, "--document", document, "--headline", headline, "--byline",
                        byline, "--story", story], env=environment, check=True)
    return document


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@contextlib.contextmanager
def served(folder):
    """python3 -m http.server for `folder`, on 127.0.0.1; gives its address."""
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1",
                               str(port)], cwd=folder, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 20
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                if time.monotonic() > deadline or server.poll() is not None:
                    raise RuntimeError("the HTTP server did not start")
                time.sleep(0.05)
        yield f"http://127.0.0.1:{port}"
    finally:
        server.terminate()
        server.wait()


def content_type(address, name):
    host, port = address.removeprefix("http://").split(":")
    connection = http.client.HTTPConnection(host, int(port), timeout=10)
    connection.request("HEAD", "/" + name)
    header = connection.getresponse().getheader("Content-Type")
    connection.close()
    return header


def fetched_status(url):
    host, port = url.removeprefix("http://").split("/", 1)[0].split(":")
    connection = http.client.HTTPConnection(host, int(port), timeout=10)
    connection.request("GET", "/" + url.split("/", 3)[3])
    status = connection.getresponse().status
    connection.close()
    return status


def feed_problems(facts, address, with_feed):
    """The page links its feed, one that the server gives, exactly when it has one."""
    links = facts["feedLinks"]
    if not with_feed:
        return [f"the page links {links} without a feed"] if links else []
    wanted = [{"type": "application/atom+xml", "href": address + "/Briefs.atom"}]
    if links != wanted:
        return [f"the page links {links}, not {wanted}"]
    status = fetched_status(links[0]["href"])
    return [] if status == 200 else [f"the feed link gives HTTP {status}"]


def page_facts(browser, url, headlines):
    session = browser.open_page()
    browser.load(session, url)
    script = PAGE_SCRIPT.replace("HEADLINES", json.dumps(headlines))
    return browser.evaluate(session, script)


def problems_of(facts, headlines):
    """What the page shows wrong, one line each; none if it shows it right."""
    problems = []
    if facts["characterSet"] != "UTF-8":
        problems.append(f"read as {facts['characterSet']}, not UTF-8")
    expected = facts["expectedHeadlines"]
    for typed, shown in zip(headlines, expected):
        if "<" not in typed and "&" not in typed and shown != typed:
            problems.append(f"headline {typed!r} renders on its own as {shown!r}")
    if facts["headings"] != expected:
        problems.append(f"<h1> texts {facts['headings'][:5]}... are not {expected[:5]}...")
    if [link["text"] for link in facts["links"]] != expected:
        problems.append("the contents links are not one per headline, in order")
    for link in facts["links"]:
        if link["anchors"] != 1 or link["heading"] != link["text"]:
            problems.append(f"link {link['text']!r} names {link['anchors']} anchors, "
                            f"before <h1> {link['heading']!r}")
    lines = [line.strip() for line in facts["contentsText"].split("\n") if line.strip()]
    if lines != expected:
        glued = [line for line in lines if line not in expected][:3]
        problems.append(f"the contents do not show one headline per line: {glued}")
    return problems


def without_charset_line(document):
    """A copy of the document as it was before it declared its character set."""
    copy = os.path.join(os.path.dirname(document), "WithoutCharsetLine.htm")
    with open(document, "rb") as source, open(copy, "wb") as target:
        target.write(source.read().replace(CHARSET_LINE, b"", 1))
    return os.path.basename(copy)


def start_browser(name):
    """The browser `name`, started; None (having said why) where it is missing."""
    if name == "firefox":
        from firefox_bidi import Firefox, find_firefox  # needs python3-websocket
        program = find_firefox()
        if not program:
            print("no firefox-esr on PATH and no FIREFOX set: install Debian's firefox-esr")
            return None
        return Firefox(program)
    program = find_chromium()
    if not program:
        print("no chromium on PATH and no CHROMIUM set: install Debian's chromium")
        return None
    return Browser(program)


def run(program, case, browser_name):
    briefs = CASES[case]
    headlines = [headline for headline, _, _ in briefs]
    with tempfile.TemporaryDirectory(prefix="tessaril-page-") as folder:
        # A home of the test's own for all it starts, to see that Chromium
        # leaves nothing in the home it is started from.
        home = os.path.join(folder, "home")
        os.mkdir(home)
        os.environ.update(at_home({}, home))
        started = time.monotonic()
        with_feed = case in FEED_CASES
        document = make_document(program, folder, briefs, with_feed)
        print(f"{len(briefs)} Adds with tessaril-add took {time.monotonic() - started:.1f} s")
        control = without_charset_line(document) if case == "newsCopy" else None
        with served(folder) as address:
            header = content_type(address, "Briefs.htm")
            if "charset" in (header or "").lower():
                print(f"the server sends {header!r}: the page's own declaration goes untested")
                return 1
            try:
                browser = start_browser(browser_name)
            except SandboxUnavailable as why:
                print(why)
                return SKIPPED
            if browser is None:
                return 1
            try:
                facts = page_facts(browser, address + "/Briefs.htm", headlines)
                problems = problems_of(facts, headlines) + feed_problems(facts, address, with_feed)
                # The same page without the line must read wrong: else nothing
                # here depends on the line.
                if control and not problems_of(
                        page_facts(browser, f"{address}/{control}", headlines), headlines):
                    problems.append("the page reads right even without its charset line")
            except SandboxUnavailable as why:
                print(why)
                return SKIPPED
            finally:
                browser.close()
        if os.listdir(home):
            problems.append(f"{sorted(os.listdir(home))} appeared in the home the test ran in: "
                            "the browser's files belong in a home of its own")
    for problem in problems:
        print(problem)
    print(f"{case}: {'failed' if problems else 'passed'}")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or sys.argv[2] not in CASES or (
            len(sys.argv) == 4 and sys.argv[3] not in ("chromium", "firefox")):
        sys.exit(f"usage: {sys.argv[0]} TESSARIL_ADD {{{','.join(CASES)}}} [chromium|firefox]")
    sys.exit(run(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) == 4 else "chromium"))
