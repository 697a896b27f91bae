#!/usr/bin/python3
"""Pages of the user's own, and pages made with New Page, as browsers show them.

Makes the page (one written by hand as a user would, HTML5 with its own head,
styles and prose; one made by tessaril-add --new-page; an old 8-bit page),
adds 20 briefs with the real tessaril-add and undoes the last, serves the page
over HTTP without a charset and loads it in headless Chromium or Firefox. From
the page itself: it is in standards mode, its title and language are the
page's, every headline reads as typed, every contents link lands on its brief,
and the accessibility tree names the page, finds its landmarks and the
contents as a list. The hand-made page keeps every line it had.

With "checker" in place of a browser, the page goes to the Nu Html Checker
instead, before and after: the Adds and the Undo may bring no message that
the page did not give before.

    own_page_test.py TESSARIL_ADD CASE chromium|firefox|checker
"""

import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools_pipe import SandboxUnavailable, at_home  # noqa: E402
from page_test import SKIPPED, served, start_browser  # noqa: E402

TITLE = "Harbour Town Briefs"

HAND_MADE = """<!DOCTYPE html>
<html lang="en-GB">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Harbour Town Briefs</title>
<link rel="stylesheet" href="site.css">
<link rel="icon"
      href="favicon.png">
<style>
  body { font-family: Georgia, serif; max-width: 40em; margin: auto; }
  .byline { font-style: italic; }
</style>
</head>
<body>
<header><h1>Harbour Town Briefs</h1>
<p>News from the high street
and the hills, as it happens.</p>
</header>
<nav aria-label="Contents">
<ul>
<!-- BRIEFS-CONTENTS -->
</ul>
</nav>
<main>
<!-- BRIEFS-BODIES -->
</main>
<footer><p>Written by the Harbour Town desk.</p></footer>
</body>
</html>
"""

# Headlines as typed: markup-free, so that each reads back exactly.
HEADLINES = [f"Brief {n}: Zoë Müller opens new café – €{n}" for n in range(1, 21)]


def marker_lines(program, folder):
    """The two marker lines that the program writes, taken from a page it made."""
    probe = os.path.join(folder, "probe.htm")
    add(program, probe, "probe")
    with open(probe, "rb") as page:
        lines = [line for line in page.read().split(b"\r\n") if line.startswith(b"<!--")]
    os.remove(probe)
    return lines[0], lines[1]


def add(program, document, headline):
    subprocess.run([program, "--document", document, "--headline", headline, "--byline",
                    "By the desk", "--story", "It happened.\nThen it happened again."],
                   check=True, stdout=subprocess.DEVNULL)


def hand_made(program, document, folder):
    contents, bodies = marker_lines(program, folder)
    text = HAND_MADE.encode().replace(b"<!-- BRIEFS-CONTENTS -->", contents)
    with open(document, "wb") as page:
        page.write(text.replace(b"<!-- BRIEFS-BODIES -->", bodies).replace(b"\n", b"\r\n"))


def new_page(program, document, _folder):
    subprocess.run([program, "--new-page", TITLE, "--document", document], check=True,
                   env=dict(os.environ, LC_ALL="", LANG="en_GB.UTF-8"))


def eight_bit(program, document, folder):
    """A page in windows-1252, declared nowhere, with a brief already in it."""
    hand_made(program, document, folder)
    with open(document, "rb") as page:
        text = page.read()
    old = "<p>Café society, naïve and dear: £3.</p>".encode("windows-1252")
    with open(document, "wb") as page:
        page.write(text.replace(b'<meta charset="utf-8">\r\n', b"").replace(
            b"<footer>", old + b"\r\n<footer>"))


CASES = {"handMade": hand_made, "newPage": new_page, "eightBit": eight_bit}

PAGE_SCRIPT = """
(() => {
  const articles = [...document.querySelectorAll('main article[id]')];
  const links = [...document.querySelectorAll('nav a[href^="#"]')].map((link) => {
    const target = document.getElementById(link.getAttribute('href').slice(1));
    const heading = target ? target.querySelector('h2') : null;
    return {text: link.textContent, inList: !!link.closest('li'),
            lands: heading ? heading.textContent : null};
  });
  return {
    compatMode: document.compatMode,
    title: document.title,
    lang: document.documentElement.lang,
    headings: articles.map((article) => article.querySelector('h2').textContent),
    links: links,
    bodyText: document.body.innerText,
  };
})()
"""


