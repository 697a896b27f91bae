#!/usr/bin/env python3
"""A New Page in the Nu Html Checker: no error and no warning.

Starts a page with the real tessaril-add --new-page, titled with "&", "<" and
quotes, in a locale of the case, adds the case's briefs and undoes the last
Add where the case says so, then checks the page with vnu.jar (nu_checker.py)
and fails on any message it gives at all. A copy without its language, which
must give a warning, shows that warnings are told.

    nu_checker_test.py TESSARIL_ADD CASE
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nu_checker import messages_on  # noqa: E402

TITLE = 'Harbour Town <Briefs> & "Notes"'

# Each case: the locale, the title, how many briefs are added, and whether
# the last Add is undone.
CASES = {
    "newPage": ("en_GB.UTF-8", TITLE, 0, False),
    "newPageInGerman": ("de_DE.UTF-8", "Nachrichten aus der Hafenstadt & <Umgebung>", 0, False),
    "newPageInTheCLocale": ("C", TITLE, 0, False),
    "oneBrief": ("en_GB.UTF-8", TITLE, 1, False),
    "sixtyBriefs": ("en_GB.UTF-8", TITLE, 60, False),
    "elevenHundredBriefs": ("en_GB.UTF-8", TITLE, 1100, False),
    "oneBriefUndone": ("en_GB.UTF-8", TITLE, 1, True),
    "sixtyBriefsAndAnUndo": ("en_GB.UTF-8", TITLE, 60, True),
}


def run(program, case):
    locale, title, briefs, undo = CASES[case]
    with tempfile.TemporaryDirectory(prefix="tessaril-nu-") as folder:
        page = os.path.join(folder, "Briefs.htm")
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("LC_ALL", "LC_MESSAGES", "LANG")}
        environment.update(LC_ALL=locale, XDG_CONFIG_HOME=os.path.join(folder, "config"))

        def tessaril_add(*arguments):
            subprocess.run([program, "--document", page, *arguments], env=environment,
                           check=True, stdout=subprocess.DEVNULL)

        tessaril_add("--new-page", title)
        with open(page, "rb") as started:
            new_page = started.read()
        for number in range(1, briefs + 1):
            tessaril_add("--headline", f"Harbour brief {number}", "--byline", "By Ann Carver",
                         "--story", "The council met on Friday.\nIt rained all day.")
        if undo:
            tessaril_add("--undo")
        # The same page without its language must give a warning: else the
        # checker is not telling warnings, and a page passes on errors alone.
        control = os.path.join(folder, "WithoutLanguage.htm")
        with open(page, "rb") as source, open(control, "wb") as target:
            target.write(source.read().replace(b' lang="', b' data-lang="', 1))
        on_page, on_control = messages_on(page, control)
        problems = [f"{message.get('type')}/{message.get('subType', '-')} at line "
                    f"{message.get('lastLine')}: {message.get('message')}"
                    for message in on_page]
        if not any(message.get("subType") == "warning" for message in on_control):
            problems.append(f"the page without its language gave no warning: {on_control}")
        if undo and briefs == 1:
            with open(page, "rb") as undone:
                if undone.read() != new_page:
                    problems.append("the Undo did not give the new page back byte for byte")
    for problem in problems[:40]:
        print(problem)
    print(f"{case}: {len(problems)} messages" if problems else f"{case}: passed")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        sys.exit(f"usage: {sys.argv[0]} TESSARIL_ADD {{{','.join(CASES)}}}")
    sys.exit(run(sys.argv[1], sys.argv[2]))
