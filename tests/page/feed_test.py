#!/usr/bin/python3
"""Briefs.atom as a feed reader sees it.

Runs a series of Adds and Undos with the real tessaril-add, and after each
step reads the feed with Debian's feedparser, as a reader polling it would,
and compares it with the step before and with the page: it parses without
complaint, entries still there keep their ids, nothing is there twice, the
undone brief is gone, there are at most 50 entries, the newest first, each
title is plain text that reads as its typed headline shows on the page, each
date is the instant of its Add whichever time zone the Add ran in, the entries
are the page's newest briefs, and the feed is named after the page, which has
no title.

    feed_test.py TESSARIL_ADD
"""

import calendar
import html.parser
import os
import re
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing left in the source tree
import feedparser  # noqa: E402  (python3-feedparser, which ./dev installs)

ZONES = {"UTC": ("Z", "+00:00"), "Asia/Tokyo": ("+09:00",)}
HEADLINES = ["Fish & chips <b>up</b> 5%", "Новости дня", "東京で新しい橋が開通", "Launch day 🎉🚀",
             "Q &amp; A: <i>rates</i>", "Plain"]


class TextOf(html.parser.HTMLParser):
    """The text that markup shows, entities decoded, tags gone."""

    def __init__(self, markup):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.feed(markup)
        self.close()

    def handle_data(self, data):
        self.parts.append(data)

    def text(self):
        return "".join(self.parts)


def text_of(markup):
    return TextOf(markup).text()


def shown(markup):
    """The text of markup as a page shows it in a line: white space collapsed."""
    return re.sub(r"[ \t\n\f\r]+", " ", text_of(markup)).strip(" ")