def problems_of(facts, case, headlines, lang):
    problems = []
    if facts["compatMode"] != "CSS1Compat":
        problems.append(f"in {facts['compatMode']}, not standards mode")
    if facts["title"] != TITLE:
        problems.append(f"the title is {facts['title']!r}")
    if facts["lang"] != lang:
        problems.append(f"the language is {facts['lang']!r}, not {lang!r}")
    wanted = headlines  # in the order they were added, as the page lists them
    if facts["headings"] != wanted:
        problems.append(f"the headlines read {facts['headings'][:3]}..., not {wanted[:3]}...")
    if [link["text"] for link in facts["links"]] != wanted:
        problems.append(f"the contents read {[l['text'] for l in facts['links']][:3]}...")
    for link in facts["links"]:
        if link["lands"] != link["text"] or not link["inList"]:
            problems.append(f"link {link['text']!r} lands on {link['lands']!r}"
                            f"{'' if link['inList'] else ', outside a list'}")
    if case != "newPage" and "the high street and the hills" not in facts["bodyText"]:
        problems.append("the page's own prose lost a line end")
    if case == "eightBit" and "Café society, naïve and dear: £3." not in facts["bodyText"]:
        problems.append("the page's own 8-bit text no longer reads right")
    return problems


def accessibility_problems(browser, page, count):
    problems = []
    if browser.DOCUMENT_ROLE and browser.accessible_count(page, browser.DOCUMENT_ROLE,
                                                          TITLE) != 1:
        problems.append(f"the accessibility tree does not name the page {TITLE!r}")
    for role in ("navigation", "main"):
        if browser.accessible_count(page, role) != 1:
            problems.append(f"the accessibility tree has no single {role} landmark")
    if browser.accessible_count(page, "list") < 1:
        problems.append("the accessibility tree has no list")
    if browser.accessible_count(page, "listitem") != count:
        problems.append(f"the accessibility tree does not list {count} contents entries")
    return problems


def lines_kept(before, after):
    """The lines of `before` that are not in `after`, in order, byte for byte
    (the marker lines apart: each Add gives them the next number)."""
    missing = []
    position = 0
    for line in before.split(b"\r\n")[:-1]:  # each ends with CR LF
        if re.fullmatch(rb"<!-- \d+ .*-->", line):
            continue
        found = after.find(line + b"\r\n", position)
        if found < 0:
            missing.append(line)
        else:
            position = found + len(line) + 2
    return missing


def checker_problems(before, document, folder):
    """Messages of the checker on the page that it did not give before the Adds."""
    from nu_checker import messages_on
    copy = os.path.join(folder, "Before.htm")
    with open(copy, "wb") as page:
        page.write(before)
    on_before, on_after = messages_on(copy, document)

    def kinds(messages):
        return {(message.get("type"), message.get("subType"), message.get("message"))
                for message in messages}

    return [f"the checker says what it did not before: {kind}"
            for kind in sorted(kinds(on_after) - kinds(on_before), key=str)]


def run(program, case, browser_name):
    with tempfile.TemporaryDirectory(prefix="tessaril-own-page-") as folder:
        home = os.path.join(folder, "home")
        os.mkdir(home)
        os.environ.update(at_home({}, home))
        document = os.path.join(folder, "Briefs.htm")
        CASES[case](program, document, folder)
        with open(document, "rb") as page:
            before = page.read()
        for headline in HEADLINES:
            add(program, document, headline)
        subprocess.run([program, "--document", document, "--undo"], check=True,
                       stdout=subprocess.DEVNULL)
        headlines = HEADLINES[:-1]
        with open(document, "rb") as page:
            after = page.read()
        problems = [f"the line {line!r} of the page is gone"
                    for line in lines_kept(before, after) if case != "newPage"]
        if browser_name == "checker":
            problems += checker_problems(before, document, folder)
            for problem in problems:
                print(problem)
            print(f"{case} in the checker: {'failed' if problems else 'passed'}")
            return 1 if problems else 0
        with served(folder) as address:
            try:
                browser = start_browser(browser_name)
            except SandboxUnavailable as why:
                print(why)
                return SKIPPED
            if browser is None:
                return 1
            try:
                page = browser.open_page()
                browser.load(page, address + "/Briefs.htm")
                facts = browser.evaluate(page, PAGE_SCRIPT)
                problems += problems_of(facts, case, headlines,
                                        "en-GB")
                problems += accessibility_problems(browser, page, len(headlines))
            except SandboxUnavailable as why:
                print(why)
                return SKIPPED
            finally:
                browser.close()
        if os.listdir(home):
            problems.append(f"{sorted(os.listdir(home))} appeared in the home the test ran in")
    for problem in problems:
        print(problem)
    print(f"{case} in {browser_name}: {'failed' if problems else 'passed'}")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[2] not in CASES or sys.argv[3] not in (
            "chromium", "firefox", "checker"):
        sys.exit(f"usage: {sys.argv[0]} TESSARIL_ADD {{{','.join(CASES)}}} "
                 "chromium|firefox|checker")
    sys.exit(run(sys.argv[1], sys.argv[2], sys.argv[3]))
