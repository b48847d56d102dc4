#!/usr/bin/env python3
"""Runs every writer of checked-in files into a temporary folder and fails, naming each file, when
one writes something other than what is checked in: a hand edit of a written file is lost the next
time its writer runs, so the edit belongs in the writer."""

import difflib
import os
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Each writer's command line; {out} is a folder that stands for the repository root.
WRITERS = [
    ["scripts/world_templates.py", "--out", "{out}/resources"],
    ["scripts/progress_templates.py", "--out", "{out}/resources"],
    ["scripts/result_templates.py", "--out", "{out}/resources"],
    ["scripts/mail_settings_templates.py", "--out", "{out}/resources"],
    ["scripts/treasure_pictures.py", "--out", "{out}/resources"],
    ["scripts/notice_picture.py", "560", "840", "{out}/resources/server/play/notices/3.png"],
    ["scripts/notice_picture.py", "560", "840", "{out}/tests/fixtures/screens/social/notice/tall.png"],
    ["scripts/notice_picture.py", "560", "400", "{out}/tests/fixtures/screens/social/notice/short.png"],
]


def first_lines_of_diff(checked_in, written, path):
    try:
        old = open(checked_in, encoding="utf-8").read().splitlines()
        new = open(written, encoding="utf-8").read().splitlines()
    except UnicodeDecodeError:
        return []
    diff = list(difflib.unified_diff(old, new, "checked in " + path, "written " + path, n=1, lineterm=""))
    return diff[:24] + (["  ... %d more lines" % (len(diff) - 24)] if len(diff) > 24 else [])


def main():
    failures, count = [], 0
    with tempfile.TemporaryDirectory(prefix="writers-") as root:
        # Side by side, each into a folder of its own, so that a difference names its writer.
        runs = []
        for i, command in enumerate(WRITERS):
            out = os.path.join(root, str(i))
            args = [sys.executable, "-B"] + [a.format(out=out) for a in command]
            os.makedirs(os.path.dirname(args[-1]), exist_ok=True)
            runs.append((command[0], out, subprocess.Popen(args, cwd=REPO, stdout=subprocess.DEVNULL,
                                                           stderr=subprocess.PIPE, text=True)))
        for script, out, run in runs:
            _, errors = run.communicate()
            if run.returncode != 0:
                failures.append("%s failed (exit %d):\n%s" % (script, run.returncode, errors))
                continue
            for path in sorted(os.path.relpath(os.path.join(folder, name), out)
                               for folder, _, names in os.walk(out) for name in names):
                count += 1
                checked_in, written = os.path.join(REPO, path), os.path.join(out, path)
                if not os.path.isfile(checked_in):
                    failures.append("%s: %s is written but not checked in" % (script, path))
                    continue
                with open(checked_in, "rb") as a, open(written, "rb") as b:
                    if a.read() == b.read():
                        continue
                failures.append("\n".join(["%s: %s differs from the checked-in one" % (script, path)] +
                                          first_lines_of_diff(checked_in, written, path)))
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print("Run the writer and commit what it writes, or carry the hand edit into the writer.",
              file=sys.stderr)
        return 1
    print("the %d files that %d writers write are the checked-in ones" % (count, len(WRITERS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