class Series:
    def __init__(self, program, folder):
        self.program = program
        self.document = os.path.join(folder, "Briefs.htm")
        self.feed = os.path.join(folder, "Briefs.atom")
        self.briefs = []     # on the page since the feed started, newest first: (anchor, headline)
        self.in_feed = []    # what a reader should see: the newest 50 added, less those undone
        self.added_at = {}   # anchor -> (earliest, latest) instant of its Add, and its zone
        self.seen = None     # the entries at the step before: id -> (link, title)
        self.undone_ids = set()
        self.failures = []

    def run(self, arguments, zone="UTC"):
        result = subprocess.run([self.program, "--document", self.document] + arguments,
                                env=dict(os.environ, TZ=zone), capture_output=True, text=True)
        if result.returncode != 0 or result.stderr:
            raise SystemExit(f"tessaril-add {arguments[:2]} in {zone}: exit "
                             f"{result.returncode}: {result.stderr}")
        return result.stdout

    def next_anchor(self):
        numbers = [int(anchor[1:]) for anchor in re.findall(r'<a name="(B\d+)">',
                                                            self.page_text())]
        return "B%03d" % (max(numbers) + 1 if numbers else 0)

    def page_text(self):
        try:
            with open(self.document, encoding="utf-8") as page:
                return page.read()
        except FileNotFoundError:
            return ""

    def add(self, headline, zone):
        anchor = self.next_anchor()
        earliest = int(time.time())
        self.run(["--headline", headline, "--byline", "By the desk",
                  "--story", f"{headline}\nSecond paragraph."], zone)
        self.added_at[anchor] = (earliest, int(time.time()) + 1, zone)
        self.briefs.insert(0, (anchor, headline))
        self.in_feed = [(anchor, headline)] + self.in_feed[:49]

    def undo(self, zone):
        before = self.snapshot()
        self.run(["--undo"], zone)
        anchor, _ = self.briefs.pop(0)
        self.in_feed.pop(0)
        self.undone_ids.update(entry.id for entry in before.entries
                               if entry.link.endswith("#" + anchor))

    def snapshot(self):
        with open(self.feed, "rb") as feed:
            return feedparser.parse(feed.read())

    def fail(self, step, message):
        self.failures.append(f"{step}: {message}")

    def check(self, step):
        parsed = self.snapshot()
        if parsed.bozo:
            self.fail(step, f"feedparser: {parsed.bozo_exception!r}")
        if parsed.version != "atom10":
            self.fail(step, f"read as {parsed.version!r}, not Atom 1.0")
        entries = parsed.entries
        ids = [entry.id for entry in entries]
        links = [entry.link for entry in entries]
        if len(set(ids)) != len(ids) or len(set(links)) != len(links):
            self.fail(step, "an entry is there twice")
        if len(entries) > 50:
            self.fail(step, f"{len(entries)} entries")
        if parsed.feed.get("title") != "Briefs":
            self.fail(step, f"the feed is named {parsed.feed.get('title')!r}, not 'Briefs'")
        on_page = dict(re.findall(r'<a href="#(B\d+)">(.*?)</a>', self.page_text()))
        for entry in entries:
            anchor = entry.link.rsplit("#", 1)[-1]
            if anchor not in on_page or shown(on_page[anchor]) != entry.title:
                self.fail(step, f"entry {entry.title!r} is not the page's brief at {anchor}")
            if entry.title_detail.type != "text/plain":
                self.fail(step, f"entry {entry.title!r} is of type {entry.title_detail.type}")
        expected = self.in_feed
        got = [(entry.link.rsplit("#", 1)[-1], entry.title) for entry in entries]
        want = [(anchor, shown(headline)) for anchor, headline in expected]
        if got != want:
            self.fail(step, f"entries {got[:3]}... are not the page's newest briefs {want[:3]}...")
        if not all(entry.link.startswith("Briefs.htm#") for entry in entries):
            self.fail(step, "an entry links elsewhere than the page")
        if self.undone_ids & set(ids):
            self.fail(step, "an undone brief is still in the feed")
        for entry in entries:
            self.check_date(step, entry)
        if self.seen is not None:
            for entry in entries:
                if entry.id in self.seen and self.seen[entry.id] != (entry.link, entry.title):
                    self.fail(step, f"entry {entry.id} changed")
            still_there = {link for link, _ in self.seen.values()} & set(links)
            for entry in entries:
                old = [i for i, (link, _) in self.seen.items() if link == entry.link]
                if entry.link in still_there and old and old[0] != entry.id:
                    self.fail(step, f"the brief at {entry.link} got a new id")
        self.seen = {entry.id: (entry.link, entry.title) for entry in entries}
        self.check_page(step)

    def check_date(self, step, entry):
        anchor = entry.link.rsplit("#", 1)[-1]
        earliest, latest, zone = self.added_at[anchor]
        instant = calendar.timegm(entry.updated_parsed)
        if not earliest <= instant <= latest:
            self.fail(step, f"{anchor} dated {entry.updated}, added between {earliest} and {latest}")
        if not entry.updated.endswith(ZONES[zone]):
            self.fail(step, f"{anchor} added in {zone} dated {entry.updated}")

    def check_page(self, step):
        link = '<link rel="alternate" type="application/atom+xml" href="Briefs.atom">'
        if self.briefs and self.page_text().count(link) != 1:
            self.fail(step, "the page does not link the feed once")


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        series = Series(program, folder)
        started = series.run(["--start-feed"]).strip()
        if started != series.feed:
            raise SystemExit(f"--start-feed printed {started!r}")
        series.check("started")
        zones = list(ZONES)
        for index, headline in enumerate(HEADLINES):
            series.add(headline, zones[index % 2])
            series.check(f"add {headline!r}")
        series.undo("Asia/Tokyo")
        series.check("undo")
        series.add(HEADLINES[-1] + " again", "UTC")
        series.check("add again")
        for number in range(52):
            series.add(f"Brief {number}", zones[number % 2])
        series.check("past fifty")
        series.undo("UTC")
        series.check("undo past fifty")
    for failure in series.failures:
        print(failure)
    sys.exit(1 if series.failures else 0)


if __name__ == "__main__":
    main()
